#pragma once

#include "codecs/runlength/RunLengthExpander.h"
#include "codecs/text/SixBitGroupFilter.h"
#include "framework/errors/TessaryException.h"

#include <string>
#include <string_view>

// The BinHex 4.0 encoding of the bytes between the two colons: runs of a byte, then 6 bits to a character.
// The header and the forks around the data are the format's business.
class CBinHexFilter : public CSixBitGroupFilter
{
    DECLARE_DYNCREATE(CBinHexFilter)

public:
    static constexpr int kLineLength = 64;
    static constexpr BYTE kRunMarker = CRunLengthExpander::kEscape;

    CBinHexFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    void TakeDecodedByte(BYTE byte) override;
    [[noreturn]] void ThrowIllegalCharacter() const override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    void PutEncodedByte(BYTE byte);
    void FlushRun();
    void WritePending();

    // Decoding
    CRunLengthExpander m_runs{CRunLengthExpander::FirstRun::RepeatsZero};

    // Encoding
    int m_runByte = -1;
    int m_runCount = 0;
    int m_phase = 0;
    BYTE m_previous = 0;
    // The colon before the first line counts toward it.
    int m_lineCount = 1;
    std::string m_pending;
};

class CBinHexFilterException : public CMessageException
{
    DECLARE_DYNAMIC(CBinHexFilterException)

public:
    using CMessageException::CMessageException;

    int GetCode() const { return 0; }
};

[[noreturn]] void ThrowBinHexFilterException();

// The position after the colon when the line starts a run of BinHex text; -1 when it does not.
int IsBinHexLine(std::string_view line);
// Whether a line could be BinHex however short it is: a colon and nothing but BinHex's characters.
bool IsShortBinHexLine(std::string_view line);
