#pragma once

#include "framework/filters/Filter.h"

#include <vector>

// StuffIt's MW method (8), for reading: codes of 9 bits and up, least significant bit first (as StuffIt's
// other methods and unar have them), in a dictionary whose each new entry joins the phrases of the two codes
// before it. The code that the next entry would get starts the dictionary again.
class CStuffit8Filter : public CFilter
{
    DECLARE_DYNCREATE(CStuffit8Filter)

public:
    // Codes 0 to 255 are bytes; the first entry made joins the first two codes of the data.
    static constexpr int kFirstEntry = 256;
    static constexpr int kFirstCodeWidth = 9;
    // The dictionary holds no more entries.
    static constexpr int kDictionarySize = 16384;

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    bool UsesLSBFirstBits() const override { return true; }
    // A decoder delivers no more than the entry's size, if that is known.
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    void Restart();
    // The next code's first byte onto the stack; false at the end of the data.
    bool ReadCode();
    // The next byte of the phrases on the stack.
    BYTE NextByte();

    // By entry: the code whose phrase ends the entry's; the entry before it gives the start.
    std::vector<std::uint16_t> m_codeParts;
    // Codes whose phrases are still to come, the next on top.
    std::vector<std::uint16_t> m_stack;
    int m_nextCode = kFirstEntry;
    int m_codeLimit = 2 * kFirstEntry;
    int m_codeWidth = kFirstCodeWidth;
    bool m_started = false;
};
