#include "platform/os/Process.h"

#include "platform/os/posix/Paths.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace os
{

CString GetExecutablePath(HINSTANCE)
{
    return ToWindowsPath(std::filesystem::read_symlink("/proc/self/exe"));
}

std::optional<CString> GetEnvironmentValue(const char* name)
{
    CString upperName = name;
    upperName.MakeUpper();
    const char* value = std::getenv(name);
    if (!value)
        value = std::getenv(upperName);

    if (upperName == "TMP" || upperName == "TEMP")
    {
        if (!value || value[0] == '/')
            return ToWindowsPath(value ? value : "/tmp");
    }
    return value ? std::optional(FromUtf8(value)) : std::nullopt;
}

CString ExpandEnvironment(const char* text)
{
    CString result;
    CString rest = text;
    for (int open, close; (open = rest.Find('%')) >= 0 && (close = rest.Find('%', open + 1)) >= 0;)
    {
        const std::optional<CString> value = GetEnvironmentValue(rest.Mid(open + 1, close - open - 1));
        result += value ? rest.Left(open) + *value : rest.Left(close + 1);
        rest = rest.Mid(close + 1);
    }
    return result + rest;
}

std::uint32_t GetTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace os
