/*
 * Encodes and decodes bytes in memory through a chain of filters. The overloads that take a filter
 * class wrap it in a method and call those that take a method. These put the chain on a data
 * buffer, let the method add its filters, link the chain, pass the bytes in pieces and finish it.
 */
#include "tests/support/FilterRunner.h"

#include "framework/checksums/CRC32.h"
#include "framework/files/CompressData.h"
#include "framework/filters/FilterManager.h"
#include "framework/streams/DataBuffer.h"

#include <algorithm>

namespace
{

CRefPtr<CCompressMethod> MakeMethod(const CRuntimeClass* filterClass)
{
    const CRefPtr<CCompressMethod> method = new CCompressMethod("Test", 0, 1, MethodKind::Compression);
    method->AddFilterClass(filterClass, true);
    return method;
}

std::unique_ptr<CCRCBase> MakeChecksum(const FilterOptions& options)
{
    return options.crc32 ? std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial)
                         : nullptr;
}

CRefPtr<CFilterManager> MakeChain(CDataBuffer& base, UINT mode)
{
    const CRefPtr<CFilterManager> chain = new CFilterManager(mode);
    chain->SetBaseStream(base.OpenStream(mode));
    return chain;
}

} // namespace

std::string Encode(const CRuntimeClass* filterClass, std::string_view plain, const FilterOptions& options)
{
    // The temporary method lives until the whole return expression is evaluated, so it outlasts
    // the call that uses it.
    return Encode(*MakeMethod(filterClass), plain, options);
}

std::string Decode(const CRuntimeClass* filterClass, std::string_view packed, const FilterOptions& options)
{
    return Decode(*MakeMethod(filterClass), packed, options);
}

std::string Encode(const CCompressMethod& method, std::string_view plain, const FilterOptions& options)
{
    CDataBuffer packed;
    const CRefPtr<CFilterManager> chain = MakeChain(packed, kModeWrite);
    const CCompressData compressData({.level = options.level});
    method.BuildEncoder(*chain, &compressData, MakeChecksum(options), options.entry);
    // Linking waits until the base stream and the filters are in place, and comes before the first
    // byte.
    chain->Link();

    // With the default piece size, 100000 bytes go in as 65536 and 34464. Empty input writes
    // nothing, but the chain is still finished below. The piece size must be above 0, or the
    // position would not advance.
    for (std::size_t position = 0; position < plain.size(); position += options.pieceSize)
    {
        const std::string_view piece = plain.substr(position, options.pieceSize);
        chain->Write(piece.data(), static_cast<int>(piece.size()));
    }
    // Filters may hold bytes back until they are finished, so the packed data is taken after this.
    chain->CloseAndFinish();
    return {reinterpret_cast<const char*>(packed.GetData()), packed.GetSpan().size()};
}

std::string Decode(const CCompressMethod& method, std::string_view packed, const FilterOptions& options)
{
    CDataBuffer source(packed.data(), static_cast<int>(packed.size()));
    const CRefPtr<CFilterManager> chain = MakeChain(source, kModeRead);
    method.BuildDecoder(*chain, MakeChecksum(options), options.entry);
    chain->Link();

    std::string plain;
    std::string piece(options.pieceSize, '\0');
    while (const int count = chain->Read(piece.data(), options.pieceSize))
        plain.append(piece, 0, count);
    chain->CloseAndFinish();
    return plain;
}

std::string PackBits(std::string_view digits, bool lsbFirst)
{
    std::string bytes;
    int count = 0;
    for (const char digit : digits)
    {
        // Skipped characters do not count as bits, so digits may be grouped with spaces.
        if (digit != '0' && digit != '1')
            continue;
        // A new zero byte starts at each eighth digit, which leaves the unused bits of the last
        // byte 0.
        if (count % 8 == 0)
            bytes += '\0';
        // For "1011" this gives 0x0D with the lowest bit first (1 + 4 + 8), and 0xB0 otherwise
        // (0x80 + 0x20 + 0x10).
        bytes.back() |= (digit - '0') << (lsbFirst ? count % 8 : 7 - count % 8);
        ++count;
    }
    return bytes;
}
