#include "archive/formats/zip/ZipIndexReader.h"

#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>

namespace
{

// Gives an empty result where the action finds that the records do not fit together.
template <class Action>
auto UnlessMalformed(Action action) -> decltype(action())
{
    try
    {
        return action();
    }
    catch (CArchiverException* error)
    {
        error->Delete();
        return {};
    }
}

} // namespace

CZipIndexReader::CZipIndexReader(CIOStream& stream, FileSize length)
    : m_records(stream, length), m_length(length)
{
    FindEndRecords();
}

void CZipIndexReader::FindEndRecords()
{
    constexpr FileSize kLongestEnd = ZipEndRecord::kSize + kZipMaxCount;
    // Comments, trailing junk and stored archives may hold false ones, but not many.
    constexpr std::size_t kMaxCandidates = 8;

    std::vector<BYTE> tail(static_cast<std::size_t>(std::min(m_length, kLongestEnd)));
    const FileSize tailStart = m_length - std::ssize(tail);
    m_records.ReadBytes(tailStart, tail);
    for (auto i = std::ssize(tail) - ZipEndRecord::kSize; i >= 0 && m_endPositions.size() < kMaxCandidates;
         --i)
    {
        if (ReadU32LE(&tail[i]) == kZipEndSignature)
            m_endPositions.push_back(tailStart + i);
    }
}

bool CZipIndexReader::IsFinal(FileSize endPosition)
{
    return endPosition + ZipEndRecord::kSize + m_records.ReadEnd(endPosition).commentLength == m_length;
}

std::optional<ZipEndRecord> CZipIndexReader::GetFinalEndRecord()
{
    for (const FileSize position : m_endPositions)
    {
        if (IsFinal(position))
            return m_records.ReadEnd(position);
    }
    return {};
}

bool CZipIndexReader::EndsLikeArchive()
{
    return std::ranges::any_of(m_endPositions, [&](FileSize position) {
        const ZipEndRecord record = m_records.ReadEnd(position);
        if (record.directoryDisk < record.disk && IsFinal(position))
            return true;
        return UnlessMalformed(
            [&] { return m_records.ReadU32(LocateDirectory(position).start) == kZipCentralSignature; });
    });
}

CZipIndexReader::Extent CZipIndexReader::LocateDirectory(FileSize endPosition)
{
    const auto makeExtent = [](FileSize end, FileSize size, FileSize offset, FileSize count) {
        return Extent{.start = end - size, .end = end, .entryCount = count, .shift = end - size - offset};
    };

    const FileSize wide = endPosition - zip64::kLocatorSize - zip64::kEndSize;
    if (wide >= 0 && m_records.ReadU32(wide) == zip64::kEndSignature &&
        m_records.ReadU32(wide + zip64::kEndSize) == zip64::kLocatorSignature)
    {
        return makeExtent(wide, m_records.ReadU64(wide + zip64::kEndDirectorySizeField),
                          m_records.ReadU64(wide + zip64::kEndDirectoryOffsetField),
                          m_records.ReadU64(wide + zip64::kEndTotalEntriesField));
    }
    const ZipEndRecord record = m_records.ReadEnd(endPosition);
    return makeExtent(endPosition, record.directorySize, record.directoryOffset, record.totalEntries);
}

std::optional<ZipDirectory> CZipIndexReader::Read(FileSize offset)
{
    for (const FileSize position : m_endPositions)
    {
        if (auto directory = UnlessMalformed([&] { return ReadFrom(position, offset); }))
            return directory;
    }
    return {};
}

std::optional<ZipDirectory> CZipIndexReader::ReadFrom(FileSize endPosition, FileSize offset)
{
    const Extent extent = LocateDirectory(endPosition);
    const ZipEndRecord record = m_records.ReadEnd(endPosition);
    ZipDirectory directory{ReadMembers(extent),
                           m_records.ReadText(endPosition + ZipEndRecord::kSize, record.commentLength)};

    // Records that the directory does not account for come first. It may then belong to an archive stored
    // inside one that is cut off or goes on in another part; unless they only happen to be in a program.
    const FileSize start = directory.members.empty() ? endPosition : directory.members.front().position;
    const bool selfContained = extent.shift != 0 || directory.members.empty();
    if (selfContained && start > offset && IsArchiveStart(offset) && (offset == 0 || !IsFinal(endPosition)))
        return {};
    if (record.disk != 0 && extent.shift != 0)
        return {};
    return directory;
}

bool CZipIndexReader::IsArchiveStart(FileSize position)
{
    return IsZipSignature(m_records.ReadU32(position));
}

std::vector<ZipMember> CZipIndexReader::ReadMembers(const Extent& extent)
{
    std::vector<ZipCentralRecord> records;
    for (FileSize position = extent.start; position < extent.end; position = records.back().end)
    {
        if (m_records.ReadU32(position) != kZipCentralSignature)
            break;
        if (records.size() == GetZipMaxRecords(m_length))
            ThrowArchiverException(ArchiveError::TooManyFiles);
        records.push_back(m_records.ReadCentral(position));
    }
    // Old programs let the count wrap round.
    if (static_cast<std::uint16_t>(records.size()) != static_cast<std::uint16_t>(extent.entryCount) ||
        (!records.empty() && records.back().end > extent.end))
        ThrowArchiverException(ArchiveError::Signature);

    std::ranges::stable_sort(records, {}, &ZipCentralRecord::localHeaderOffset);
    std::vector<ZipMember> members;
    members.reserve(records.size());
    for (ZipCentralRecord& record : records)
    {
        // Headers that overlap would let a small file fill the memory.
        if (!members.empty() && record.localHeaderOffset + extent.shift < members.back().dataStart)
            ThrowArchiverException(ArchiveError::OffsetsDiffer);
        members.push_back(ReadMember(std::move(record), extent));
    }
    return members;
}

ZipMember CZipIndexReader::ReadMember(ZipCentralRecord central, const Extent& extent)
{
    const FileSize position = central.localHeaderOffset + extent.shift;
    if (m_records.ReadU32(position) != kZipLocalSignature)
        ThrowArchiverException(ArchiveError::NoLocalEntry);

    ZipMember member = m_records.ReadLocal(position);
    const auto fits = [&] { return member.dataStart + member.data.compressedSize <= extent.start; };
    if (member.header.flags & kZipFlagDescriptor || member.data.compressedSize == 0 || !fits())
        member.data = central.data;
    if (!fits())
        ThrowArchiverException(ArchiveError::PrematureEof);
    member.central = std::move(central);
    return member;
}
