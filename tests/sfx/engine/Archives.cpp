/*
 * Builds ZIP bytes by hand for the tests, from single little-endian numbers up to a whole member.
 * A Member works out its data, CRC and sizes once, when it is constructed, and its conversion to a
 * string writes the fields as they then stand. A field changed in between therefore goes into the
 * bytes as it is.
 */
#include "tests/sfx/engine/Archives.h"

#define ZLIB_CONST
#include <zlib.h>

std::string LittleEndian(std::uint32_t value, int size)
{
    std::string bytes;
    // Lowest byte first, so 0x0102 in two bytes gives 02 01; bytes above the size are dropped.
    for (; size > 0; --size, value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

std::uint32_t CrcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string Deflate(const std::string& bytes, int level, int strategy)
{
    z_stream zlib{};
    deflateInit2(&zlib, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, strategy);
    // A single call of deflate has to finish the stream, so the buffer must hold all of it;
    // total_out then gives the true length.
    std::string stream(2 * deflateBound(&zlib, bytes.size()), '\0');
    zlib.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    zlib.avail_in = static_cast<uInt>(bytes.size());
    zlib.next_out = reinterpret_cast<Bytef*>(stream.data());
    zlib.avail_out = static_cast<uInt>(stream.size());
    deflate(&zlib, Z_FINISH);
    stream.resize(zlib.total_out);
    deflateEnd(&zlib);
    return stream;
}

// Initialisation follows the order of declaration: method is ready before data, and data before
// compressedSize.
Member::Member(std::string memberName, const std::string& contents, int memberMethod)
    : name(std::move(memberName)), method(memberMethod),
      data(method == Z_DEFLATED ? Deflate(contents) : contents), crc(CrcOf(contents)),
      compressedSize(data.size()), size(contents.size())
{
}

Member::operator std::string() const
{
    constexpr std::uint32_t kVersion = 20, kFlags = 0, kTimeAndDate = 0x226E7934;
    return "PK\3\4" + LittleEndian(kVersion, 2) + LittleEndian(kFlags, 2) + LittleEndian(method, 2) +
           LittleEndian(kTimeAndDate, 4) + LittleEndian(crc, 4) + LittleEndian(compressedSize, 4) +
           LittleEndian(size, 4) + LittleEndian(name.size(), 2) + LittleEndian(extra.size(), 2) + name +
           extra + data;
}
