#include "platform/window/win32/StandardControls.h"

#include <vector>

CString CListBox::GetText(int index) const
{
    const auto length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return CString();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

CString CComboBox::GetLBText(int index) const
{
    const auto length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return CString();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}
