#pragma once

#include "codecs/lzw/LZWFilter.h"

// The data of a Unix compress (.Z) file after its two magic bytes: a flags byte, then LZW codes of 9 to 16
// bits. Codes travel in groups of eight of one width; a new width, and every clear code, starts a new group
// and abandons what is left of the old one, on both sides.
//
// Once the dictionary is full, the encoder compares the ratio of bytes in to bytes out every 10,000 bytes
// in, as compress does, and sends a clear code when it has dropped, so that a change in the data does not
// leave it with strings that no longer fit.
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
    int TakeFreeCode() override;
    void WriteCode(int code) override;
    int ReadCode() override;
    bool BeginPlainRun(PlainRun& run) override;
    void EndPlainRun(const PlainRun& run, int codes) override;

private:
    void ResetGroups();
    // Pads (writing) or skips (reading) what is left of the group. False when reading ran out of data.
    bool EndGroup();
    void PutBits(UINT bits, int count);
    void CheckRatio();

    int m_groupWidth = 0;
    int m_bitsLeft = 0;
    // Of the encoder, with the flags byte.
    FileSize m_bitsWritten = 0;
    FileSize m_checkpoint = 0;
    FileSize m_ratio = 0;
};
