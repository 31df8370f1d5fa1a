#include "platform/os/Resources.h"

#include "platform/os/win32/Win32.h"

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

int ShowMessageBox(const char* text, UINT type)
{
    return MessageBoxA(GetActiveWindow(), text, "Quorlen32", type);
}

} // namespace os
