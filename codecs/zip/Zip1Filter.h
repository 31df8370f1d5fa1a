#pragma once

#include "codecs/lzw/LZWFilter.h"

// Shrink, ZIP's method 1: LZW in which the encoder announces, after code 256, when the codes get wider and
// when the strings that no other is built on give their codes back.
class CZip1Filter : public CLZWFilter
{
    DECLARE_DYNCREATE(CZip1Filter)

public:
    CZip1Filter();

    bool UsesLSBFirstBits() const override { return true; }

protected:
    int TakeFreeCode() override;
    void WriteCode(int code) override;
    int ReadCode() override;
    bool BeginPlainRun(PlainRun& run) override;
    void EndPlainRun(const PlainRun& run, int codes) override;

private:
    enum class Signal
    {
        Widen = 1,
        PartialClear = 2
    };

    static constexpr int kSignalCode = 256;
    static constexpr int kMaxCodeWidth = 13;

    int FindFreeCode();
    void Send(Signal signal);
    void Obey(Signal signal);

    // Free codes are handed out in ascending order.
    int m_lastTakenCode = kSignalCode;
};
