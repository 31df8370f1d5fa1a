/*
 * Reads and writes uuencoded and xxencoded lines, with one SixBitAlphabet for each code. When
 * reading, DeviceRead hands out the bytes of m_line and calls DecodeNextLine whenever they run
 * out. When writing, DeviceWrite gathers bytes in the same m_line and EncodeLine sends it off when
 * 45 are there. The close writes the short rest and then the empty line that marks the end.
 * m_lineLength is thus the decoded size in one direction and the fill level in the other.
 */
#include "codecs/text/SixBitLineFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CSixBitLineFilter, CFilter)
IMPLEMENT_DYNCREATE(CUUEncodeFilter, CSixBitLineFilter)
IMPLEMENT_DYNCREATE(CXXEncodeFilter, CSixBitLineFilter)

namespace
{

constexpr int kGroupCharacters = 4;
constexpr int kGroupBytes = 3;

bool IsLineEnd(BYTE byte)
{
    return byte == '\r' || byte == '\n';
}

SixBitAlphabet MakeUU()
{
    SixBitAlphabet alphabet{};
    alphabet.characters[0] = '`';
    // Value 45 becomes code 77, "M", which is why a full line starts with that letter. Value 0
    // would be a blank and is written as "`" instead.
    for (int value = 1; value < 64; ++value)
        alphabet.characters[value] = static_cast<char>(value + 32);
    // Any character counts as its code less 32, which is how blanks came to stand for 0.
    for (int code = 0; code < 256; ++code)
        alphabet.values[code] = code - 32;
    // By the rule above, "`" with its code 96 would count as 64.
    alphabet.values['`'] = 0;
    alphabet.fullLineCharacter = 'M';
    alphabet.endCharacter = '`';
    return alphabet;
}

SixBitAlphabet MakeXX()
{
    static constexpr char kCharacters[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SixBitAlphabet alphabet{};
    // As a length character, a -1 ends the data just as a 0 does.
    alphabet.values.fill(-1);
    for (int value = 0; value < 64; ++value)
    {
        alphabet.characters[value] = kCharacters[value];
        alphabet.values[static_cast<BYTE>(kCharacters[value])] = value;
    }
    // The characters run "+-", ten digits, 26 capitals and then small letters, so "a" is 38 and
    // "h" is 45.
    alphabet.fullLineCharacter = 'h';
    alphabet.endCharacter = '+';
    return alphabet;
}

} // namespace

const SixBitAlphabet& SixBitAlphabet::UU()
{
    // Built on first use and kept until the program ends, so the reference in each filter stays
    // valid.
    static const SixBitAlphabet alphabet = MakeUU();
    return alphabet;
}

const SixBitAlphabet& SixBitAlphabet::XX()
{
    static const SixBitAlphabet alphabet = MakeXX();
    return alphabet;
}

void CSixBitLineFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_ended = false;
    m_linesRead = false;
    m_lineLength = 0;
    m_lineTaken = 0;
}

// Decoding

int CSixBitLineFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int done = 0;
    while (done < length)
    {
        // A line may hold more than the caller asked for; the rest stays in m_line until the next
        // read.
        if (m_lineTaken == m_lineLength && !DecodeNextLine())
            break;
        const int count = std::min(length - done, m_lineLength - m_lineTaken);
        std::memcpy(buffer + done, m_line.data() + m_lineTaken, count);
        m_lineTaken += count;
        done += count;
    }
    CountPlainData(buffer, done);
    // m_ended is set only on meeting the closing line, so a read that is filled exactly by the
    // last data may leave the end to the next read.
    if (m_ended || GetPosition() >= GetLimit())
        SetEndOfData();
    return done;
}

bool CSixBitLineFilter::DecodeNextLine()
{
    if (m_ended)
        return false;
    CIOStream& source = Source();
    // A run of line ends may cross windows, so the search goes on until a window holds some other
    // byte or the source is empty.
    for (std::span<const BYTE> window; !(window = source.PeekWindow()).empty();)
    {
        const auto text = std::ranges::find_if_not(window, IsLineEnd);
        source.SkipWindow(static_cast<int>(text - window.begin()));
        if (text != window.end())
            break;
    }
    if (source.IsAtEnd())
    {
        // The line before had data, so its zero-length line is missing.
        if (m_linesRead)
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        m_ended = true;
        return false;
    }

    m_linesRead = true;
    const BYTE lengthCharacter = source.GetByte();
    const int count = m_alphabet.values[lengthCharacter];
    // The end character, a value of 0 or below, and a length character with nothing after it all
    // end the data.
    if (lengthCharacter == static_cast<BYTE>(m_alphabet.endCharacter) || count <= 0 || source.IsAtEnd())
    {
        m_ended = true;
        return false;
    }

    std::string line;
    CollectLine(line);
    // A line that the text breaks off may have lost characters of its own.
    if (source.IsAtEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    // Encoders that drop trailing blanks leave characters out; they stood for 0.
    line.resize((count + kGroupBytes - 1) / kGroupBytes * kGroupCharacters, ' ');

    const std::array<int, 256>& values = m_alphabet.values;
    // The line now has four characters for every three bytes begun, 60 for a count of 45, so the
    // four reads below stay inside it.
    for (int i = 0, out = 0; out < count; i += kGroupCharacters)
    {
        const int a = values[static_cast<BYTE>(line[i])];
        const int b = values[static_cast<BYTE>(line[i + 1])];
        const int c = values[static_cast<BYTE>(line[i + 2])];
        const int d = values[static_cast<BYTE>(line[i + 3])];
        // The casts drop bits above the byte, which the sums rely on. For "0V%T" the values 16,
        // 54, 5 and 52 give 67, then 865 cut to 97, then 372 cut to 116: "Cat".
        const BYTE group[kGroupBytes] = {static_cast<BYTE>(a << 2 | b >> 4), static_cast<BYTE>(b << 4 | c >> 2),
                                         static_cast<BYTE>(c << 6 | d)};
        // The last group may be only partly data; the count decides how many of its bytes are
        // kept.
        for (int k = 0; k < kGroupBytes && out < count; ++k)
            m_line[out++] = group[k];
    }
    m_lineLength = count;
    m_lineTaken = 0;
    return true;
}

// The line end itself stays unread. The caller relies on this: if the source is at its end
// afterwards, the line had no line end and was broken off.
void CSixBitLineFilter::CollectLine(std::string& line)
{
    CIOStream& source = Source();
    // Bounds the memory for an overlong line at 256 / 3 * 4 = 340 characters. The highest count,
    // 223 for code 255 in uuencode, needs 300. Characters beyond the bound are skipped, not kept.
    const std::size_t wanted = m_line.size() / kGroupBytes * kGroupCharacters;
    for (std::span<const BYTE> window; !(window = source.PeekWindow()).empty();)
    {
        const auto end = std::ranges::find_if(window, IsLineEnd);
        const std::size_t take = std::min<std::size_t>(end - window.begin(), wanted - std::min(wanted, line.size()));
        line.append(reinterpret_cast<const char*>(window.data()), take);
        source.SkipWindow(static_cast<int>(end - window.begin()));
        if (end != window.end())
            return;
    }
}

// Encoding

void CSixBitLineFilter::DeviceWrite(const BYTE* data, int length)
{
    while (length > 0)
    {
        const int count = std::min(length, kFullLine - m_lineLength);
        std::memcpy(m_line.data() + m_lineLength, data, count);
        m_lineLength += count;
        data += count;
        length -= count;
        if (m_lineLength == kFullLine)
            EncodeLine();
    }
}

void CSixBitLineFilter::EncodeLine()
{
    // Clears what an earlier, longer line left behind, so the last group is filled up with zeros.
    std::fill_n(m_line.begin() + m_lineLength, kGroupBytes, BYTE{0});
    char text[2 + kFullLine / kGroupBytes * kGroupCharacters];
    int used = 0;
    // With m_lineLength at 0 the loop does not run, and the line is just the character for 0 and a
    // line end.
    text[used++] = m_alphabet.characters[m_lineLength];
    for (int i = 0; i < m_lineLength; i += kGroupBytes)
    {
        const BYTE* group = m_line.data() + i;
        text[used++] = m_alphabet.characters[group[0] >> 2];
        text[used++] = m_alphabet.characters[(group[0] & 3) << 4 | group[1] >> 4];
        text[used++] = m_alphabet.characters[(group[1] & 15) << 2 | group[2] >> 6];
        text[used++] = m_alphabet.characters[group[2] & 63];
    }
    text[used++] = '\n';
    Source().Write(text, used);
    CountPlainData(m_line.data(), m_lineLength);
    UpdateEntrySize();
    m_lineLength = 0;
}

// uudecode wants "end" right after the line of length 0, so a whole number of full lines gets no second one.
void CSixBitLineFilter::OnCloseWrite()
{
    if (m_lineLength > 0)
        EncodeLine();
    // EncodeLine has reset m_lineLength, so this call writes the empty closing line, for empty
    // data as well.
    EncodeLine();
    // Now that the checksum has seen every byte.
    CFilter::OnCloseWrite();
}
