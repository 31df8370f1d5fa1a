/*
 * Reads lines up to the stream's end by way of the shared template.
 */
#include "framework/streams/TextLines.h"

NonEmptyLine ReadNonEmptyLine(CIOStream& stream, std::size_t longest)
{
    return ReadNonEmptyLineWhile(
        stream, longest, [&stream] { return !stream.IsAtEnd(); }, LineEndRule::FirstByte);
}
