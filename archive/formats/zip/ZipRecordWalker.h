#pragma once

#include "archive/formats/zip/ZipRecordReader.h"

#include <list>
#include <unordered_map>

class CChunkyFile;

// Reads an archive from its first record to its end record, one record after the other. That is how the parts
// of a multi-part archive are found, and it needs no sound central directory.
class CZipRecordWalker
{
public:
    // The offset is the position of the first record.
    CZipRecordWalker(CChunkyFile& file, CIOStream& stream, FileSize offset);

    ZipDirectory Read();

private:
    // These return the position of the next record.
    FileSize ReadRecord(std::uint32_t signature, FileSize position);
    FileSize ReadLocal(FileSize position);
    FileSize ReadCentral(FileSize position);
    FileSize SkipSizedData(const ZipMember& member);
    FileSize SkipStreamedData(ZipMember& member);
    std::optional<FileSize> SearchDescriptor(ZipMember& member);
    std::optional<FileSize> TryDescriptor(ZipMember& member, FileSize dataEnd, FileSize fields);

    FileSize FindSignature(FileSize start);
    bool IsEndOfKnownParts(FileSize position);
    ZipMember& FindMember(const ZipCentralRecord& central);

    CChunkyFile& m_file;
    CIOStream& m_stream;
    CZipRecordReader m_records;
    FileSize m_offset;
    std::vector<ZipMember> m_members;
    // Indexes of the members, of which those at the front may have their central header already.
    std::unordered_map<CString, std::list<std::size_t>> m_byName;
    // A search for a descriptor has gone through the whole archive in vain.
    bool m_descriptorsMissing = false;
};
