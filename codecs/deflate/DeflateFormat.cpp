/*
 * Sets up the pair of Huffman coders that a deflate block uses, and builds the fixed pair once, on
 * the first call of GetFixedCodes.
 */
#include "codecs/deflate/DeflateFormat.h"

namespace deflate_format
{

namespace
{

struct FixedCodes : BlockCodes
{
    FixedCodes() : BlockCodes(CHuffmanEncoder::kForDecoding | CHuffmanEncoder::kForEncoding)
    {
        std::vector<BYTE> lengths;
        // Each resize fills only the places it adds: symbols 0 to 143 get 8 bits, 144 to 255 get
        // 9, 256 to 279 get 7.
        for (const auto& [end, length] : {std::pair{144, 8}, {256, 9}, {280, 7}, {288, 8}})
            lengths.resize(end, static_cast<BYTE>(length));
        literals.SetLengths(lengths.data(), static_cast<int>(lengths.size()));

        // 32 codes of 5 bits make the code complete, though only 30 stand for distances.
        lengths.assign(32, 5);
        distances.SetLengths(lengths.data(), static_cast<int>(lengths.size()));
    }
};

} // namespace

BlockCodes::BlockCodes(UINT flags) : literals(nullptr, 0, flags), distances(nullptr, 0, flags)
{
    for (CHuffmanEncoder* coder : {&literals, &distances})
    {
        coder->SetMaxCodeLength(kMaxCodeLength);
        coder->SetTrim(true);
    }
    literals.SetMinSymbols(kFirstLengthSymbol);
    distances.SetMinSymbols(1);
}

const BlockCodes& GetFixedCodes()
{
    static const FixedCodes codes;
    return codes;
}

} // namespace deflate_format
