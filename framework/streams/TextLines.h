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

// Reads through the next line that is not empty. A CR and an LF each end a line, so CR LF, LF CR and every
// run of them come to one line end, and empty lines between are passed over. The bytes past the longest are
// read through but not kept.
NonEmptyLine ReadNonEmptyLine(CIOStream& stream, std::size_t longest);
