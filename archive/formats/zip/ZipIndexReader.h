#pragma once

#include "archive/formats/zip/ZipRecordReader.h"

// Reads an archive in one file the way it is meant to be read: from the end record to the central directory,
// and from there to the local headers. Whatever else lies in the file then makes no difference.
class CZipIndexReader
{
public:
    // Reads nothing beyond the length, so that no further part is asked for.
    CZipIndexReader(CIOStream& stream, FileSize length);

    // The offset is where the archive seems to begin. Gives nothing unless all the records agree.
    std::optional<ZipDirectory> Read(FileSize offset);

    // The end record that the file ends with, if it does.
    std::optional<ZipEndRecord> GetFinalEndRecord();
    // Whether an end record near the file's end has a central directory before it, here or in an earlier
    // part.
    bool EndsLikeArchive();

private:
    // The central directory, as an end record describes it.
    struct Extent
    {
        FileSize start;
        FileSize end;
        FileSize entryCount;
        // How much further into the file everything lies than its offset says.
        FileSize shift;
    };

    void FindEndRecords();
    bool IsFinal(FileSize endPosition);
    // The positions of the end records, the likeliest to be the archive's first.
    std::vector<FileSize> RankEndRecords();
    Extent LocateDirectory(FileSize endPosition);
    std::optional<ZipDirectory> ReadFrom(FileSize endPosition, FileSize offset);
    std::vector<ZipMember> ReadMembers(const Extent& extent);
    ZipMember ReadMember(ZipCentralRecord central, const Extent& extent);
    bool IsArchiveStart(FileSize position);

    CZipRecordReader m_records;
    FileSize m_length;
    // The last one first.
    std::vector<FileSize> m_endPositions;
};
