#include "platform/os/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// A key is a folder, and a value a file that holds the type in one byte and then the data.
struct HKEY__
{
    fs::path folder;
};

namespace os
{
namespace
{

constexpr char kKeyPrefix = 'k';
constexpr char kValuePrefix = 'v';
// No name has it, so it can stand for the '/' that no file name has.
constexpr char kSlashSubstitute = '\x01';

fs::path GetStore()
{
    if (const char* store = std::getenv("QUORLEN32_REGISTRY"))
        return store;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".quorlen32-registry";
}

std::string ToFileName(char prefix, CString name)
{
    name.MakeLower();
    name.Replace('/', kSlashSubstitute);
    return (prefix + name).GetString();
}

bool IsPredefined(HKEY key)
{
    return key == kClassesRoot || key == kCurrentUser || key == kLocalMachine || key == kUsers;
}

fs::path GetFolder(HKEY parent, const char* path = "")
{
    fs::path folder = IsPredefined(parent) ? GetStore() / FormatText("%p", static_cast<void*>(parent)).View()
                                           : parent->folder;
    for (const CString& name : SplitText(path, '\\'))
    {
        if (!name.IsEmpty())
            folder /= ToFileName(kKeyPrefix, name);
    }
    return folder;
}

fs::path GetValueFile(HKEY key, const char* name)
{
    return GetFolder(key) / ToFileName(kValuePrefix, name);
}

} // namespace

void KeyCloser::operator()(HKEY key) const
{
    delete key;
}

Error OpenKey(HKEY parent, const char* path, bool create, KeyHandle& key)
{
    const fs::path folder = GetFolder(parent, path);
    std::error_code ignored;
    if (create || (IsPredefined(parent) && path[0] == '\0'))
        fs::create_directories(folder, ignored);
    key.reset(fs::is_directory(folder, ignored) ? new HKEY__{folder} : nullptr);
    return key ? kSuccess : kErrorFileNotFound;
}

Error DeleteKey(HKEY parent, const char* path)
{
    KeyHandle key;
    if (const Error error = OpenKey(parent, path, false, key))
        return error;
    if (CString subkey; GetFirstSubkey(key.get(), subkey) == kSuccess)
        return kErrorAccessDenied;
    std::error_code failure;
    fs::remove_all(key->folder, failure);
    return failure ? kErrorAccessDenied : kSuccess;
}

Error GetFirstSubkey(HKEY key, CString& name)
{
    std::error_code ignored;
    for (const auto& item : fs::directory_iterator(GetFolder(key), ignored))
    {
        if (item.is_directory())
        {
            name = CString(item.path().filename().c_str()).Mid(1);
            name.Replace(kSlashSubstitute, '/');
            return kSuccess;
        }
    }
    return kErrorNoMoreItems;
}

Error QueryValue(HKEY key, const char* name, RegistryValue& value)
{
    std::ifstream file(GetValueFile(key, name));
    if (!file)
        return kErrorFileNotFound;
    value.type = static_cast<ValueType>(file.get());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    value.bytes = bytes.str();
    return kSuccess;
}

Error SetValue(HKEY key, const char* name, const RegistryValue& value)
{
    std::ofstream file(GetValueFile(key, name));
    file << static_cast<char>(value.type) << value.bytes << std::flush;
    return file ? kSuccess : kErrorAccessDenied;
}

Error DeleteValue(HKEY key, const char* name)
{
    std::error_code ignored;
    return fs::remove(GetValueFile(key, name), ignored) ? kSuccess : kErrorFileNotFound;
}

} // namespace os
