/*
 * Reads a block of mail headers from a stream and answers questions about it. The reader works in
 * layers: ReadByte loads blocks, ReadChar turns line ends into one character, ReadHeaderLine joins
 * folded lines, and ReadHeaders splits the lines into names and values. CMailHeaders takes the
 * content type apart only when asked, so a malformed one throws there and not while the headers
 * are read.
 */
#include "archive/formats/mail/MailHeaders.h"

#include "archive/formats/mail/MailLines.h"
#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace
{

constexpr int kMostHeaders = 80;
constexpr int kMostStrayLines = 10;
constexpr std::size_t kLongestLine = 2011;
// Bytes are returned as 0 to 255, so a byte 0xFF is not taken for the end.
constexpr int kEnd = -1;

std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; });
    return text;
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void SkipMailWhitespace(const std::string& text, std::size_t& at)
{
    while (at < text.size() && (text[at] == '\t' || text[at] == '\n' || text[at] == '\r' || text[at] == ' '))
        ++at;
}

// Any other character ends the token, '_' and '/' among them, so a parameter value with one of
// these has to stand in quotes. The result is empty when no token starts here.
std::string ReadMailToken(const std::string& text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' || text[at] == '.'))
        ++at;
    return text.substr(start, at - start);
}

std::string ReadMailTokenOrQuoted(const std::string& text, std::size_t& at)
{
    if (at >= text.size() || text[at] != '"')
        return ReadMailToken(text, at);
    // Without a closing quote the value runs to the end of the text, and the position stays within
    // the text.
    const std::size_t close = std::min(text.find('"', at + 1), text.size());
    std::string value = text.substr(at + 1, close - at - 1);
    at = std::min(close + 1, text.size());
    return value;
}

void Expect(const std::string& text, std::size_t& at, char c, ArchiveError error)
{
    if (at >= text.size() || text[at] != c)
        ThrowArchiverException(error);
    ++at;
}

} // namespace

// The headers

void CMailHeaders::Clear()
{
    m_headers.clear();
    m_parameters.clear();
    m_type.clear();
    m_subtype.clear();
    bodyPosition = 0;
}

bool CMailHeaders::HasKnownHeader() const
{
    return std::ranges::any_of(m_headers, [](const auto& header) { return FindMailHeaderName(header.first) >= 0; });
}

void CMailHeaders::ParseContentType()
{
    m_parameters.clear();
    std::string value = GetHeader("content-type");
    if (value.empty())
        value = GetHeader("x-orcl-content-type");
    m_type.clear();
    m_subtype.clear();
    if (value.empty())
        return;
    std::size_t at = 0;
    m_type = Lower(ReadMailToken(value, at));
    Expect(value, at, '/', ArchiveError::ExpectedSlash);
    m_subtype = Lower(ReadMailToken(value, at));
    // Each round uses up a ';' and a '=' or throws, so the loop ends. From multipart/mixed;
    // boundary="aB" it stores aB under boundary: names are lowered, values keep their case, and a
    // repeated name keeps its last value.
    while (at < value.size())
    {
        SkipMailWhitespace(value, at);
        if (at >= value.size())
            break;
        Expect(value, at, ';', ArchiveError::ExpectedSemicolon);
        SkipMailWhitespace(value, at);
        const std::string name = Lower(ReadMailToken(value, at));
        SkipMailWhitespace(value, at);
        Expect(value, at, '=', ArchiveError::ExpectedEquals);
        m_parameters[name] = ReadMailTokenOrQuoted(value, at);
    }
}

int CMailHeaders::GetTopType()
{
    ParseContentType();
    if (m_type.empty() || m_type == "text")
        return 0;
    for (const char* type : {"multipart", "message", "image", "audio", "video"})
    {
        if (m_type == type)
            return 1;
    }
    return m_type == "application" ? 3 : 7;
}

// Gives the place in the table, 0 for mixed up to 12 for basic, and 13 for anything else, so the
// order of the table matters. It uses the subtype of the last ParseContentType, so GetTopType or
// GetParameter has to run first.
int CMailHeaders::GetSubtypeKind() const
{
    static constexpr std::array<std::string_view, 13> kSubtypes = {
        "mixed",         "plain",   "alternative", "parallel",   "digest", "external-body", "partial",
        "rfc822",        "octet-stream", "postscript", "gif", "jpeg", "basic"};
    const auto found = std::ranges::find(kSubtypes, m_subtype);
    return static_cast<int>(found - kSubtypes.begin());
}

std::string CMailHeaders::GetParameter(const std::string& name)
{
    ParseContentType();
    const auto found = m_parameters.find(name);
    return found == m_parameters.end() ? std::string() : found->second;
}

std::string CMailHeaders::GetHeader(std::string name) const
{
    const auto found = m_headers.find(Lower(std::move(name)));
    return found == m_headers.end() ? std::string() : found->second;
}

int CMailHeaders::GetTransferEncoding() const
{
    struct Encoding
    {
        std::string_view name;
        int code;
    };
    static constexpr Encoding kEncodings[] = {{"7bit", 0},   {"quoted-printable", 3}, {"base64", 4},
                                              {"8bit", 1},   {"binary", 2},           {"x-uuencode", 5}};
    const std::string value = Lower(GetHeader("content-transfer-encoding"));
    for (const Encoding& encoding : kEncodings)
    {
        // Only the start is compared, so a comment after the encoding's name does no harm. A
        // missing or unknown encoding counts as 7bit.
        if (value.starts_with(encoding.name))
            return encoding.code;
    }
    return 0;
}

int CMailHeaders::GetMimeVersion() const
{
    const std::string value = GetHeader("mime-version");
    if (value.empty())
        return 0;
    // The number is read from the start of the value, so "1.0 (comment)" gives 256. Text without a
    // number reads as 0 and gives 512.
    return std::strtod(value.c_str(), nullptr) == 1.0 ? 256 : 512;
}

// The reader

int CMailHeaderReader::ReadByte()
{
    if (!m_pushedBack.empty())
    {
        const int c = static_cast<BYTE>(m_pushedBack.back());
        m_pushedBack.pop_back();
        return c;
    }
    // The count still includes the byte returned last, which is why it is lowered before the test.
    // After a load of 1000 bytes it stays 1000 for the first byte and is 1 for the last.
    if (--m_left <= 0)
    {
        if (m_ended)
            return kEnd;
        m_stream.SeekTo(m_nextBlock);
        m_left = m_stream.ReadFully(m_block, kBlockSize);
        m_ended = m_left == 0;
        m_cursor = 0;
        m_nextBlock += m_left;
        if (m_ended)
            return kEnd;
    }
    return m_block[m_cursor++];
}

// Returns '\r' for any of CR, LF, CR LF and LF CR. Two equal ones in a row are two line ends, so
// the second is put back.
int CMailHeaderReader::ReadChar()
{
    const int c = ReadByte();
    if (c != '\r' && c != '\n')
        return c;
    const int next = ReadByte();
    const bool pair = (c == '\n' && next == '\r') || (c == '\r' && next == '\n');
    if (!pair && next != kEnd)
        UnreadChar(next);
    return '\r';
}

bool CMailHeaderReader::ReadHeaderLine(std::string& line)
{
    line.clear();
    while (line.size() < kLongestLine)
    {
        const int c = ReadChar();
        if (c == kEnd)
            return false;
        if (c != '\r')
        {
            line += static_cast<char>(c);
            continue;
        }
        const int next = ReadChar();
        // A line that starts like this continues the header: "Subject: a" followed by " b" becomes
        // one line with '\r' between them, which SkipMailWhitespace later passes over.
        if (next == '\t' || next == ' ' || next == '(')
        {
            UnreadChar(next);
            line += '\r';
            continue;
        }
        if (next != kEnd)
            UnreadChar(next);
        return next == '\r';
    }
    return false;
}

void CMailHeaderReader::ReadHeaders(CMailHeaders& headers)
{
    headers.Clear();
    std::vector<std::string> lines;
    int strays = 0;
    std::string line;
    while (static_cast<int>(lines.size()) < kMostHeaders && !AtEnd())
    {
        const bool blockEnds = ReadHeaderLine(line);
        if (line.find(':') == line.npos)
        {
            // Lines without a colon are added to the header before them, or dropped when there is
            // none. The eleventh ends the reading.
            if (++strays > kMostStrayLines)
                break;
            if (!lines.empty() && !line.empty())
                lines.back() += ' ' + line;
        }
        else
            lines.push_back(line);
        if (blockEnds)
            break;
    }
    // The stream stands at the end of the loaded block, and m_left leads back to the byte that
    // ReadByte took last. At the end of the stream m_left may be negative, hence the maximum.
    headers.bodyPosition = m_stream.GetPosition() - std::max(m_left, 0);
    for (const std::string& header : lines)
    {
        // Only lines with a colon were kept, so it is found here. The first one splits: "Subject:
        // Re: x" gives the value "Re: x".
        const std::size_t colon = header.find(':');
        headers.Set(Lower(Trim(header.substr(0, colon))), Trim(header.substr(colon + 1)));
    }
}

bool CMailHeaderReader::ParseMessageHeaders(CMailHeaders& headers)
{
    try
    {
        ReadHeaders(headers);
    }
    catch (CArchiverException* e)
    {
        // The exception is caught by pointer, so it has to be deleted here.
        e->Delete();
        return false;
    }
    return !headers.IsEmpty() && headers.HasKnownHeader();
}
