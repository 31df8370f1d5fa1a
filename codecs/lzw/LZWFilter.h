#pragma once

#include "codecs/lzw/LZWDictionary.h"
#include "framework/filters/Filter.h"

// The LZW engine, in both directions. A subclass chooses the parameters in its constructor or its Open, and
// may replace how codes travel, how they are handed out and what a clear code does.
//
// Unless told otherwise, codes grow from 9 to 15 bits, 256 clears the dictionary, 257 ends the data and
// strings get the codes from 258 on.
class CLZWFilter : public CFilter
{
    DECLARE_DYNCREATE(CLZWFilter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // A decoder delivers no more than the entry's size, if that is known.
    void Start() override;

    // Has the encoder send a clear code after its next code.
    void RequestClear(bool request) { m_clearRequested = request; }

protected:
    static constexpr int kClearCode = 256;
    static constexpr int kEndCode = 257;
    static constexpr int kMinCodeWidth = 9;
    static constexpr int kNoCode = CLZWDictionary::kNoCode;

    void SetClearCodeEnabled(bool enabled) { m_clearCodeEnabled = enabled; }
    void SetEndCodeEnabled(bool enabled) { m_endCodeEnabled = enabled; }
    void SetFirstFreeCode(int code) { m_firstFreeCode = code; }
    // The width may come from the stream: one outside 9 to 16 bits is ArchiveError::PackedData.
    void SetMaxCodeWidth(int bits);
    int GetCodeWidth() const { return m_codeWidth; }
    int GetMaxCodeWidth() const { return m_maxCodeWidth; }
    // False when the codes have their maximum width already.
    bool WidenCodes();
    // For ReadCode: there are no more codes, and the one returned does not count.
    void MarkEnd() { m_ended = true; }
    CLZWDictionary& Dictionary() { return m_dictionary; }
    // For a subclass that replaces DeviceWrite and OnCloseWrite with an encoder of its own: writing then
    // leaves the dictionary alone.
    void SetEncodesThroughDictionary(bool through) { m_encodesThroughDictionary = through; }

    // Once in every stream, also an empty one, before the dictionary is set up.
    virtual void WriteStreamHeader() {}
    virtual void ReadStreamHeader() {}

    // At the start, after the header, and from OnClearCode.
    virtual void ResetDictionary();
    // A clear code has been written or read.
    virtual void OnClearCode() { ResetDictionary(); }
    // The code for the next string, or kNoCode when the dictionary is full. Widens the codes when it is time.
    virtual int TakeFreeCode();

    // Every code but the end code.
    virtual void WriteCode(int code) { Source().PutBits(code, m_codeWidth); }
    // Running out of codes ends the data, unless its size or an end code was to do that.
    virtual int ReadCode();

    // The fast lane of the decoder, for a stretch of codes of the current width, least significant bit first,
    // that need nothing beyond their strings and a free code each, and are no clear, end or signal code.
    struct PlainRun
    {
        // The free codes are the unused ones from this one on, below the limit.
        int nextFreeCode;
        int freeCodeLimit;
        // At the limit the codes get wider, and the lane leaves that to the subclass; or else the dictionary
        // is full, and the strings that follow get no code.
        bool widensAtLimit;
    };
    // False where the next code needs the subclass; by default, always.
    virtual bool BeginPlainRun(PlainRun& /*run*/) { return false; }
    // After a run, with the free code it reached and the number of codes it took.
    virtual void EndPlainRun(const PlainRun& /*run*/, int /*codes*/) {}
    int GetNextFreeCode() const { return m_nextFreeCode; }
    void SetNextFreeCode(int code) { m_nextFreeCode = code; }

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    void EncodeString(int code, BYTE following);
    // Into m_undelivered; false at the end.
    bool DecodeString();
    int ReadStringCode();
    // Decodes whole strings into the buffer for as long as the subclass allows; answers how many bytes.
    int DecodePlainRun(BYTE* buffer, int length);

    CLZWDictionary m_dictionary;
    bool m_clearCodeEnabled = true;
    bool m_endCodeEnabled = true;
    int m_firstFreeCode = kEndCode + 1;
    int m_maxCodeWidth = 15;

    int m_codeWidth = kMinCodeWidth;
    int m_nextFreeCode = 0;
    // The string that the encoder has matched so far, or that the decoder saw last.
    int m_currentCode = kNoCode;
    bool m_clearRequested = false;
    bool m_encodesThroughDictionary = true;

    BYTE m_firstByte = 0;
    std::span<const BYTE> m_undelivered;
    bool m_ended = false;
};
