/*
 * Reads ZIP records from a stream at given positions and finds fields in their extra data. Each
 * record's fixed part is read and parsed first; for local and central headers, its lengths then
 * tell where the texts behind it lie. Stream access goes through ReadBytes, which enforces the
 * limit. CZip64Values puts the ZIP64 field's values in place of escaped sizes and offsets, and has
 * to be asked for them in the order in which that field stores them.
 */
#include "archive/formats/zip/ZipRecordReader.h"

#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>
#include <array>

namespace
{

constexpr int kExtraHeaderSize = kZipExtraHeaderSize;
constexpr int kStrongEncryptionFieldId = 0x0017;
constexpr int kAesFieldId = 0x9901;

// Calls the action with each field and its header, up to one that is cut off.
void ForEachExtraField(std::string_view extra, auto action)
{
    while (extra.size() >= kExtraHeaderSize)
    {
        // The stored length leaves out the header: 8 means 12 bytes in all. substr stops at the
        // end of the data, so a field that claims more is passed on short, and remove_prefix
        // cannot go too far.
        const std::string_view field = extra.substr(0, kExtraHeaderSize + ReadU16LE(&extra[2]));
        if (!action(field))
            return;
        extra.remove_prefix(field.size());
    }
}

FileSize ParseU64(const void* bytes)
{
    // Low enough that sums of a few such values cannot overflow.
    constexpr FileSize kLargest = FileSize{1} << 60;
    FileSize value;
    std::memcpy(&value, bytes, sizeof value);
    // FileSize is signed, so a value with its top bit set arrives here as a negative one.
    if (value < 0 || value > kLargest)
        ThrowArchiverException(ArchiveError::BadEntry);
    return value;
}

// The ZIP64 extra field holds, in a fixed order, the values that are escaped in the header.
class CZip64Values
{
public:
    // Keeps a view into the extra data, so that string must outlive this object.
    explicit CZip64Values(const CString& extra) : m_values(FindZipExtraField(extra.View(), kZip64FieldId))
    {
        m_values.remove_prefix(std::min<std::size_t>(m_values.size(), kExtraHeaderSize));
    }

    bool IsEmpty() const { return m_values.empty(); }

    FileSize Resolve(std::uint32_t headerValue)
    {
        // Only an escaped value uses up eight bytes of the field. With the size escaped and a
        // compressed size of 500, the first call takes the first eight bytes and the second
        // returns 500. If the field has run out, the escape itself is returned.
        if (headerValue != kZip64Escape || m_values.size() < sizeof(FileSize))
            return headerValue;
        const FileSize value = ParseU64(m_values.data());
        m_values.remove_prefix(sizeof value);
        return value;
    }

    ZipDataFacts Resolve(const ZipDataDescriptor& data)
    {
        // The field stores the size before the compressed size. Resolved inside the initializer,
        // which follows the order of the members, the two would be swapped.
        const FileSize size = Resolve(data.size);
        return {.crc = data.crc, .compressedSize = Resolve(data.compressedSize), .size = size};
    }

private:
    std::string_view m_values;
};

} // namespace

std::string_view FindZipExtraField(std::string_view extra, int id)
{
    std::string_view found;
    ForEachExtraField(extra, [&](std::string_view field) {
        if (ReadU16LE(field.data()) == id)
            found = field;
        // A field that was found includes its header and so is not empty; this ends the search at
        // the first match.
        return found.empty();
    });
    return found;
}

CString RemoveZipExtraField(std::string_view extra, int id)
{
    std::string kept;
    // Every field with the id goes, not just the first. Fewer than four bytes left over at the end
    // are dropped too.
    ForEachExtraField(extra, [&](std::string_view field) {
        if (ReadU16LE(field.data()) != id)
            kept += field;
        return true;
    });
    return CString(kept);
}

std::optional<CString> FindZipUnicodeText(std::string_view extra, int id, const CString& text)
{
    constexpr int kVersion = 1;
    // Header, version and checksum take 4 + 1 + 4 bytes, so the text starts at 9.
    constexpr std::size_t kTextStart = kExtraHeaderSize + 1 + sizeof(std::uint32_t);
    const std::string_view field = FindZipExtraField(extra, id);
    if (field.size() < kTextStart || field[kExtraHeaderSize] != kVersion)
        return {};
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    // The checksum covers the bytes as the header stores them, so the text must be passed before
    // any decoding.
    crc.Update(reinterpret_cast<const BYTE*>(text.GetString()), text.GetLength());
    // A program that changed the name without knowing the field has left it behind.
    if (~crc.GetCRC() != ReadU32LE(&field[kExtraHeaderSize + 1]))
        return {};
    return CString(field.substr(kTextStart));
}

void CZipRecordReader::ReadBytes(FileSize position, std::span<BYTE> bytes)
{
    // Checked before seeking, since positions computed from a damaged archive's offsets may be
    // negative or lie past the limit.
    if (position < 0 || position + std::ssize(bytes) > m_limit)
        ThrowArchiverException(ArchiveError::PrematureEof);
    m_stream.SeekTo(position);
    m_stream.ReadExact(bytes.data(), static_cast<int>(bytes.size()));
}

CString CZipRecordReader::ReadText(FileSize position, int length)
{
    CString text;
    ReadBytes(position, std::span(reinterpret_cast<BYTE*>(text.GetBuffer(length)), length));
    // Giving the length keeps zero bytes that lie within the text.
    text.ReleaseBuffer(length);
    return text;
}

std::uint32_t CZipRecordReader::ReadU32(FileSize position)
{
    BYTE bytes[sizeof(std::uint32_t)];
    ReadBytes(position, bytes);
    return ReadU32LE(bytes);
}

FileSize CZipRecordReader::ReadU64(FileSize position)
{
    BYTE bytes[sizeof(FileSize)];
    ReadBytes(position, bytes);
    return ParseU64(bytes);
}

ZipMember CZipRecordReader::ReadLocal(FileSize position)
{
    BYTE bytes[ZipLocalHeader::kSize];
    ReadBytes(position, bytes);
    const ZipLocalHeader header = ParseZipLocalHeader(bytes);
    if (header.nameLength > kZipMaxNameLength)
        ThrowArchiverException(ArchiveError::BadEntry);

    const FileSize nameStart = position + ZipLocalHeader::kSize;
    const CString name = ReadText(nameStart, header.nameLength);
    const CString extra = ReadText(nameStart + header.nameLength, header.extraLength);
    CZip64Values values(extra);
    // The initializers run in order, and isZip64 has to come before data: Resolve uses up the
    // values, after which IsEmpty could be true for a ZIP64 entry. The central record stays empty
    // here; CZipIndexReader::ReadMember fills it in.
    return {.position = position,
            .header = header,
            .name = name,
            .extra = extra,
            .cipherFields = CString(FindZipExtraField(
                extra.View(), header.method == kZipMethodAes ? kAesFieldId : kStrongEncryptionFieldId)),
            .isZip64 = !values.IsEmpty(),
            .dataStart = nameStart + header.nameLength + header.extraLength,
            .data = values.Resolve(header.data),
            .central = {}};
}

ZipCentralRecord CZipRecordReader::ReadCentral(FileSize position)
{
    BYTE bytes[ZipCentralHeader::kSize];
    ReadBytes(position, bytes);
    const ZipCentralHeader header = ParseZipCentralHeader(bytes);

    const FileSize nameStart = position + ZipCentralHeader::kSize;
    const FileSize extraStart = nameStart + header.entry.nameLength;
    const FileSize commentStart = extraStart + header.entry.extraLength;
    const CString name = ReadText(nameStart, header.entry.nameLength);
    const CString extra = ReadText(extraStart, header.entry.extraLength);
    CZip64Values values(extra);
    // The local header's offset follows both sizes in the ZIP64 field, so it is resolved after
    // data. The end is where CZipIndexReader::ReadMembers looks for the next record.
    return {.header = header,
            .name = name,
            .extra = extra,
            .comment = ReadText(commentStart, header.commentLength),
            .data = values.Resolve(header.entry.data),
            .localHeaderOffset = values.Resolve(header.localHeaderOffset),
            .end = commentStart + header.commentLength};
}

// Reads just the fixed part. The comment is left to the caller, as it may be cut off by the end of
// the file.
ZipEndRecord CZipRecordReader::ReadEnd(FileSize position)
{
    BYTE bytes[ZipEndRecord::kSize];
    ReadBytes(position, bytes);
    return ParseZipEndRecord(bytes);
}
