/*
 * Declares an edit control that stores pressed key combinations as accelerators and shows their
 * names instead of the typed characters.
 */
#pragma once

#include "platform/window/win32/StandardControls.h"

#include <vector>

// The field of the Keyboard page that captures key combinations: up to two, shown by their names.
class CCustomizeToolbarKeyboardAccelEdit : public CEdit
{
public:
    static constexpr int kMaximum = 2;

    bool PreTranslateMessage(MSG* message) override;

    int GetCount() const { return static_cast<int>(m_captured.size()); }
    // The index must be from 0 to GetCount() - 1; it is not checked.
    ACCEL Get(int index) const { return m_captured[static_cast<size_t>(index)]; }
    void Clear();
    bool Contains(BYTE modifiers, WORD key) const;
    BYTE GetModifiers() const { return m_modifiers; }

private:
    static constexpr BYTE kKeyDown = 0x01;

    void OnKeyDown(WPARAM key, LPARAM flags);
    void OnKeyUp(WPARAM key);
    void ShowCapture();
    static BYTE ModifierOf(WPARAM key);

    LRESULT OnGetDlgCode(WPARAM, LPARAM)
    {
        // Asks the dialog manager to leave all keys to this field, arrows and Tab included.
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    }
    LRESULT OnMouseButton(WPARAM, LPARAM);
    // Swallows the characters, which would otherwise be typed into the text that ShowCapture
    // writes.
    LRESULT OnChar(WPARAM, LPARAM) { return 0; }

    BYTE m_modifiers = 0;
    WORD m_key = 0;
    std::vector<ACCEL> m_captured;

    DECLARE_MESSAGE_MAP()
};
