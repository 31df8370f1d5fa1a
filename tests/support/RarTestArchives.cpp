/*
 * Composes archives from the inside out. Numbers become little-endian bytes, a block puts its CRC
 * and size in front of its fields, a file block adds the member's data, and an archive is the
 * marker, the main header and the blocks in a row.
 */
#include "tests/support/RarTestArchives.h"

#include "framework/checksums/CRC32.h"
#include "tests/support/TestData.h"

namespace
{

// Keeps the low bytes, lowest first: 0x8001 in 2 bytes gives 01 80. At most 4 bytes, as a 32-bit
// value cannot be shifted further.
std::string Little(std::uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(value >> 8 * i);
    return text;
}

} // namespace

std::uint32_t RarTestCRC(const std::string& bytes)
{
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    crc.Update(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
    // CRC-32 ends with inverting all bits.
    return ~crc.GetCRC();
}

std::string RarTestBlock(int type, unsigned flags, const std::string& rest)
{
    // The CRC covers what follows it, so that part is built first. The 7 counts the CRC (2), type
    // (1), flags (2) and the size itself (2); a block without a rest has size 7.
    const std::string covered =
        Little(type, 1) + Little(flags, 2) + Little(static_cast<std::uint32_t>(7 + rest.size()), 2) + rest;
    return Little(RarTestCRC(covered) & 0xFFFF, 2) + covered;
}

std::string RarTestFileBlock(const rarTestMember& member)
{
    // A packed member without plain bytes gets size 0 and the CRC of nothing, unless it sets
    // explicit sizes.
    const std::string& plain = member.plain.empty() && member.method == 0x30 ? member.data : member.plain;
    const std::uint32_t size = member.explicitSizes ? member.size : static_cast<std::uint32_t>(plain.size());
    const std::uint32_t crc = member.explicitSizes ? member.crc : RarTestCRC(plain);
    const std::string rest = Little(static_cast<std::uint32_t>(member.data.size()), 4) + Little(size, 4) +
                             Little(member.host, 1) + Little(crc, 4) + Little(member.dosTime, 4) +
                             Little(member.version, 1) + Little(member.method, 1) +
                             Little(static_cast<std::uint32_t>(member.name.size()), 2) +
                             Little(member.attributes, 4) + member.name;
    // The data stays outside the block, so neither the header's size nor its CRC includes it.
    return RarTestBlock(0x74, member.flags | 0x8000, rest) + member.data;
}

std::string RarTestArchive(const std::vector<std::string>& blocks, unsigned mainFlags, bool endBlock)
{
    std::string archive = "Rar!\x1A\x07";
    // Added by itself, because a string made from a literal ends before a zero byte.
    archive += '\0';
    archive += RarTestBlock(0x73, mainFlags, std::string(6, '\0'));
    for (const std::string& block : blocks)
        archive += block;
    if (endBlock)
        archive += RarTestBlock(0x7B, 0x4000, "");
    return archive;
}

std::string RarTestArchive(const std::vector<rarTestMember>& members, unsigned mainFlags)
{
    std::vector<std::string> blocks;
    for (const rarTestMember& member : members)
        blocks.push_back(RarTestFileBlock(member));
    return RarTestArchive(blocks, mainFlags);
}

std::string RarSamplePath(const std::string& name)
{
    return SourcePath("build/deps/libarchive/libarchive/test/" + name + ".uu");
}
