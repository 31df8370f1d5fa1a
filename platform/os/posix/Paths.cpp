#include "platform/os/posix/Paths.h"

#include "platform/os/CodePage.h"
#include "platform/os/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iconv.h>
#include <strings.h>
#include <unistd.h>

namespace os
{
namespace
{

constexpr int kMaxPath = 260;

bool IsAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](BYTE byte) { return byte < 0x80; });
}

// onInvalid gets the byte that the converter stopped at and the next, and answers what stands for the first.
template <class OnInvalid>
std::string Convert(std::string text, const char* from, const char* to, OnInvalid onInvalid)
{
    if (IsAscii(text))
        return text;
    const iconv_t converter = iconv_open(to, from);
    std::string result;
    char* in = text.data();
    for (std::size_t inLeft = text.size(); inLeft > 0;)
    {
        char buffer[256];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const bool invalid = iconv(converter, &in, &inLeft, &out, &outLeft) == SIZE_MAX && errno != E2BIG;
        result.append(buffer, out);
        if (invalid)
        {
            result += onInvalid(static_cast<BYTE>(in[0]), static_cast<BYTE>(in[1]));
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return result;
}

const char* GetCodePageName()
{
    return HasLeadBytes() ? "CP932" : "CP1252";
}

CString& WorkingDirectory()
{
    static CString directory = ToWindowsPath(std::filesystem::current_path());
    return directory;
}

bool HasDrive(const CString& path)
{
    return path.GetLength() >= 2 && path[1] == ':';
}

CString MakeAbsolute(const CString& path)
{
    const CString& current = WorkingDirectory();
    const CString drive = (HasDrive(path) ? path : current).Left(2);
    const CString rest = HasDrive(path) ? path.Mid(2) : path;
    const bool fromRoot = rest[0] == '\\' || drive.CompareNoCase(current.Left(2)) != 0;
    return (fromRoot ? drive : current) + '\\' + rest;
}

// Windows drops a dot after a folder's name, and all dots and spaces at the end of the path.
CString TrimName(const CString& name, bool isLast)
{
    const std::string_view text = name.View();
    if (isLast)
        return CString(text.substr(0, text.find_last_not_of(". ") + 1));
    return text.ends_with('.') && !text.ends_with("..") ? name.Left(name.GetLength() - 1) : name;
}

bool IsValidName(const CString& name)
{
    return name.FindOneOf("<>:\"|?*") < 0 &&
           std::ranges::none_of(name.View(), [](BYTE byte) { return byte < ' '; });
}

bool IsSameName(const std::string& a, const std::string& b)
{
    if (IsAscii(a) || IsAscii(b))
        return strcasecmp(a.c_str(), b.c_str()) == 0;
    return FromUtf8(a).CompareNoCase(FromUtf8(b)) == 0;
}

// The name as the folder spells it, or as given when the folder has no such item.
std::string FindName(const std::string& folder, const std::string& name)
{
    if (access((folder + name).c_str(), F_OK) == 0)
        return name;
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(folder, ignored))
    {
        if (std::string found = item.path().filename(); IsSameName(found, name))
            return found;
    }
    return name;
}

bool IsDirectory(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

} // namespace

std::string ToUtf8(const CString& text)
{
    // As in Windows, a byte without a character of its own keeps its number.
    return Convert(text.GetString(), GetCodePageName(), "UTF-8", [](BYTE byte, BYTE) {
        return std::string{static_cast<char>(0xC0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
    });
}

CString FromUtf8(const std::string& text)
{
    return CString(Convert(text, "UTF-8", GetCodePageName(), [](BYTE byte, BYTE next) -> std::string {
        constexpr std::string_view kUnassignedIn1252 = "\x81\x8D\x8F\x90\x9D";
        if (byte == 0xC2 && !HasLeadBytes() && kUnassignedIn1252.find(next) != kUnassignedIn1252.npos)
            return {static_cast<char>(next)};
        const bool isContinuation = (byte & 0xC0) == 0x80;
        return isContinuation ? "" : "?";
    }));
}

CString FromOem(std::string_view oem)
{
    if (HasLeadBytes())
        return CString(oem);
    return CString(Convert(std::string(oem), "CP437", "CP1252", [](BYTE, BYTE) { return "?"; }));
}

std::optional<std::string> ToOem(const CString& text)
{
    if (HasLeadBytes())
        return std::string(text.View());
    bool lossy = false;
    std::string oem = Convert(std::string(text.View()), "CP1252", "CP437", [&](BYTE, BYTE) {
        lossy = true;
        return "?";
    });
    if (lossy)
        return {};
    return oem;
}

std::string GetDriveDirectory(char letter)
{
    letter = static_cast<char>(std::tolower(static_cast<BYTE>(letter)));
    if (letter == 'z')
        return "/";
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix)
        return {};
    const std::string directory = std::string(prefix) + "/dosdevices/" + letter + ":/";
    return IsDirectory(directory) ? directory : "";
}

CString GetFullPath(const char* path)
{
    CString given = path;
    given.Replace('/', '\\');
    if (given.IsEmpty() || given.View().starts_with("\\\\"))
        return given;

    const CString absolute = MakeAbsolute(given);
    const std::vector<CString> names = SplitText(absolute.Mid(2), '\\');
    CString full = absolute.Left(2);
    for (const CString& name : names)
    {
        if (name == "..")
            full = full.Left(std::max(full.ReverseFind('\\'), 2));
        else if (const CString trimmed = TrimName(name, &name == &names.back()); !trimmed.IsEmpty())
            full += '\\' + trimmed;
    }
    const bool endsWithSeparator = given.ReverseFind('\\') == given.GetLength() - 1;
    return endsWithSeparator || full.GetLength() == 2 ? full + '\\' : full;
}

CString GetWorkingDirectory()
{
    return WorkingDirectory();
}

Error SetWorkingDirectory(const char* path)
{
    UnixPath found;
    if (const Error error = ToUnixPath(path, found))
        return error;
    if (!IsDirectory(found.path))
        return kErrorFileNotFound;
    WorkingDirectory() = GetFullPath(GetFullPath(path) + "\\.");
    return kSuccess;
}

Error ToUnixPath(const char* path, UnixPath& result)
{
    const CString full = GetFullPath(path);
    if (full.GetLength() >= kMaxPath)
        return kErrorNameTooLong;
    std::string current = HasDrive(full) ? GetDriveDirectory(full[0]) : "";
    if (current.empty())
        return kErrorPathNotFound;

    std::vector<CString> names = SplitText(full.Mid(2), '\\');
    std::erase(names, "");
    if (!std::ranges::all_of(names, IsValidName))
        return kErrorInvalidName;

    result = {static_cast<char>(std::toupper(full[0])), current, current};
    for (const CString& name : names)
    {
        if (!IsDirectory(current))
            return kErrorPathNotFound;
        const std::string spelled = ToUtf8(name);
        result.asSpelled = current + spelled;
        result.path = current + FindName(current, spelled);
        current = result.path + '/';
    }
    return kSuccess;
}

CString ToWindowsPath(const std::string& path)
{
    CString result = "Z:" + FromUtf8(path);
    result.Replace('/', '\\');
    return result;
}

Error ToError(long result)
{
    if (result >= 0)
        return kSuccess;
    switch (errno)
    {
    case ENOENT:
        return kErrorFileNotFound;
    case ENOTDIR:
        return kErrorPathNotFound;
    case EMFILE:
    case ENFILE:
        return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBADF:
        return kErrorAccessDenied;
    case EXDEV:
        return kErrorNotSameDevice;
    case EROFS:
        return kErrorWriteProtect;
    case EEXIST:
        return kErrorAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kErrorDiskFull;
    case ENOTEMPTY:
        return kErrorDirectoryNotEmpty;
    case ENAMETOOLONG:
        return kErrorNameTooLong;
    default:
        return kErrorGeneralFailure;
    }
}

} // namespace os
