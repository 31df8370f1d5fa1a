#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/rar/HugeLZSSFilter.h"

#include <array>

// Decodes RAR 1.5's method over a 64K window. Its codes are fixed, but running averages choose among them,
// and three tables move the byte values, distances and flag bytes in use towards the short codes.
class CRar1Filter : public CHugeLZSSFilter
{
    DECLARE_DYNCREATE(CRar1Filter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

    // The next member of a solid group starts with a new flag byte; all else carries over.
    void BeginNextSolidFile();

protected:
    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    UINT DecodeDistance() override { return m_resultDistance; }

private:
    enum Table
    {
        kShort1,
        kShort2,
        kShort1Alternate,
        kShort2Alternate,
        kUnary,
        kLength1,
        kLength2,
        kPlace0,
        kPlace1,
        kPlace2,
        kPlace3,
        kPlace4,
        kTableCount
    };

    // Byte values, distances or flag bytes, each with its use count, ordered so that the place decoded
    // finds the value.
    struct rankedTable
    {
        std::array<std::uint16_t, 256> entries{};
        std::array<BYTE, 256> counts{};
    };

    // What one routine decoded: nothing, a literal or a match.
    struct token
    {
        enum class Kind
        {
            None,
            Literal,
            Match
        } kind = Kind::None;
        UINT value = 0;
        UINT distance = 0;
    };

    void InitState();
    int ReadSymbol(Table table) const { return m_tables[table]->ReadSymbol(); }
    int ReadPlace(Table table) const;
    void ReadFlags();
    token DecodeLiteral();
    token DecodeShortMatch();
    token DecodeLongMatch();
    token Match(UINT length, UINT distance);
    static std::uint16_t Promote(rankedTable& table, int place, bool limitAt0xA1);
    static void Rescale(rankedTable& table);

    std::array<std::unique_ptr<CRHuffmanEncoder>, kTableCount> m_tables;
    rankedTable m_literals;
    std::array<BYTE, 256> m_shortDistances{};
    rankedTable m_longDistances;
    rankedTable m_flagBytes;

    UINT m_literalAverage = 0;
    UINT m_longDistanceAverage = 0;
    UINT m_shortLengthAverage = 0;
    UINT m_longLengthAverage = 0;
    UINT m_nearAverage = 0;
    UINT m_literalRun = 0;
    bool m_literalMode = false;
    bool m_alternateShort = false;
    UINT m_literalWeight = 0;
    UINT m_matchWeight = 0;
    UINT m_farLimit = 0;
    UINT m_lastDistance = 0;
    UINT m_lastLength = 0;
    std::array<UINT, 4> m_recentDistances{};
    int m_recentIndex = 0;
    int m_repeatCount = 0;
    int m_flagsLeft = 0;
    BYTE m_flagByte = 0;
    UINT m_resultDistance = 0;
    std::int64_t m_bytesLeft = 0;
};
