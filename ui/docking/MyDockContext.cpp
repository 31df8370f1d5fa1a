#include "ui/docking/MyDockContext.h"

#include "platform/window/win32/DockBar.h"
#include "ui/docking/MyMDIFrameWnd.h"

#include <algorithm>

namespace
{

RECT Offset(RECT rect, int dx, int dy)
{
    OffsetRect(&rect, dx, dy);
    return rect;
}

// Moves the rectangle as little as needed to hold the point.
void KeepPointInside(RECT& rect, POINT point)
{
    if (point.x < rect.left)
        OffsetRect(&rect, point.x - rect.left, 0);
    if (point.x >= rect.right)
        OffsetRect(&rect, point.x - rect.right + 1, 0);
    if (point.y < rect.top)
        OffsetRect(&rect, 0, point.y - rect.top);
    if (point.y >= rect.bottom)
        OffsetRect(&rect, 0, point.y - rect.bottom + 1);
}

} // namespace

CMyDockContext::CMyDockContext(CControlBar* bar, CMyMDIFrameWnd* dockSite)
    : m_pBar(bar), m_pDockSite(dockSite)
{
}

bool CMyDockContext::StartDrag(POINT point)
{
    if (GetCapture())
        return false;
    InitLoop();
    m_rectDragHorz = m_pBar->GetWindowRect();
    // The floating frame's outline: the bar with a small frame's caption and borders around it.
    m_rectFrameDragHorz = m_rectDragHorz;
    AdjustWindowRectEx(&m_rectFrameDragHorz, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    KeepPointInside(m_rectDragHorz, point);
    KeepPointInside(m_rectFrameDragHorz, point);
    m_ptLast = point;
    m_pOverDock = CanDock();
    Move(point);
    return Track();
}

void CMyDockContext::Move(POINT point)
{
    m_rectDragHorz = Offset(m_rectDragHorz, point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_rectFrameDragHorz = Offset(m_rectFrameDragHorz, point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_ptLast = point;
    m_pOverDock = m_bForceFrame ? nullptr : CanDock();
    DrawFocusRect(false);
}

CDockBar* CMyDockContext::CanDock() const
{
    const RECT client = m_pDockSite->GetClientRect();
    RECT frameClient = client;
    MapWindowPoints(m_pDockSite->m_hWnd, nullptr, reinterpret_cast<POINT*>(&frameClient), 2);
    const int thickness = m_rectDragHorz.bottom - m_rectDragHorz.top;
    for (const UINT id :
         {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
    {
        CDockBar* dockBar = m_pDockSite->GetDockBar(id);
        if (!dockBar)
            continue;
        // An empty dock bar has no room yet: the strip along its edge that the bar would take.
        RECT area = dockBar->GetWindowRect();
        if (!IsWindowVisible(dockBar->m_hWnd) || IsRectEmpty(&area))
        {
            area = frameClient;
            if (id == AFX_IDW_DOCKBAR_TOP)
                area.bottom = area.top + thickness;
            else if (id == AFX_IDW_DOCKBAR_BOTTOM)
                area.top = area.bottom - thickness;
            else if (id == AFX_IDW_DOCKBAR_LEFT)
                area.right = area.left + thickness;
            else
                area.left = area.right - thickness;
        }
        RECT overlap{};
        if (IntersectRect(&overlap, &area, &m_rectDragHorz))
            return dockBar;
    }
    return nullptr;
}

void CMyDockContext::DrawFocusRect(bool remove)
{
    if (!m_pDC)
        return;
    // The outline is drawn by inverting, so drawing it again takes it off.
    const auto draw = [this](const RECT& rect, bool thick) {
        RECT inner = rect;
        ::DrawFocusRect(m_pDC, &inner);
        if (thick)
        {
            InflateRect(&inner, -2, -2);
            ::DrawFocusRect(m_pDC, &inner);
        }
    };
    if (m_drawn)
        draw(m_rectLast, m_lastThick);
    m_drawn = false;
    if (remove)
        return;
    m_lastThick = m_pOverDock == nullptr;
    m_rectLast = m_lastThick ? m_rectFrameDragHorz : m_rectDragHorz;
    draw(m_rectLast, m_lastThick);
    m_drawn = true;
}

void CMyDockContext::OnKey(int key, bool down)
{
    if (key == VK_CONTROL && m_bForceFrame != down)
    {
        m_bForceFrame = down;
        m_pOverDock = m_bForceFrame ? nullptr : CanDock();
        DrawFocusRect(false);
    }
}

void CMyDockContext::InitLoop()
{
    // What is waiting to be painted is painted before the screen is drawn on.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
    m_drawn = false;
    m_bForceFrame = false;
    const bool locked = LockWindowUpdate(GetDesktopWindow()) != 0;
    m_pDC =
        GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | (locked ? DCX_LOCKWINDOWUPDATE : 0));
}

void CMyDockContext::CancelLoop()
{
    DrawFocusRect(true);
    if (GetCapture() == m_pBar->m_hWnd)
        ReleaseCapture();
    LockWindowUpdate(nullptr);
    if (m_pDC)
        ReleaseDC(GetDesktopWindow(), m_pDC);
    m_pDC = nullptr;
}

bool CMyDockContext::Track()
{
    SetCapture(m_pBar->m_hWnd);
    MSG message;
    while (GetCapture() == m_pBar->m_hWnd)
    {
        if (!GetMessageA(&message, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        switch (message.message)
        {
        case WM_LBUTTONUP:
            EndDrag();
            return true;
        case WM_MOUSEMOVE: {
            POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ClientToScreen(message.hwnd, &point);
            Move(point);
            break;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message.wParam == VK_ESCAPE)
            {
                CancelLoop();
                return false;
            }
            OnKey(static_cast<int>(message.wParam), message.message == WM_KEYDOWN);
            break;
        case WM_RBUTTONDOWN:
            CancelLoop();
            return false;
        default:
            DispatchMessageA(&message);
            break;
        }
    }
    CancelLoop();
    return false;
}

void CMyDockContext::EndDrag()
{
    CancelLoop();
    if (m_pOverDock)
    {
        RECT rect = m_rectDragHorz;
        MapWindowPoints(nullptr, m_pOverDock->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        m_pDockSite->DockControlBar(m_pBar, m_pOverDock, &rect);
        return;
    }
    m_pDockSite->FloatControlBar(m_pBar, {m_rectFrameDragHorz.left, m_rectFrameDragHorz.top});
}

void CMyDockContext::ToggleDocking()
{
    if (m_pDockSite->IsFloating(m_pBar))
    {
        m_pDockSite->ReDockControlBar(m_pBar);
        return;
    }
    // A bar that never floated floats at the top-left of its docked place.
    const RECT rect = m_pBar->GetWindowRect();
    m_pDockSite->FloatControlBar(m_pBar, {rect.left, rect.top});
}

BEGIN_MESSAGE_MAP(CMyControlBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
END_MESSAGE_MAP()

CMyControlBar::~CMyControlBar()
{
    delete m_pDockContext;
}

void CMyControlBar::EnableDocking(DWORD style, CMyMDIFrameWnd* frame)
{
    m_dwDockStyle = style & CBRS_ALIGN_ANY;
    if (m_dwDockStyle && !m_pDockContext)
        m_pDockContext = new CMyDockContext(this, frame);
}

void CMyControlBar::OnLButtonDown(UINT, POINT point)
{
    if (!m_pDockContext)
        return;
    ClientToScreen(m_hWnd, &point);
    m_pDockContext->StartDrag(point);
}

LRESULT CMyControlBar::OnLButtonDblClk(WPARAM, LPARAM)
{
    if (m_pDockContext)
        m_pDockContext->ToggleDocking();
    return 0;
}
