#pragma once

#include "framework/options/OptionValue.h"

#include <map>
#include <memory>

// The named options of an entry, an archive or a save. Names are case-sensitive. A missing option reads as
// false, zero, empty or null.
class CDocumentOptionMap : public CObject
{
public:
    const COptionValue* Lookup(const CString& name) const;
    bool HasOption(const CString& name) const { return m_values.contains(name); }

    bool GetBool(const CString& name) const { return HasOption(name) && Get(name).IsTrue(); }
    int GetInt(const CString& name) const { return static_cast<int>(GetDword(name)); }
    std::uint32_t GetDword(const CString& name) const
    {
        return static_cast<std::uint32_t>(Get(name).GetNumber());
    }
    CString GetString(const CString& name) const { return Get(name).GetText(); }
    HICON GetIcon(const CString& name) const { return Get(name).GetIcon(); }
    CRefPtr<CRefCountedObject> GetObjectRef(const CString& name) const { return Get(name).GetObjectRef(); }

    void SetBool(const CString& name, bool value) { Obtain(name).SetBool(value); }
    void SetInt(const CString& name, int value) { Obtain(name).SetInt(value); }
    void SetDword(const CString& name, std::uint32_t value) { Obtain(name).SetDword(value); }
    void SetString(const CString& name, const CString& value) { Obtain(name).SetString(value); }
    // The map owns the icon from now on.
    void SetIcon(const CString& name, HICON icon) { Obtain(name).SetIcon(icon); }
    void SetObjectRef(const CString& name, CRefCountedObject* object) { Obtain(name).SetObjectRef(object); }
    void SetValue(const CString& name, std::unique_ptr<COptionValue> value)
    {
        m_values[name] = std::move(value);
    }

    void RemoveOption(const CString& name) { m_values.erase(name); }
    void SwapWith(CDocumentOptionMap& other) { m_values.swap(other.m_values); }

private:
    // An empty value for a missing name.
    const COptionValue& Get(const CString& name) const;
    COptionValue& Obtain(const CString& name);

    std::map<CString, std::unique_ptr<COptionValue>> m_values;
};
