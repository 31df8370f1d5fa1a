#pragma once

#include "platform/String.h"
#include "platform/os/Error.h"

#include <memory>
#include <string>

// The registry. Names ignore case, and paths have '\' separators. The POSIX side keeps it in files below
// $QUORLEN32_REGISTRY, or else ~/.quorlen32-registry.
namespace os
{

// The very values of HKEY_CLASSES_ROOT and its like.
inline const HKEY kClassesRoot = reinterpret_cast<HKEY>(0x80000000);
inline const HKEY kCurrentUser = reinterpret_cast<HKEY>(0x80000001);
inline const HKEY kLocalMachine = reinterpret_cast<HKEY>(0x80000002);
inline const HKEY kUsers = reinterpret_cast<HKEY>(0x80000003);

constexpr Error kErrorNoMoreItems = 259;

enum class ValueType : std::uint32_t
{
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4
};

struct RegistryValue
{
    ValueType type = ValueType::Binary;
    std::string bytes;
};

struct KeyCloser
{
    void operator()(HKEY key) const;
};

using KeyHandle = std::unique_ptr<HKEY__, KeyCloser>;

// With every access right. The empty path opens the parent again.
Error OpenKey(HKEY parent, const char* path, bool create, KeyHandle& key);
// Of a key without subkeys.
Error DeleteKey(HKEY parent, const char* path);
// kErrorNoMoreItems when there is none.
Error GetFirstSubkey(HKEY key, CString& name);

// The empty name is that of the key's default value.
Error QueryValue(HKEY key, const char* name, RegistryValue& value);
Error SetValue(HKEY key, const char* name, const RegistryValue& value);
Error DeleteValue(HKEY key, const char* name);

} // namespace os
