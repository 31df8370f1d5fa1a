#pragma once

#include "codecs/lzw/CompressFilter.h"

// ARC's LZW methods, which came from compress and share its groups of codes and its clear code.

// Method 8, "crunched": a byte with the widest code width, then codes of 9 to 12 bits.
class CArc8Filter : public CCompressFilter
{
    DECLARE_DYNCREATE(CArc8Filter)

public:
    // The member's size counts the bytes after the run-length stage, not these.
    void Start() override;

protected:
    void WriteStreamHeader() override;
    void ReadStreamHeader() override;
};

// Method 9, "squashed": codes of 9 to 13 bits without a header.
class CArc9Filter : public CCompressFilter
{
    DECLARE_DYNCREATE(CArc9Filter)

protected:
    void WriteStreamHeader() override { ReadStreamHeader(); }
    void ReadStreamHeader() override;
};
