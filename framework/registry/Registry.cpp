#include "framework/registry/Registry.h"

#include "framework/registry/RegistryValue.h"

#include <type_traits>

CRegistry g_registry;

namespace
{

long WriteValue(HKEY root, const char* subkey, const char* name, const os::RegistryValue& value)
{
    os::KeyHandle key;
    const os::Error error = os::OpenKey(root, subkey, true, key);
    return error ? error : os::SetValue(key.get(), name, value);
}

template <class T>
long ReadValue(HKEY root, const char* subkey, const char* name, T& result)
{
    os::KeyHandle key;
    if (const os::Error error = os::OpenKey(root, subkey, false, key))
        return error;
    os::RegistryValue value;
    if (const os::Error error = os::QueryValue(key.get(), name, value))
    {
        if constexpr (std::is_class_v<T>)
            result.Empty();
        return error;
    }
    return DecodeRegistryValue(value, result) ? 0 : CRegistry::kWrongType;
}

os::Error DeleteSubkeys(HKEY parent)
{
    for (CString name;;)
    {
        if (const os::Error error = os::GetFirstSubkey(parent, name))
            return error == os::kErrorNoMoreItems ? os::kSuccess : error;
        if (const os::Error error = CRegistry::DeleteEntryIfUnchanged(parent, name, "", ""))
            return error;
    }
}

} // namespace

long CRegistry::WriteKeyString(HKEY root, const char* subkey, const char* name, const char* text)
{
    return WriteKeyCString(root, subkey, name, text);
}

long CRegistry::WriteKeyCString(HKEY root, const char* subkey, const char* name, const CString& text)
{
    return WriteValue(root, subkey, name, MakeRegistryValue(text));
}

long CRegistry::WriteKeyBinary(HKEY root, const char* subkey, const char* name, const CDataBuffer& data)
{
    return WriteValue(root, subkey, name, MakeRegistryValue(data));
}

long CRegistry::WriteKeyDword(HKEY root, const char* subkey, const char* name, std::uint32_t number)
{
    return WriteValue(root, subkey, name, MakeRegistryValue(number));
}

long CRegistry::ReadKeyString(HKEY root, const char* subkey, const char* name, CString& text)
{
    return ReadValue(root, subkey, name, text);
}

long CRegistry::ReadKeyBinary(HKEY root, const char* subkey, const char* name, CDataBuffer& data)
{
    return ReadValue(root, subkey, name, data);
}

long CRegistry::ReadKeyDword(HKEY root, const char* subkey, const char* name, std::uint32_t& number)
{
    return ReadValue(root, subkey, name, number);
}

long CRegistry::DeleteEntryIfUnchanged(HKEY root, const char* subkey, const CString& name,
                                       const CString& expected)
{
    // That would clear the whole root.
    if (name.IsEmpty() && CString(subkey).IsEmpty())
        return os::kErrorAccessDenied;

    os::KeyHandle key;
    if (const os::Error error = os::OpenKey(root, subkey, false, key))
        return error;
    CString text;
    if (!expected.IsEmpty() && ReadKeyString(root, subkey, name, text) == 0 && text != expected)
        return os::kSuccess;

    if (!name.IsEmpty())
        return os::DeleteValue(key.get(), name);
    const os::Error error = DeleteSubkeys(key.get());
    return error ? error : os::DeleteKey(root, subkey);
}

void CRegistry::SetRoot(const CString& maker, const CString& product)
{
    m_root = MakeProgramKeyPath(maker, product);
}

void CRegistry::SetRootFromResources(UINT makerId, UINT productId)
{
    SetRoot(LoadResourceString(makerId), LoadResourceString(productId));
}

int CRegistry::GetInt(const char* section, const char* name, int defaultValue) const
{
    std::uint32_t number = defaultValue;
    ReadKeyDword(os::kCurrentUser, m_root + section, name, number);
    return static_cast<int>(number);
}

CString CRegistry::GetString(const char* section, const char* name, const CString& defaultText) const
{
    CString text;
    return ReadKeyString(os::kCurrentUser, m_root + section, name, text) == 0 ? text : defaultText;
}

bool CRegistry::GetBinary(const char* section, const char* name, CDataBuffer& data) const
{
    return ReadKeyBinary(os::kCurrentUser, m_root + section, name, data) == 0;
}

bool CRegistry::WriteInt(const char* section, const char* name, int value) const
{
    return WriteKeyDword(os::kCurrentUser, m_root + section, name, value) == 0;
}

bool CRegistry::WriteString(const char* section, const char* name, const char* text) const
{
    return WriteKeyString(os::kCurrentUser, m_root + section, name, text) == 0;
}

bool CRegistry::WriteBinary(const char* section, const char* name, const CDataBuffer& data) const
{
    return WriteKeyBinary(os::kCurrentUser, m_root + section, name, data) == 0;
}
