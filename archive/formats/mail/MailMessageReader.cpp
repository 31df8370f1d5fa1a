/*
 * Walks through a message as a state machine and reports each part it finds to the sink as a range
 * of stream positions, a name and a method. Read picks the step for the current state; header
 * lines set the content type, the encoding and the name, and an empty line then starts a body that
 * ReadBodyLine follows to its end. The steps share the line last read and its start, so a state
 * that only interprets a line must run before the next one is read. The return state tells where
 * reading goes on after a body. TextReadsAsOtherParts is a separate check that applies the same
 * line tests to a text of its own.
 */
#include "archive/formats/mail/MailMessageReader.h"

#include "codecs/text/MimeFilters.h"
#include "framework/streams/IOStream.h"
#include "platform/ScopeExit.h"

#include <algorithm>

namespace
{

// The longest line that the tests look at as a whole; a longer one comes in pieces.
constexpr int kLineLength = 2048;
constexpr int kLineEndRoom = 5;
// A line of more of them separates the text from a header that follows it.
constexpr std::ptrdiff_t kSeparatorLength = 20;
constexpr std::string_view kBinHexLine = "(This file must be converted with BinHex ";

bool IsFoldedLine(std::string_view line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

} // namespace

void CMailMessageReader::Read()
{
    // ReadLine sets m_done at the end of the stream, so each state that needs a line ends the loop
    // there.
    while (!m_done)
    {
        switch (m_state)
        {
        case State::Headers:
        case State::PartHeaders:
        {
            // Taken before ReadHeaderLine, which may change the state.
            const bool inPart = m_state == State::PartHeaders;
            if (!ReadLine())
                return;
            ReadHeaderLine(inPart);
            // Only a state that still waits for headers stops here. If the last line opened a
            // body, the loop goes on, so that the empty part is still reported.
            if (m_stream.IsAtEnd() && (m_state == State::Headers || m_state == State::PartHeaders))
                m_done = true;
            break;
        }
        case State::ContentType:
        case State::PartContentType:
            ParseContentType(false, m_state == State::PartContentType);
            break;
        case State::ContentTypeContinued:
        case State::PartContentTypeContinued:
            ParseContentType(true, m_state == State::PartContentTypeContinued);
            break;
        case State::SinglePartBody:
            StartBody(State::AfterSinglePart);
            break;
        case State::AfterSinglePart:
            m_state = State::Headers;
            break;
        case State::AfterBeginLine:
            if (!ReadLine())
                return;
            // ReadHeaderLine has already put m_dataStart at the begin line. If no encoded line
            // follows, the line just read is passed over, and the headers go on after it.
            if (IsUUDataLine(m_line.View()))
            {
                m_dataEnd = m_lineStart + m_line.GetLength();
                m_state = State::UUBody;
            }
            else
                m_state = m_returnState;
            break;
        case State::Preamble:
            if (!ReadLine())
                return;
            if (m_line.View().starts_with("--") && m_line.View().substr(2).starts_with(m_contentType.boundary.View()))
            {
                // The rest of the line must be exactly "--" to close the message here; anything
                // else after the boundary starts a part.
                if (m_line.View().substr(2 + m_contentType.boundary.GetLength()) == "--")
                    m_state = State::Done;
                else
                {
                    // A part must not inherit the encoding of the message's own headers.
                    m_encoding = MailEncoding::None;
                    m_state = State::PartHeaders;
                }
            }
            break;
        case State::BinHexBody:
        case State::Base64Body:
        case State::UUBody:
        case State::TextBody:
        case State::QuotedBody:
            ReadBodyLine();
            break;
        case State::Done:
            m_done = true;
            break;
        }
    }
}

bool CMailMessageReader::TextReadsAsOtherParts(CIOStream& text)
{
    CString line;
    CString name;
    bool afterBegin = false;
    bool afterSeparator = false;
    // Lines are cut as the reader cuts them, so that a long one is looked at in the same pieces.
    while (!text.IsAtEnd())
    {
        text.ReadLine(line, kLineLength + kLineEndRoom);
        const std::string_view view = line.View();
        std::size_t value = 0;
        // Both flags speak of the line just before this one, so they are used first and set anew
        // below for the next line.
        const int header = afterSeparator ? ClassifyHeaderLine(view, value) : -1;
        if ((afterBegin && IsUUDataLine(view)) || header == kHeaderContentType ||
            header == kHeaderContentTransferEncoding)
            return true;
        afterBegin = ParseMailBeginLine(view, name);
        afterSeparator = std::ranges::count(view, '=') > kSeparatorLength;
    }
    return false;
}

bool CMailMessageReader::ReadLine()
{
    if (m_stream.IsAtEnd())
    {
        m_done = true;
        return false;
    }
    // Noted before reading, as the stream then stands behind the line end. The ranges of the parts
    // are built from this position and the length of the line.
    m_lineStart = m_stream.GetPosition();
    m_stream.ReadLine(m_line, kLineLength + kLineEndRoom);
    return true;
}

void CMailMessageReader::ReadHeaderLine(bool inPart)
{
    const std::string_view line = m_line.View();
    std::size_t value = 0;
    switch (const int header = ClassifyHeaderLine(line, value))
    {
    case kHeaderContentType:
        // The value is parsed in the next state, from the same m_line, so only its position is
        // kept. The parse state is reset because an earlier header may have left it at a
        // parameter.
        m_valueStart = value;
        m_contentType.state = ContentTypeParse::Type;
        m_state = inPart ? State::PartContentType : State::ContentType;
        return;
    case kHeaderContentTransferEncoding:
        ParseTransferEncoding(line.substr(value), m_encoding);
        return;
    case kHeaderContentDescription:
        // The description is a fallback for the message's name: it does not replace one already
        // found, while a name parameter of Content-Type does.
        if (!inPart && m_name.IsEmpty())
        {
            const std::string_view text = line.substr(value);
            const std::size_t first = text.find_first_not_of(" \t");
            // From the first to the last character that is not blank: " a.txt " gives first 1 and
            // last 5, hence 5 characters.
            if (first != text.npos)
                m_name = CString(text.substr(first, text.find_last_not_of(" \t") - first + 1));
        }
        return;
    default:
        // Other header lines say nothing about the parts; only a line that is no header goes on to
        // the tests below.
        if (header >= 0)
            return;
    }

    // After a begin line or BinHex text, the reading goes on where it was.
    m_returnState = inPart ? State::PartHeaders : State::Headers;
    if (StartsWithNoCase(line, kBinHexLine))
    {
        m_dataStart = m_lineStart;
        m_dataEnd = m_lineStart + m_line.GetLength();
        m_state = State::BinHexBody;
    }
    else if (inPart ? StartsWithNoCase(line, "begin ") : ParseMailBeginLine(line, m_name))
    {
        m_dataStart = m_lineStart;
        m_state = State::AfterBeginLine;
    }
    else if (line.empty() || line == " ")
        OnEmptyHeaderLine(inPart);
}

void CMailMessageReader::OnEmptyHeaderLine(bool inPart)
{
    // Without an understood Content-Type, an empty line only extends the region of plain text.
    // With empty lines that end at 100 and 250, the region starts at 0 and ends first at 100, then
    // at 250. The block after the last one stays outside, as it may turn out to be the headers of
    // a part.
    if (m_contentType.kind == MailContent::Unknown)
    {
        if (m_textStart < 0)
            m_textStart = m_afterLastEmpty;
        m_textEnd = m_afterLastEmpty = m_stream.GetPosition();
        return;
    }
    // Reported before the body starts, so that the text comes ahead of the part that follows it.
    CloseTextRegion();
    if (inPart)
        StartBody(State::PartHeaders);
    else
        m_state = m_contentType.kind == MailContent::Multipart ? State::Preamble : State::SinglePartBody;
}

void CMailMessageReader::CloseTextRegion()
{
    // A negative start means that no region is open.
    if (m_textStart < 0)
        return;
    m_sink({{}, m_textStart, m_textEnd, MailMethod::EightBit});
    m_textStart = -1;
}

void CMailMessageReader::ParseContentType(bool continued, bool inPart)
{
    // The name parameter names the part.
    const CScopeExit takeName([&] {
        // Runs on every return, also after ReadHeaderLine. The exchange empties the parameter, so
        // that it names one part and not the next as well.
        if (!m_contentType.name.IsEmpty())
            m_name = std::exchange(m_contentType.name, {});
    });
    const State headers = inPart ? State::PartHeaders : State::Headers;
    if (!continued)
    {
        const int answer = ParseContentTypeValue(m_line.View().substr(m_valueStart), m_contentType);
        // A value that is not understood is treated like a finished one: the headers go on, with
        // the kind as it was.
        m_state = answer == 1 ? (inPart ? State::PartContentTypeContinued : State::ContentTypeContinued) : headers;
        return;
    }
    if (!ReadLine())
        return;
    // Must come before ReadHeaderLine, which may choose another state; set afterwards, it would
    // undo that choice.
    m_state = headers;
    // A line that is not folded, the empty one that ends the headers above all, is a line of its own.
    if (!IsFoldedLine(m_line.View()))
        return ReadHeaderLine(inPart);
    ParseContentTypeValue(m_line.View(), m_contentType);
}

CMailMessageReader::State CMailMessageReader::BodyState() const
{
    switch (m_encoding)
    {
    case MailEncoding::Base64:
        return State::Base64Body;
    case MailEncoding::QuotedPrintable:
        return State::QuotedBody;
    case MailEncoding::None:
        break;
    }
    return State::TextBody;
}

void CMailMessageReader::StartBody(State returnState)
{
    // Start and end are equal at first, so a boundary in the very next line gives an empty part.
    m_dataStart = m_dataEnd = m_stream.GetPosition();
    m_returnState = returnState;
    m_state = BodyState();
}

bool CMailMessageReader::IsBoundary()
{
    const std::string_view line = m_line.View();
    const std::string_view boundary = m_contentType.boundary.View();
    std::size_t after = 0;
    // With an empty boundary, a line that begins with "--" is enough.
    if (line.starts_with("--") && line.substr(2).starts_with(boundary))
        after = 2 + boundary.size();
    else if (!boundary.empty() && line.size() > 1 && line.substr(1).starts_with("--") &&
             line.substr(3).starts_with(boundary))
        after = 3 + boundary.size();
    else
        return false;
    // Without a boundary there is no closing one either.
    if (!boundary.empty() && line.substr(after).starts_with("--"))
        m_done = true;
    return true;
}

void CMailMessageReader::EndPart(MailMethod method, bool atEnd)
{
    // Only a part of a multipart message needs a closing boundary; a single body may end with the
    // stream.
    const bool cut = atEnd && m_returnState == State::PartHeaders;
    m_sink({m_name, m_dataStart, std::max(m_dataEnd, m_dataStart), method, cut});
    // These belong to one part, so they are cleared for the next. A caller that starts another
    // part at once must set its name and state after this call.
    m_name.Empty();
    m_encoding = MailEncoding::None;
    m_separator = false;
    m_beginPending = false;
    m_state = m_returnState;
}

void CMailMessageReader::ReadBodyLine()
{
    static constexpr auto methodOf = [](State state) {
        return state == State::Base64Body  ? MailMethod::Base64
               : state == State::QuotedBody ? MailMethod::Quoted
                                            : MailMethod::EightBit;
    };
    // Kept because EndPart and the header cases below change m_state, while the method depends on
    // the state in which the line was read.
    const State state = m_state;
    if (!ReadLine())
    {
        m_dataEnd = m_stream.GetPosition();
        return EndPart(methodOf(state), true);
    }
    const std::string_view line = m_line.View();
    // The flag holds for one line only: the one right after the begin line.
    const bool afterBegin = std::exchange(m_beginPending, false);
    bool ends = IsBoundary();
    // The line that ends the data is used up by this; reading goes on with the one after it.
    if (!ends && state == State::Base64Body)
        ends = !IsBase64Line(line);
    if (!ends && (state == State::TextBody || state == State::QuotedBody))
    {
        std::size_t value = 0;
        // Inside a body, a header counts only right after a line with at least 21 "=", so that
        // ordinary text with a colon stays text.
        const int header = m_separator ? ClassifyHeaderLine(line, value) : -1;
        if (header == kHeaderContentType)
        {
            m_valueStart = value;
            m_contentType.state = ContentTypeParse::Type;
            m_state = m_returnState == State::PartHeaders ? State::PartContentType : State::ContentType;
            return;
        }
        if (header == kHeaderContentTransferEncoding)
        {
            ParseTransferEncoding(line.substr(value), m_encoding);
            m_state = m_returnState;
            return;
        }
        m_separator = std::ranges::count(line, '=') > kSeparatorLength;
    }
    if (!ends && afterBegin && IsUUDataLine(line))
    {
        // The text before the begin line is a part, and a uuencoded file starts.
        const State returnState = m_returnState;
        // With CR LF line ends, take a body "Hi" at 100, "begin 644 a.txt" at 104 and a full
        // encoded line of 61 characters at 121. The begin line saved 104 as its start and 102 as
        // the end before it. The text becomes 100 to 102, and the file starts as 104 to 182.
        m_dataEnd = m_beforeBegin;
        EndPart(MailMethod::EightBit);
        m_name = m_uuName;
        m_dataStart = m_beginStart;
        m_dataEnd = m_lineStart + m_line.GetLength();
        m_returnState = returnState;
        m_state = State::UUBody;
        return;
    }
    // Only an encoded line after it makes a begin line the start of a file, as in the headers; text that
    // merely holds one stays whole, and reads the same once saved.
    if (!ends && (state == State::TextBody || state == State::UUBody) && ParseMailBeginLine(line, m_uuName))
    {
        m_beginPending = true;
        m_beginStart = m_lineStart;
        // Saved before m_dataEnd moves past the begin line at the end of this method.
        m_beforeBegin = m_dataEnd;
    }
    if (ends)
    {
        // Data that ends with a CR runs into the CR LF that belongs to the boundary, and the three read as
        // one line end; the CR is the data's.
        constexpr FileSize kCrCrLf = 3;
        // For data "ab" and CR, then CR LF, the line ends at 2 and the boundary starts at 5. The
        // difference is 3, so the end moves to 3; after a plain CR LF it is 2, and the end stays.
        if (state == State::TextBody && m_lineStart - m_dataEnd == kCrCrLf)
            ++m_dataEnd;
        return EndPart(methodOf(state));
    }
    if (m_stream.IsAtEnd())
    {
        // No boundary follows, so the last line end belongs to the data.
        m_dataEnd = m_stream.GetPosition();
        return EndPart(methodOf(state), true);
    }
    // Leaves out the line end, which is part of the data only if another line follows; that line
    // then moves the end beyond it.
    m_dataEnd = m_lineStart + m_line.GetLength();
}
