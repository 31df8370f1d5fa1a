#include "framework/checksums/FoldedCRC32.h"

#include <immintrin.h>

// The data are a polynomial whose first bit has the highest power, and each 16-byte block, loaded as it lies
// in memory, holds its powers 127 down to 0 from bit 0 up. A block is folded forward by multiplying each of
// its halves by the power of x that moves it over the distance, reduced by the CRC's polynomial, and adding
// the products to the block at that distance: the CRC of the whole stays the same.
namespace
{

#define FOLDING __attribute__((target("pclmul,sse2")))

// The CRC's polynomial with its top bit first, x^32 left out.
constexpr std::uint32_t kPolynomial = 0x04C11DB7;
constexpr int kBlockSize = 16;
constexpr int kLanes = 4;

constexpr std::uint32_t Reflect(std::uint32_t value)
{
    std::uint32_t reflected = 0;
    for (int bit = 0; bit < 32; ++bit, value >>= 1)
        reflected = reflected << 1 | (value & 1);
    return reflected;
}

// x^power reduced, as a multiplier: the product of two reflected operands lands one bit short of where the
// block's order has it, and the factor x^32 that is kept apart makes up for it and keeps every term in range.
constexpr std::uint64_t Multiplier(int power)
{
    std::uint32_t remainder = 1;
    for (int i = 0; i < power - 32; ++i)
        remainder = remainder << 1 ^ (remainder >> 31 ? kPolynomial : 0);
    return std::uint64_t{Reflect(remainder)} << 1;
}

// The first half of a block has the higher powers, by 64.
struct Distance
{
    std::uint64_t firstHalf;
    std::uint64_t secondHalf;
};

constexpr Distance Over(int bits)
{
    return {Multiplier(bits + 64), Multiplier(bits)};
}

constexpr Distance kOneBlock = Over(8 * kBlockSize);
constexpr Distance kAllLanes = Over(8 * kBlockSize * kLanes);

FOLDING __m128i Load(const BYTE* data)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

FOLDING __m128i Multipliers(const Distance& distance)
{
    return _mm_set_epi64x(static_cast<long long>(distance.secondHalf),
                          static_cast<long long>(distance.firstHalf));
}

FOLDING __m128i Fold(__m128i block, __m128i multipliers, __m128i into)
{
    const __m128i first = _mm_clmulepi64_si128(block, multipliers, 0x00);
    const __m128i second = _mm_clmulepi64_si128(block, multipliers, 0x11);
    return _mm_xor_si128(_mm_xor_si128(first, second), into);
}

} // namespace

bool CanFoldCRC32()
{
    static const bool kCan = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    }();
    return kCan;
}

// Four lanes that do not wait for each other keep the multiplier busy; they meet at the end.
FOLDING std::size_t FoldCRC32(std::uint32_t crc, const BYTE* data, std::size_t length, BYTE remainder[16])
{
    const BYTE* const start = data;
    const BYTE* const end = data + length;
    __m128i lanes[kLanes];
    for (int i = 0; i < kLanes; ++i)
        lanes[i] = Load(data + i * kBlockSize);
    // The register counts as the first 32 bits of data added in.
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
    data += kLanes * kBlockSize;

    const __m128i allLanes = Multipliers(kAllLanes);
    for (; end - data >= kLanes * kBlockSize; data += kLanes * kBlockSize)
    {
        for (int i = 0; i < kLanes; ++i)
            lanes[i] = Fold(lanes[i], allLanes, Load(data + i * kBlockSize));
    }

    const __m128i oneBlock = Multipliers(kOneBlock);
    __m128i folded = lanes[0];
    for (int i = 1; i < kLanes; ++i)
        folded = Fold(folded, oneBlock, lanes[i]);
    for (; end - data >= kBlockSize; data += kBlockSize)
        folded = Fold(folded, oneBlock, Load(data));

    _mm_storeu_si128(reinterpret_cast<__m128i*>(remainder), folded);
    return data - start;
}
