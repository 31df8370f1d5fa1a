#include "archive/formats/zip/ZipRecords.h"

#include "framework/utilities/ByteOrder.h"

#include <algorithm>
#include <array>

namespace
{

// Each record's layout is written down once, as a list of fields that a parser or a formatter goes through.

void VisitFields(ZipDataDescriptor& d, auto visit)
{
    visit(d.crc, d.compressedSize, d.size);
}

void VisitFields(ZipLocalHeader& h, auto visit)
{
    visit(h.versionNeeded, h.flags, h.method, h.time, h.date);
    VisitFields(h.data, visit);
    visit(h.nameLength, h.extraLength);
}

void VisitFields(ZipCentralHeader& h, auto visit)
{
    visit(h.versionMadeBy);
    VisitFields(h.entry, visit);
    visit(h.commentLength, h.startDisk, h.internalAttributes, h.externalAttributes, h.localHeaderOffset);
}

void VisitFields(ZipEndRecord& r, auto visit)
{
    visit(r.disk, r.directoryDisk, r.entriesOnDisk, r.totalEntries, r.directorySize, r.directoryOffset,
          r.commentLength);
}

template <class Record>
Record Parse(const BYTE* bytes)
{
    Record record{};
    bytes += kZipSignatureSize;
    VisitFields(record, [&](auto&... fields) {
        ((std::memcpy(&fields, bytes, sizeof fields), bytes += sizeof fields), ...);
    });
    return record;
}

void Format(std::uint32_t signature, auto& record, BYTE* bytes)
{
    WriteU32LE(signature, bytes);
    bytes += kZipSignatureSize;
    VisitFields(record, [&](auto&... fields) {
        ((std::memcpy(bytes, &fields, sizeof fields), bytes += sizeof fields), ...);
    });
}

bool IsPlausible(const ZipLocalHeader& header, bool afterMarker)
{
    constexpr int kMaxVersion = 60;
    constexpr int kMaxMethod = 50;
    constexpr int kReservedFlag = 0x8000;
    return header.versionNeeded <= kMaxVersion && header.method <= kMaxMethod &&
           header.nameLength <= kZipMaxNameLength &&
           (afterMarker || !(header.flags & kReservedFlag) || header.nameLength != 0);
}

bool IsPlausible(const ZipEndRecord& record)
{
    constexpr int kMaxDisk = 1000;
    constexpr int kMaxEntriesOnDisk = 30000;
    constexpr int kMaxEntries = 0x7FFF;
    constexpr std::uint32_t kMaxDirectoryOffset = 0x100000;
    return record.disk <= kMaxDisk && record.directoryDisk <= kMaxDisk &&
           record.entriesOnDisk <= kMaxEntriesOnDisk && record.totalEntries <= kMaxEntries &&
           record.directoryOffset <= kMaxDirectoryOffset;
}

} // namespace

ZipLocalHeader ParseZipLocalHeader(const BYTE* bytes)
{
    return Parse<ZipLocalHeader>(bytes);
}

ZipCentralHeader ParseZipCentralHeader(const BYTE* bytes)
{
    return Parse<ZipCentralHeader>(bytes);
}

ZipDataDescriptor ParseZipDataDescriptor(const BYTE* bytes)
{
    return Parse<ZipDataDescriptor>(bytes);
}

ZipEndRecord ParseZipEndRecord(const BYTE* bytes)
{
    return Parse<ZipEndRecord>(bytes);
}

void FormatZipLocalHeader(ZipLocalHeader header, BYTE* bytes)
{
    Format(kZipLocalSignature, header, bytes);
}

void FormatZipCentralHeader(ZipCentralHeader header, BYTE* bytes)
{
    Format(kZipCentralSignature, header, bytes);
}

void FormatZipDataDescriptor(ZipDataDescriptor descriptor, BYTE* bytes)
{
    Format(kZipDescriptorSignature, descriptor, bytes);
}

void FormatZipEndRecord(ZipEndRecord record, BYTE* bytes)
{
    Format(kZipEndSignature, record, bytes);
}

bool IsPlausibleZipRecord(std::span<const BYTE> bytes)
{
    // What is cut off counts as zeros: that the archive is incomplete is for the reader to say.
    std::array<BYTE, kZipSignatureSize + ZipLocalHeader::kSize> padded{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), padded.size()), padded.begin());

    const bool marked = ReadU32LE(padded.data()) == kZipSpanningMarker;
    const BYTE* const record = padded.data() + (marked ? kZipSignatureSize : 0);
    if (ReadU32LE(record) == kZipLocalSignature)
        return IsPlausible(ParseZipLocalHeader(record), marked);
    return ReadU32LE(record) == kZipEndSignature && IsPlausible(ParseZipEndRecord(record));
}

bool UsesOemCodePage(int versionMadeBy)
{
    constexpr int kPkzipForNtfs = 50;
    const auto host = static_cast<ZipHost>(versionMadeBy >> 8 & 0xFF);
    return host == ZipHost::Dos || host == ZipHost::Os2 ||
           (host == ZipHost::Ntfs && (versionMadeBy & 0xFF) == kPkzipForNtfs);
}

bool IsZipSignature(std::uint32_t value)
{
    return value == kZipLocalSignature || value == kZipCentralSignature || value == kZipDescriptorSignature ||
           value == kZipEndSignature;
}

FileSize FindNextZipSignature(CIOStream& stream, FileSize start, FileSize limit)
{
    stream.SeekTo(start);
    std::uint32_t lastFour = 0;
    for (FileSize position = start; position < limit;)
    {
        const std::span<const BYTE> window = stream.PeekWindow();
        if (window.empty())
            break;
        const int count = static_cast<int>(std::min<FileSize>(std::ssize(window), limit - position));
        for (int i = 0; i < count; ++i)
        {
            lastFour = lastFour >> 8 | std::uint32_t{window[i]} << 24;
            if (IsZipSignature(lastFour))
                return position + i + 1 - kZipSignatureSize;
        }
        stream.SkipWindow(count);
        position += count;
    }
    return -1;
}
