#pragma once

#include "codecs/lzw/CompressEncoder.h"
#include "codecs/lzw/LZWFilter.h"

// The data of a Unix compress (.Z) file after its two magic bytes: a flags byte, then LZW codes of 9 to 16
// bits. Codes travel in groups of eight of one width; a new width, and every clear code, starts a new group
// and abandons what is left of the old one, on both sides.
//
// Writing, it clears a full dictionary where compress does (CCompressEncoder), so that the two write the
// same files.
class CCompressFilter : public CLZWFilter
{
    DECLARE_DYNCREATE(CCompressFilter)

public:
    static constexpr BYTE kBlockMode = 0x80;
    static constexpr BYTE kWidthMask = 0x1F;

    CCompressFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // Writing, the codes follow the stream header.
    void Start() override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void WriteStreamHeader() override;
    void ReadStreamHeader() override;
    void OnClearCode() override;
    int ReadCode() override;
    bool BeginPlainRun(PlainRun& run) override;
    void EndPlainRun(const PlainRun& run, int codes) override;

    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

    // For the stream header, counted as bytes out: whole bytes.
    void PutHeaderBits(UINT bits, int count);

private:
    // Skips what is left of the group. False when the data ran out.
    bool EndGroup();

    int m_groupWidth = 0;
    int m_bitsLeft = 0;
    FileSize m_headerBits = 0;
    CCompressEncoder m_encoder;
};
