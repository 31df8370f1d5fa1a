#pragma once

#include "archive/formats/tar/PaxRecords.h"
#include "archive/formats/tar/SparseFile.h"
#include "archive/formats/tar/TarHeader.h"

// The ways in which tars describe a file with holes. Both functions start behind the member's header, and
// leave the stream at the file's stored bytes.

struct SparseLayout
{
    CSparseMap map;
    FileSize size = 0;
};

// For TarType::Sparse. The member's size does not count the blocks that this reads.
SparseLayout ReadGnuSparseLayout(const TarBlock& header, CIOStream& stream);

// Removes the records that it uses; nothing when they describe no holes. The member's size counts the blocks
// that this reads.
std::optional<SparseLayout> ReadPaxSparseLayout(PaxRecords& records, CIOStream& stream);
