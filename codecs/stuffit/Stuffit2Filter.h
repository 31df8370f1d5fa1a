#pragma once

#include "codecs/lzw/LZWFilter.h"

// StuffIt's LZW method, the one of Unix compress at 14 bits: no end code, and codes travel in groups of eight
// of one width, so a wider code or a clear code first completes the group that is under way.
class CStuffit2Filter : public CLZWFilter
{
    DECLARE_DYNCREATE(CStuffit2Filter)

public:
    CStuffit2Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void ResetDictionary() override;
    void WriteCode(int code) override;
    int ReadCode() override;

private:
    static constexpr int kCodesInGroup = 8;

    // True when the group under way has to be completed before the next code.
    bool EndsGroup() const;

    int m_groupWidth = 0;
    int m_codesInGroup = 0;
    bool m_groupClosed = false;
};
