#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CIOStream;

// The encoder of compress's LZW codes: 9 bits and wider, in groups of eight of one width. A new width, and
// the clear code, pad the group they end with zero bits. Once every code is taken, the ratio of bytes in to
// bytes out is compared every 10,000 bytes in, and a ratio that has dropped sends a clear code, exactly
// where compress sends one, so that the two write the same files.
//
// Every byte is one search of the dictionary. The strings of two bytes, which every search after a string
// that was not found looks for, have a place each in a table of their own, small enough to stay in the
// cache. The longer ones are in one table of 32-bit slots, each with the string's code and enough of its key
// that no other memory needs to be read to tell a match: its last byte and how many steps it sits from its
// home, which with the byte gives the prefix. Strings of consecutive prefixes and the same byte, such as the
// chains of codes that a run or a pattern makes, have neighbouring homes, so that following one stays in a
// few cache lines; a slot that is taken sends the search on by a step of the byte's own, far off, so that
// such a chain does not make a long run for others to walk. A string further from its home than a slot can
// tell goes to a map aside.
class CCompressEncoder
{
public:
    // As many steps from its home as a slot can tell.
    static constexpr int kMaxDisplacement = 254;

    // A smaller limit sends strings aside sooner, for tests.
    explicit CCompressEncoder(int maxDisplacement = kMaxDisplacement);

    // Starts a stream after the header that its sink has already been given, whole bytes that count as
    // bytes out.
    void Begin(int maxWidth, FileSize headerBits);
    // Everything is handed to the sink, but for the current string and a partial byte.
    void Encode(const BYTE* data, std::size_t length, CIOStream& sink);
    // Writes the current string's code and the last partial byte.
    void Finish(CIOStream& sink);

private:
    static constexpr int kRootCount = 256;
    static constexpr int kClearCode = 256;
    static constexpr int kFirstFreeCode = 257;
    static constexpr int kNoCode = -1;
    static constexpr int kAside = -2;
    static constexpr int kSlotBits = 17;
    static constexpr UINT kSlotMask = (1u << kSlotBits) - 1;
    static constexpr int kStepBits = 8;
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;
    static constexpr UINT kNoSlot = ~0u;
    // The tag of a miss whose slot is the pair's place in the table of pairs.
    static constexpr UINT kPairTag = ~0u;
    static constexpr std::size_t kBufferSize = 32768;
    // Room for the codes of one miss, a clear code and its padding, and the whole word that each store writes.
    static constexpr std::size_t kBufferMargin = 64;

    // Where a search that found nothing stopped: the string goes there.
    struct Miss
    {
        UINT slot;
        UINT tag;
    };

    // For one byte, one to one from the prefixes.
    static UINT Home(UINT prefix, UINT byte) { return prefix ^ byte << 9; }
    // Odd, so that the search comes to every slot.
    static UINT Step(UINT byte) { return ((byte << 9) + 0x1001u) & kSlotMask; }

    void ResetDictionary();
    void SetWidth(int width);
    void PutCode(UINT code);
    // Fills what is left of the group with zero bits, and starts a new one.
    void PadGroup();
    FileSize GetBitsWritten() const;
    // For the string whose last byte came at this count of bytes in, once every code is taken.
    void CheckRatio(FileSize bytesIn);
    void Drain(CIOStream& sink);

    // The string's code, or kNoCode and where it goes; kAside where the search has to go on aside.
    static int Probe(const std::uint32_t* slots, const std::uint16_t* pairs, UINT prefix, UINT byte, UINT maxTag,
                     Miss& miss);
    int Find(UINT prefix, UINT byte, Miss& miss) const;
    static void Store(std::uint32_t* slots, std::uint16_t* pairs, Miss miss, UINT code);

    // Encodes bytes for as long as each is a string found, or one to add that changes nothing but the
    // dictionary and the bits, and the buffer has room. Answers where it stopped.
    std::size_t EncodeRun(const BYTE* data, std::size_t index, std::size_t length, FileSize base);
    // Any byte, at this count of bytes in.
    void EncodeByte(BYTE byte, FileSize bytesIn);
    // All that a string that is not in the dictionary brings, after its prefix's code.
    void TakeCode(UINT key, Miss miss, FileSize bytesIn);

    const UINT m_maxTag;
    std::vector<std::uint32_t> m_slots;
    // By the first byte, then the second; 0 for none.
    std::vector<std::uint16_t> m_pairs;
    std::unordered_map<UINT, std::uint16_t> m_aside;

    int m_maxWidth = 16;
    int m_codeLimit = 0;
    FileSize m_headerBits = 0;
    int m_current = kNoCode;
    int m_nextFreeCode = kFirstFreeCode;
    int m_width = 9;
    // The next free code that needs more than storing its string: a wider code, or the last one.
    int m_eventCode = 0;
    bool m_clearRequested = false;

    FileSize m_bytesIn = 0;
    FileSize m_checkpoint = 0;
    FileSize m_ratio = 0;

    std::vector<BYTE> m_buffer;
    BYTE* m_next = nullptr;
    std::size_t m_bits = 0;
    UINT m_bitCount = 0;
    FileSize m_drained = 0;
    FileSize m_groupStart = 0;
};
