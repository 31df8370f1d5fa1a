#pragma once

#include "platform/String.h"

#include <optional>
#include <unordered_map>

// Translates the names and comments that programs for MS-DOS, OS/2 and Windows store in the OEM code page
// into the ANSI one. It remembers the originals that would not come back the same, such as box drawing, so
// that a save writes them back unchanged.
class CZipOemTextCoder
{
public:
    CString Decode(const CString& oem);
    // Nothing when the OEM code page cannot hold the text.
    std::optional<CString> Encode(const CString& text) const;

    // Paths have '/' between the names.
    CString DecodePath(const CString& oem);
    std::optional<CString> EncodePath(const CString& path) const;

private:
    std::unordered_map<CString, CString> m_originals;
};
