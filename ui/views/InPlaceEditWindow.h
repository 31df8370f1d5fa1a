#pragma once

#include "platform/String.h"
#include "platform/window/win32/StandardControls.h"

class CFont;

// A label editor that sits under an icon: a plain edit, sized to its text by Relayout, which centres it under
// the item (word-wrapped, at most an icon spacing wide) or beside it on one line. It lives as long as its
// owner keeps it; the owner learns the end of the edit from the notifications below, which come to the parent
// in WM_COMMAND with the edit's id (0) and its window, and from the edit's own EN_KILLFOCUS.
class CInPlaceEditWindow : public CEdit
{
public:
    // Enter: keep the text typed. Escape: drop it. Neither changes the text or ends the window.
    static constexpr WORD kNotifyAccept = 0x0F01;
    static constexpr WORD kNotifyCancel = 0x0F02;

    // An "EDIT" child with the style given, reading right to left when the parent does, holding at most
    // `maxLength` characters, the caret at the start. It has no place until Relayout.
    bool Create(CWnd* parent, const CString& text, int maxLength, DWORD style, CFont* font);
    // Selects the whole text, scrolled so that its start shows.
    void SelectAll();
    // Places the edit for the item's rectangle (in the parent's client coordinates), measuring its text in
    // the font: word-wrapped and centred across the item from its top when `centred`, else on one line,
    // vertically centred at its left. The text stays inside the parent's client area; only the edit's border,
    // margins and edge may reach past it. The edit does not follow its text by itself: an owner that wants it
    // to grow calls this again on EN_CHANGE.
    void Relayout(const RECT& item, CFont* font, bool centred);

private:
    void OnChar(WPARAM character, LPARAM flags);
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    RECT MeasureText(CFont* font, bool centred);
    // From the window's edges to its text's, on each side.
    RECT GetInsets() const;
    void Notify(WORD code);

    DECLARE_MESSAGE_MAP()
};
