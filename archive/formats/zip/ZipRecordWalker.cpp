#include "archive/formats/zip/ZipRecordWalker.h"

#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"
#include "framework/multipart/ChunkyFile.h"

#include <algorithm>

namespace
{

constexpr int kCrcSize = 4;

int GetSizeFieldWidth(const ZipMember& member)
{
    return member.isZip64 ? sizeof(std::uint64_t) : sizeof(std::uint32_t);
}

// Without the signature, which is optional.
int GetDescriptorSize(const ZipMember& member)
{
    return kCrcSize + 2 * GetSizeFieldWidth(member);
}

} // namespace

CZipRecordWalker::CZipRecordWalker(CChunkyFile& file, CIOStream& stream, FileSize offset)
    : m_file(file), m_stream(stream), m_records(stream), m_offset(offset)
{
}

ZipDirectory CZipRecordWalker::Read()
{
    FileSize position = m_offset;
    for (std::uint32_t signature; (signature = m_records.ReadU32(position)) != kZipEndSignature;)
        position = ReadRecord(signature, position);

    const ZipEndRecord end = m_records.ReadEnd(position);
    // The walk has begun behind some of the entries.
    if (std::ssize(m_members) < end.totalEntries && end.totalEntries != kZipMaxCount)
        ThrowArchiverException(ArchiveError::NoLocalEntry);
    // A comment that runs past the end of the file is cut off, as if the file had been.
    const FileSize commentStart = position + ZipEndRecord::kSize;
    const auto commentLength =
        static_cast<int>(std::min<FileSize>(end.commentLength, m_file.GetPartsLength() - commentStart));
    return {std::move(m_members), m_records.ReadText(commentStart, commentLength)};
}

FileSize CZipRecordWalker::ReadRecord(std::uint32_t signature, FileSize position)
{
    switch (signature)
    {
    case kZipSpanningMarker:
        return FindSignature(position + kZipSignatureSize);
    case kZipLocalSignature:
        return ReadLocal(position);
    case kZipCentralSignature:
        return ReadCentral(position);
    case zip64::kEndSignature:
        position += zip64::kEndLengthField;
        return position + FileSize{sizeof(std::uint64_t)} + m_records.ReadU64(position);
    case zip64::kLocatorSignature:
        return position + zip64::kLocatorSize;
    default:
        ThrowArchiverException(ArchiveError::Signature);
    }
}

FileSize CZipRecordWalker::FindSignature(FileSize start)
{
    const FileSize position = FindNextZipSignature(m_stream, start);
    if (position < 0)
        ThrowArchiverException(ArchiveError::PrematureEof);
    return position;
}

FileSize CZipRecordWalker::ReadLocal(FileSize position)
{
    if (m_members.size() == GetZipMaxRecords(m_stream.GetLength()))
        ThrowArchiverException(ArchiveError::TooManyFiles);
    ZipMember& member = m_members.emplace_back(m_records.ReadLocal(position));
    m_byName[member.name].push_back(m_members.size() - 1);
    return member.header.flags & kZipFlagDescriptor ? SkipStreamedData(member) : SkipSizedData(member);
}

FileSize CZipRecordWalker::SkipSizedData(const ZipMember& member)
{
    const FileSize dataEnd = member.dataStart + member.data.compressedSize;
    return IsZipSignature(m_records.ReadU32(dataEnd)) ? dataEnd : FindSignature(member.dataStart);
}

FileSize CZipRecordWalker::SkipStreamedData(ZipMember& member)
{
    if (!m_descriptorsMissing)
    {
        if (const auto next = SearchDescriptor(member))
            return *next;
        m_descriptorsMissing = true;
    }

    const FileSize dataEnd = FindSignature(member.dataStart);
    if (m_records.ReadU32(dataEnd) != kZipDescriptorSignature)
    {
        member.data.compressedSize = dataEnd - member.dataStart;
        return dataEnd;
    }
    BYTE bytes[ZipDataDescriptor::kSize];
    m_records.ReadBytes(dataEnd, bytes);
    const ZipDataDescriptor descriptor = ParseZipDataDescriptor(bytes);
    member.data = {descriptor.crc, descriptor.compressedSize, descriptor.size};
    return dataEnd + ZipDataDescriptor::kSize;
}

// The data may hold signatures itself, as a stored archive does. The real descriptor is the one that gives
// its own distance from the start of the data.
std::optional<FileSize> CZipRecordWalker::SearchDescriptor(ZipMember& member)
{
    for (FileSize found = FindSignature(member.dataStart);; found = FindSignature(found + kZipSignatureSize))
    {
        const std::uint32_t signature = m_records.ReadU32(found);
        const FileSize before = found - GetDescriptorSize(member);
        const auto next = signature == kZipDescriptorSignature
                              ? TryDescriptor(member, found, found + kZipSignatureSize)
                              : TryDescriptor(member, before, before);
        if (next || (signature == kZipEndSignature && IsEndOfKnownParts(found)))
            return next;
    }
}

std::optional<FileSize> CZipRecordWalker::TryDescriptor(ZipMember& member, FileSize dataEnd, FileSize fields)
{
    const FileSize compressedSize = dataEnd - member.dataStart;
    if (compressedSize < 0 ||
        m_records.ReadU32(fields + kCrcSize) != static_cast<std::uint32_t>(compressedSize))
        return {};

    const FileSize sizeField = fields + kCrcSize + GetSizeFieldWidth(member);
    member.data = {.crc = m_records.ReadU32(fields),
                   .compressedSize = compressedSize,
                   .size = member.isZip64 ? m_records.ReadU64(sizeField) : m_records.ReadU32(sizeField)};
    return fields + GetDescriptorSize(member);
}

bool CZipRecordWalker::IsEndOfKnownParts(FileSize position)
{
    const ZipEndRecord record = m_records.ReadEnd(position);
    return position + ZipEndRecord::kSize + record.commentLength == m_file.GetPartsLength();
}

FileSize CZipRecordWalker::ReadCentral(FileSize position)
{
    const ZipCentralRecord central = m_records.ReadCentral(position);
    FindMember(central).central = central;
    return central.end;
}

// Programs count offsets from the file, from the archive or from a part, so an offset that fits proves little
// unless the name does too.
ZipMember& CZipRecordWalker::FindMember(const ZipCentralRecord& central)
{
    const FileSize position = m_offset + central.localHeaderOffset;
    const auto atOffset = std::ranges::lower_bound(m_members, position, {}, &ZipMember::position);
    const bool offsetFits = atOffset != m_members.end() && atOffset->position == position;
    if (offsetFits && atOffset->name == central.name)
        return *atOffset;

    if (const auto named = m_byName.find(central.name); named != m_byName.end())
    {
        std::list<std::size_t>& indexes = named->second;
        while (indexes.size() > 1 && m_members[indexes.front()].central)
            indexes.pop_front();
        return m_members[indexes.front()];
    }
    if (!offsetFits)
        ThrowArchiverException(ArchiveError::NoLocalEntry);
    return *atOffset;
}
