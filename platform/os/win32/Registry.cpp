#include "platform/os/Registry.h"

#include "platform/os/win32/Win32.h"

namespace os
{

void KeyCloser::operator()(HKEY key) const
{
    RegCloseKey(key);
}

Error OpenKey(HKEY parent, const char* path, bool create, KeyHandle& key)
{
    HKEY opened = nullptr;
    const Error error = create ? RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                 KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                               : RegOpenKeyExA(parent, path, 0, KEY_ALL_ACCESS, &opened);
    key.reset(error ? nullptr : opened);
    return error;
}

Error DeleteKey(HKEY parent, const char* path)
{
    return RegDeleteKeyA(parent, path);
}

Error GetFirstSubkey(HKEY key, CString& name)
{
    // 255 characters, each of which may take two bytes.
    char buffer[512];
    DWORD length = sizeof buffer;
    const Error error = RegEnumKeyExA(key, 0, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    name = error ? "" : buffer;
    return error;
}

Error QueryValue(HKEY key, const char* name, RegistryValue& value)
{
    DWORD type = 0;
    DWORD size = MAX_PATH;
    Error error;
    do
    {
        value.bytes.resize(size);
        error =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    } while (error == ERROR_MORE_DATA);
    value.type = static_cast<ValueType>(type);
    value.bytes.resize(error ? 0 : size);
    return error;
}

Error SetValue(HKEY key, const char* name, const RegistryValue& value)
{
    return RegSetValueExA(key, name, 0, static_cast<DWORD>(value.type),
                          reinterpret_cast<const BYTE*>(value.bytes.data()), value.bytes.size());
}

Error DeleteValue(HKEY key, const char* name)
{
    return RegDeleteValueA(key, name);
}

} // namespace os
