#pragma once

#include "framework/streams/IOStream.h"

#include <string>

// A line of text as the searchers of text archives read them.
struct NonEmptyLine
{
    // Of its first byte in the stream.
    FileSize start = 0;
    // Its first bytes, at most as many as were asked for.
    std::string text;
    // The stream had a line that is not empty; false at its end.
    bool found = false;
    // A line end follows it; false when the stream ends first.
    bool ended = false;
};

// How a reader of lines takes the end of the line it returns.
enum class LineEndRule
{
    // The line's CR or LF alone; what follows is read as the next line's (empty lines are passed over
    // anyway).
    FirstByte,
    // A CR LF is read through as one line end, so that the stream stands at the next line's first byte.
    CrLfTogether,
};

// Reads through the next line that is not empty while hasMore() says there is text left. A CR and an LF each
// end a line, so CR LF, LF CR and every run of them come to one line end, and empty lines between are passed
// over. The bytes past the longest are read through but not kept.
template <typename MoreText>
NonEmptyLine ReadNonEmptyLineWhile(CIOStream& stream, std::size_t longest, MoreText hasMore, LineEndRule rule)
{
    NonEmptyLine line;
    while (hasMore())
    {
        const BYTE byte = stream.GetByte();
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (lineEnd && line.found)
        {
            if (rule == LineEndRule::CrLfTogether && byte == '\r' && hasMore() &&
                stream.PeekWindow()[0] == '\n')
                stream.GetByte();
            line.ended = true;
            return line;
        }
        if (lineEnd)
            continue;
        if (!line.found)
        {
            line.found = true;
            line.start = stream.GetPosition() - 1;
        }
        if (line.text.size() < longest)
            line.text += static_cast<char>(byte);
    }
    return line;
}

// The same up to the stream's end, each CR and LF taken alone.
NonEmptyLine ReadNonEmptyLine(CIOStream& stream, std::size_t longest);
