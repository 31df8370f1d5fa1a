#include "platform/window/win32/ControlBar.h"

#include "platform/window/win32/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    const HWND owner = GetCommandOwner();
    return owner ? ::SendMessageA(owner, message, wParam, lParam) : 0;
}

HWND CControlBar::GetCommandOwner() const
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent && !(::GetWindowLongA(parent, GWL_STYLE) & WS_CHILD))
    {
        // A floating frame is a pop-up window that the frame it floats over owns.
        if (const HWND owner = ::GetWindow(parent, GW_OWNER))
            return owner;
    }
    return parent;
}

SIZE CControlBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    const RECT rect = GetWindowRect();
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    if (stretch)
        (horizontal ? size.cx : size.cy) = 32767;
    return size;
}

SIZE CControlBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<CSizeParent*>(lParam);
    if (!IsWindowVisible())
        return 0;
    const bool horizontal = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const SIZE size = CalcFixedLayout(layout->stretch, horizontal);
    RECT& room = layout->rect;
    RECT place = room;
    if (m_dwStyle & CBRS_ALIGN_TOP)
    {
        place.bottom = place.top + size.cy;
        room.top = place.bottom;
    }
    else if (m_dwStyle & CBRS_ALIGN_BOTTOM)
    {
        place.top = place.bottom - size.cy;
        room.bottom = place.top;
    }
    else if (m_dwStyle & CBRS_ALIGN_LEFT)
    {
        place.right = place.left + size.cx;
        room.left = place.right;
    }
    else if (m_dwStyle & CBRS_ALIGN_RIGHT)
    {
        place.left = place.right - size.cx;
        room.right = place.left;
    }
    else
    {
        return 0;
    }
    layout->deferred =
        DeferWindowPos(layout->deferred, m_hWnd, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOACTIVATE | SWP_NOZORDER);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CFrameWnd* target = GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, wParam != 0);
    return 0;
}
