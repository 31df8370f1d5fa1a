#include "archive/formats/uu/EncodedRun.h"

#include "framework/errors/ArchiverException.h"
#include "framework/streams/TextLines.h"

namespace
{

// Longer lines are read through, but the tests see only their start, as in the part searcher.
constexpr std::size_t kLineBuffer = 2047;

// False at the end of the last part that could be found.
bool HasMoreText(CIOStream& stream, const CChunkyFile& file)
{
    if (stream.GetPosition() < file.GetPartsLength())
        return true;
    try
    {
        // Looks for the next part.
        stream.PeekWindow();
    }
    catch (CArchiverException* exception)
    {
        if (exception->GetCode() != ArchiveError::PrematureEof)
            throw;
        exception->Delete();
        return false;
    }
    return !stream.IsAtEnd();
}

// A line that the last part cuts off is kept as far as it goes, and a CR LF is read through as one line end.
NonEmptyLine ReadTextLine(CIOStream& stream, const CChunkyFile& file)
{
    return ReadNonEmptyLineWhile(
        stream, kLineBuffer, [&] { return HasMoreText(stream, file); }, LineEndRule::CrLfTogether);
}

} // namespace

EncodedRun FindEncodedRun(CIOStream& stream, const CChunkyFile& file, FileSize from, EncodedLineTest test,
                          bool afterBegin)
{
    stream.SeekTo(from);
    EncodedRun run;
    bool started = false;
    for (;;)
    {
        const NonEmptyLine line = ReadTextLine(stream, file);
        if (!line.found)
            break;
        if (!started)
        {
            // Without its begin line the text is known only by a full line.
            if (!afterBegin && test(line.text, false) != EncodedLine::Consistent)
                continue;
            run.start = run.end = line.start;
            started = true;
        }
        // An xxencoded line can start with "end"; only the whole line ends the text.
        run.endLineFound = IsEndLine(line.text);
        if (run.endLineFound || test(line.text, true) != EncodedLine::Consistent)
            break;
        ++run.lineCount;
        run.end = stream.GetPosition();
    }
    if (!started)
        run.start = run.end = file.GetPartsLength();
    return run;
}
