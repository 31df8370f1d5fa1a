#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/os/Registry.h"
#include "resources/strings/settings.h"

// Single registry values, each read or written in one call. Nothing here throws.
class CRegistry : public CObject
{
public:
    // Beside the system's error numbers, of which 0 is success.
    static constexpr long kWrongType = -20;

    // Below any key. Writing creates the subkey; reading a missing value empties a text or a buffer.

    static long WriteKeyString(HKEY root, const char* subkey, const char* name, const char* text);
    static long WriteKeyCString(HKEY root, const char* subkey, const char* name, const CString& text);
    static long WriteKeyBinary(HKEY root, const char* subkey, const char* name, const CDataBuffer& data);
    static long WriteKeyDword(HKEY root, const char* subkey, const char* name, std::uint32_t number);

    static long ReadKeyString(HKEY root, const char* subkey, const char* name, CString& text);
    static long ReadKeyBinary(HKEY root, const char* subkey, const char* name, CDataBuffer& data);
    static long ReadKeyDword(HKEY root, const char* subkey, const char* name, std::uint32_t& number);

    // Deletes the value, or for an empty name the subkey with all below it, unless it holds another text than
    // the expected one: then another program has taken it over. An empty text expects nothing.
    static long DeleteEntryIfUnchanged(HKEY root, const char* subkey, const CString& name,
                                       const CString& expected);

    // In a section below the current user's key for the program.

    void SetRoot(const CString& maker, const CString& product);
    void SetRootFromResources(UINT makerId, UINT productId);
    // Ends with '\'.
    const CString& GetRoot() const { return m_root; }

    int GetInt(const char* section, const char* name, int defaultValue) const;
    CString GetString(const char* section, const char* name, const CString& defaultText = {}) const;
    bool GetBinary(const char* section, const char* name, CDataBuffer& data) const;

    bool WriteInt(const char* section, const char* name, int value) const;
    bool WriteString(const char* section, const char* name, const char* text) const;
    bool WriteBinary(const char* section, const char* name, const CDataBuffer& data) const;

private:
    CString m_root;
};

extern CRegistry g_registry;
