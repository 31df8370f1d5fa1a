#include "framework/streams/TextLines.h"

NonEmptyLine ReadNonEmptyLine(CIOStream& stream, std::size_t longest)
{
    NonEmptyLine line;
    while (!stream.IsAtEnd())
    {
        const BYTE byte = stream.GetByte();
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (lineEnd && line.found)
        {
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
