#pragma once

#include "framework/filters/Filter.h"

#include <array>
#include <string>

// The two 6-bit line codes of mail and news, uuencode and xxencode, which differ only in their alphabet. Each
// line starts with the character of the number of bytes that it carries, and a line that carries none ends
// the data.
struct SixBitAlphabet
{
    // Value to character.
    std::array<char, 64> characters;
    // Character to value. Where the alphabet has a gap, the value is what the old decoders made of it.
    std::array<int, 256> values;
    char fullLineCharacter;
    char endCharacter;

    static const SixBitAlphabet& UU();
    static const SixBitAlphabet& XX();
};

// Decodes a line at a time, so that a long text costs one pass over each byte, not a call.
class CSixBitLineFilter : public CFilter
{
    DECLARE_DYNAMIC(CSixBitLineFilter)

public:
    static constexpr int kFullLine = 45;

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    explicit CSixBitLineFilter(const SixBitAlphabet& alphabet) : m_alphabet(alphabet) {}

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    // Empty lines and line ends are passed over. False when the data has ended.
    bool DecodeNextLine();
    // The characters up to the line end, as far as a line can use them.
    void CollectLine(std::string& line);
    void EncodeLine();

    const SixBitAlphabet& m_alphabet;
    bool m_ended = false;
    bool m_linesRead = false;
    // A length character stands for at most 63 bytes, or for more when it lies outside the alphabet.
    std::array<BYTE, 256> m_line{};
    int m_lineLength = 0;
    int m_lineTaken = 0;
};

class CUUEncodeFilter : public CSixBitLineFilter
{
    DECLARE_DYNCREATE(CUUEncodeFilter)

public:
    CUUEncodeFilter() : CSixBitLineFilter(SixBitAlphabet::UU()) {}
};

class CXXEncodeFilter : public CSixBitLineFilter
{
    DECLARE_DYNCREATE(CXXEncodeFilter)

public:
    CXXEncodeFilter() : CSixBitLineFilter(SixBitAlphabet::XX()) {}
};
