#include "framework/registry/RegistryValue.h"

#include <cstring>

os::RegistryValue MakeRegistryValue(const CString& text)
{
    return {os::ValueType::String, std::string(text.View()) + '\0'};
}

os::RegistryValue MakeRegistryValue(const CDataBuffer& data)
{
    return {os::ValueType::Binary, std::string(data.GetSpan().begin(), data.GetSpan().end())};
}

os::RegistryValue MakeRegistryValue(std::uint32_t number)
{
    return {os::ValueType::Dword, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

bool DecodeRegistryValue(const os::RegistryValue& value, CString& text)
{
    if (value.type != os::ValueType::String && value.type != os::ValueType::ExpandString)
        return false;
    text = value.bytes.c_str();
    return true;
}

bool DecodeRegistryValue(const os::RegistryValue& value, CDataBuffer& data)
{
    if (value.type != os::ValueType::Binary)
        return false;
    data = CDataBuffer(value.bytes.data(), static_cast<int>(value.bytes.size()));
    return true;
}

bool DecodeRegistryValue(const os::RegistryValue& value, std::uint32_t& number)
{
    if (value.type != os::ValueType::Dword || value.bytes.size() > sizeof number)
        return false;
    number = 0;
    std::memcpy(&number, value.bytes.data(), value.bytes.size());
    return true;
}

CString MakeProgramKeyPath(const CString& maker, const CString& product)
{
    return "Software\\" + maker + '\\' + product + '\\';
}
