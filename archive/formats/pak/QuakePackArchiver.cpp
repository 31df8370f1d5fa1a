/*
 * Reads and writes packs whose directory of 64-byte records follows the members' data. Reading
 * goes from the header to the directory and gives each record an entry that is a window on the
 * archive. Writing runs the other way: room for the header, then the data, then the directory,
 * then the header itself once both its values are known. WriteEntryHeader and WriteDirectory are
 * tied by an option on each entry, which carries its data offset from the first to the second.
 */
#include "archive/formats/pak/QuakePackArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"

IMPLEMENT_DYNCREATE(CQuakePackArchiver, CArchiver)

namespace
{

constexpr int kMaxEntries = 4000;
constexpr int kStoreCode = 0;
// Where an entry's data lies in the file being written.
constexpr const char* kNewOffsetOption = "QuakeNewOffset";
// The path of an entry whose record's name filled the field, as it was read.
constexpr const char* kFullNameOption = "QuakeFullName";

// Every record is a file, even one whose name ends like a folder's.
CString WithoutTrailingSeparators(const CString& name)
{
    // For a name of slashes alone, find_last_not_of returns npos, and npos + 1 is 0, so the result
    // is empty; "maps/" keeps 4 characters.
    return name.Left(static_cast<int>(name.View().find_last_not_of('/') + 1));
}

// Must run after WriteChildren, as the new offsets are set while the data is written. Folders add
// no record and only lend their names to the paths below, so an empty one leaves no trace. A name
// that filled its field may do so again only while the path is unchanged; a renamed entry falls
// under the usual limit.
void WriteDirectory(const CArchiverFile& folder, CIOStream& stream)
{
    for (const CArchiverFile* entry : folder.GetEntries())
    {
        if (entry->IsFolder())
        {
            WriteDirectory(*entry, stream);
            continue;
        }
        const CString path = entry->GetPath('/');
        const PackEntryBytes record =
            EncodePackEntry({path, entry->GetDwordOption(kNewOffsetOption),
                             static_cast<std::uint32_t>(entry->GetCompressedSize())},
                            path == entry->GetStringOption(kFullNameOption));
        stream.Write(record.data(), kPackEntrySize);
    }
}

} // namespace

CQuakePackArchiver::CQuakePackArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(kMaxEntries, kMaxEntries);
    SetPathSeparator('/');
}

const FormatDescriptor* CQuakePackArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, kPackMagic}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

CCompressMethodArray* CQuakePackArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(
        [](CCompressMethodArray& table) { AddStoreMethod(table, "Store", kStoreCode); });
    return &methods;
}

// Recognition

bool CQuakePackArchiver::TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                                       FileSize& offset)
{
    if (head.size() < kPackHeaderSize || !IsPackMagic(head.first<kPackHeaderSize>()))
        return false;
    // The directory of an empty pack starts where the file ends.
    const packHeaderData header = DecodePackHeader(head.first<kPackHeaderSize>());
    // The sum is formed in the wider FileSize: 0xFFFFFFF0 + 0x20 gives 0x100000010, where 32 bits
    // would wrap to 0x10 and pass.
    if (header.directoryOffset < kPackHeaderSize ||
        FileSize{header.directoryOffset} + header.directoryLength > stream.GetLength())
        return false;
    offset = position;
    return true;
}

// Reading

void CQuakePackArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    PackHeaderBytes bytes;
    stream.SeekTo(offset);
    stream.ReadExact(bytes.data(), kPackHeaderSize);
    const packHeaderData header = DecodePackHeader(bytes);

    stream.SeekTo(header.directoryOffset);
    for (FileSize done = 0; done < header.directoryLength; done += kPackEntrySize)
    {
        PackEntryBytes record;
        stream.ReadExact(record.data(), kPackEntrySize);
        AddMember(DecodePackEntry(record), file);
    }
}

// A name made only of slashes is used as it was read, since stripping would leave no path. The
// full name is remembered only if the entry's path still equals it.
void CQuakePackArchiver::AddMember(const packEntryData& member, CChunkyFile& file)
{
    const CString path = WithoutTrailingSeparators(member.name);
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(path.IsEmpty() ? member.name : path, EntryKind::File);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, member.offset, member.length));
    entry->SetCompressMethod(FindCompressMethodByCode(kStoreCode));
    entry->SetSize(member.length);
    if (member.name.GetLength() == kPackEntryNameWidth && entry->GetPath('/') == member.name)
        entry->SetStringOption(kFullNameOption, member.name);
    entry->SetDetailsChanged(false);
}

// A pack has no text entries. One that was just added must come out as it will once the pack is reopened.
void CQuakePackArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT, const CCompressData*, CProgressManager*)
{
    entry->SetText(false);
}

// Writing

void CQuakePackArchiver::WriteArchive(ArchiveOutput& output)
{
    CIOStream& stream = output.stream;
    // The zeros hold the header's place until the stream is rewound, so the output has to be
    // seekable. One member of 100 bytes takes positions 12 to 111; the directory then starts at
    // 112 and is 64 bytes long, and the file has 176 bytes.
    stream.WriteZeros(kPackHeaderSize);
    WriteChildren(*this, output);

    packHeaderData header;
    header.directoryOffset = static_cast<std::uint32_t>(stream.GetPosition());
    WriteDirectory(*this, stream);
    header.directoryLength = static_cast<std::uint32_t>(stream.GetPosition() - header.directoryOffset);

    stream.SeekToBegin();
    stream.Write(EncodePackHeader(header).data(), kPackHeaderSize);
}

bool CQuakePackArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (entry.IsFolder())
        return true;
    // Where this data ends, the next data or the directory starts, so that has to fit as well.
    const FileSize position = output.stream.GetPosition();
    if (!std::in_range<std::uint32_t>(position + entry.GetCompressedSize()))
        ThrowValueOutOfRange(entry.GetPath('/'));
    // No bytes are written here, so the position is where the entry's data will start.
    entry.SetDwordOption(kNewOffsetOption, static_cast<std::uint32_t>(position));
    RecordWrittenData(entry, output);
    return true;
}
