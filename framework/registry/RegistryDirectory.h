#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/os/Registry.h"

// An open registry key. What cannot be read gives the default, and what cannot be written is dropped.
class CRegistryDirectory : public CRefCountedObject
{
public:
    explicit CRegistryDirectory(os::KeyHandle key) : m_key(std::move(key)) {}

    // Null on any error.
    static CRefPtr<CRegistryDirectory> Open(HKEY parent, const char* path, bool create);
    CRefPtr<CRegistryDirectory> OpenSubDirectory(const char* name, bool create) const;

    bool HasValue(const char* name) const;
    CString GetString(const char* name, const CString& defaultText = {}) const;
    // Leaves the buffer alone when it answers false.
    bool GetBinary(const char* name, CDataBuffer& data) const;
    // Of a value of any type that fits.
    std::uint32_t GetDword(const char* name, std::uint32_t defaultValue) const;
    bool GetBool(const char* name, bool defaultValue) const;

    void SetString(const char* name, const CString& text);
    void SetBinary(const char* name, const CDataBuffer& data);
    void SetDword(const char* name, std::uint32_t value);
    void SetBool(const char* name, bool value) { SetDword(name, value); }

    // Deletes the subkey, unless its default value is another text than the expected one.
    void DeleteEntry(const char* name, const CString& expected);

private:
    os::KeyHandle m_key;
};
