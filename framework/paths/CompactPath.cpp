#include "framework/paths/CompactPath.h"

#include "framework/paths/PathFunctions.h"

namespace
{

// The longest proper start of the text that fits together with the tail; just the tail when none does.
CString ShortenToFit(const TextMeasure& measure, const CString& text, const CString& tail, int width)
{
    for (int length = std::min(text.GetLength(), kMaxPath - tail.GetLength()) - 1; length > 0; --length)
    {
        const CString candidate = text.Left(length) + tail;
        if (!IsAfterLeadByte(text, length) && measure(candidate) <= width)
            return candidate;
    }
    return tail;
}

} // namespace

bool CompactPath(const TextMeasure& measure, CString& path, int width)
{
    if (measure(path) <= width)
        return true;

    const CString ellipsis = "...";
    const int separator = FindFileName(path) - 1;
    if (separator < 0)
    {
        path = ShortenToFit(measure, path, ellipsis, width);
        return true;
    }
    path = ShortenToFit(measure, path.Left(separator), ellipsis + path.Mid(separator), width);
    return measure(path) <= width;
}
