#include "platform/os/Resources.h"

#include "platform/os/win32/Win32.h"

#include <vector>

namespace os
{

std::string LoadStringResource(UINT id)
{
    constexpr int kLongestString = 8192;
    char text[kLongestString];
    const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, kLongestString);
    return std::string(text, length);
}

std::span<const BYTE> LoadBinaryResource(const char* type, UINT id)
{
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (!resource)
        return {};
    const void* data = LockResource(LoadResource(nullptr, resource));
    return {static_cast<const BYTE*>(data), SizeofResource(nullptr, resource)};
}

std::string GetVersionValue(const char* path, const char* name)
{
    std::vector<BYTE> info(GetFileVersionInfoSizeA(path, nullptr));
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    void* text = nullptr;
    UINT length = 0;
    if (info.empty() || !GetFileVersionInfoA(path, 0, info.size(), info.data()) ||
        !VerQueryValueA(info.data(), key.c_str(), &text, &length) || !text || length == 0)
        return {};
    return static_cast<const char*>(text);
}

int ShowMessageBox(const char* text, UINT type)
{
    return MessageBoxA(GetActiveWindow(), text, "Quorlen32", type);
}

} // namespace os
