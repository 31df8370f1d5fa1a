#pragma once

#include "platform/String.h"

#include <string_view>

// The tests that the mail reader makes of one line of a message, without its line end.

// The header names that mail readers know, by their index.
enum MailHeader
{
    kHeaderSender = 0,
    kHeaderMimeVersion = 6,
    kHeaderContentType = 7,
    kHeaderFrom = 9,
    kHeaderContentTransferEncoding = 17,
    kHeaderContentDescription = 18,
    kHeaderNameCount = 19,
    // Any name that begins with "x-" and is not in the table.
    kHeaderExtension = 50,
    kHeaderOther = 51
};

std::string_view GetMailHeaderName(int index);
// The index of a name of the table, whatever its case; -1 when it is none of them.
int FindMailHeaderName(std::string_view name);

// -1 when the line is no header line; otherwise a MailHeader, with the position after the ":" in value.
int ClassifyHeaderLine(std::string_view line, std::size_t& value);

// What the Content-Type header says.
enum class MailContent
{
    Unknown = -1,
    Other = 0,
    Zip = 1,
    OctetStream = 2,
    BinHex = 3,
    Multipart = 4
};

enum class ContentTypeParse
{
    Type = 0,
    BeforeParameter = 4,
    Parameter = 5
};

// 0 when the value is understood, -1 when it is not, 1 when it goes on in the next line. The parse state says
// where the next line continues.
struct ContentTypeValue
{
    MailContent kind = MailContent::Unknown;
    CString boundary;
    CString name;
    ContentTypeParse state = ContentTypeParse::Type;
};
int ParseContentTypeValue(std::string_view text, ContentTypeValue& value);

enum class MailEncoding
{
    Base64 = 0,
    QuotedPrintable = 1,
    None = 2
};
// False, and the encoding kept, when the value names another one.
bool ParseTransferEncoding(std::string_view value, MailEncoding& encoding);

// "begin", blanks, an octal mode and a blank: the rest of the line is the name.
bool ParseMailBeginLine(std::string_view line, CString& name);
// Whether the line could be one of uuencoded data.
bool IsUUDataLine(std::string_view line);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);
