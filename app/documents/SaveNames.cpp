/*
 * Works out file names and dialog patterns for saving, purely on strings and without touching the
 * disk.
 */
#include "app/documents/SaveNames.h"

#include <algorithm>

namespace
{

constexpr int kMaxExtensionLength = 4;

// Without a separator both searches give -1, so the name starts at 0.
int FindNameStart(const CString& path)
{
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/')) + 1;
}

} // namespace

// "my files.tar.gz" with ".zip" becomes "my files.tar", then "my", then "my.zip". A title that
// starts with one of the stop characters leaves just the extension.
CString ProposeSaveName(const CString& title, const CString& defaultExtension)
{
    CString name = title;
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    const int stop = name.FindOneOf(" #%;/\\");
    if (stop >= 0)
        name = name.Left(stop);
    return name + defaultExtension;
}

CString GetDefaultExtension(const CString& filterExtension)
{
    CString extension = filterExtension;
    const int semicolon = extension.Find(';');
    if (semicolon >= 0)
        extension = extension.Left(semicolon);
    // The dot counts among the four, so ".html" becomes ".htm".
    return extension.Left(kMaxExtensionLength);
}

CString MakeFilterPatterns(const CString& filterExtension)
{
    CString patterns;
    CString rest = filterExtension;
    // Each round cuts off one extension. Empty ones are skipped, so ".gz;;.tgz" still gives
    // "*.gz;*.tgz".
    while (!rest.IsEmpty())
    {
        const int semicolon = rest.Find(';');
        const CString extension = semicolon < 0 ? rest : rest.Left(semicolon);
        rest = semicolon < 0 ? CString() : rest.Mid(semicolon + 1);
        if (extension.IsEmpty())
            continue;
        if (!patterns.IsEmpty())
            patterns += ";";
        patterns += "*" + extension;
    }
    return patterns;
}

CString CompleteSaveName(const CString& name, const CString& defaultExtension, bool makeExtractor)
{
    const int nameStart = FindNameStart(name);
    const int dot = name.ReverseFind('.');
    // A dot in a folder's name is no extension: in "C:\a.b\file" the dot is at 4 and the name
    // starts at 7, so the default is added.
    if (dot < nameStart)
        return name + defaultExtension;
    // "setup.zip" has 9 characters and its dot at 5, which leaves 3, so it becomes "setup.exe";
    // "setup.gz" stays.
    if (makeExtractor && name.GetLength() - dot - 1 == 3)
        return name.Left(dot + 1) + "exe";
    return name;
}
