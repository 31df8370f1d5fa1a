#pragma once

#include "framework/filters/Filter.h"

// The run-length stage of ARC: a byte, 0x90 and a count n stand for n copies of the byte; 0x90 and 0 for one
// 0x90. Decoding only: no ARC method is written.
class CArcDLEFilter : public CFilter
{
    DECLARE_DYNCREATE(CArcDLEFilter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // The last filter of every method, so the entry's size is its own: padding after the last code of the
    // stage below may stand for more.
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    // False at the end of the source.
    bool Fetch(BYTE& byte);

    BYTE m_last = 0;
    int m_repeat = 0;
};
