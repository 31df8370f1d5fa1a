#include "ui/views/FloatingEdit.h"

#include "platform/window/win32/DC.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/views/NListView.h"
#include "ui/views/NTreeView.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFloatingEdit, CEdit)
ON_MESSAGE(WM_CHAR, OnCharMessage)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

void CFloatingEdit::SetEditFont(CFont* font, bool redraw)
{
    m_font = font;
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(font);
    m_maxCharWidth = dc.GetTextMetrics().tmMaxCharWidth;
    dc.SelectObject(old);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), redraw);
}

LRESULT CFloatingEdit::OnGetDlgCode(WPARAM, LPARAM)
{
    // Enter and Escape are ours even where a dialog would take them.
    return Default() | DLGC_WANTALLKEYS;
}

LRESULT CFloatingEdit::OnCharMessage(WPARAM wParam, LPARAM lParam)
{
    OnChar(wParam, lParam);
    return 0;
}

void CFloatingEdit::OnChar(WPARAM character, LPARAM)
{
    // The view destroys this editor while it ends the edit: nothing of it may be touched afterwards.
    if (character == VK_RETURN)
        EndEdit(false);
    else if (character == VK_ESCAPE)
        EndEdit(true);
    else
        Default();
}

void CFloatingEdit::OnKillFocus()
{
    if (!m_busy)
        EndEdit(false);
}

void CFloatingEdit::OnChange()
{
    const CString text = GetWindowText();
    CClientDC dc(this);
    const HGDIOBJ old = m_font ? dc.SelectObject(m_font) : nullptr;
    const int width = dc.GetTextExtent(text, text.GetLength()).cx + m_maxCharWidth;
    if (old)
        dc.SelectObject(old);

    CWnd* parent = GetParent();
    RECT rect = GetWindowRect();
    MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    rect.right = std::min<LONG>(rect.left + width, parent->GetClientRect().right);
    MoveWindow(rect);
    RepaintOwner();
}

void CNListFloatingEdit::EndEdit(bool cancel)
{
    m_view->EndEditLabel(cancel);
}

void CNListFloatingEdit::RepaintOwner()
{
    m_view->InvalidateFocusItem();
}

void CNTreeFloatingEdit::EndEdit(bool cancel)
{
    m_view->EndEditLabel(cancel);
}

void CNTreeFloatingEdit::RepaintOwner()
{
    m_view->InvalidateSelectedRow();
}
