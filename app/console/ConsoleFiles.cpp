/*
 * Turns the paths of a command line into files or lists of paths. Single files and patterns both
 * pass through MakeFullPath first, so relative and absolute spellings are treated alike.
 */
#include "app/console/ConsoleFiles.h"

#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/paths/PathFunctions.h"
#include "platform/ScopeExit.h"
#include "platform/os/win32/Calls.h"

CString MakeFullPath(const CString& path)
{
    CString fullPath = os::GetFullPath(path);
    if (fullPath.IsEmpty())
        ThrowFileExceptionForName(os::kErrorInvalidName, path);
    RemoveTrailingChar(fullPath, '\\');
    return fullPath;
}

CRefPtr<CTessaryFile> FindConsoleFile(const CString& path)
{
    return g_dosFileSystem.FindByPath(MakeFullPath(path));
}

CRefPtr<CTessaryFile> GetCurrentFolder()
{
    return FindConsoleFile(".");
}

bool HasWildcards(const CString& pattern)
{
    return pattern.FindOneOf("*?") >= 0;
}

std::vector<CString> FindMatchingPaths(const CString& pattern)
{
    const CString fullPattern = MakeFullPath(pattern);
    // Keeps the last backslash, because the search returns bare names: "C:\data\*.txt" gives
    // "C:\data\", to which each name is appended.
    const CString folder = fullPattern.Left(fullPattern.ReverseFind('\\') + 1);

    const os::CQuietDrives quiet;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(fullPattern, &found);
    if (search == INVALID_HANDLE_VALUE)
    {
        const os::Error error = GetLastError();
        // A wildcard pattern without a match is an empty result, but a plain name that does not
        // exist throws, and so does a missing folder.
        if (error != os::kErrorFileNotFound || !HasWildcards(pattern))
            ThrowFileExceptionForName(error, fullPattern);
        return {};
    }
    const CScopeExit close([&] { FindClose(search); });

    std::vector<CString> paths;
    do
    {
        const CString name = found.cFileName;
        if (name != "." && name != "..")
            paths.push_back(folder + name);
    } while (FindNextFileA(search, &found));
    return paths;
}
