#include "archive/formats/uu/EncodedPartSearcher.h"

#include "framework/files/TessaryFile.h"
#include "framework/streams/IOStream.h"

#include <string>

namespace
{

// Longer lines are read through, but the tests see only their start.
constexpr std::size_t kLineBuffer = 2047;

struct TextLine
{
    FileSize start = 0;
    std::string text;
    bool found = false;
};

// The next line that is not empty; found is false at the end of the file.
TextLine ReadNonEmptyLine(CIOStream& stream)
{
    TextLine line;
    while (!stream.IsAtEnd())
    {
        const BYTE byte = stream.GetByte();
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (lineEnd && line.found)
            return line;
        if (lineEnd)
            continue;
        if (!line.found)
        {
            line.found = true;
            line.start = stream.GetPosition() - 1;
        }
        if (line.text.size() < kLineBuffer)
            line.text += static_cast<char>(byte);
    }
    return line;
}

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
    for (TextLine line;;)
    {
        line = ReadNonEmptyLine(*stream);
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
    for (TextLine line;;)
    {
        line = ReadNonEmptyLine(*stream);
        if (!line.found || (stream->IsAtEnd() && ContinuesRun(line.text)))
        {
            length = size - start;
            return true;
        }
        if (!ContinuesRun(line.text))
        {
            length = line.start - start;
            return true;
        }
    }
}
