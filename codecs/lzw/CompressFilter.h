#pragma once

#include "codecs/lzw/LZWFilter.h"

// The data of a Unix compress (.Z) file after its two magic bytes: a flags byte, then LZW codes of 9 to 16
// bits. Codes travel in groups of eight of one width; a new width, and every clear code, starts a new group
// and abandons what is left of the old one, on both sides.
class CCompressFilter : public CLZWFilter
{
    DECLARE_DYNCREATE(CCompressFilter)

public:
    static constexpr BYTE kBlockMode = 0x80;
    static constexpr BYTE kWidthMask = 0x1F;

    CCompressFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void WriteStreamHeader() override;
    void ReadStreamHeader() override;
    void OnClearCode() override;
    void WriteCode(int code) override;
    int ReadCode() override;

private:
    void ResetGroups();
    // Pads (writing) or skips (reading) what is left of the group. False when reading ran out of data.
    bool EndGroup();

    int m_groupWidth = 0;
    int m_bitsLeft = 0;
};
