#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"

enum class OptionType
{
    None,
    Bool,
    Int,
    Dword,
    String,
    Icon,
    Object
};

// One option. Every type is held as text, so it can be read as any other. The value owns an icon, and holds a
// reference on an object.
class COptionValue : public CObject
{
public:
    ~COptionValue() override { FreeOwnedIcon(); }

    void SetBool(bool value) { SetNumber(OptionType::Bool, value); }
    void SetInt(int value) { SetNumber(OptionType::Int, static_cast<std::uint32_t>(value)); }
    void SetDword(std::uint32_t value) { SetNumber(OptionType::Dword, value); }
    void SetString(const CString& value) { Set(OptionType::String, value); }
    void SetIcon(HICON icon) { SetNumber(OptionType::Icon, reinterpret_cast<std::uintptr_t>(icon)); }
    void SetObjectRef(CRefCountedObject* object);

    OptionType GetType() const { return m_type; }
    const CString& GetText() const { return m_text; }
    bool IsTrue() const { return m_text != "0"; }
    std::uintptr_t GetNumber() const;
    HICON GetIcon() const { return reinterpret_cast<HICON>(GetNumber()); }
    // Null for a value of another type.
    CRefPtr<CRefCountedObject> GetObjectRef() const { return m_object; }

private:
    void Set(OptionType type, const CString& text);
    void SetNumber(OptionType type, std::uintptr_t number);
    void FreeOwnedIcon();

    CString m_text;
    OptionType m_type = OptionType::None;
    CRefPtr<CRefCountedObject> m_object;
};
