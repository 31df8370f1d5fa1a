#pragma once

#include "codecs/lzss/DecoderWindow.h"
#include "codecs/lzss/MatchFinder.h"
#include "framework/filters/Filter.h"

// The LZ77 engine of most codecs. Encoding, it finds the matches and hands each token to the subclass;
// decoding, it asks the subclass for tokens and keeps the window. A subclass only codes tokens.
class CLZSSFilter : public CFilter
{
    DECLARE_DYNCREATE(CLZSSFilter)

public:
    // The one level that searches harder than the others.
    static constexpr int kBestLevel = 3;

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    // Parameters, to be set before the first transfer

    // The encoder's matches reach at most size - 1 bytes back.
    void SetDictionarySize(int size) { m_dictionarySize = size; }
    // Also sets the dictionary size, to what such a match leaves of 32K.
    void SetMaxMatch(int length);
    void SetMinMatch(int length) { m_minMatch = length; }
    // A match of the minimum length from farther back is not worth its bits.
    void SetFarMatchLimit(int distance) { m_farMatchLimit = distance; }
    void SetWriteDisabled(bool disabled) { m_writeDisabled = disabled; }

    // The decoder's history, a power of two. Distances count modulo this size.
    void SetWindowSize(int size) { m_windowSize = size; }
    // The history starts as zeros. The window prefill sets all of it to the window fill byte, and then the
    // prefill sets as much as the longest match to the fill byte.
    void SetWindowPrefill(bool prefill) { m_windowPrefill = prefill; }
    void SetWindowFillByte(BYTE byte) { m_windowFillByte = byte; }
    void SetPrefill(bool prefill) { m_prefill = prefill; }
    void SetFillByte(BYTE byte) { m_fillByte = byte; }

    // Encoding

    // Runs before the first token, even when there is no data. An override calls the base, which does nothing
    // when it is called again.
    virtual void AllocEncoderBuffers();
    virtual void EncodeLiteral(BYTE /*byte*/) {}
    // A run of literals. The coded position stands past the last of them; this one hands them to
    // EncodeLiteral one by one, moving the coded position along.
    virtual void EncodeLiterals(const BYTE* bytes, int count);
    virtual void EncodeMatch(int /*length*/, int /*distance*/) {}
    // For subclasses that collect tokens in blocks. They call it themselves.
    virtual void FlushBlock() {}

    // The input position just past the token being coded, or the last one.
    FileSize GetCodedPosition() const { return m_codedPosition; }
    // The input bytes from one position up to another, within the 32K before the coded position.
    std::span<const BYTE> LocateWindowBytes(FileSize from, FileSize to) const;
    // Whether the filter is closing and the last token has been coded.
    bool IsEncoderDrained() const { return m_drained; }

    // Decoding. Reading past the end of the source without signalling the end of the data is an error.

    // Runs before the first token. An override calls the base, which does nothing when it is called again.
    virtual void AllocDecoderBuffers();
    virtual void PrefillWindow();
    // For a PrefillWindow that sets the history to more than one byte value.
    CDecoderWindow& GetDecoderWindow() { return m_window; }
    // A literal byte, or the length of a match. A length of 0 is no token, and has no distance.
    virtual int DecodeSymbol(bool& isLiteral);
    // Of the match just decoded; 1 is the byte before.
    virtual int DecodeDistance() { return 0; }
    // The fast lane: may decode straight into the window, up to the end given and into the slack beyond it.
    // DecodeSymbol is asked whenever this produces nothing.
    virtual void DecodeInPlace(CDecoderWindow& /*window*/, BYTE* /*end*/) {}
    // The fast lane into the reader's memory, which spares the copy out of the window: decodes from out up to
    // the end given and into the window's slack beyond it, and answers where the bytes end (out when it
    // produced nothing). The bytes from begin to out come first, and those before begin end the window's
    // history, where nothing is pending.
    virtual BYTE* DecodeInto(const CDecoderWindow& /*window*/, const BYTE* /*begin*/, BYTE* out, BYTE* /*end*/)
    {
        return out;
    }

    // No token follows the one being decoded.
    void SignalEndOfData() { m_tokensEnded = true; }
    // The number of bytes that the tokens so far stand for, delivered or not.
    FileSize GetDecodedPosition() const { return GetPosition() + m_window.GetPending(); }
    // Decodes until so many bytes wait for the reader, or the data ends.
    void DecodeAhead(int count);

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    // Codes the remaining tokens.
    void OnCloseWrite() override;

private:
    // How hard the encoder searches.
    struct Effort
    {
        // With a match this long in hand, a quarter of the candidates is tried for a better one.
        int goodLength;
        // A match this long is taken without looking for a better one at the next byte.
        int lazyLimit;
        int niceLength;
        int maxChain;
    };

    static constexpr Effort kNormalEffort = {4, 4, 16, 3};
    static constexpr Effort kBestEffort = {32, 258, 258, 100};

    void EncodeTokens(int lookaheadToKeep);
    template <typename Finder>
    void EncodeTokensWith(Finder& finder, int lookaheadToKeep);
    // The bytes between the last token and the given position, which no match covers.
    void EmitLiteralsUpTo(const BYTE* bytes, FileSize position);
    template <typename Finder>
    void HurryOn(Finder& finder);
    // The input from a position on that the finder still holds.
    const BYTE* LocateInput(FileSize position) const;
    void DecodeToken();
    void PrepareDecoder();
    // Moves the pending bytes into the reader's memory, and decodes on there; answers the bytes delivered.
    int DeliverDirectly(BYTE* buffer, int length);

    int m_minMatch = 3;
    int m_maxMatch = 258;

    Effort m_effort = kNormalEffort;
    int m_dictionarySize = CMatchFinder::kHistorySize;
    int m_farMatchLimit = 2000;
    bool m_writeDisabled = false;
    // One of the two, by the length of the search.
    std::unique_ptr<CMatchFinder> m_finder;
    std::unique_ptr<CGroupedMatchFinder> m_groupedFinder;
    FileSize m_codedPosition = 0;
    // Since the last match.
    int m_failedSearches = 0;
    bool m_drained = false;

    int m_windowSize = 0x8000;
    bool m_prefill = true;
    bool m_windowPrefill = false;
    BYTE m_fillByte = ' ';
    BYTE m_windowFillByte = ' ';
    CDecoderWindow m_window;
    // What is still to be copied of the last match.
    int m_copyLength = 0;
    UINT m_copyDistance = 0;
    bool m_tokensEnded = false;
};
