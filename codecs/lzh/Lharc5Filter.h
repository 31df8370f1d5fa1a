#pragma once

#include "codecs/lzss/LZSSFilter.h"

// The methods of LArc, which LHarc reads too: -lzs- with a 2K dictionary and bit fields, and -lz5- with a 4K
// dictionary and whole bytes. A match names the position in the encoder's ring buffer where it starts, and
// the ring starts written at 18 bytes before its end. They decode only.
class CLharc5Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CLharc5Filter)

public:
    CLharc5Filter();

protected:
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;

private:
    int m_matchPosition = 0;
};

class CLharc6Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CLharc6Filter)

public:
    CLharc6Filter();

protected:
    void PrefillWindow() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;

private:
    int m_matchPosition = 0;
    int m_flagsLeft = 0;
    int m_flags = 0;
};
