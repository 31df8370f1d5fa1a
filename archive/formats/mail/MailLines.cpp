/*
 * Decides what one line of a message is: a header, a Content-Type or transfer encoding value, the
 * begin line of a uuencoded file or a line of its data. The functions work on views of the
 * caller's text and keep nothing between calls. A Content-Type value spread over lines therefore
 * carries its progress in the caller's ContentTypeValue, which must be passed again with the next
 * line.
 */
#include "archive/formats/mail/MailLines.h"

#include <algorithm>
#include <array>

namespace
{

// The order is that of the MailHeader values, since an index found here is returned as one of
// them: "content-type" at 7 is kHeaderContentType. A name inserted in the middle would shift those
// after it.
constexpr std::array<std::string_view, kHeaderNameCount> kHeaderNames = {
    "sender",       "received",     "date",         "message-id",       "x-sender",
    "x-mailer",     "mime-version", "content-type", "to",               "from",
    "subject",      "x-attachments", "x-pop3-rcpt", "return-path",      "x-mozilla-status",
    "organization", "reply-to",     "content-transfer-encoding", "content-description"};

// Longer names are no header names.
constexpr std::size_t kLongestName = 36;

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Blanks, "=", blanks, then a quoted text or the rest of the line.
bool ReadParameterValue(std::string_view text, std::size_t& at, CString& target)
{
    at = SkipBlanks(text, at);
    if (at >= text.size() || text[at] != '=')
        return false;
    target.Empty();
    at = SkipBlanks(text, at + 1);
    if (at < text.size() && text[at] == '"')
    {
        // Without its closing quote the value ends with the line.
        const std::size_t close = std::min(text.find('"', at + 1), text.size());
        target = CString(text.substr(at + 1, close - at - 1));
        at = std::min(close + 1, text.size());
        return true;
    }
    // An unquoted value takes all that is left, so ";" and trailing blanks belong to it.
    target = CString(text.substr(at));
    at = text.size();
    return true;
}

struct TypeName
{
    std::string_view name;
    MailContent kind;
};

// Matched as prefixes, in this order; ParseContentTypeValue then tests what follows the name.
constexpr TypeName kTypes[] = {
    {"text/plain", MailContent::Other},
    {"application/zip", MailContent::Zip},
    {"application/octet-stream", MailContent::OctetStream},
    {"application/mac-binhex40", MailContent::BinHex},
    {"multipart/mixed", MailContent::Multipart},
};

// -1 when the type is not understood; the cursor moves after it.
int ParseType(std::string_view text, std::size_t& at, ContentTypeValue& value)
{
    at = SkipBlanks(text, at);
    const std::string_view rest = text.substr(at);
    for (const TypeName& type : kTypes)
    {
        if (StartsWithNoCase(rest, type.name))
        {
            value.kind = type.kind;
            at += type.name.size();
            return 0;
        }
    }
    if (StartsWithNoCase(rest, "application/"))
    {
        value.kind = MailContent::Other;
        // Any subtype is accepted, so the cursor goes to the ";" or to the end: in
        // "application/pdf; name=x" it stops at 15.
        at = std::min(text.find(';', at), text.size());
        return 0;
    }
    // The kind keeps its former value here, so after "text/html" alone it is still Unknown.
    return -1;
}

} // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length is compared first, so a text shorter than the prefix fails. Only ASCII letters
    // are folded, by setting bit 0x20: "A" (0x41) becomes "a" (0x61).
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a | 0x20 : a) == (b >= 'A' && b <= 'Z' ? b | 0x20 : b);
           });
}

std::string_view GetMailHeaderName(int index)
{
    // The index is not tested; it must be from 0 to kHeaderNameCount - 1.
    return kHeaderNames[index];
}

int FindMailHeaderName(std::string_view name)
{
    const auto found = std::ranges::find_if(kHeaderNames, [&](std::string_view known) { return EqualsNoCase(name, known); });
    return found == kHeaderNames.end() ? -1 : static_cast<int>(found - kHeaderNames.begin());
}

int ClassifyHeaderLine(std::string_view line, std::size_t& value)
{
    const std::string_view head = line.substr(0, kLongestName);
    // The length 4 is given because the set holds a zero character, which would otherwise end it.
    // The first of the four that occurs must be the ":", so "Dear Sir: hello" is no header line,
    // as its blank comes first.
    const std::size_t colon = head.find_first_of(std::string_view(": [\0", 4));
    if (colon == head.npos || head[colon] != ':')
        return -1;
    value = colon + 1;
    const std::string_view name = TrimEnd(head.substr(0, colon));
    if (const int index = FindMailHeaderName(name); index >= 0)
        return index;
    return StartsWithNoCase(name, "x-") ? kHeaderExtension : kHeaderOther;
}

int ParseContentTypeValue(std::string_view text, ContentTypeValue& value)
{
    std::size_t at = 0;
    for (;;)
    {
        // The text ran out between two pieces of the value. "multipart/mixed;" ends here in the
        // state BeforeParameter, and the next line goes on with the parameter.
        if (at >= text.size())
            return 1;
        switch (value.state)
        {
        case ContentTypeParse::Type:
            if (ParseType(text, at, value) < 0)
                return -1;
            // The parameters of a zip type are not read, so it yields no name.
            if (value.kind == MailContent::Zip)
                return 0;
            at = SkipBlanks(text, at);
            if (at >= text.size())
                return 0;
            if (text[at] != ';')
                return -1;
            ++at;
            value.state = ContentTypeParse::BeforeParameter;
            break;
        case ContentTypeParse::BeforeParameter:
            at = SkipBlanks(text, at);
            if (at < text.size())
                value.state = ContentTypeParse::Parameter;
            break;
        case ContentTypeParse::Parameter:
        {
            // Only the first parameter is looked at.
            const std::string_view rest = text.substr(at);
            if (StartsWithNoCase(rest, "name"))
            {
                at += 4;
                return ReadParameterValue(text, at, value.name) ? 0 : -1;
            }
            // A boundary has a meaning for multipart only; with another kind the value counts as
            // not understood.
            if (StartsWithNoCase(rest, "boundary") && value.kind == MailContent::Multipart)
            {
                at += 8;
                return ReadParameterValue(text, at, value.boundary) ? 0 : -1;
            }
            return -1;
        }
        }
    }
}

bool ParseTransferEncoding(std::string_view value, MailEncoding& encoding)
{
    // Only the start of the value is compared, so text after the encoding's name does not matter.
    const std::string_view text = value.substr(SkipBlanks(value, 0));
    if (StartsWithNoCase(text, "quoted-printable"))
        encoding = MailEncoding::QuotedPrintable;
    else if (StartsWithNoCase(text, "base64"))
        encoding = MailEncoding::Base64;
    else
        return false;
    return true;
}

bool ParseMailBeginLine(std::string_view line, CString& name)
{
    if (!StartsWithNoCase(line, "begin"))
        return false;
    // In "begin 644 a.txt" the digits run from 6 to 9, a blank stands at 9, and the name starts at
    // 10. The name is set only when the whole pattern fits.
    std::size_t at = SkipBlanks(line, 5);
    const std::size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '7')
        ++at;
    if (at == digits || at >= line.size() || line[at] != ' ')
        return false;
    at = SkipBlanks(line, at);
    name = CString(line.substr(at));
    return true;
}

bool IsUUDataLine(std::string_view line)
{
    if (line.empty())
        return false;
    // The first character gives the number of decoded bytes: "M" is 77 - 32 = 45. The backquote
    // stands for zero, as the space does.
    const int count = line[0] == '`' ? 0 : static_cast<unsigned char>(line[0]) - 32;
    std::size_t scanned = 0;
    // Four characters carry three bytes, so for 45 bytes the loop stops after 60 characters, as 3
    // * 60 / 4 = 45. What follows them is not looked at. A count of zero passes at once.
    for (; scanned + 1 < line.size() && static_cast<int>(3 * scanned / 4) != count; ++scanned)
    {
        const char c = line[scanned + 1];
        if (c < 0x20 || c > 0x60)
            return false;
    }
    // The division rounds down, so an incomplete last group is enough: a count of 1 is reached
    // with 2 characters. A line that ends too early gives a negative difference and fails.
    const int difference = static_cast<int>(3 * scanned / 4) - count;
    return difference == 0 || difference == 1;
}
