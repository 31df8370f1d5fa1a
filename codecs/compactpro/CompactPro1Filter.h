#pragma once

#include "framework/filters/Filter.h"

// Compact Pro's run-length method, which every fork went through: 0x81 0x82 N makes N copies of the byte
// before it in all, and 0x81 0x82 0x00 stands for 0x81 0x82 themselves. Only decodes.
class CCompactPro1Filter : public CFilter
{
    DECLARE_DYNCREATE(CCompactPro1Filter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // A decoder delivers no more than the entry's size, if that is known.
    void Start() override;

protected:
    // The bytes that the run-length code was applied to. False at their end.
    virtual bool NextPackedByte(BYTE& byte);

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    static constexpr int kNoByte = -1;

    bool NextByte(BYTE& byte);
    // The next byte of output, false at the end.
    bool Expand(BYTE& byte);

    int m_lastByte = 0;
    int m_repeats = 0;
    // A byte read after 0x81 that turned out not to belong to it.
    int m_pending = kNoByte;
    // 0x82, after 0x81 0x82 0x00 has given the 0x81.
    int m_owed = kNoByte;
};
