/*
 * Writes the two code length tables first, then literals as plain bytes and matches as a distance
 * and a length, with a flag bit before each.
 */
#include "bench/Imploder.h"

IMPLEMENT_DYNCREATE(CImploder, CLZSSFilter)

namespace
{

constexpr int kCodeBits = 6;
constexpr int kSymbols = 1 << kCodeBits;
constexpr int kLongestRun = 16;
constexpr int kMinLength = 2;
constexpr int kLastLengthCode = kSymbols - 1;

} // namespace

CImploder::CImploder()
{
    SetMaxMatch(kMinLength + kLastLengthCode + 0xFF);
    SetDictionarySize(kSymbols * kSymbols);
}

void CImploder::Start()
{
    const std::vector<BYTE> lengths(kSymbols, kCodeBits);
    m_code.SetStream(&Source());
    m_code.SetInversion(true);
    m_code.SetLengths(lengths.data(), kSymbols);

    for (int tree = 0; tree < 2; ++tree)
    {
        // Each table is a count less one, 3, and four bytes F5, each for 16 codes of 6 bits.
        Source().PutBits(kSymbols / kLongestRun - 1, 8);
        for (int run = 0; run < kSymbols / kLongestRun; ++run)
            Source().PutBits((kLongestRun - 1) << 4 | (kCodeBits - 1), 8);
    }
}

void CImploder::EncodeLiteral(BYTE byte)
{
    Source().PutBits(1, 1);
    Source().PutBits(byte, 8);
}

void CImploder::EncodeMatch(int length, int distance)
{
    Source().PutBits(0, 1);
    // Distance 1000 is stored as 999: low part 39, high part 15.
    Source().PutBits((distance - 1) % kSymbols, kCodeBits);
    m_code.WriteSymbol((distance - 1) / kSymbols);

    const int code = std::min(length - kMinLength, kLastLengthCode);
    m_code.WriteSymbol(code);
    // The last code always brings an extra byte, even a zero: length 65 adds 0, and length 70 adds
    // 5.
    if (code == kLastLengthCode)
        Source().PutBits(length - kMinLength - code, 8);
}
