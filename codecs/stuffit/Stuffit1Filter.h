#pragma once

#include "codecs/runlength/RunLengthFilter.h"

// StuffIt's run-length method: 0x90 escapes a count that repeats the byte before it, and 0x90 0x00 is 0x90.
// A run before any byte repeats nothing, and data that ends inside an escape or before the size that the
// header gives is cut.
class CStuffit1Filter : public CRunLengthFilter
{
    DECLARE_DYNCREATE(CStuffit1Filter)

public:
    static constexpr BYTE kEscape = CRunLengthExpander::kEscape;

    CStuffit1Filter() : CRunLengthFilter(CRunLengthExpander::FirstRun::RepeatsNothing, CutCode::IsCut) {}

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    static constexpr int kNoByte = -1;
    // A count byte says how many there are in all, so a run holds at most 255.
    static constexpr int kMaxRepeats = 254;

    void FlushRun();

    // Encoding
    int m_lastByte = kNoByte;
    int m_repeats = 0;
};
