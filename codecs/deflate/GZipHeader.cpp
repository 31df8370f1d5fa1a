/*
 * Reads and writes the header of a gzip member: ten fixed bytes, then the optional parts that the
 * flags announce, in a set order. HasSignature and IsPlausible judge bytes already in memory,
 * while Read consumes the header and leaves the stream at the compressed data. The two field
 * functions serve the four-byte numbers behind that data.
 */
#include "codecs/deflate/GZipHeader.h"

#include "framework/errors/ArchiverException.h"
#include "framework/utilities/ByteOrder.h"

#include <array>

namespace
{

// The byte at 8 has no name here: Read ignores it and Write leaves it zero.
constexpr int kMethodOffset = 2;
constexpr int kFlagsOffset = 3;
constexpr int kTimeOffset = 4;
constexpr int kSystemOffset = 9;
constexpr int kFixedSize = 10;

constexpr BYTE kHasHeaderCRC = 0x02;
constexpr BYTE kHasExtraField = 0x04;
constexpr BYTE kHasName = 0x08;
constexpr BYTE kHasComment = 0x10;

// Both limits are exclusive, and only IsPlausible applies them; Read takes any method and leaves
// the decision to its caller.
constexpr int kMethodLimit = 10;
constexpr int kFlagsLimit = 0x40;
constexpr BYTE kUnix = 3;
constexpr int kMaxTextLength = 30000;

// Bytes of a field that the file must have.
template <int Size>
std::array<BYTE, Size> ReadBytes(CIOStream& stream)
{
    std::array<BYTE, Size> bytes;
    stream.ReadExact(bytes.data(), Size);
    return bytes;
}

// Keeps the beginning of a text that is too long.
CString ReadText(CIOStream& stream)
{
    CString text;
    while (const char character = ReadBytes<1>(stream)[0])
    {
        // Beyond the limit the characters are still read, as the next part starts only after the
        // zero byte.
        if (text.GetLength() < kMaxTextLength)
            text += character;
    }
    return text;
}

void SkipExtraField(CIOStream& stream)
{
    std::vector<BYTE> field(ReadU16LE(ReadBytes<2>(stream).data()));
    stream.ReadExact(field.data(), static_cast<int>(field.size()));
}

} // namespace

bool GZipHeader::HasSignature(std::span<const BYTE> head)
{
    return head.size() >= sizeof kSignature &&
           (ReadU16BE(head.data()) == kSignature || ReadU16BE(head.data()) == kOtherSignature);
}

bool GZipHeader::IsPlausible(std::span<const BYTE> head)
{
    // The size is tested first, which makes the two offsets valid.
    return head.size() >= kFixedSize && HasSignature(head) && head[kMethodOffset] < kMethodLimit &&
           head[kFlagsOffset] < kFlagsLimit;
}

void GZipHeader::Read(CIOStream& stream)
{
    const auto fixed = ReadBytes<kFixedSize>(stream);
    method = fixed[kMethodOffset];
    time = ReadU32LE(&fixed[kTimeOffset]);

    const BYTE flags = fixed[kFlagsOffset];
    if (flags & kHasExtraField)
        SkipExtraField(stream);
    // A text without its flag is cleared, so that nothing remains from an earlier Read.
    name = flags & kHasName ? ReadText(stream) : CString();
    comment = flags & kHasComment ? ReadText(stream) : CString();
    // The header's CRC is not compared, only passed to reach the data.
    if (flags & kHasHeaderCRC)
        ReadBytes<2>(stream);
}

void GZipHeader::Write(CIOStream& stream) const
{
    BYTE fixed[kFixedSize] = {};
    WriteU16BE(kSignature, fixed);
    fixed[kMethodOffset] = static_cast<BYTE>(method);
    // The flags must match the texts written below, or a reader would take one part for another.
    fixed[kFlagsOffset] = (name.IsEmpty() ? 0 : kHasName) | (comment.IsEmpty() ? 0 : kHasComment);
    WriteU32LE(time, fixed + kTimeOffset);
    fixed[kSystemOffset] = kUnix;
    stream.Write(fixed, kFixedSize);

    for (const CString* text : {&name, &comment})
    {
        // The extra byte is the terminating zero at which ReadText stops.
        if (!text->IsEmpty())
            stream.Write(text->GetString(), text->GetLength() + 1);
    }
}

std::uint32_t ReadGZipField(CIOStream& stream)
{
    // Through the bit buffer, which may hold its first bytes.
    stream.AlignToByte();
    std::array<BYTE, kGZipFieldSize> bytes;
    for (BYTE& byte : bytes)
        byte = static_cast<BYTE>(stream.GetBits(8));
    // One test after the loop covers all four bytes. The lowest comes first: 78 56 34 12 in hex is
    // 0x12345678.
    if (stream.HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof);
    return ReadU32LE(bytes.data());
}

void WriteGZipField(CIOStream& stream, std::uint32_t value)
{
    BYTE bytes[kGZipFieldSize];
    WriteU32LE(value, bytes);
    stream.Write(bytes, kGZipFieldSize);
}
