/*
 * Reads and writes Zoo archives on top of the record functions of ZooRecords. Reading takes the
 * header and its comment, then follows the chain of entries, checking each one before AddMember
 * turns it into a file whose data stays a range of the archive. Writing puts out the header, lets
 * the base class go through the tree, with WriteEntryHeader giving the record in front of a
 * member's data, and closes the chain with an empty entry. Comments change their line ends on the
 * way in and out, so their lengths are taken after the conversion.
 */
#include "archive/formats/zoo/ZooArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/FormatLimitException.h"
#include "archive/formats/zoo/ZooRecords.h"
#include "codecs/lzh/Lharc4Filter.h"
#include "codecs/lzw/Zoo1Filter.h"
#include "framework/checksums/CRC16.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/files.h"

#include <array>
#include <vector>

IMPLEMENT_DYNCREATE(CZooArchiver, CArchiver)

namespace
{

constexpr int kMaxArchiveComment = 65535;
constexpr int kMaxEntryComment = 255;
constexpr int kLzhCode = 2;
constexpr int kShortNameLimit = 13;

void FillMethods(CCompressMethodArray& table)
{
    table.AddMethod(IDS_METHOD_STORE, 0, 0, MethodKind::Store)
        ->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);
    table.AddMethod("LZW", 1, 1, MethodKind::Compression)->AddFilterClass(RUNTIME_CLASS(CZoo1Filter), true);
    const CRefPtr<CCompressMethod> lzh = table.AddMethod("LZH", kLzhCode, 10, MethodKind::Compression);
    lzh->AddFilterClass(RUNTIME_CLASS(CZoo2Filter), true);
    lzh->SetCapabilities(kCanDecode | kCanEncode);
}

// Zoo's comments end their lines with LF alone.
CString CommentFromZoo(std::string text)
{
    std::string result;
    for (const char c : text)
    {
        // A CR that is already there is kept and not doubled: both "a\nb" and "a\r\nb" become
        // "a\r\nb".
        if (c == '\n' && !result.ends_with('\r'))
            result += '\r';
        result += c;
    }
    return CString(result);
}

std::string CommentToZoo(const CString& comment)
{
    std::string result;
    for (const char c : comment.View())
    {
        // Drops just the one CR right before an LF; a CR elsewhere is text and stays. The result
        // can be shorter than the comment, so stored lengths must come from it.
        if (c == '\n' && result.ends_with('\r'))
            result.pop_back();
        result += c;
    }
    return result;
}

std::string ReadBytesAt(CIOStream& stream, FileSize position, int length)
{
    std::string bytes(length, '\0');
    stream.SeekTo(position);
    stream.ReadExact(bytes.data(), length);
    return bytes;
}

} // namespace

CZooArchiver::CZooArchiver()
{
    SetCommentLimits(kMaxArchiveComment, kMaxEntryComment);
    SetPathSeparator('/');
}

const FormatDescriptor* CZooArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x5A4F4F20}};
    // The four letters are a weak sign and may turn up anywhere in a file, since the search is not
    // bound to its start. TestSignature therefore looks at the tag and the doubled position as
    // well.
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

CCompressMethodArray* CZooArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CZooArchiver::CreateChecksumFilter() const
{
    // The same polynomial and start value as for an entry's own CRC in ZooRecords.cpp; here the
    // filter runs over member data.
    return std::make_unique<CCRC16SwappedFilter>(0xA001, 0);
}

bool CZooArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    // On failure the offset is left as it was.
    if (head.size() <= 9 || !IsZooArchiveHeader(head))
        return false;
    offset = position;
    return true;
}

// Reading

void CZooArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    const FileSize length = file.GetPartsLength();
    // An archive may be shorter than the new header of 42 bytes, so the read is cut to what is
    // there. With 34 to 41 bytes left it still passes, but is parsed without a comment.
    const int headerSize = static_cast<int>(std::min<FileSize>(length - offset, kZooHeaderSize));
    if (headerSize < kZooOldHeaderSize)
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
    const std::string headerBytes = ReadBytesAt(stream, offset, headerSize);
    const ZooArchiveHeader header =
        ParseZooArchiveHeader({reinterpret_cast<const BYTE*>(headerBytes.data()), headerBytes.size()});
    if (header.commentLength != 0)
        SetComment(
            CommentFromZoo(ReadBytesAt(stream, offset + header.commentPosition, header.commentLength)));
    // Setting the comment above was loading, not an edit, so the mark is cleared afterwards.
    SetDetailsChanged(false);

    // Positions count from the archive's start, which a self-extractor's program moves.
    FileSize position = offset + header.firstEntry;
    for (;;)
    {
        std::array<BYTE, kZooEntryFixedSize> fixed;
        stream.SeekTo(position);
        stream.ReadExact(fixed.data(), kZooEntryFixedSize);
        ZooDirEntry record = ParseZooDirEntry(fixed);
        // The end entry is known by its zero link alone. This test comes before the others, so the
        // type and CRC of that entry do not matter.
        if (record.next == 0)
            return;
        if (record.type == 0 || record.type > 2)
            ThrowArchiverException(ArchiveError::BadEntry, &file);
        std::vector<BYTE> whole(fixed.begin(), fixed.end());
        // Stays 0 for type 1, which has no variable part and so keeps its short name and no
        // directory.
        if (record.variableLength > 0)
        {
            whole.resize(kZooEntryFixedSize + record.variableLength);
            stream.ReadExact(whole.data() + kZooEntryFixedSize, record.variableLength);
            ParseZooVariablePart(std::span<const BYTE>(whole).subspan(kZooEntryFixedSize), record);
        }
        // Nothing else would tell a damaged entry, whose deleted flag, say, has been set, from a sound one.
        if (record.type == 2 && !HasValidZooEntryCrc(whole))
            ThrowArchiverException(ArchiveError::BadEntry, &file);
        // A deleted entry is left out of the tree, but it has been checked like the others and its
        // link is still followed.
        if (!record.deleted)
            AddMember(record, file, stream, offset);
        // A chain that does not move on would never end.
        const FileSize next = offset + record.next;
        // With the archive at offset 1000 and an entry at 1042, a link of 42 leads back to 1042
        // and throws. A link to the file's end throws too, because the chain has to finish with an
        // entry of its own.
        if (next <= position || next >= length)
            ThrowArchiverException(ArchiveError::BadEntry, &file);
        position = next;
    }
}

void CZooArchiver::AddMember(const ZooDirEntry& record, CChunkyFile& file, CIOStream& stream, FileSize offset)
{
    // The short name holds at most 13 characters, so the long one wins where the entry has it.
    CString name = record.longName.IsEmpty() ? record.shortName : record.longName;
    if (!record.directory.IsEmpty())
        name = record.directory + "/" + name;
    // Names with mixed case are left alone; the test covers the directory too, as it has been
    // joined on by now.
    if (GetArchiverLibrary()->GetLowercaseNames() && HasNoLowercaseLetters(name))
        name.MakeLower();
    const FileSize dataStart = offset + record.dataPosition;
    // Checked before the range is handed to the shadow file, so a cut-off archive fails on opening
    // and not at extraction.
    if (dataStart + record.compressedSize > file.GetPartsLength())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);

    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name, EntryKind::File, '/');
    // Without an entry for this path the member is skipped, and the caller goes on with the chain.
    if (!entry)
        return;
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, record.compressedSize));
    entry->SetCompressMethod(FindCompressMethodByCode(record.method));
    entry->SetCompressedSize(record.compressedSize);
    entry->SetSize(record.size);
    entry->SetCRC(std::make_unique<CCRC16Value>(record.crc));
    entry->SetTime(DosDateTimeToTime(record.date, record.time));
    if (record.commentLength != 0)
        entry->SetComment(
            CommentFromZoo(ReadBytesAt(stream, offset + record.commentPosition, record.commentLength)));
    // Has to come last, after the setters above have filled in what the archive says.
    entry->SetDetailsChanged(false);
}

// Writing

void CZooArchiver::WriteArchive(ArchiveOutput& output)
{
    CIOStream& stream = output.stream;
    const FileSize start = stream.GetPosition();
    const std::string comment = CommentToZoo(GetComment());
    ZooArchiveHeader header;
    if (!comment.empty())
    {
        header.commentPosition = static_cast<std::uint32_t>(start + kZooHeaderSize);
        header.commentLength =
            static_cast<std::uint16_t>(std::min<std::size_t>(comment.size(), kMaxArchiveComment));
    }
    // The first entry follows the comment directly: at start 0, a comment of 10 bytes puts it at
    // 42 + 10 = 52. The clipped length is used here and in the write below, so the two agree even
    // for a comment that is too long.
    header.firstEntry = static_cast<std::uint32_t>(start + kZooHeaderSize + header.commentLength);
    const std::string bytes = FormatZooArchiveHeader(header);
    stream.Write(bytes.data(), static_cast<int>(bytes.size()));
    stream.Write(comment.data(), header.commentLength);

    WriteChildren(*this, output);

    // A default entry has next = 0, which is where ReadArchive stops.
    ZooDirEntry last;
    last.timeZone = 127;
    const std::string end = FormatZooDirEntry(last);
    stream.Write(end.data(), static_cast<int>(end.size()));
}

// The record stands in front of the data yet holds its size, CRC and end, so the entry must know
// its compressed size and method by now.
bool CZooArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // A folder writes nothing. Its path comes back with the files in it, so an empty folder is not
    // kept.
    if (entry.IsFolder())
        return true;
    const CString path = entry.GetPath('/');
    const FileSize position = output.stream.GetPosition();
    const int slash = path.ReverseFind('/');
    const std::string comment = CommentToZoo(entry.GetComment());

    ZooDirEntry record;
    record.method = static_cast<BYTE>(entry.GetCompressMethod()->GetCode());
    record.shortName = path.Mid(slash + 1);
    record.longName = record.shortName.GetLength() < kShortNameLimit + 1 ? CString() : record.shortName;
    record.directory = slash >= 0 ? path.Left(slash) : CString();
    const DosDateTime time = TimeToDosDateTime(entry.GetTime());
    record.date = time.date;
    record.time = time.time;
    record.crc = entry.GetCRC() ? dynamic_cast<const CCRC16Value&>(*entry.GetCRC()).GetCRC() : 0;
    record.size = static_cast<std::uint32_t>(entry.GetSize());
    record.compressedSize = static_cast<std::uint32_t>(entry.GetCompressedSize());
    // Times are local, as on MS-DOS.
    record.timeZone = 127;
    const FileSize entrySize = GetZooDirEntrySize(record);
    record.commentPosition = comment.empty() ? 0 : static_cast<std::uint32_t>(position + entrySize);
    record.commentLength = static_cast<std::uint16_t>(comment.size());
    const FileSize dataPosition = position + entrySize + comment.size();
    const FileSize next = dataPosition + entry.GetCompressedSize();
    // The comment, the data and the compressed size all end at or before next, so this one test
    // covers them. The unpacked size can be larger and needs its own. Both run before anything of
    // this entry is written, so the narrowing casts above do no harm.
    if (!std::in_range<std::uint32_t>(next) || !std::in_range<std::uint32_t>(entry.GetSize()))
        ThrowValueOutOfRange(path);
    record.dataPosition = static_cast<std::uint32_t>(dataPosition);
    record.next = static_cast<std::uint32_t>(next);

    const std::string bytes = FormatZooDirEntry(record);
    // An empty result means that the long name or the directory exceeds its length byte.
    if (bytes.empty())
        ThrowNameTooLong(path);
    output.stream.Write(bytes.data(), static_cast<int>(bytes.size()));
    output.stream.Write(comment.data(), static_cast<int>(comment.size()));
    // The stream now stands at dataPosition, as the record promises.
    RecordWrittenData(entry, output);
    return true;
}
