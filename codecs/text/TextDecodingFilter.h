#pragma once

#include "framework/filters/Filter.h"

#include <array>

// The base of the decoders of text encodings: they decode whole runs of text at a time into a buffer, so the
// end of the data is known, and flagged, together with the last byte.
class CTextDecodingFilter : public CFilter
{
    DECLARE_DYNAMIC(CTextDecodingFilter)

public:
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    // Decodes from the source into the buffer of output; false once the text has ended.
    virtual bool DecodeMore() = 0;
    // Once, after the last byte has gone to the checksum.
    virtual void OnAllDelivered() {}
    void Put(BYTE byte) { m_output[m_outputEnd++] = byte; }
    bool HasRoom(int bytes) const { return m_outputEnd + bytes <= static_cast<int>(m_output.size()); }

private:
    void Refill();

    std::array<BYTE, 4096> m_output{};
    int m_outputStart = 0;
    int m_outputEnd = 0;
    bool m_ended = false;
    bool m_allDelivered = false;
};
