#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/os/Registry.h"

// What CRegistry and CRegistryDirectory share: the stored forms of values, and where the program's key is.

os::RegistryValue MakeRegistryValue(const CString& text);
os::RegistryValue MakeRegistryValue(const CDataBuffer& data);
os::RegistryValue MakeRegistryValue(std::uint32_t number);

// These answer false, and leave the result alone, for a value of another type.
bool DecodeRegistryValue(const os::RegistryValue& value, CString& text);
bool DecodeRegistryValue(const os::RegistryValue& value, CDataBuffer& data);
bool DecodeRegistryValue(const os::RegistryValue& value, std::uint32_t& number);

// Ends with '\'.
CString MakeProgramKeyPath(const CString& maker, const CString& product);
