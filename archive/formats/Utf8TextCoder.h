#pragma once

#include "platform/String.h"

#include <unordered_map>

// Translates the names and comments of entries that are stored in UTF-8 into the ANSI code page, where a
// missing character becomes "#U" and its number. It remembers the originals, so that a save writes them back
// unchanged.
class CUtf8TextCoder
{
public:
    CString Decode(const CString& utf8);
    CString Encode(const CString& text) const;

    // Paths have '/' between the names.
    CString DecodePath(const CString& utf8);
    CString EncodePath(const CString& path) const;
    // Whether one of the names came from UTF-8, and cannot do without.
    bool NeedsUtf8(const CString& path) const;

    // For formats that do not say what their names are in. Text in a code page is hardly ever well-formed
    // UTF-8, so just the names that are get translated, and just those are translated back.
    CString DecodeUnmarkedPath(const CString& path);
    CString EncodeUnmarkedPath(const CString& path) const;

private:
    // Of the texts that decoding has changed.
    std::unordered_map<CString, CString> m_originals;
};
