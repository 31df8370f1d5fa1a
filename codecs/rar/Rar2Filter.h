#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/rar/HugeLZSSFilter.h"

#include <array>

// Decodes RAR 2.0's method: LZ77 with Huffman tables sent in the data, four recent distances, and audio
// blocks in which each byte is predicted from the bytes before it in its channel and only the error is coded.
class CRar2Filter : public CHugeLZSSFilter
{
    DECLARE_DYNCREATE(CRar2Filter)

public:
    // The entry's integer option that holds its dictionary shift, 0 to 6.
    static constexpr char kShiftOption[] = "Rar2ShiftCount";
    static constexpr int kMaxShift = 6;

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;
    // Reads the first tables. A solid group calls it once, for its first member.
    void Start() override;

    // The window is 64K shifted left by this much.
    void SetDictionaryShift(int shift);

protected:
    int DecodeSymbol(bool& isLiteral) override;
    UINT DecodeDistance() override { return m_resultDistance; }

private:
    static constexpr int kAudioSymbols = 257;
    static constexpr int kMainSymbols = 298;
    static constexpr int kDistanceSymbols = 48;
    static constexpr int kRepeatSymbols = 28;
    static constexpr int kMaxChannels = 4;
    static constexpr int kTableBytes = kMaxChannels * kAudioSymbols;

    // The adaptive predictor of one audio channel.
    struct audioChannel
    {
        std::array<std::int16_t, 5> weights{};
        std::array<std::int16_t, 4> deltas{};
        std::int16_t lastDelta = 0;
        std::array<std::uint16_t, 11> errors{};
        std::uint16_t byteCount = 0;
        std::uint16_t lastByte = 0;
    };

    void ReadTables();
    void ReadLengths(const CRHuffmanEncoder& precode, int count);
    void SetTable(CRHuffmanEncoder& table, int first, int count);
    BYTE DecodeAudio(int symbol);
    int ProduceMatch(UINT length, UINT distance, bool& isLiteral);
    void CountDown(UINT produced);

    std::array<std::unique_ptr<CRHuffmanEncoder>, kMaxChannels> m_audioTables;
    std::unique_ptr<CRHuffmanEncoder> m_mainTable;
    std::unique_ptr<CRHuffmanEncoder> m_distanceTable;
    std::unique_ptr<CRHuffmanEncoder> m_repeatTable;
    std::array<BYTE, kTableBytes> m_previousLengths{};

    bool m_audio = false;
    int m_channelCount = 1;
    int m_channel = 0;
    std::array<audioChannel, kMaxChannels> m_channels{};
    std::int16_t m_channelDelta = 0;

    UINT m_lastLength = 0;
    UINT m_lastDistance = 0;
    std::array<UINT, 4> m_recentDistances{};
    int m_recentIndex = 0;
    UINT m_resultDistance = 0;
    std::int64_t m_bytesLeft = 0;
};
