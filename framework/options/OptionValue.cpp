#include "framework/options/OptionValue.h"

#include "framework/utilities/Decimal.h"
#include "platform/os/Icon.h"

void COptionValue::SetObjectRef(CRefCountedObject* object)
{
    const CRefPtr<CRefCountedObject> reference = object;
    SetNumber(OptionType::Object, reinterpret_cast<std::uintptr_t>(object));
    m_object = reference;
}

std::uintptr_t COptionValue::GetNumber() const
{
    return static_cast<std::uintptr_t>(ParseWrappingDecimal(m_text));
}

void COptionValue::Set(OptionType type, const CString& text)
{
    const bool sameIcon = type == OptionType::Icon && text == m_text;
    if (!sameIcon)
        FreeOwnedIcon();
    m_type = type;
    m_text = text;
    m_object = nullptr;
}

void COptionValue::SetNumber(OptionType type, std::uintptr_t number)
{
    Set(type, CString(std::to_string(number)));
}

void COptionValue::FreeOwnedIcon()
{
    if (m_type == OptionType::Icon)
        os::FreeIcon(GetIcon());
}
