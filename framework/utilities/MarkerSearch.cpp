#include "framework/utilities/MarkerSearch.h"

#include "framework/streams/IOStream.h"

#include <algorithm>

FileSize FindMarkerInStream(CIOStream* stream, FileSize start, const CString& marker, bool atLineStart)
{
    stream->SeekTo(start);
    std::string window;
    char block[512];
    while (const int length = stream->Read(block, sizeof block))
    {
        window.append(block, length);
        for (std::size_t found = 0; (found = window.find(marker.View(), found)) != window.npos; ++found)
        {
            if (!atLineStart || (found > 0 && (window[found - 1] == '\r' || window[found - 1] == '\n')))
                return start + found;
        }

        // What stays is enough for a line end and all but the last character of a marker.
        const std::size_t passed = window.size() - std::min(window.size(), marker.View().size());
        window.erase(0, passed);
        start += passed;
    }
    return -1;
}
