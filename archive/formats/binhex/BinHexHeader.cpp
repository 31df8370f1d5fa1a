/*
 * Converts the BinHex header to and from its bytes, with numbers high byte first, and computes the
 * CRC. Parsing and formatting must keep the same field order and widths, which add up to
 * kFieldsLength: 1 + 4 + 4 + 2 + 4 + 4 = 19.
 */
#include "archive/formats/binhex/BinHexHeader.h"

#include "framework/checksums/CRC16.h"

#include <algorithm>

namespace
{

constexpr std::uint16_t kPolynomial = 0x1021;

std::uint32_t ReadNumber(std::span<const BYTE> bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

void PutNumber(std::vector<BYTE>& bytes, std::uint32_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

} // namespace

// The caller must pass the name and all 19 bytes behind it, as the length is not tested here. A
// name of five letters puts the version at 6 and the resource length at 21 to 24.
BinHexHeader ParseBinHexHeader(std::span<const BYTE> bytes)
{
    const std::size_t length = bytes[0];
    BinHexHeader header;
    header.name = CString(reinterpret_cast<const char*>(bytes.data() + 1), static_cast<int>(length));
    std::size_t at = 1 + length;
    header.version = bytes[at];
    header.type = ReadNumber(bytes, at + 1, 4);
    header.creator = ReadNumber(bytes, at + 5, 4);
    header.flags = static_cast<std::uint16_t>(ReadNumber(bytes, at + 9, 2));
    header.dataLength = ReadNumber(bytes, at + 11, 4);
    header.resourceLength = ReadNumber(bytes, at + 15, 4);
    return header;
}

std::vector<BYTE> FormatBinHexHeader(const BinHexHeader& header)
{
    const std::string_view name = header.name.View();
    std::vector<BYTE> bytes(1 + name.size());
    bytes[0] = static_cast<BYTE>(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 1);
    bytes.push_back(header.version);
    PutNumber(bytes, header.type, 4);
    PutNumber(bytes, header.creator, 4);
    PutNumber(bytes, header.flags, 2);
    PutNumber(bytes, header.dataLength, 4);
    PutNumber(bytes, header.resourceLength, 4);
    return bytes;
}

std::uint16_t ComputeBinHexCRC(std::span<const BYTE> bytes)
{
    // Starts from zero, so a part without bytes has the CRC 0.
    CCRC16Filter crc(kPolynomial, 0);
    crc.Update(bytes.data(), static_cast<int>(bytes.size()));
    return crc.GetCRC();
}
