/*
 * Converts between the bytes of an SZDD header and its fields: the magic, then the mode, the
 * replaced character and the size at fixed offsets, which parsing and formatting share.
 * ParseSzddHeader does not test the magic, so HasSzddMagic has to be asked first.
 */
#include "archive/formats/mscompress/SzddHeader.h"

#include <algorithm>

namespace
{

constexpr BYTE kMagic[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr int kModeOffset = 8;
constexpr int kCharacterOffset = 9;
constexpr int kSizeOffset = 10;

} // namespace

bool HasSzddMagic(std::span<const BYTE> bytes)
{
    // The length is tested first, as first() must not ask for more bytes than there are.
    return bytes.size() >= sizeof kMagic && std::ranges::equal(bytes.first(sizeof kMagic), kMagic);
}

SzddHeader ParseSzddHeader(std::span<const BYTE, kSzddHeaderSize> bytes)
{
    SzddHeader header;
    header.mode = bytes[kModeOffset];
    header.replacedCharacter = static_cast<char>(bytes[kCharacterOffset]);
    // The lowest byte is stored first, so the loop starts with the highest: 10 27 00 00 in hex
    // gives 0x2710, or 10000.
    for (int i = 3; i >= 0; --i)
        header.size = header.size << 8 | bytes[kSizeOffset + i];
    return header;
}

SzddHeaderBytes FormatSzddHeader(const SzddHeader& header)
{
    SzddHeaderBytes bytes = {};
    std::ranges::copy(kMagic, bytes.begin());
    bytes[kModeOffset] = header.mode;
    bytes[kCharacterOffset] = static_cast<BYTE>(header.replacedCharacter);
    for (int i = 0; i < 4; ++i)
        bytes[kSizeOffset + i] = static_cast<BYTE>(header.size >> 8 * i);
    return bytes;
}
