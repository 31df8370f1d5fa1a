#include "bench/Imploder.h"
#include "codecs/zip/Zip6Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// The imploder writes the variant that an entry without flags has: a 4K window and no literal tree, with matches
// long enough to need the extra length byte.
const CRuntimeClass* const kExplode = RUNTIME_CLASS(CZip6Filter);

std::string Explode(const std::string& packed, FileSize size)
{
    CTestEntry entry(size);
    return Decode(kExplode, packed, {.entry = &entry});
}

TEST(Explode, DecodesLiteralsShortAndLongMatchesAcrossItsBuffers)
{
    // Long runs give the longest matches; noise, a literal at almost every byte.
    const std::string plain = TextLikeBytes(200000) + RandomBytes(100000) + RepetitiveBytes(150000) + "end";
    const std::string packed = Encode(RUNTIME_CLASS(CImploder), plain);
    EXPECT_TRUE(Explode(packed, plain.size()) == plain);
    // Cut anywhere, the data runs out before the entry's size.
    for (const std::size_t cut : {std::size_t{11}, packed.size() / 3, packed.size() - 1})
    {
        EXPECT_EQ(ArchiveErrorOf([&] { Explode(packed.substr(0, cut), plain.size()); }), ArchiveError::PrematureEof)
            << cut;
    }
}

TEST(Explode, StopsAtTheEntrysSize)
{
    // The data does not say where it ends: what follows the size is left alone, even in the middle of a match.
    const std::string plain = RepetitiveBytes(100000);
    const std::string packed = Encode(RUNTIME_CLASS(CImploder), plain + TextLikeBytes(50000));
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{77777}, plain.size()})
        EXPECT_TRUE(Explode(packed, size) == plain.substr(0, size)) << size;
}

} // namespace
