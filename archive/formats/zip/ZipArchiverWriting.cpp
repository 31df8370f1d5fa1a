// The side of CZipArchiver that writes an archive. Offsets count from the start of the part that they lie in,
// so they include a self-extractor's stub.

#include "archive/formats/FormatLimitException.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zip/ZipHeaderOptions.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/multipart/ChunkyFileStream.h"
#include "framework/utilities/ByteOrder.h"
#include "framework/utilities/DateTime.h"
#include "resources/strings/zip.h"

#include <algorithm>

namespace
{

constexpr int kVersionForFolders = 10;
constexpr int kOurVersion = 20;

// The value for a field of the given type. The largest one is ruled out too: it refers to ZIP64's fields.
template <class Field>
Field FitZipField(FileSize value)
{
    if (value >= std::numeric_limits<Field>::max())
        throw new CFormatLimitException(IDS_ERR_ZIP_TOO_LARGE);
    return static_cast<Field>(value);
}

struct Place
{
    std::uint16_t disk;
    std::uint32_t offset;
};

// Says where a record of this size will begin, which is in a new part if the current one cannot hold all of
// it.
Place MakeRoom(CIOStream& stream, int size)
{
    auto* const parts = dynamic_cast<CChunkyFileStream*>(&stream);
    if (!parts)
        return {0, FitZipField<std::uint32_t>(stream.GetPosition())};
    parts->EnsureRoomInPart(size);
    return {FitZipField<std::uint16_t>(parts->GetPartIndex()),
            FitZipField<std::uint32_t>(parts->GetOffsetInPart())};
}

template <class Record>
void WriteRecord(CIOStream& stream, void (*format)(Record, BYTE*), const Record& record,
                 const CString& tail = {})
{
    BYTE bytes[Record::kSize];
    format(record, bytes);
    stream.Write(bytes, sizeof bytes);
    stream.Write(tail.GetString(), tail.GetLength());
}

// Decryption checks its header against the time if the descriptor flag is set, so both have to stay as they
// were.
bool KeepsDescriptor(const CArchiverFile& entry)
{
    return entry.HasOption(kZipCheckTime);
}

ZipDataDescriptor DescribeData(const CArchiverFile& entry)
{
    return {.crc = GetFinalCRC32(entry.GetCRC()),
            .compressedSize = FitZipField<std::uint32_t>(entry.GetCompressedSize()),
            .size = FitZipField<std::uint32_t>(entry.GetRecordedSize())};
}

// All but the name.
ZipLocalHeader MakeLocalHeader(const CArchiverFile& entry)
{
    const DosDateTime time = TimeToDosDateTime(entry.GetTime());
    ZipLocalHeader header{};
    header.date = time.date;
    header.time = KeepsDescriptor(entry) ? entry.GetIntOption(kZipCheckTime) : time.time;
    if (entry.IsFolder())
    {
        header.versionNeeded = kVersionForFolders;
        return header;
    }

    header.versionNeeded = std::max(kOurVersion, entry.GetIntOption(kZipVersionNeeded));
    header.flags = (entry.GetIntOption(kZipAttributes) & ~(kZipFlagEncrypted | kZipFlagDescriptor)) |
                   (entry.GetEncryptionMethod() ? kZipFlagEncrypted : 0) |
                   (KeepsDescriptor(entry) ? kZipFlagDescriptor : 0);
    header.method = entry.GetCompressMethod()->GetCode();
    header.data = DescribeData(entry);
    return header;
}

// An entry from another system keeps what that has recorded, such as permissions or that it is a link.
void SetHostAttributes(ZipCentralHeader& header, const CArchiverFile& entry)
{
    if (!entry.HasOption(kZipExtAttributes))
    {
        header.versionMadeBy = kOurVersion;
        header.externalAttributes = entry.GetDosAttributes();
        return;
    }
    header.versionMadeBy = entry.GetIntOption(kZipVersionMadeBy);
    header.externalAttributes = entry.GetIntOption(kZipExtAttributes);
    // It was read without attributes of our kind, so these come from the user.
    if ((entry.GetAttributes() & kAttrDos) != 0)
        header.externalAttributes =
            (header.externalAttributes & ~kZipDosAttributeMask) | entry.GetDosAttributes();
}

} // namespace

struct CZipArchiver::EntryRecord
{
    ZipLocalHeader header;
    CString name;
    CString localExtra;
    CString centralExtra;
    CString comment;
};

// Follows the central directory over the parts, for the end record.
class CZipArchiver::CDirectoryLayout
{
public:
    explicit CDirectoryLayout(const CIOStream& stream) : m_startPosition(stream.GetPosition()) {}

    void AddHeader(Place place)
    {
        if (m_count == 0)
            m_start = place;
        if (place.disk != std::exchange(m_lastDisk, place.disk))
            m_countOnLastDisk = 0;
        ++m_count;
        ++m_countOnLastDisk;
    }

    ZipEndRecord MakeEndRecord(Place place, FileSize position) const
    {
        const Place start = m_count > 0 ? m_start : place;
        return {.disk = place.disk,
                .directoryDisk = start.disk,
                .entriesOnDisk = place.disk == m_lastDisk ? m_countOnLastDisk : std::uint16_t{0},
                .totalEntries = m_count,
                .directorySize = FitZipField<std::uint32_t>(position - m_startPosition),
                .directoryOffset = start.offset,
                .commentLength = 0};
    }

private:
    FileSize m_startPosition;
    Place m_start{};
    std::uint16_t m_count = 0;
    std::uint16_t m_lastDisk = 0;
    std::uint16_t m_countOnLastDisk = 0;
};

void CZipArchiver::WriteArchive(ArchiveOutput& output)
{
    if (GetFileCount() + GetDirectoryCount() > kZipMaxCount)
        ThrowArchiverException(ArchiveError::TooManyFiles);
    WriteExtractorStub(output.stream, output.options);

    if (const auto* parts = dynamic_cast<CChunkyFileStream*>(&output.stream); parts && parts->IsSplitting())
    {
        BYTE marker[kZipSignatureSize];
        WriteU32LE(kZipSpanningMarker, marker);
        output.stream.Write(marker, sizeof marker);
    }
    WriteChildren(*this, output);

    CDirectoryLayout layout(output.stream);
    for (CArchiverFile* entry : GetEntries())
        WriteCentralHeader(*entry, layout, output.stream);
    WriteEndRecord(layout, output.stream);
}

CZipArchiver::EntryRecord CZipArchiver::DescribeEntry(CArchiverFile& entry) const
{
    EntryRecord record{.header = MakeLocalHeader(entry),
                       .name = entry.GetPath('/') + (entry.IsFolder() ? "/" : ""),
                       .localExtra = {},
                       .centralExtra = {},
                       .comment = entry.GetComment().Left(GetMaxFileCommentLength())};
    EncodeTexts(entry, record);
    if (record.name.GetLength() > kZipMaxNameLength)
        ThrowArchiverException(ArchiveError::BadEntry, &entry);

    record.localExtra = record.centralExtra = entry.GetStringOption(kZipCipherFields);
    if (!entry.IsDetailsChanged() && (entry.HasOption(kZipLocalExtra) || entry.HasOption(kZipCentralExtra)))
    {
        record.localExtra = entry.GetStringOption(kZipLocalExtra);
        record.centralExtra = entry.GetStringOption(kZipCentralExtra);
    }
    record.header.nameLength = record.name.GetLength();
    return record;
}

// Names and comments go in the OEM code page, as other programs for MS-DOS and Windows expect, unless it
// cannot hold them.
void CZipArchiver::EncodeTexts(const CArchiverFile& entry, EntryRecord& record) const
{
    ZipLocalHeader& header = record.header;
    if (m_makesExtractor)
    {
        // The stubs take every name as ANSI.
        header.flags &= ~kZipFlagUtf8;
        return;
    }
    if (!(entry.GetIntOption(kZipAttributes) & kZipFlagUtf8) && !m_texts.NeedsUtf8(record.name))
    {
        // Other systems' programs wrote the bytes that they had, and get them back.
        if (entry.HasOption(kZipExtAttributes) && !UsesOemCodePage(entry.GetIntOption(kZipVersionMadeBy)))
            return;
        const std::optional<CString> name = m_oemTexts.EncodePath(record.name);
        const std::optional<CString> comment = m_oemTexts.Encode(record.comment);
        if (name && comment)
        {
            record.name = *name;
            record.comment = *comment;
            return;
        }
    }
    header.flags |= kZipFlagUtf8;
    record.name = m_texts.EncodePath(record.name);
    record.comment = m_texts.Encode(record.comment);
}

bool CZipArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    EntryRecord record = DescribeEntry(entry);
    record.header.extraLength = record.localExtra.GetLength();
    const CString tail = record.name + record.localExtra;
    const Place place = MakeRoom(output.stream, ZipLocalHeader::kSize + tail.GetLength());
    entry.SetIntOption(kZipStartChunk, place.disk);
    entry.SetIntOption(kZipNewLocalHeaderOffset, static_cast<int>(place.offset));
    WriteRecord(output.stream, FormatZipLocalHeader, record.header, tail);
    RecordWrittenData(entry, output);
    return true;
}

void CZipArchiver::AfterEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    if (!KeepsDescriptor(entry))
        return;
    MakeRoom(output.stream, ZipDataDescriptor::kSize);
    WriteRecord(output.stream, FormatZipDataDescriptor, DescribeData(entry));
}

void CZipArchiver::WriteCentralHeader(CArchiverFile& entry, CDirectoryLayout& layout, CIOStream& stream)
{
    const EntryRecord record = DescribeEntry(entry);
    ZipCentralHeader header{};
    header.entry = record.header;
    header.entry.extraLength = record.centralExtra.GetLength();
    header.commentLength = record.comment.GetLength();
    header.startDisk = entry.GetIntOption(kZipStartChunk);
    header.internalAttributes = entry.IsFolder() ? 0 : entry.GetIntOption(kZipIntAttributes);
    header.localHeaderOffset = entry.GetIntOption(kZipNewLocalHeaderOffset);
    SetHostAttributes(header, entry);

    const CString tail = record.name + record.centralExtra + record.comment;
    layout.AddHeader(MakeRoom(stream, ZipCentralHeader::kSize + tail.GetLength()));
    WriteRecord(stream, FormatZipCentralHeader, header, tail);

    if (!entry.IsFolder())
        return;
    for (CArchiverFile* child : entry.GetEntries())
        WriteCentralHeader(*child, layout, stream);
}

void CZipArchiver::WriteEndRecord(const CDirectoryLayout& layout, CIOStream& stream)
{
    const CString comment = GetComment();
    const Place place = MakeRoom(stream, ZipEndRecord::kSize + comment.GetLength());
    ZipEndRecord record = layout.MakeEndRecord(place, stream.GetPosition());
    record.commentLength = comment.GetLength();
    WriteRecord(stream, FormatZipEndRecord, record, comment);
}
