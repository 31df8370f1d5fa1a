#pragma once

#include "framework/streams/IOStream.h"
#include "platform/Object.h"

#include <cstdint>

// A binary entropy coder of the ELS kind. Each bit is coded under a context, one byte that holds a rung of
// a probability ladder; the room left in the interval is counted in jots, 36 to a byte.
class CElsEncoder : public CObject
{
public:
    static constexpr int kRungs = 171;
    static constexpr int kThresholds = 109;

    explicit CElsEncoder(UINT mode) : m_mode(mode) {}

    void SetStream(CIOStream* stream) { m_stream = stream; }
    void Start();
    void EncodeBit(BYTE& context, int bit);
    int DecodeBit(BYTE& context);
    // Writes the bytes held back and enough of the interval to place the code in it.
    void EncodeEnd();
    bool IsDecoderAtEnd() const;

    static std::uint32_t GetThreshold(int index);
    int GetJotIndex() const { return m_jots; }
    std::uint32_t GetWidth() const { return m_width; }

private:
    static std::uint32_t U(int jots) { return GetThreshold(71 + jots); }
    static std::uint32_t W(int jots) { return GetThreshold(72 + jots); }

    void Renormalise(std::uint32_t delta);
    void Put(std::uint32_t byte) { m_stream->PutByte(static_cast<BYTE>(byte)); }
    std::uint32_t NextByte() { return m_stream->GetByte(); }

    CIOStream* m_stream = nullptr;
    UINT m_mode;
    std::int32_t m_d = 0;
    std::int32_t m_e = 0;
    std::uint32_t m_value = 0;
    std::int32_t m_jots = 0;
    std::uint32_t m_low = 0;
    std::uint32_t m_backlog = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_pending = 0;
};
