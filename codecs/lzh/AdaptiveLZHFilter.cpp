/*
 * Handles what methods with an adaptive code for literals and lengths have in common: the window
 * settings, the symbol coder and the end of the data. Open creates the coder, so it must come
 * before SetSource, which passes the stream on to it. DecodeSymbol looks for the end before it
 * reads a symbol.
 */
#include "codecs/lzh/AdaptiveLZHFilter.h"

#include "codecs/lzh/EntryEnd.h"

IMPLEMENT_DYNAMIC(CAdaptiveLZHFilter, CLZSSFilter)

CAdaptiveLZHFilter::CAdaptiveLZHFilter(const Parameters& parameters) : m_parameters(parameters)
{
    SetParameters();
}

void CAdaptiveLZHFilter::SetParameters()
{
    SetMaxMatch(m_parameters.maxMatch);
    SetDictionarySize(m_parameters.dictionarySize);
    SetMinMatch(3);
    SetWindowPrefill(true);
    SetPrefill(false);
}

void CAdaptiveLZHFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    // Set again after the base class has opened, so that these values are the last ones set.
    SetParameters();
    m_symbolCoder = std::make_unique<CDynamicHuffman2Encoder>(nullptr, m_parameters.symbolCount,
                                                              m_parameters.symbolCount);
}

void CAdaptiveLZHFilter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_symbolCoder->SetStream(source);
}

void CAdaptiveLZHFilter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    // An entry whose known size is 0 ends here, before a symbol is read.
    if (HasDecodedWholeEntry(GetEntry(), 0))
        SignalEndOfData();
}

int CAdaptiveLZHFilter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = false;
    // The data has no end of its own: the entry's size says where it stops.
    if (HasDecodedAllTokens(GetEntry(), GetDecodedPosition(), Source()))
    {
        SignalEndOfData();
        return 0;
    }
    const int symbol = ReadSymbol();
    isLiteral = symbol < 256;
    // Symbol 256 is the first length: 256 - 253 = 3, the minimum match.
    return isLiteral ? symbol : symbol - kMatchSymbolBase;
}

void CAdaptiveLZHFilter::EncodeLiteral(BYTE byte)
{
    m_symbolCoder->EncodeSymbol(byte);
}
