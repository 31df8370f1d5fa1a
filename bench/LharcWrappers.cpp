/*
 * Builds in memory the smallest archive from which a tool can unpack a coder's raw output: header,
 * packed bytes and end mark. Each function returns a closure that fills in sizes and checksum from
 * the packed and plain data it is called with.
 */
#include "bench/LharcWrappers.h"

#include "archive/formats/arj/ArjHeader.h"
#include "archive/formats/lzh/LharcHeader.h"
#include "framework/checksums/CRC16.h"
#include "framework/checksums/CRC32.h"

#include <cstring>

Wrapper InLharcArchive(const char* method)
{
    // The closure keeps the pointer, not the text, so the method string must outlive it.
    return [=](std::string_view packed, std::string_view plain) {
        LharcHeader header;
        std::memcpy(header.method, method, LharcHeader::kMethodLength);
        header.packedSize = static_cast<std::uint32_t>(packed.size());
        header.size = static_cast<std::uint32_t>(plain.size());
        header.name = "x";
        CCRC16SwappedFilter crc(0xA001, 0);
        crc.Update(reinterpret_cast<const BYTE*>(plain.data()), static_cast<int>(plain.size()));
        header.crc = crc.GetCRC();
        // A zero byte where the next header's size would stand ends an LHarc archive.
        return EncodeLharcHeader(header) + std::string(packed) + std::string(1, '\0');
    };
}

Wrapper InArjArchive(int method)
{
    return [=](std::string_view packed, std::string_view plain) {
        ArjHeader main;
        main.fileType = ArjHeader::kFileTypeMain;
        main.name = "in.arj";
        ArjHeader local;
        local.method = static_cast<BYTE>(method);
        local.compressedSize = static_cast<std::uint32_t>(packed.size());
        local.size = static_cast<std::uint32_t>(plain.size());
        CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
        crc.Update(reinterpret_cast<const BYTE*>(plain.data()), static_cast<int>(plain.size()));
        // CRC-32 ends with an inversion, which GetCRC leaves to its caller.
        local.crc = ~crc.GetCRC();
        local.name = "x";
        return EncodeArjBlock(main) + EncodeArjBlock(local) + std::string(packed) + EncodeArjEndMarker();
    };
}
