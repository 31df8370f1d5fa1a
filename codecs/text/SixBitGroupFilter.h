#pragma once

#include "codecs/text/TextDecodingFilter.h"

#include <array>

// The base of the decoders of base64 and BinHex, whose text gives four values of six bits for every three
// bytes, the first value the highest. CR, LF and space are passed over, one character ends the text and
// nothing after it is read, and any other character outside the alphabet is illegal. Of a group that the end
// breaks off, the bytes that are whole still count.
class CSixBitGroupFilter : public CTextDecodingFilter
{
    DECLARE_DYNAMIC(CSixBitGroupFilter)

public:
    // What a character stands for: a value below 64, or one of these.
    static constexpr int kSkipped = 300;
    static constexpr int kIllegal = 301;
    static constexpr int kEnd = 302;
    using Values = std::array<int, 256>;

    // The alphabet's 64 characters in the order of their values.
    static Values MakeValues(const char (&alphabet)[65], char end);

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    // The values of the format's characters, from MakeValues, in a table that outlives the filter; the most
    // output that the three bytes of one group may make.
    CSixBitGroupFilter(const Values& values, int mostPerGroup)
        : m_values(values), m_mostPerGroup(mostPerGroup)
    {
    }

    bool DecodeMore() override;
    // Puts what a decoded byte stands for: the byte itself.
    virtual void TakeDecodedByte(BYTE byte) { Put(byte); }
    [[noreturn]] virtual void ThrowIllegalCharacter() const = 0;

private:
    void FlushGroup();

    const Values& m_values;
    int m_mostPerGroup;
    std::uint32_t m_group = 0;
    int m_groupCount = 0;
};
