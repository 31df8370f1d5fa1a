/*
 * Decodes and encodes the quoted-printable and base64 text of mail. Quoted-printable is read by a
 * state machine whose state outlives a window of input, so an escape may be split between two
 * windows. Base64 reading is left to the base class, which gets the table of values from here.
 * Both writers build the encoded text in a string, pass it to the source and then count the plain
 * bytes; their columns and unfinished groups carry over from one write to the next. Base64 needs
 * the close to write its last, padded group.
 */
#include "codecs/text/MimeFilters.h"

#include "codecs/text/MimeFilterException.h"

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CMime1Filter, CTextDecodingFilter)
IMPLEMENT_DYNCREATE(CMime2Filter, CSixBitGroupFilter)

namespace
{

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr const char* kSoftLineBreak = "=\r\n";

// The filter keeps a reference to this table, so it must outlive every filter object.
const CSixBitGroupFilter::Values kBase64Values = CSixBitGroupFilter::MakeValues(kBase64, '=');

// Only upper-case digits, as the encoders write them.
int HexValue(BYTE c)
{
    // strchr also finds the terminating null, so a zero byte would otherwise pass as a digit of
    // value 16.
    const char* digit = c ? std::strchr(kHexDigits, c) : nullptr;
    return digit ? static_cast<int>(digit - kHexDigits) : -1;
}

bool IsEscaped(BYTE byte)
{
    // CR and LF go out as they are, so the line ends of the data stay line ends in the text.
    return byte >= 0x80 || byte == '=' || (byte < 0x20 && byte != '\r' && byte != '\n');
}

} // namespace

// Quoted-printable

void CMime1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CTextDecodingFilter::Open(entry, level, mode);
    m_state = State::Text;
    m_column = 0;
}

// Shared by the plain state and the states after a soft line break, where the next byte may itself
// be the "=" of a new escape.
void CMime1Filter::TakeTextByte(BYTE byte)
{
    if (byte == '=')
        m_state = State::AfterEquals;
    else
    {
        Put(byte);
        m_state = State::Text;
    }
}

bool CMime1Filter::DecodeMore()
{
    CIOStream& source = Source();
    const std::span<const BYTE> window = source.PeekWindow();
    if (window.empty())
    {
        // The text may not stop between "=" and its second digit, nor after "=" and a lone CR or
        // LF.
        if (m_state != State::Text)
            ThrowMimeFilterException(MimeError::IncompleteEscape);
        return false;
    }
    std::size_t used = 0;
    // A byte of input gives at most one byte of output, so room for one is enough to go on.
    for (; used < window.size() && HasRoom(1); ++used)
    {
        const BYTE byte = window[used];
        switch (m_state)
        {
        case State::Text:
            TakeTextByte(byte);
            break;
        case State::AfterEquals:
            if (byte == '\r')
                m_state = State::AfterEqualsCR;
            else if (byte == '\n')
                m_state = State::AfterEqualsLF;
            else
            {
                // The digit is checked later, together with the second one, which may come from
                // the next window.
                m_firstDigit = byte;
                m_state = State::AfterDigit;
            }
            break;
        case State::AfterDigit:
        {
            const int high = HexValue(m_firstDigit);
            const int low = HexValue(byte);
            if (high < 0 || low < 0)
                ThrowMimeFilterException(MimeError::IllegalHexadecimal);
            // For "=3D" this is 3 * 16 + 13 = 61, the code of "=" itself.
            Put(static_cast<BYTE>(high * 16 + low));
            m_state = State::Text;
            break;
        }
        // "=" with CR LF, LF CR, or just one of the two is a soft line break and gives no output.
        // After a lone CR or LF, the byte in hand already belongs to the text.
        case State::AfterEqualsCR:
            if (byte == '\n')
                m_state = State::Text;
            else
                TakeTextByte(byte);
            break;
        case State::AfterEqualsLF:
            if (byte == '\r')
                m_state = State::Text;
            else
                TakeTextByte(byte);
            break;
        }
    }
    // Bytes that found no room stay in the source for the next call.
    source.SkipWindow(static_cast<int>(used));
    return true;
}

void CMime1Filter::DeviceWrite(const BYTE* data, int length)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(length) * 3 / 2 + 8);
    for (const BYTE byte : std::span(data, length))
    {
        if (IsEscaped(byte))
        {
            // An escape must not be torn apart by a line break. With 80 columns it still fits at
            // column 77, and from 78 on the break comes first.
            if (m_column > kLineLength - 3)
            {
                text += kSoftLineBreak;
                m_column = 0;
            }
            text += '=';
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 15];
            m_column += 3;
        }
        else
        {
            text += static_cast<char>(byte);
            ++m_column;
        }
        if (m_column >= kLineLength)
        {
            text += kSoftLineBreak;
            m_column = 0;
        }
    }
    Source().Write(text.data(), static_cast<int>(text.size()));
    CountPlainData(data, length);
}

// Base64

CMime2Filter::CMime2Filter() : CSixBitGroupFilter(kBase64Values, 3) {}

// The base class has private members of the same names for decoding; those reset here belong to
// the encoder.
void CMime2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CSixBitGroupFilter::Open(entry, level, mode);
    m_group = 0;
    m_groupCount = 0;
    m_lineCount = 0;
}

void CMime2Filter::ThrowIllegalCharacter() const
{
    ThrowMimeFilterException(MimeError::IllegalCharacter);
}

void CMime2Filter::DeviceWrite(const BYTE* data, int length)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(length) * 4 / 3 + length / 20 + 8);
    for (const BYTE byte : std::span(data, length))
    {
        // Three bytes make 24 bits, cut into four values from the top. "Man" is 0x4D616E, which
        // gives 19, 22, 5 and 46, so "TWFu". One or two bytes left over wait in m_group for the
        // next write.
        m_group = m_group << 8 | byte;
        if (++m_groupCount < 3)
            continue;
        for (const int shift : {18, 12, 6, 0})
        {
            text += kBase64[(m_group >> shift) & 63];
            if (++m_lineCount == kLineLength)
            {
                text += "\r\n";
                m_lineCount = 0;
            }
        }
        m_group = 0;
        m_groupCount = 0;
    }
    Source().Write(text.data(), static_cast<int>(text.size()));
    CountPlainData(data, length);
}

// The "=" that complete the last group count toward no line, and no line end follows them.
void CMime2Filter::OnCloseWrite()
{
    CSixBitGroupFilter::OnCloseWrite();
    // A single byte left over, 77 for example, gives 77 >> 2 = 19 and (77 & 3) << 4 = 16, so
    // "TQ==". Two bytes give three characters and one "=". With nothing left over, nothing is
    // written.
    std::string text;
    if (m_groupCount == 1)
        text = {kBase64[m_group >> 2 & 63], kBase64[(m_group & 3) << 4], '=', '='};
    else if (m_groupCount == 2)
        text = {kBase64[m_group >> 10 & 63], kBase64[(m_group >> 4) & 63], kBase64[(m_group & 15) << 2], '='};
    else
        return;
    // The characters before the "=" may complete a line.
    const std::size_t before = text.find('=');
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (i < before && ++m_lineCount == kLineLength)
        {
            out += "\r\n";
            m_lineCount = 0;
        }
    }
    Source().Write(out.data(), static_cast<int>(out.size()));
}

// Blanks, line ends and "=" pass too, wherever they stand, as does an empty line. The cast to BYTE
// keeps characters above 127 from becoming negative indexes.
bool IsBase64Line(std::string_view line)
{
    return std::ranges::none_of(
        line, [](char c) { return kBase64Values[static_cast<BYTE>(c)] == CSixBitGroupFilter::kIllegal; });
}
