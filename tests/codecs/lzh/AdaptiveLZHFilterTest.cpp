#include "codecs/lzh/Lharc1Filter.h"
#include "codecs/lzh/Lharc2Filter.h"
#include "codecs/stuffit/Stuffit5Filter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

std::uint64_t Fingerprint(const std::string& bytes)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char c : bytes)
        hash = (hash ^ static_cast<BYTE>(c)) * 0x100000001B3;
    return hash;
}

// The three methods share their code of literals and lengths, and so their start: each writes and reads what
// it always has, to the bit. The fingerprints are of the methods' output before they shared it.
TEST(AdaptiveLZHFilter, EachMethodCodesAsItAlwaysHas)
{
    const std::string plain =
        TextLikeBytes(60000, 3) + RandomBytes(3000, 5) + std::string(2000, 'q') + TextLikeBytes(20000, 3);
    const struct
    {
        const CRuntimeClass* method;
        std::size_t size;
        std::uint64_t fingerprint;
    } cases[] = {
        {RUNTIME_CLASS(CLharc1Filter), 24225, 0x3D039EB5DE325264},
        {RUNTIME_CLASS(CLharc2Filter), 23108, 0xE6E3FEF9BDBF7D2B},
        // LZAH's code of positions is -lh1-'s fixed one, written another way.
        {RUNTIME_CLASS(CStuffit5Filter), 24225, 0x3D039EB5DE325264},
    };
    for (const auto& c : cases)
    {
        CTestEntry entry(plain.size());
        const std::string packed = Encode(c.method, plain, {.level = 3, .entry = &entry});
        EXPECT_EQ(packed.size(), c.size) << c.method->m_lpszClassName;
        EXPECT_EQ(Fingerprint(packed), c.fingerprint) << c.method->m_lpszClassName;
        CTestEntry sized(plain.size());
        EXPECT_TRUE(Decode(c.method, packed, {.entry = &sized}) == plain) << c.method->m_lpszClassName;
    }
}

} // namespace
