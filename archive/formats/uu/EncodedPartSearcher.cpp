/*
 * Finds the run of encoded lines in one file by reading up to a line that can open it, then on to
 * the first line that does not fit.
 */
#include "archive/formats/uu/EncodedPartSearcher.h"

#include "framework/files/TessaryFile.h"
#include "framework/streams/TextLines.h"

#include <string>

namespace
{

// Longer lines are read through, but the tests see only their start.
constexpr std::size_t kLineBuffer = 2047;

} // namespace

bool CEncodedPartSearcher::IsFirstLine(std::string_view line) const
{
    return IsBeginLine(line) || m_test(line, false) == EncodedLine::Consistent;
}

bool CEncodedPartSearcher::ContinuesRun(std::string_view line) const
{
    return IsEndLine(line) || m_test(line, true) == EncodedLine::Consistent;
}

bool CEncodedPartSearcher::LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length)
{
    const FileSize size = file->GetSize();
    start = 0;
    for (NonEmptyLine line;;)
    {
        line = ReadNonEmptyLine(*stream, kLineBuffer);
        // An opening line that ends the file is refused too, as nothing follows it.
        if (!line.found || stream->IsAtEnd())
        {
            length = size - start;
            return false;
        }
        if (IsFirstLine(line.text))
        {
            start = line.start;
            break;
        }
    }
    for (NonEmptyLine line;;)
    {
        line = ReadNonEmptyLine(*stream, kLineBuffer);
        if (!line.found || (stream->IsAtEnd() && ContinuesRun(line.text)))
        {
            length = size - start;
            return true;
        }
        if (!ContinuesRun(line.text))
        {
            // The line that breaks the run stays outside: a run from 120 broken by a line at 900
            // has a length of 780.
            length = line.start - start;
            return true;
        }
    }
}
