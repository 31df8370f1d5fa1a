#pragma once

#include "platform/String.h"
#include "platform/os/CodePage.h"
#include "platform/os/Error.h"

#include <string>

// Translates between Windows paths in the ANSI code page and Unix paths in UTF-8. The drives are Wine's: Z:
// is
// "/", and the others are the links in $WINEPREFIX/dosdevices.
namespace os
{

// Ends with '/'; empty when there is no such drive.
std::string GetDriveDirectory(char letter);

struct UnixPath
{
    char drive = '\0';
    // With the case that the names have on disk, as far as they exist.
    std::string path;
    // The same, but with the last name in the case that was asked for.
    std::string asSpelled;
};

// The folders on the way must exist; the last name need not.
Error ToUnixPath(const char* path, UnixPath& result);
// Of an absolute path.
CString ToWindowsPath(const std::string& path);

// Of a call that answers a negative number and sets errno when it fails.
Error ToError(long result);

} // namespace os
