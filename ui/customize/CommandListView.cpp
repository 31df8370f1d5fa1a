/*
 * Shows toolbar cells as owner-drawn list items, with the cell pointer as item data. Drawing
 * requests come back from the parent and are answered here. Mouse presses bypass the list box: the
 * selection is set by hand, then the parent hears first of the selection and then of the press.
 */
#include "ui/customize/CommandListView.h"

#include "platform/window/win32/DC.h"
#include "ui/commands/ToolbarButton.h"

void CCommandListView::AddCell(AFX_TBBUTTONX* cell)
{
    const int index = AddString("");
    if (index < 0)
        return;
    SetItemData(index, reinterpret_cast<LPARAM>(cell));
    SIZE size{0, 0};
    CDC screen;
    // The cell needs a device context to measure itself; the screen's serves, and is detached
    // before release so that the wrapper no longer holds it.
    screen.Attach(GetDC(nullptr));
    cell->CalcSize(size, screen);
    ReleaseDC(nullptr, screen.Detach());
    // Windows takes a height for a single item only in a list with LBS_OWNERDRAWVARIABLE.
    SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(size.cy, 0));
}

AFX_TBBUTTONX* CCommandListView::GetCell(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return reinterpret_cast<AFX_TBBUTTONX*>(GetItemData(index));
}

LRESULT CCommandListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The base class is not called, so the list box does not start its own mouse tracking.
        OnPress(lParam);
        return 0;
    default:
        return CListBox::WindowProc(message, wParam, lParam);
    }
}

bool CCommandListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message)
    {
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return true;
    case WM_CTLCOLORLISTBOX:
        *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    default:
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    }
}

void CCommandListView::DrawItem(const DRAWITEMSTRUCT& draw)
{
    auto* cell = reinterpret_cast<AFX_TBBUTTONX*>(draw.itemData);
    // An empty list that has the focus asks for a drawing with item -1.
    if (static_cast<int>(draw.itemID) < 0)
        return;
    CDC dc;
    dc.Attach(draw.hDC);
    if (cell && (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(COLOR_BTNFACE));
        // The cell is drawn where the item is, as a bar would draw it, and keeps that place until redrawn.
        cell->SetRect(draw.rcItem);
        cell->SetSelected((draw.itemState & ODS_SELECTED) != 0);
        cell->Draw(dc);
    }
    // The focus rectangle is drawn by inverting: a focus action toggles it, a full redraw adds it anew.
    const bool repainted = (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && (draw.itemState & ODS_FOCUS);
    // A selection change on the focused item has just painted over the rectangle, so it is drawn
    // again; losing the focus inverts it a second time, which removes it.
    if (repainted || (draw.itemAction & ODA_FOCUS))
    {
        RECT focus = draw.rcItem;
        InflateRect(&focus, -2, -2);
        ::DrawFocusRect(draw.hDC, &focus);
    }
    // The context belongs to the sender of the message, so the wrapper must let go of it.
    dc.Detach();
}

void CCommandListView::OnPress(LPARAM lParam)
{
    ::SetFocus(m_hWnd);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int item = LOWORD(hit);
    // A nonzero high word means that the point lies outside the client area and the item is merely
    // the nearest.
    if (HIWORD(hit) || item >= GetCount())
        return;
    // Read before the selection moves: pressing item 3 while item 1 is selected gives true,
    // pressing it again gives false.
    const bool newlySelected = GetCurSel() != item;
    SetCurSel(item);
    const HWND parent = ::GetParent(m_hWnd);
    const int id = GetDlgCtrlID();
    // LB_SETCURSEL sends no LBN_SELCHANGE by itself. This one goes out even when the selection
    // stays the same.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    NMCOMMANDLISTPRESS press{};
    press.header.hwndFrom = m_hWnd;
    press.header.idFrom = static_cast<UINT_PTR>(id);
    press.header.code = kCommandListPressed;
    press.item = item;
    press.newlySelected = newlySelected;
    // Converted only now, since the hit test above needed client coordinates.
    ClientToScreen(m_hWnd, &point);
    press.screenX = point.x;
    press.screenY = point.y;
    SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&press));
}
