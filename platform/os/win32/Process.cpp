#include "platform/os/Process.h"

#include "platform/os/win32/Calls.h"

namespace os
{

CString GetExecutablePath(HINSTANCE module)
{
    return FetchText([&](char* buffer, DWORD size) { return GetModuleFileNameA(module, buffer, size); });
}

std::optional<CString> GetEnvironmentValue(const char* name)
{
    // An empty value still needs room for its terminator.
    if (GetEnvironmentVariableA(name, nullptr, 0) == 0)
        return std::nullopt;
    return FetchText([&](char* buffer, DWORD size) { return GetEnvironmentVariableA(name, buffer, size); });
}

CString ExpandEnvironment(const char* text)
{
    return FetchText([&](char* buffer, DWORD size) { return ExpandEnvironmentStringsA(text, buffer, size); });
}

std::uint32_t GetTicks()
{
    return GetTickCount();
}

} // namespace os
