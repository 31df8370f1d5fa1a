#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"
#include "codecs/zip/Zip6Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kCodeBits = 6;
constexpr int kSymbols = 1 << kCodeBits;
constexpr int kLongestRun = 16;
constexpr int kMinLength = 2;
constexpr int kLastLengthCode = kSymbols - 1;

// No tool that is still around implodes: this writes the variant that an entry without flags has (a 4K
// window, no literal tree), with codes of one length, and matches long enough to need the extra length byte.
class CTestImploder : public CLZSSFilter
{
    DECLARE_DYNCREATE(CTestImploder)

public:
    CTestImploder()
    {
        SetMaxMatch(kMinLength + kLastLengthCode + 0xFF);
        SetDictionarySize(kSymbols * kSymbols);
    }

    void Start() override
    {
        const std::vector<BYTE> lengths(kSymbols, kCodeBits);
        m_code.SetStream(&Source());
        m_code.SetInversion(true);
        m_code.SetLengths(lengths.data(), kSymbols);
        for (int tree = 0; tree < 2; ++tree)
        {
            Source().PutBits(kSymbols / kLongestRun - 1, 8);
            for (int run = 0; run < kSymbols / kLongestRun; ++run)
                Source().PutBits((kLongestRun - 1) << 4 | (kCodeBits - 1), 8);
        }
    }
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void EncodeLiteral(BYTE byte) override
    {
        Source().PutBits(1, 1);
        Source().PutBits(byte, 8);
    }
    void EncodeMatch(int length, int distance) override
    {
        Source().PutBits(0, 1);
        Source().PutBits((distance - 1) % kSymbols, kCodeBits);
        m_code.WriteSymbol((distance - 1) / kSymbols);
        const int code = std::min(length - kMinLength, kLastLengthCode);
        m_code.WriteSymbol(code);
        if (code == kLastLengthCode)
            Source().PutBits(length - kMinLength - code, 8);
    }

private:
    CHuffmanEncoder m_code{nullptr, 0, CHuffmanEncoder::kForEncoding};
};

IMPLEMENT_DYNCREATE(CTestImploder, CLZSSFilter)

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
    const std::string packed = Encode(RUNTIME_CLASS(CTestImploder), plain);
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
    const std::string packed = Encode(RUNTIME_CLASS(CTestImploder), plain + TextLikeBytes(50000));
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{77777}, plain.size()})
        EXPECT_TRUE(Explode(packed, size) == plain.substr(0, size)) << size;
}

} // namespace
