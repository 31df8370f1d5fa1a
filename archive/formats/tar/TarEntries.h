#pragma once

#include "archive/ArchiverFile.h"
#include "archive/formats/tar/TarMember.h"

// Between the members of a tar archive and entries. What an entry has no place for stays with it as an
// option, and so goes when its contents are replaced.

void SetTarDetails(CArchiverFile& entry, const TarMember& member);

// A folder that occurs only in the paths of members gets no header while they are there. Extracting would put
// its made-up mode and owner on a folder that may well exist.
void MarkImpliedTarFolders(CArchiverFile& root);
bool NeedsTarHeader(const CArchiverFile& entry);

// The member to write for an entry as it is now.
TarMember DescribeTarEntry(CArchiverFile& entry, const CString& path);

// Makes the entry of a hard link another name of its target: the same kind of thing, with the same data.
class CHardLinkResolver
{
public:
    // For every file in the order of the archive, once it has its details. A link to nothing stays as it is.
    void Add(CArchiverFile& entry, const tarHeaderData& header);

private:
    std::unordered_map<CString, CRefPtr<CArchiverFile>> m_files;
};
