#pragma once

#include "archive/formats/uu/EncodedTextLines.h"
#include "framework/multipart/ChunkyFile.h"

// The lines of one encoded file in the joined text of its parts. They are taken as the part searcher takes
// them, so that a begin line, these bytes and an end line make a text that reads back to the same run.
struct EncodedRun
{
    // Of the first line, and after the line end of the last one that checks: empty lines before the end
    // line are left out, as uudecode wants that line right after the line of length 0.
    FileSize start = 0;
    FileSize end = 0;
    bool endLineFound = false;
    // Lines that check, whichever their length.
    int lineCount = 0;
};

// A run that follows a begin line starts at the next line, whatever it holds; a run without one starts at
// the first full line. It stops before the end line, before the first line that does not check, or at the
// end of the last part that could be found: further parts are looked for as the lines run past those that
// are known.
EncodedRun FindEncodedRun(CIOStream& stream, const CChunkyFile& file, FileSize from, EncodedLineTest test,
                          bool afterBegin);
