/*
 * Converts between the 512-byte header block of a tar and tarHeaderData. A table of field
 * positions serves both directions, and numbers are octal text or, where that is too narrow, base
 * 256. Decoding insists on a matching checksum, while IsTarHeader, meant for recognition, also
 * accepts a block that merely has the shape of a header. Encoding fills a cleared block and adds
 * the checksum last, because the sum covers the other fields.
 */
#include "archive/formats/tar/TarHeader.h"

#include "archive/formats/FixedText.h"
#include "archive/formats/FormatLimitException.h"
#include "framework/errors/ArchiverException.h"
#include "framework/utilities/Octal.h"

#include <numeric>

using namespace std::string_view_literals;

namespace
{

// A place in the header block. Both overloads of In give a view into the block itself, so writing
// through one changes the block, and neither may outlive it.
struct Field
{
    int offset;
    int width;

    std::span<const char> In(const TarBlock& block) const { return std::span(block).subspan(offset, width); }
    std::span<char> In(TarBlock& block) const { return std::span(block).subspan(offset, width); }
};

constexpr Field kName = {0, 100};
constexpr Field kMode = {100, 8};
constexpr Field kOwnerId = {108, 8};
constexpr Field kGroupId = {116, 8};
constexpr Field kSize = {124, 12};
constexpr Field kModifyTime = {136, 12};
constexpr Field kChecksum = {148, 8};
constexpr int kLinkFlagAt = 156;
constexpr Field kLinkName = {157, 100};
constexpr Field kMagic = {257, 6};
constexpr Field kVersion = {263, 2};
constexpr Field kOwnerName = {265, 32};
constexpr Field kGroupName = {297, 32};
constexpr Field kDeviceMajor = {329, 8};
constexpr Field kDeviceMinor = {337, 8};
constexpr Field kPrefix = {345, 155};

constexpr auto kUstarMagic = "ustar"sv;
constexpr auto kUstarVersion = "00"sv;
// GNU's layout has other things in place of the prefix.
constexpr auto kGnuMagic = "ustar "sv;

constexpr BYTE kBase256Flag = 0x80;

bool IsDevice(TarType type)
{
    return type == TarType::CharacterDevice || type == TarType::BlockDevice;
}

bool IsOctalField(std::span<const char> field)
{
    // Leading blanks, octal digits, then a blank, a NUL or the end of the field: " 644 " passes
    // and "0x1F" fails at the x. A field without digits passes too, as does one that starts with a
    // NUL. Base 256 fails, since its first byte is no digit.
    auto next = std::ranges::find_if(field, [](char c) { return c != ' '; });
    next = std::find_if(next, field.end(), [](char c) { return c < '0' || c > '7'; });
    return next == field.end() || *next == ' ' || *next == '\0';
}

// Two's complement, with the flag in place of the topmost bit.
std::int64_t ParseBase256(std::span<const char> field)
{
    // Shifting left drops the flag, and shifting back spreads the bit below it as the sign. A
    // first byte of 0x80 thus starts at 0 and 0xFF at -1, so a field full of 0xFF stays -1: -1 *
    // 256 + 255.
    std::int64_t value = static_cast<signed char>(field[0] << 1) >> 1;
    for (const BYTE byte : field.subspan(1))
    {
        if (__builtin_mul_overflow(value, 256, &value))
            ThrowArchiverException(ArchiveError::BlockHeader);
        // This cannot overflow: the product is a multiple of 256, so at least 255 is left below
        // the maximum.
        value += byte;
    }
    return value;
}

// The flag takes the topmost bit, so the rest holds a number of one bit less than the field.
bool FormatBase256(std::int64_t value, std::span<char> field)
{
    // An 8-byte field has 63 bits, which hold -2^62 to 2^62 - 1. A 12-byte field has 95, more than
    // any 64-bit value needs, and the test also keeps the shift below within its range.
    const int bits = static_cast<int>(field.size()) * 8 - 1;
    if (bits < 64)
    {
        const std::int64_t limit = std::int64_t{1} << (bits - 1);
        if (value >= limit || value < -limit)
            return false;
    }
    // Goes from the last byte to the first. The right shift repeats the sign, so the bytes in
    // front of a negative number fill with 0xFF, as ParseBase256 expects.
    for (auto byte = field.rbegin(); byte != field.rend(); ++byte, value >>= 8)
        *byte = static_cast<char>(value & 0xFF);
    field[0] = static_cast<char>(field[0] | kBase256Flag);
    return true;
}

// The checksum's own field counts as blanks.
template <class Byte>
int SumBlock(const TarBlock& block)
{
    // The type of the lambda's parameter decides how a byte counts: 0xFF adds 255 as unsigned char
    // and -1 as signed char.
    const auto sum = [](std::span<const char> bytes) {
        return std::accumulate(bytes.begin(), bytes.end(), 0,
                               [](int total, Byte byte) { return total + byte; });
    };
    // Takes out whatever the field holds and puts in 8 * 32 = 256, so the result is the same
    // before and after the checksum is written.
    return sum(block) - sum(kChecksum.In(block)) + kChecksum.width * ' ';
}

// A name, padded with NULs right up to the numbers.
bool HasHeaderShape(const TarBlock& block)
{
    const std::span<const char> padding = kName.In(block).subspan(ReadFixedText(kName.In(block)).GetLength());
    // The test for a NUL is needed because IsOctalField would accept an empty field.
    const auto isOctal = [&](Field field) {
        return block[field.offset] != '\0' && IsOctalField(field.In(block));
    };
    // A name that fills its whole field leaves no padding, and so the block is refused. Such a
    // header needs a valid checksum to be recognized.
    return !padding.empty() && std::ranges::all_of(padding, [](char c) { return c == '\0'; }) &&
           std::ranges::all_of(std::array{kMode, kOwnerId, kGroupId, kSize, kModifyTime}, isOctal);
}

void DecodeUstarFields(tarHeaderData& header, const TarBlock& block)
{
    // The blank at the end is what tells the two kinds apart, so the text is compared whole.
    const CString magic = ReadFixedText(kMagic.In(block));
    header.isUstar = magic.View() == kUstarMagic || magic.View() == kGnuMagic;
    if (!header.isUstar)
        return;
    header.ownerName = ReadFixedText(kOwnerName.In(block));
    header.groupName = ReadFixedText(kGroupName.In(block));
    // A prefix "usr/share" and a name "doc" give "usr/share/doc". The name must have been decoded
    // before.
    if (magic.View() == kUstarMagic && block[kPrefix.offset] != '\0')
        header.name = ReadFixedText(kPrefix.In(block)) + '/' + header.name;
}

} // namespace

std::int64_t ParseTarNumber(std::span<const char> field)
{
    // The field must not be empty, as its first byte selects the form.
    return field[0] & kBase256Flag ? ParseBase256(field)
                                   : ParseOctalField(field.data(), static_cast<int>(field.size()));
}

bool HasTarChecksum(const TarBlock& block)
{
    // Some old tars added the bytes up as signed.
    const std::int64_t stored = ParseOctalField(&block[kChecksum.offset], kChecksum.width);
    // A signed sum can come to 0, so a stored 0 counts as no checksum. A block of zeros sums to
    // 256 and does not match either.
    return stored != 0 &&
           (stored == SumBlock<unsigned char>(block) || stored == SumBlock<signed char>(block));
}

bool IsTarHeader(const TarBlock& block)
{
    // The shape alone would let an empty name pass, as its field is all padding.
    return HasTarChecksum(block) || (block[0] != '\0' && HasHeaderShape(block));
}

bool DecodeTarHeader(tarHeaderData& header, const TarBlock& block)
{
    // The header is left untouched when this fails.
    if (!HasTarChecksum(block))
        return false;
    header = {.name = ReadFixedText(kName.In(block)),
              .linkFlag = static_cast<TarType>(block[kLinkFlagAt]),
              .linkName = ReadFixedText(kLinkName.In(block)),
              .mode = ParseTarNumber(kMode.In(block)),
              .ownerId = ParseTarNumber(kOwnerId.In(block)),
              .groupId = ParseTarNumber(kGroupId.In(block)),
              .size = ParseTarNumber(kSize.In(block)),
              .modifyTime = ParseTarNumber(kModifyTime.In(block))};
    DecodeUstarFields(header, block);
    if (IsDevice(header.linkFlag))
    {
        header.deviceMajor = ParseTarNumber(kDeviceMajor.In(block));
        header.deviceMinor = ParseTarNumber(kDeviceMinor.In(block));
    }
    return true;
}

bool FitsTarOctal(std::int64_t value, TarWideNumbers number)
{
    // Formats into a buffer that is thrown away, so the answer comes from the same function that
    // EncodeTarHeader relies on.
    std::array<char, kTarBlockSize> scratch;
    const int width = number == kWideSize || number == kWideTime ? kSize.width : kOwnerId.width;
    return FormatOctalField(value, scratch.data(), width);
}

void EncodeTarHeader(const tarHeaderData& header, TarBlock& block, unsigned wideNumbers)
{
    // Octal comes first, and base 256 only for a number whose flag is in wideNumbers. Fields that
    // pass no flag, such as the mode and the device numbers, have to fit in octal, or this throws.
    const auto writeNumber = [&](std::int64_t value, Field field, unsigned wide = 0) {
        if (!FormatOctalField(value, &block[field.offset], field.width) &&
            !((wideNumbers & wide) && FormatBase256(value, field.In(block))))
            ThrowValueOutOfRange(header.name);
    };

    // Clearing comes first because the checksum covers every byte, including the fields that are
    // skipped below.
    block = {};
    WriteFixedText(header.name.View(), kName.In(block).first(kLongestTarName));
    writeNumber(header.mode, kMode);
    writeNumber(header.ownerId, kOwnerId, kWideOwnerId);
    writeNumber(header.groupId, kGroupId, kWideGroupId);
    writeNumber(header.size, kSize, kWideSize);
    writeNumber(header.modifyTime, kModifyTime, kWideTime);
    block[kLinkFlagAt] = static_cast<char>(header.linkFlag);
    WriteFixedText(header.linkName.View(), kLinkName.In(block).first(kLongestTarName));
    // Members read with GNU's magic are written with the ustar one. The prefix stays empty, so the
    // name field has to hold the whole path.
    if (header.isUstar)
    {
        WriteFixedText(kUstarMagic, kMagic.In(block));
        WriteFixedText(kUstarVersion, kVersion.In(block));
        WriteFixedText(header.ownerName.View(), kOwnerName.In(block));
        WriteFixedText(header.groupName.View(), kGroupName.In(block));
    }
    if (IsDevice(header.linkFlag))
    {
        writeNumber(header.deviceMajor, kDeviceMajor);
        writeNumber(header.deviceMinor, kDeviceMinor);
    }

    // The checksum alone has its NUL before its blank.
    writeNumber(SumBlock<unsigned char>(block), kChecksum);
    // Swapping these two bytes does not disturb the sum, which counts the checksum's field as
    // blanks.
    std::ranges::reverse(kChecksum.In(block).last(2));
}
