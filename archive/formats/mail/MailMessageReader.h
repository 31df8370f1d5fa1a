#pragma once

#include "archive/formats/mail/MailLines.h"

#include <functional>

class CIOStream;

// The methods of the mail format, by their codes.
enum class MailMethod
{
    SevenBit = 0,
    EightBit = 1,
    Binary = 2,
    Quoted = 3,
    Base64 = 4,
    UUEncode = 5
};

// A part of a message, as it stands in the message file.
struct MailPart
{
    // Empty when the message gives none.
    CString name;
    FileSize start;
    FileSize end;
    MailMethod method;
    // The message ended before the boundary that closes the part.
    bool cut = false;
};

// Finds the parts of a message, line by line: MIME parts, uuencoded files and BinHex text in the body, and
// the text before them. Nothing is decoded. Text that fits no rule is passed over, so that any text ends.
class CMailMessageReader
{
public:
    using PartSink = std::function<void(const MailPart&)>;

    CMailMessageReader(CIOStream& stream, PartSink sink) : m_stream(stream), m_sink(std::move(sink)) {}

    void Read();

    // Whether this text, as the 8-bit body of a part, would be read as more than that part: a begin line
    // followed by an encoded line starts a uuencoded file, and a separator line followed by a Content-Type or
    // Content-Transfer-Encoding header starts another part. Reads the stream to its end at most.
    static bool TextReadsAsOtherParts(CIOStream& text);

private:
    enum class State
    {
        Headers = 0,
        ContentType = 1,
        ContentTypeContinued = 2,
        SinglePartBody = 3,
        AfterSinglePart = 4,
        AfterBeginLine = 5,
        BinHexBody = 10,
        Preamble = 20,
        PartHeaders = 21,
        PartContentType = 22,
        PartContentTypeContinued = 23,
        Base64Body = 50,
        UUBody = 60,
        TextBody = 70,
        QuotedBody = 80,
        Done = 200
    };

    // False at the end of the stream, when nothing was read.
    bool ReadLine();
    void ReadHeaderLine(bool inPart);
    void OnEmptyHeaderLine(bool inPart);
    void ParseContentType(bool continued, bool inPart);
    void StartBody(State returnState);
    void ReadBodyLine();
    // Whether the line ends the part; the closing boundary ends the message too.
    bool IsBoundary();
    void EndPart(MailMethod method, bool atEnd = false);
    void CloseTextRegion();
    State BodyState() const;

    CIOStream& m_stream;
    PartSink m_sink;

    State m_state = State::Headers;
    State m_returnState = State::Headers;
    CString m_line;
    FileSize m_lineStart = 0;
    std::size_t m_valueStart = 0;

    CString m_name;
    CString m_uuName;
    ContentTypeValue m_contentType;
    MailEncoding m_encoding = MailEncoding::None;
    FileSize m_dataStart = 0;
    FileSize m_dataEnd = 0;
    FileSize m_textStart = -1;
    FileSize m_textEnd = 0;
    FileSize m_afterLastEmpty = 0;
    bool m_separator = false;
    // A begin line was the last line of a body; the next line tells whether a uuencoded file starts there.
    bool m_beginPending = false;
    FileSize m_beginStart = 0;
    FileSize m_beforeBegin = 0;
    bool m_done = false;
};
