#pragma once

#include "codecs/deflate/DeflateDecodeTable.h"
#include "codecs/deflate/DeflateFormat.h"
#include "codecs/lzss/DecoderWindow.h"

// Takes the blocks of one deflate stream apart. It consumes nothing beyond the stream's last bit.
class CDeflateReader
{
public:
    struct Token
    {
        bool isLiteral = false;
        // The byte, or the length of the match; a length of 0 when the block has ended instead.
        int value = 0;
        int distance = 0;
    };

    // The entry, which may be null, is named in errors.
    CDeflateReader(CIOStream& source, const CTessaryFile* entry) : m_source(source), m_entry(entry) {}

    // Whether the fast loop may use BMI2's shifts where the processor has them; true unless a test says not.
    static void AllowShiftInstructions(bool allowed) { s_shiftsAllowed = allowed; }

    bool IsInBlock() const { return m_codes || m_storedLeft > 0; }
    bool IsFinished() const { return m_lastBlock && !IsInBlock(); }
    // After the last block, this begins a further stream.
    void ReadBlockHeader();

    // Decodes the current block up to the end given or a little beyond. It stops early, perhaps at once, when
    // a coded block comes close to the end of the source.
    void ReadInPlace(CDecoderWindow& window, BYTE* end);
    // The same into other memory, from out, where the bytes from begin to out come first and those before
    // begin end the window's history. Answers where the bytes end.
    BYTE* ReadInto(const CDecoderWindow& window, const BYTE* begin, BYTE* out, BYTE* end);
    // Of a coded block; works up to the last bit.
    Token ReadToken();

private:
    void ReadStoredLength();
    void ReadDynamicCodes();
    std::vector<BYTE> ReadCodeLengths(int count, int headerCount);
    BYTE* CopyStored(BYTE* out, const BYTE* end);
    // The history lies from near up to out, and the part before near, if any, ends at far.
    BYTE* DecodeFast(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far);
    // The same loop, made once for every processor and once for those that shift by any register without
    // touching the flags (BMI2), which spares the loop moves and registers, in the 32-bit build above all. Those
    // processors have SSSE3 too: its registers let the 32-bit build copy a match 16 bytes at a time, and its
    // shuffle spreads a short pattern over 16 bytes in one step.
    template <bool WideCopies, bool ShuffledPatterns>
    [[gnu::always_inline]] BYTE* RunFastLoop(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far);
    BYTE* RunPlainFastLoop(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far);
    [[gnu::target("bmi2,ssse3")]] BYTE* RunShiftingFastLoop(BYTE* out, const BYTE* end, const BYTE* near,
                                                          const BYTE* far);
    // Out of line, as it is rare: inlined, it made the loop around it slower.
    template <bool WideCopies>
    [[gnu::noinline]] static BYTE* CopyFromFar(BYTE* out, UINT distance, UINT length, const BYTE* near,
                                               const BYTE* far);
    void PrepareFastTables();

    // These two check that the source had the bits, so that made-up ones are never taken for bad data.
    int ReadBits(int count);
    UINT ReadSymbol(const CHuffmanEncoder& coder);
    int ReadInRange(deflate_format::Range range) { return range.base + ReadBits(range.extraBits); }
    // Of a code of the block, through the fast loop's tables.
    CDeflateDecodeTable::Entry ReadEntry(const CDeflateDecodeTable& table, int rootBits);
    int ReadField(CDeflateDecodeTable::Entry entry);
    [[noreturn]] void Fail(ArchiveError error) const { ThrowArchiverException(error, m_entry); }
    void AddHistory(int count) { m_history = std::min(m_history + count, deflate_format::kLongestDistance); }

    static inline bool s_shiftsAllowed = true;

    CIOStream& m_source;
    const CTessaryFile* m_entry;
    // Decoded through the tables below alone.
    deflate_format::BlockCodes m_dynamicCodes{0};
    // Null outside a coded block.
    const deflate_format::BlockCodes* m_codes = nullptr;
    CDeflateDecodeTable m_fastLiterals;
    CDeflateDecodeTable m_fastDistances;
    // The codes that the fast tables were made of; the fixed ones serve many blocks.
    const deflate_format::BlockCodes* m_fastCodes = nullptr;
    int m_storedLeft = 0;
    bool m_lastBlock = false;
    // The bytes of this stream that a match may reach, as far as any can.
    int m_history = 0;
};
