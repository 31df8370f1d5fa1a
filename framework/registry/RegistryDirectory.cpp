#include "framework/registry/RegistryDirectory.h"

#include "framework/registry/Registry.h"
#include "framework/registry/RegistryValue.h"

CRefPtr<CRegistryDirectory> CRegistryDirectory::Open(HKEY parent, const char* path, bool create)
{
    os::KeyHandle key;
    if (os::OpenKey(parent, path, create, key) != os::kSuccess)
        return {};
    return MakeRef<CRegistryDirectory>(std::move(key));
}

CRefPtr<CRegistryDirectory> CRegistryDirectory::OpenSubDirectory(const char* name, bool create) const
{
    return Open(m_key.get(), name, create);
}

bool CRegistryDirectory::HasValue(const char* name) const
{
    os::RegistryValue value;
    return os::QueryValue(m_key.get(), name, value) == os::kSuccess;
}

CString CRegistryDirectory::GetString(const char* name, const CString& defaultText) const
{
    CString text = defaultText;
    if (os::RegistryValue value; os::QueryValue(m_key.get(), name, value) == os::kSuccess)
        DecodeRegistryValue(value, text);
    return text;
}

bool CRegistryDirectory::GetBinary(const char* name, CDataBuffer& data) const
{
    os::RegistryValue value;
    return os::QueryValue(m_key.get(), name, value) == os::kSuccess && DecodeRegistryValue(value, data);
}

std::uint32_t CRegistryDirectory::GetDword(const char* name, std::uint32_t defaultValue) const
{
    std::uint32_t number = defaultValue;
    if (os::RegistryValue value; os::QueryValue(m_key.get(), name, value) == os::kSuccess)
        DecodeRegistryValue({os::ValueType::Dword, value.bytes}, number);
    return number;
}

bool CRegistryDirectory::GetBool(const char* name, bool defaultValue) const
{
    return static_cast<BYTE>(GetDword(name, defaultValue)) != 0;
}

void CRegistryDirectory::SetString(const char* name, const CString& text)
{
    os::SetValue(m_key.get(), name, MakeRegistryValue(text));
}

void CRegistryDirectory::SetBinary(const char* name, const CDataBuffer& data)
{
    os::SetValue(m_key.get(), name, MakeRegistryValue(data));
}

void CRegistryDirectory::SetDword(const char* name, std::uint32_t value)
{
    os::SetValue(m_key.get(), name, MakeRegistryValue(value));
}

void CRegistryDirectory::DeleteEntry(const char* name, const CString& expected)
{
    CRegistry::DeleteEntryIfUnchanged(m_key.get(), name, "", expected);
}
