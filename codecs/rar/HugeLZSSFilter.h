#pragma once

#include "framework/filters/Filter.h"

#include <memory>

// The LZ77 decoder for windows of 64K and more, up to 4 MB, that the RAR methods share. The subclass decodes
// the tokens; this class keeps the window and copies the matches. It never decodes ahead of what is asked
// for, so that an unbuffered reader stops exactly where one member of a solid group ends and the next begins.
class CHugeLZSSFilter : public CFilter
{
    DECLARE_DYNCREATE(CHugeLZSSFilter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;

    // The subclass's data is used up: the token just decoded is the last.
    void SetDecodeEnd() { m_decodeEnded = true; }
    // Between the members of a solid group: what the last match would have copied beyond its member's end
    // belongs to no member, as in RAR's own decoder.
    void DiscardPendingMatch() { m_copyLeft = 0; }

protected:
    // Parameters, to be set after Open and before the first read

    // A power of two; distances count modulo this size.
    void SetWindowSize(UINT size) { m_windowSize = size; }
    void SetMaxMatch(int length) { m_maxMatch = length; }
    void SetMinMatch(int length) { m_minMatch = length; }
    void SetPrefillWindow(bool prefill) { m_prefillWindow = prefill; }
    void SetFillTail(bool fill) { m_fillTail = fill; }
    void SetWindowFillByte(BYTE byte) { m_windowFillByte = byte; }
    void SetTailFillByte(BYTE byte) { m_tailFillByte = byte; }
    UINT GetWindowSize() const { return m_windowSize; }

    // Runs before the first token. An override calls the base first.
    virtual void AllocDecoderBuffers();
    virtual void PrefillWindow();
    // A literal byte, or the length of a match. The base ends the data.
    virtual int DecodeSymbol(bool& isLiteral);
    // Of the match just decoded; 1 is the byte before.
    virtual UINT DecodeDistance() { return 1; }

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    enum class State
    {
        NotStarted,
        Decoding
    };

    // The bytes at the window's end, where a match that reaches back before the first byte lands.
    void FillTail(UINT position);
    int CopyMatch(BYTE* buffer, int length);

    std::unique_ptr<BYTE[]> m_window;
    UINT m_allocatedSize = 0;
    UINT m_windowSize = 0x8000;
    int m_maxMatch = 258;
    int m_minMatch = 3;
    bool m_prefillWindow = false;
    bool m_fillTail = true;
    BYTE m_windowFillByte = ' ';
    BYTE m_tailFillByte = ' ';

    State m_state = State::NotStarted;
    bool m_decodeEnded = false;
    UINT m_writePosition = 0;
    UINT m_copySource = 0;
    UINT m_copyLeft = 0;
};
