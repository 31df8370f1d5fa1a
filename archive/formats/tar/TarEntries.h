#pragma once

#include "archive/ArchiverFile.h"
#include "archive/formats/tar/TarMember.h"

// Between the members of a tar archive and entries. What an entry has no place for stays with it as an
// option, and so goes when its contents are replaced.

void SetTarDetails(CArchiverFile& entry, const TarMember& member);

// Makes the entry of a hard link another name of the target: the same kind of thing, with the same data.
void ResolveTarHardLink(CArchiverFile& link, CArchiverFile& target);

// The member to write for an entry as it is now.
TarMember DescribeTarEntry(CArchiverFile& entry);
