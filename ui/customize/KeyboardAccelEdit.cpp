/*
 * Turns key strokes into accelerator entries in place of typed text. PreTranslateMessage takes the
 * key messages, OnKeyDown and OnKeyUp keep the held modifiers and the captured list, and
 * ShowCapture rewrites the field from both.
 */
#include "ui/customize/KeyboardAccelEdit.h"

#include "ui/text/MnemonicText.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CCustomizeToolbarKeyboardAccelEdit, CEdit)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_MESSAGE(WM_LBUTTONDOWN, OnMouseButton)
ON_MESSAGE(WM_RBUTTONDOWN, OnMouseButton)
ON_MESSAGE(WM_MBUTTONDOWN, OnMouseButton)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnMouseButton)
ON_MESSAGE(WM_RBUTTONDBLCLK, OnMouseButton)
ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

namespace
{
// Bit 30 of a key message's lParam, set when the key was already down.
constexpr LPARAM kPreviouslyDown = 0x40000000;
} // namespace

// Zero means that the key is no modifier, which the callers use as their test.
BYTE CCustomizeToolbarKeyboardAccelEdit::ModifierOf(WPARAM key)
{
    switch (key)
    {
    case VK_SHIFT:
        return FSHIFT;
    case VK_CONTROL:
        return FCONTROL;
    case VK_MENU:
        return FALT;
    default:
        return 0;
    }
}

LRESULT CCustomizeToolbarKeyboardAccelEdit::OnMouseButton(WPARAM, LPARAM)
{
    ::SetFocus(m_hWnd);
    return 0;
}

bool CCustomizeToolbarKeyboardAccelEdit::PreTranslateMessage(MSG* message)
{
    switch (message->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(message->wParam, message->lParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKeyUp(message->wParam);
        break;
    default:
        return CEdit::PreTranslateMessage(message);
    }
    ShowCapture();
    // Every key is used up here, Tab, Enter and Escape included, so the dialog cannot act on them
    // and they can be captured.
    return true;
}

void CCustomizeToolbarKeyboardAccelEdit::OnKeyDown(WPARAM key, LPARAM flags)
{
    // A held key repeats: only its first stroke counts.
    if ((flags & 0xFFFF) != 1 || (flags & kPreviouslyDown))
        return;
    if (key == VK_BACK)
    {
        // Backspace takes back the last combination, so it can never be captured itself.
        if (!m_captured.empty())
            m_captured.pop_back();
    }
    else if (const BYTE modifier = ModifierOf(key))
    {
        m_modifiers |= modifier;
        // A modifier alone is no combination; it waits in m_modifiers for the next key.
        return;
    }
    else if (key == VK_LWIN || key == VK_RWIN || key == VK_APPS)
    {
        return;
    }
    else
    {
        const BYTE fVirt = static_cast<BYTE>(m_modifiers | FVIRTKEY);
        const auto wanted = static_cast<WORD>(key);
        // A combination that is already in the list is not added twice.
        if (!Contains(m_modifiers, wanted))
        {
            // A full list starts over. With Ctrl held, K and B give two entries, and a following M
            // leaves Ctrl+M alone.
            if (GetCount() >= kMaximum)
                m_captured.clear();
            m_captured.push_back(ACCEL{fVirt, wanted, 0});
        }
    }
    m_modifiers &= static_cast<BYTE>(~kKeyDown);
    m_key = 0;
}

void CCustomizeToolbarKeyboardAccelEdit::OnKeyUp(WPARAM key)
{
    if (const BYTE modifier = ModifierOf(key))
    {
        m_modifiers &= static_cast<BYTE>(~modifier);
        return;
    }
    if (key == VK_LWIN || key == VK_RWIN)
        return;
    m_modifiers &= static_cast<BYTE>(~kKeyDown);
    m_key = 0;
}

bool CCustomizeToolbarKeyboardAccelEdit::Contains(BYTE modifiers, WORD key) const
{
    return std::any_of(m_captured.begin(), m_captured.end(), [&](const ACCEL& captured) {
        // Only the three modifier bits count, as captured entries also carry FVIRTKEY, which the
        // argument may lack.
        return (captured.fVirt & (FSHIFT | FCONTROL | FALT)) == (modifiers & (FSHIFT | FCONTROL | FALT)) &&
               captured.key == key;
    });
}

void CCustomizeToolbarKeyboardAccelEdit::Clear()
{
    m_captured.clear();
    if (m_hWnd)
        SetWindowText("");
}

void CCustomizeToolbarKeyboardAccelEdit::ShowCapture()
{
    CString text;
    for (const ACCEL& captured : m_captured)
    {
        if (!text.IsEmpty())
            text += ", ";
        text += GetAcceleratorText(captured);
    }
    // With nothing captured yet, the modifiers being held are shown, so the field reacts before
    // the combination is complete.
    if (m_captured.empty())
        text = GetAcceleratorModifierText(ACCEL{m_modifiers, 0, 0});
    if (!m_hWnd)
        return;
    SetWindowText(text);
    SetSel(text.GetLength(), text.GetLength());
}
