#include "framework/paths/PathFunctions.h"

#include "framework/utilities/Decimal.h"
#include "platform/os/CodePage.h"
#include "platform/os/File.h"

namespace
{

constexpr int kMaxJoinedPath = 2 * kMaxPath;
constexpr int kDriveLength = 2;
constexpr int kNetworkPrefixLength = 2;

template <class Char>
std::basic_string_view<Char> WithoutOuterBlanks(std::basic_string_view<Char> text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

bool EndsWithChar(const CString& text, char character)
{
    return text.View().ends_with(character) && !IsAfterLeadByte(text, text.GetLength() - 1);
}

bool StartsWithDrive(const CString& path)
{
    return !path.IsEmpty() && !os::IsLeadByte(path[0]) && path[1] == ':';
}

bool IsBareDrive(const CString& path)
{
    return StartsWithDrive(path) && path.GetLength() == kDriveLength;
}

// The '\' after the share of a network path, or -1.
int FindEndOfShare(const CString& path)
{
    const int endOfServer = path.Find('\\', kNetworkPrefixLength);
    return endOfServer < 0 ? -1 : path.Find('\\', endOfServer + 1);
}

CString FixRoot(const CString& path, bool network)
{
    if (path.IsEmpty() || path == "\\")
        return network ? "\\\\" : "\\";
    return IsBareDrive(path) ? path + '\\' : path;
}

std::optional<CString> JoinPaths(CString directory, const CString& file)
{
    if (file.IsEmpty())
        return directory;
    if (directory.IsEmpty() || StartsWithDrive(file) || IsUNCPath(file))
        return file;

    const bool fromRoot = file[0] == '\\';
    if (fromRoot)
        StripToRoot(directory);
    if (!AddBackslash(directory))
        return std::nullopt;
    const CString joined = directory + file.Mid(fromRoot ? 1 : 0);
    if (joined.GetLength() >= kMaxJoinedPath)
        return std::nullopt;
    return joined;
}

} // namespace

void TrimBlanks(CString& text)
{
    text = CString(WithoutOuterBlanks(text.View()));
}

void TrimBlanksW(std::wstring& text)
{
    text = std::wstring(WithoutOuterBlanks<wchar_t>(text));
}

void Unquote(CString& text)
{
    if (text.View().starts_with('"') && text.View().ends_with('"'))
        text = text.Mid(1, text.GetLength() - 2);
}

void RemoveTrailingChar(CString& text, char character)
{
    if (EndsWithChar(text, character))
        text = text.Left(text.GetLength() - 1);
}

bool AddBackslash(CString& path)
{
    if (path.GetLength() + 1 >= kMaxPath)
        return false;
    if (!path.IsEmpty() && !EndsWithChar(path, '\\'))
        path += '\\';
    return true;
}

bool ReplaceExtension(CString& path, const CString& extension)
{
    const CString result = path.Left(FindExtension(path)) + extension;
    if (result.GetLength() >= kMaxPath)
        return false;
    path = result;
    return true;
}

bool RemoveFileSpec(CString& path)
{
    int cut = 0;
    for (int i = 0; i < path.GetLength(); i = path.NextIndex(i))
    {
        if (path[i] == '\\')
        {
            cut = i;
        }
        else if (path[i] == ':')
        {
            if (path[i + 1] == '\\')
                ++i;
            cut = i + 1;
        }
    }
    if (cut == 0 && path[0] == '\\')
        cut = 1;
    if (cut == path.GetLength())
        return false;
    path = path.Left(cut);
    return true;
}

bool StripToRoot(CString& path)
{
    while (!IsRoot(path))
    {
        if (!RemoveFileSpec(path))
            return false;
    }
    return true;
}

bool AppendPathComponent(CString& path, const CString& name)
{
    int start = 0;
    while (name[start] == '\\')
        ++start;
    return CombinePathBuffer(path, path, name.Mid(start));
}

int ParseIconLocation(CString& location)
{
    int index = 0;
    if (const int comma = location.Find(','); comma >= 0)
    {
        index = ParseSignedDecimal(location.Mid(comma + 1));
        location = location.Left(comma);
    }
    Unquote(location);
    TrimBlanks(location);
    return index;
}

int FindCharEx(const CString& text, std::uint16_t character, bool doubleByte)
{
    const char first = static_cast<char>(character);
    const char second = static_cast<char>(character >> 8);
    for (int i = 0; i < text.GetLength(); i = doubleByte ? text.NextIndex(i) : i + 1)
    {
        if (text[i] == first && (!doubleByte || !os::IsLeadByte(first) || text[i + 1] == second))
            return i;
    }
    return -1;
}

int FindChar(const CString& text, std::uint16_t character)
{
    return FindCharEx(text, character, os::HasLeadBytes());
}

int FindCharIndex(const CString& text, char character)
{
    return text.Find(character);
}

int FindLastChar(const CString& text, int end, char character)
{
    return (end < 0 ? text : text.Left(end)).ReverseFind(character);
}

int FindNextComponent(const CString& path, int start)
{
    const int separator = path.Find('\\', start);
    return separator < 0 ? path.GetLength() : separator;
}

int FindPreviousSeparator(const CString& path, int end)
{
    return std::max(FindLastChar(path, end, '\\'), 0);
}

int FindExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    return dot >= 0 && path.Mid(dot).FindOneOf(" \\") < 0 ? dot : path.GetLength();
}

int FindFileName(const CString& path)
{
    int name = 0;
    for (int i = 0; i + 1 < path.GetLength(); i = path.NextIndex(i))
    {
        const bool separator = path[i] == '\\' || path[i] == '/' || path[i] == ':';
        if (separator && path[i + 1] != '\\' && path[i + 1] != '/')
            name = i + 1;
    }
    return name;
}

bool IsAfterLeadByte(const CString& text, int position)
{
    // Trail bytes can look like lead bytes, so only the parity of the whole run tells.
    int start = position;
    while (start > 0 && os::IsLeadByte(text[start - 1]))
        --start;
    return (position - start) % 2 != 0;
}

bool IsRelativePath(const CString& path)
{
    return path[0] != '\\' && !StartsWithDrive(path);
}

bool IsUNCPath(const CString& path)
{
    return path.View().starts_with("\\\\");
}

bool IsRoot(const CString& path)
{
    if (IsUNCPath(path))
        return FindEndOfShare(path) < 0;
    return path.View().substr(StartsWithDrive(path) ? kDriveLength : 0) == "\\";
}

bool IsRootOrShare(const CString& path)
{
    if (!IsUNCPath(path))
        return IsBareDrive(path);
    const int endOfShare = FindEndOfShare(path);
    return endOfShare < 0 || endOfShare == path.GetLength() - 1;
}

bool FileExists(const CString& path)
{
    os::FileInfo info;
    return os::GetFileInfo(path, info) == os::kSuccess;
}

CString CanonicalizePath(const CString& path)
{
    CString result;
    for (int position = 0; position < path.GetLength();)
    {
        const int end = FindNextComponent(path, position);
        const bool isLast = end == path.GetLength();
        const CString component = path.Mid(position, end - position);
        position = end + 1;

        if (component == ".")
        {
            if (isLast)
                RemoveTrailingChar(result, '\\');
            continue;
        }
        if (component != "..")
            result += component;
        else if (IsRoot(result))
            continue;
        else
            result = result.Left(FindPreviousSeparator(result, result.GetLength() - 1));
        if (!isLast)
            result += '\\';
    }
    return FixRoot(result, IsUNCPath(path));
}

CString CombinePath(const CString& directory, const CString& relative)
{
    CString result;
    CombinePathBuffer(result, directory, relative);
    return result;
}

bool CombinePathBuffer(CString& result, const CString& directory, const CString& file)
{
    const std::optional<CString> joined = JoinPaths(directory, file);
    if (joined)
        result = CanonicalizePath(*joined);
    return joined.has_value();
}

std::optional<CString> GetDirectoryPart(CString path)
{
    if (!RemoveFileSpec(path))
        return std::nullopt;
    return path;
}
