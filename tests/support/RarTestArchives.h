#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds RAR archives byte by byte, with correct header CRCs unless a test spoils them.

struct rarTestMember
{
    std::string name;
    // As stored, packed or not.
    std::string data;
    // The unpacked bytes, which give the size and CRC; the data when empty and stored.
    std::string plain;
    int version = 20;
    int method = 0x30;
    unsigned flags = 0;
    int host = 2;
    std::uint32_t attributes = 0x20;
    std::uint32_t dosTime = 0x5A3C6000; // 2025-01-28 12:00:00
    // When set, in place of the plain bytes' size and CRC.
    bool explicitSizes = false;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
};

std::uint32_t RarTestCRC(const std::string& bytes);
// A block of any type: its seven bytes, with the CRC and size worked out, then the rest.
std::string RarTestBlock(int type, unsigned flags, const std::string& rest);
std::string RarTestFileBlock(const rarTestMember& member);
// The marker, the main header and the blocks; an end block unless told otherwise.
std::string RarTestArchive(const std::vector<std::string>& blocks, unsigned mainFlags = 0,
                           bool endBlock = true);
std::string RarTestArchive(const std::vector<rarTestMember>& members, unsigned mainFlags = 0);

// Where the sample archives of libarchive's source package are, decoded from their uuencoded form.
std::string RarSamplePath(const std::string& name);
