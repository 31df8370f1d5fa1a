#include "ui/views/InPlaceEditWindow.h"

#include "platform/window/win32/DC.h"
#include "platform/window/win32/GdiObject.h"
#include "platform/window/win32/MessageMap.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CInPlaceEditWindow, CEdit)
ON_MESSAGE(WM_CHAR, OnCharMessage)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

bool CInPlaceEditWindow::Create(CWnd* parent, const CString& text, int maxLength, DWORD style, CFont* font)
{
    if (!parent || !parent->GetSafeHwnd())
        return false;
    const DWORD rightToLeft =
        static_cast<DWORD>(GetWindowLongA(parent->GetSafeHwnd(), GWL_EXSTYLE)) & WS_EX_RTLREADING;
    if (!CreateEx(rightToLeft, "EDIT", text, style, RECT{}, parent, 0))
        return false;
    LimitText(maxLength);
    SendMessage(EM_SETSEL, 0, 0);
    if (font && font->m_hObject)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    return true;
}

void CInPlaceEditWindow::SelectAll()
{
    // To the end first, so that selecting back to the start scrolls the start into sight.
    SendMessage(EM_SETSEL, 32000, 32000);
    SendMessage(EM_SETSEL, 0, 32000);
}

RECT CInPlaceEditWindow::MeasureText(CFont* font, bool centred)
{
    CString text = GetWindowText();
    if (text.IsEmpty())
        text = " ";
    const int spacing = GetSystemMetrics(SM_CXICONSPACING);
    const int width = std::max(spacing - 2 * GetSystemMetrics(SM_CXEDGE), spacing / 4);
    RECT rect{0, 0, width, 0};
    CClientDC dc(this);
    // Without a font of its own the text is measured in the edit's.
    const HGDIOBJ measured =
        font && font->m_hObject ? font->m_hObject : reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    const HGDIOBJ old = measured ? dc.SelectObject(measured) : nullptr;
    const UINT format =
        DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL | DT_CENTER | (centred ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextA(dc.m_hDC, text, text.GetLength(), &rect, format);
    if (old)
        dc.SelectObject(old);
    return rect;
}

RECT CInPlaceEditWindow::GetInsets() const
{
    RECT format{};
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const RECT client = GetClientRect();
    RECT window = GetWindowRect();
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    // Above and below alike: a single line's formatting rectangle ends with the line, not with the window.
    const LONG top = std::max(0L, format.top - client.top);
    return RECT{client.left - window.left + std::max(0L, format.left - client.left) + edgeX,
                client.top - window.top + top + edgeY,
                window.right - client.right + std::max(0L, client.right - format.right) + edgeX,
                window.bottom - client.bottom + top + edgeY};
}

void CInPlaceEditWindow::Relayout(const RECT& item, CFont* font, bool centred)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const RECT text = MeasureText(font, centred);
    const int textWidth = text.right - text.left;
    const int textHeight = text.bottom - text.top;
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    RECT place{};
    if (centred)
    {
        place.left = item.left + (item.right - item.left - textWidth) / 2;
        place.top = item.top;
        place.right = place.left + textWidth;
    }
    else
    {
        place.left = item.left;
        place.top = item.top + (item.bottom - item.top - textHeight) / 2;
        place.right = place.left + textWidth + 4 * edgeX;
    }
    place.bottom = place.top + textHeight;
    const RECT client = parent->GetClientRect();
    IntersectRect(&place, &place, &client);

    // Room for what the edit keeps around its text: its border, the formatting margins and an edge. The edit
    // works its formatting rectangle out from its size, so a second move settles what the first one changed.
    HideCaret(m_hWnd);
    for (int pass = 0; pass < 2; ++pass)
    {
        const RECT insets = GetInsets();
        const RECT window{place.left - insets.left, place.top - insets.top, place.right + insets.right,
                          place.bottom + insets.bottom};
        RECT shown = GetWindowRect();
        MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&shown), 2);
        if (EqualRect(&shown, &window))
            break;
        SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.right - window.left,
                     window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Grown to hold its text, the edit shows it from the first line, however far typing had scrolled it.
    if (const LRESULT first = SendMessage(EM_GETFIRSTVISIBLELINE); first > 0 && (GetStyle() & ES_MULTILINE))
        SendMessage(EM_LINESCROLL, 0, -first);
    SendMessage(EM_SCROLLCARET);
    ShowCaret(m_hWnd);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

LRESULT CInPlaceEditWindow::OnGetDlgCode(WPARAM, LPARAM)
{
    // Enter and Escape end the edit, even inside a dialog that would take them.
    return Default() | DLGC_WANTALLKEYS;
}

LRESULT CInPlaceEditWindow::OnCharMessage(WPARAM wParam, LPARAM lParam)
{
    OnChar(wParam, lParam);
    return 0;
}

void CInPlaceEditWindow::OnChar(WPARAM character, LPARAM)
{
    // The owner may destroy the edit while it handles the notification: nothing of it is touched afterwards.
    if (character == VK_RETURN)
        Notify(kNotifyAccept);
    else if (character == VK_ESCAPE)
        Notify(kNotifyCancel);
    else
        Default();
}

void CInPlaceEditWindow::Notify(WORD code)
{
    const HWND parent = ::GetParent(m_hWnd);
    const HWND self = m_hWnd;
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(self));
}
