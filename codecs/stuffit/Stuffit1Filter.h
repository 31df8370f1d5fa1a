#pragma once

#include "framework/filters/Filter.h"

// StuffIt's run-length method: 0x90 escapes a count that repeats the byte before it, and 0x90 0x00 is 0x90.
class CStuffit1Filter : public CFilter
{
    DECLARE_DYNCREATE(CStuffit1Filter)

public:
    static constexpr BYTE kEscape = 0x90;

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // A decoder delivers no more than the entry's size, if that is known.
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    static constexpr int kNoByte = -1;
    // A count byte says how many there are in all, so a run holds at most 255.
    static constexpr int kMaxRepeats = 254;

    bool NextSourceByte(BYTE& byte);
    void FlushRun();

    int m_lastByte = kNoByte;
    int m_repeats = 0;
};
