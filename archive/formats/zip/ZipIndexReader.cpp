#include "archive/formats/zip/ZipIndexReader.h"

#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"
#include "framework/utilities/ByteOrder.h"
#include "resources/strings/zip.h"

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
    constexpr int kCommentLengthField = 20;

    std::vector<BYTE> tail(static_cast<std::size_t>(std::min(m_length, kLongestEnd)));
    const FileSize tailStart = m_length - std::ssize(tail);
    m_records.ReadBytes(tailStart, tail);
    // A comment may hold any number of false ones; the real record is then the one whose comment is the
    // rest of the file, the furthest from the end of those that end it exactly.
    std::vector<FileSize> exact;
    for (auto i = std::ssize(tail) - ZipEndRecord::kSize; i >= 0; --i)
    {
        if (ReadU32LE(&tail[i]) != kZipEndSignature)
            continue;
        if (m_endPositions.size() < kMaxCandidates)
            m_endPositions.push_back(tailStart + i);
        else if (i + ZipEndRecord::kSize + ReadU16LE(&tail[i + kCommentLengthField]) == std::ssize(tail))
            exact.push_back(tailStart + i);
    }
    const auto kept = std::min(exact.size(), kMaxCandidates);
    m_endPositions.insert(m_endPositions.end(), exact.end() - static_cast<std::ptrdiff_t>(kept), exact.end());
}

// A comment that runs past the end of the file is cut off, as if the file had been.
bool CZipIndexReader::IsFinal(FileSize endPosition)
{
    return endPosition + ZipEndRecord::kSize + m_records.ReadEnd(endPosition).commentLength >= m_length;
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
    for (const FileSize position : RankEndRecords())
    {
        if (auto directory = UnlessMalformed([&] { return ReadFrom(position, offset); }))
            return directory;
    }
    return {};
}

// An archive may hold another one, in its comment for example, whose end record then comes later. The real
// one ends the file, and its directory lies where it says or, behind a prefix, the least further in.
std::vector<FileSize> CZipIndexReader::RankEndRecords()
{
    constexpr std::pair kMalformed = {true, kUnlimitedSize};
    std::vector<std::pair<std::pair<bool, FileSize>, FileSize>> ranked;
    for (const FileSize position : m_endPositions)
    {
        const auto rank = UnlessMalformed([&] {
            return std::optional(std::pair(!IsFinal(position), std::abs(LocateDirectory(position).shift)));
        });
        ranked.emplace_back(rank.value_or(kMalformed), position);
    }
    std::ranges::stable_sort(ranked, {}, [](const auto& candidate) { return candidate.first; });
    std::vector<FileSize> positions;
    for (const auto& candidate : ranked)
        positions.push_back(candidate.second);
    return positions;
}

std::optional<ZipDirectory> CZipIndexReader::ReadFrom(FileSize endPosition, FileSize offset)
{
    const Extent extent = LocateDirectory(endPosition);
    const ZipEndRecord record = m_records.ReadEnd(endPosition);
    const FileSize commentStart = endPosition + ZipEndRecord::kSize;
    const int commentLength =
        static_cast<int>(std::min<FileSize>(record.commentLength, m_length - commentStart));
    ZipDirectory directory{ReadMembers(extent), m_records.ReadText(commentStart, commentLength)};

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
        const FileSize position = record.localHeaderOffset + extent.shift;
        if (!members.empty() && position < members.back().dataStart)
            ThrowArchiverException(ArchiveError::OffsetsDiffer);
        // Members that share their data are the way to a zip bomb: a small file that extracts to a huge
        // amount.
        if (!members.empty() && position < members.back().dataStart + members.back().data.compressedSize)
            throw new CMessageException(IDS_ERR_ZIP_OVERLAPPED);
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
