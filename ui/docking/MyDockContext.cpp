/*
 * Runs the mouse loops that drag a bar to a new place or resize its floating frame. StartDrag and
 * StartResize call InitLoop, work out the outlines and then stay in Track until a drop or a
 * cancel. Mouse moves go to Move or Stretch, which update the rectangles and let DrawFocusRect
 * replace the outline on the screen. Nothing is docked or floated until EndDrag or EndResize, and
 * both call CancelLoop first to give back the capture, the screen lock and the DC.
 * m_dwOverDockStyle carries the result of the last hit test from the moves to the drop.
 */
#include "ui/docking/MyDockContext.h"

#include "platform/window/win32/DockBar.h"
#include "ui/docking/MyControlBar.h"
#include "ui/docking/MyMDIFrameWnd.h"
#include "ui/drawing/TessaryEnvironment.h"

#include <algorithm>

namespace
{

// These styles serve to measure the outline's borders in GrowToFrame; no window is made with them
// here.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kFrameExStyle = WS_EX_TOOLWINDOW;

void Offset(RECT& rect, int dx, int dy)
{
    OffsetRect(&rect, dx, dy);
}

RECT At(POINT topLeft, SIZE size)
{
    return {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

// Moves the rectangle as little as needed to hold the point.
void KeepPointInside(RECT& rect, POINT point)
{
    if (point.x < rect.left)
        Offset(rect, point.x - rect.left, 0);
    // The right edge is exclusive, hence the 1: for a rectangle from 0 to 100 and a point at 100,
    // the shift is 1, and 100 lies inside 1 to 101.
    if (point.x >= rect.right)
        Offset(rect, point.x - rect.right + 1, 0);
    if (point.y < rect.top)
        Offset(rect, 0, point.y - rect.top);
    if (point.y >= rect.bottom)
        Offset(rect, 0, point.y - rect.bottom + 1);
}

// Inverts a frame of the given thickness inside the rectangle; inverting it again takes it off.
void InvertFrame(HDC dc, const RECT& rect, SIZE size, HBRUSH brush)
{
    // A zero thickness draws nothing. DrawFocusRect relies on this for the first outline, which
    // has no predecessor to erase, and for the last erase, which has no successor.
    if (size.cx <= 0 || size.cy <= 0 || IsRectEmpty(&rect))
        return;
    const HGDIOBJ old = SelectObject(dc, brush);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The side strips leave out the rows of the top and bottom strips, as a corner inverted twice
    // would vanish. A height of 20 with strips of 3 leaves sides of 14.
    const int side = std::max(0, height - 2 * static_cast<int>(size.cy));
    PatBlt(dc, rect.left, rect.top, width, size.cy, PATINVERT);
    PatBlt(dc, rect.left, rect.bottom - size.cy, width, size.cy, PATINVERT);
    PatBlt(dc, rect.left, rect.top + size.cy, size.cx, side, PATINVERT);
    PatBlt(dc, rect.right - size.cx, rect.top + size.cy, size.cx, side, PATINVERT);
    SelectObject(dc, old);
}

} // namespace

CMyDockContext::CMyDockContext(CMyControlBar* bar, CMyMDIFrameWnd* dockSite) : m_pBar(bar), m_pDockSite(dockSite)
{
    const DWORD style = bar->GetBarStyle();
    // A bar of dynamic size floats in its horizontal form, whichever way it is docked now.
    if (style & CBRS_SIZE_DYNAMIC)
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (style & CBRS_SIZE_DYNAMIC);
    else
        m_dwMRUFloatStyle = (style & CBRS_ORIENT_HORZ) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    m_dwMRUFloatStyle |= style & CBRS_FLOAT_MULTI;
    // As a LONG this is negative, which ToggleDocking takes as the mark of a bar that has not
    // floated yet.
    m_ptMRUFloatPos = {static_cast<LONG>(CW_USEDEFAULT), 0};
}

RECT CMyDockContext::GrowToFrame(RECT rect)
{
    // Treats the bar as the client area and adds caption and sizing borders around it, so left and
    // top move outwards as well.
    AdjustWindowRectEx(&rect, kFrameStyle, FALSE, kFrameExStyle);
    return rect;
}

bool CMyDockContext::StartDrag(POINT point)
{
    if (GetCapture())
        return false;
    m_bDragging = true;
    // Must come before m_dwStyle and m_dwDockStyle are read below, as it fetches both from the
    // bar.
    InitLoop();
    const RECT rect = m_pBar->GetWindowRect();
    const POINT topLeft{rect.left, rect.top};
    m_ptLast = point;
    if (m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        // A dynamic bar has three shapes here: docked level, docked upright, and floating at its
        // last used width. Both frame outlines share the third, so Shift does not change its
        // floating shape.
        m_rectDragHorz = At(topLeft, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK));
        m_rectDragVert = At(topLeft, m_pBar->CalcDynamicLayout(0, LM_VERTDOCK));
        m_rectFrameDragHorz = m_rectFrameDragVert = At(topLeft, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    }
    else if (m_dwStyle & CBRS_SIZE_FIXED)
    {
        // With a fixed size the bar floats in the same shape as it docks, so each orientation
        // needs one layout.
        m_rectDragHorz = m_rectFrameDragHorz = At(topLeft, m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
        m_rectDragVert = m_rectFrameDragVert = At(topLeft, m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
    }
    else
    {
        // The other orientation turns about the pointer.
        const SIZE other = IsHorizontal() ? m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK)
                                          : m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
        if (IsHorizontal())
        {
            m_rectDragHorz = rect;
            // Puts half of the bar's present height to the left of the pointer: a bar 30 high
            // pressed at x 500 gets an upright outline starting at x 485.
            m_rectDragVert = At({point.x - (rect.bottom - rect.top) / 2, rect.top}, other);
        }
        else
        {
            m_rectDragVert = rect;
            m_rectDragHorz = At({rect.left, point.y - (rect.right - rect.left) / 2}, other);
        }
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    }
    m_rectFrameDragHorz = GrowToFrame(m_rectFrameDragHorz);
    m_rectFrameDragVert = GrowToFrame(m_rectFrameDragVert);
    // A computed shape can be smaller than the bar on the screen and miss the pointer, so each is
    // pulled under it. This comes after the frames have grown, since it is their outer edges that
    // count.
    for (RECT* each : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        KeepPointInside(*each, point);
    m_dwOverDockStyle = CanDock();
    // The point equals m_ptLast, so nothing shifts; the call draws the first outline.
    Move(point);
    return Track();
}

void CMyDockContext::Move(POINT point)
{
    const int dx = point.x - m_ptLast.x;
    const int dy = point.y - m_ptLast.y;
    // All four move together, including those not shown, so that the right one is already in place
    // when the outline changes shape or orientation.
    for (RECT* each : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        Offset(*each, dx, dy);
    m_ptLast = point;
    // With Ctrl down the hit test is skipped, and 0 makes both the outline and the drop treat the
    // bar as floating.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect(false);
}

DWORD CMyDockContext::CanDock()
{
    // Shift turns the test round: a horizontal bar is then tested as a vertical one, and the other
    // way about.
    const bool horizontal = IsHorizontal() != m_bFlip;
    DWORD found = 0;
    if (horizontal)
        found = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
    else if (m_dwDockStyle & CBRS_ORIENT_VERT)
        found = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
    // While Shift is down the turned orientation alone counts, so the second try below is left
    // out.
    if (m_bFlip || found)
        return found;
    // Unflipped, a bar may also dock in its other orientation where both outlines agree.
    if (m_dwDockStyle & CBRS_ORIENT_HORZ)
    {
        // The mask leaves the top and bottom sides. Both the upright and the level outline must
        // find the same side there before it is taken.
        const DWORD vertical = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_VERT);
        const DWORD across = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
        if (vertical && vertical == across)
            return vertical;
    }
    if (m_dwDockStyle & CBRS_ORIENT_VERT)
    {
        // The same test for the left and right sides.
        const DWORD vertical = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
        const DWORD across = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
        if (vertical && vertical == across)
            return vertical;
    }
    return 0;
}

CDockBar* CMyDockContext::GetDockBar(DWORD dockStyle)
{
    // Stays null when the style names no side or the repeated hit test sets no dock bar; EndDrag
    // then leaves the bar where it is.
    CDockBar* dockBar = nullptr;
    if (dockStyle & CBRS_ORIENT_HORZ)
        m_pDockSite->CanDock(m_rectDragHorz, dockStyle, &dockBar);
    else if (dockStyle & CBRS_ORIENT_VERT)
        m_pDockSite->CanDock(m_rectDragVert, dockStyle, &dockBar);
    return dockBar;
}

void CMyDockContext::DrawFocusRect(bool remove)
{
    RECT rect{};
    SIZE size{1, 1};
    bool dither = false;
    if (m_dwOverDockStyle & CBRS_ALIGN_ANY)
    {
        rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        // The thin docking outline is drawn one pixel inside the rectangle the bar would take.
        InflateRect(&rect, -1, -1);
    }
    else
    {
        rect = IsHorizontal() != m_bFlip ? m_rectFrameDragHorz : m_rectFrameDragVert;
        size = {GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1};
        dither = true;
    }
    // With no thickness for the new outline, the calls below just take the old one off.
    if (remove)
        size = {0, 0};
    if (m_pDC)
    {
        const auto brushOf = [](bool halftone) {
            return halftone ? static_cast<HBRUSH>(CTessaryEnvironment::Get().GetHalftoneBrush().m_hObject)
                            : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        };
        // The old outline goes first and needs the rectangle, thickness and brush it was drawn
        // with; inverting with another pattern would leave marks on the screen.
        InvertFrame(m_pDC, m_rectLast, m_sizeLast, brushOf(m_bDitherLast));
        InvertFrame(m_pDC, rect, size, brushOf(dither));
    }
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

void CMyDockContext::OnKey(int key, bool down)
{
    if (key == VK_CONTROL)
        UpdateState(kForceFrame, down);
    else if (key == VK_SHIFT)
        UpdateState(kFlip, down);
}

void CMyDockContext::UpdateState(int flag, bool value)
{
    bool& state = flag == kForceFrame ? m_bForceFrame : m_bFlip;
    // A held key repeats its key-down message, and those repeats end here without a redraw.
    if (state == value)
        return;
    state = value;
    // Only a bar that docks both ways can turn.
    if (!(m_dwDockStyle & CBRS_ORIENT_HORZ) || !(m_dwDockStyle & CBRS_ORIENT_VERT))
        m_bFlip = false;
    // The pointer has not moved, so the hit test and outline have to be brought up to date here
    // rather than in Move.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect(false);
}

void CMyDockContext::InitLoop()
{
    // What is waiting to be painted is painted before the screen is drawn on.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
    // Taken afresh for each run, so changes made to the bar's styles since the last drag count.
    m_dwDockStyle = m_pBar->GetDockStyle();
    m_dwStyle = m_pBar->GetBarStyle();
    SetRectEmpty(&m_rectLast);
    // Tells the first DrawFocusRect that there is no old outline to erase.
    m_sizeLast = {0, 0};
    m_bDitherLast = false;
    m_bForceFrame = false;
    m_bFlip = false;
    // Other windows must not paint over an inverted outline, as the second inversion would then
    // leave remains. The DC needs DCX_LOCKWINDOWUPDATE to draw in spite of the lock, so the flag
    // is passed just when the lock was obtained.
    const bool locked = LockWindowUpdate(GetDesktopWindow()) != 0;
    m_pDC =
        GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | (locked ? DCX_LOCKWINDOWUPDATE : 0));
}

void CMyDockContext::CancelLoop()
{
    // The outline has to come off while the DC still exists and the lock still keeps the screen
    // unchanged.
    DrawFocusRect(true);
    // Another window may have taken the capture meanwhile, and it keeps it.
    if (GetCapture() == m_pBar->m_hWnd)
        ReleaseCapture();
    LockWindowUpdate(nullptr);
    if (m_pDC)
        ReleaseDC(GetDesktopWindow(), m_pDC);
    m_pDC = nullptr;
}

bool CMyDockContext::Track()
{
    // InitLoop dispatches paint messages, and a handler may have taken the capture since the
    // caller checked it.
    if (GetCapture())
    {
        CancelLoop();
        return false;
    }
    SetCapture(m_pBar->m_hWnd);
    MSG message;
    // Losing the capture, for example to a window opened by a dispatched message, ends the loop as
    // a cancel.
    while (GetCapture() == m_pBar->m_hWnd)
    {
        if (!GetMessageA(&message, nullptr, 0, 0))
        {
            // This loop has swallowed WM_QUIT, so it is posted again with its exit code for the
            // loop outside.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        switch (message.message)
        {
        case WM_LBUTTONUP:
            if (m_bDragging)
                EndDrag();
            else
                EndResize();
            return true;
        case WM_MOUSEMOVE: {
            POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            // The position is relative to the window the message was sent to, whereas the
            // rectangles are in screen coordinates.
            ClientToScreen(message.hwnd, &point);
            if (m_bDragging)
                Move(point);
            else
                Stretch(point);
            break;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Both the press and the release of Esc cancel.
            if (message.wParam == VK_ESCAPE)
            {
                CancelLoop();
                return false;
            }
            if (m_bDragging)
                OnKey(static_cast<int>(message.wParam), message.message == WM_KEYDOWN);
            break;
        case WM_RBUTTONDOWN:
            CancelLoop();
            return false;
        default:
            // Other messages still reach their windows, so timers and the like go on during the
            // drag.
            DispatchMessageA(&message);
            break;
        }
    }
    CancelLoop();
    return false;
}

void CMyDockContext::EndDrag()
{
    // The screen is unlocked before any window moves. The drag rectangles and m_dwOverDockStyle
    // outlive this call and decide the drop.
    CancelLoop();
    if (m_dwOverDockStyle & CBRS_ALIGN_ANY)
    {
        CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
        RECT rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        if (!dockBar)
            return;
        // A RECT is passed as two points, turning its screen corners into the dock bar's client
        // coordinates.
        MapWindowPoints(nullptr, dockBar->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        const UINT id = dockBar->GetDlgCtrlID();
        // Just dock bars with an ID in this range are remembered as the last docked place; another
        // one leaves the earlier record as it was.
        if (id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_BOTTOM)
        {
            m_uMRUDockID = id;
            m_rectMRUDockPos = rect;
        }
        m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }
    const bool horizontalForm = IsHorizontal() != m_bFlip;
    // A dynamic bar takes this branch even when Shift has turned the outline, because its floating
    // shape is horizontal either way.
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) || horizontalForm)
    {
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwStyle & CBRS_FLOAT_MULTI);
        // The corner of the outline including its borders, not that of the bar inside.
        m_ptMRUFloatPos = {m_rectFrameDragHorz.left, m_rectFrameDragHorz.top};
        m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
        m_pDockSite->RecalcLayout();
        return;
    }
    m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = {m_rectFrameDragVert.left, m_rectFrameDragVert.top};
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

bool CMyDockContext::StartResize(int hitTest, POINT point)
{
    if (GetCapture())
        return false;
    m_bDragging = false;
    m_nHitTest = hitTest;
    InitLoop();
    const RECT window = m_pBar->GetWindowRect();
    m_rectRequestedSize = m_rectActualSize =
        At({window.left, window.top}, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    m_rectActualFrameSize = GrowToFrame(m_rectActualSize);
    // Stored as a positive width for each side: a bar at left 100 in a frame at left 96 gives 4.
    // Stretch adds these back around each new size.
    m_rectFrameBorders = {m_rectActualSize.left - m_rectActualFrameSize.left,
                          m_rectActualSize.top - m_rectActualFrameSize.top,
                          m_rectActualFrameSize.right - m_rectActualSize.right,
                          m_rectActualFrameSize.bottom - m_rectActualSize.bottom};
    // No docking side, so DrawFocusRect picks the thick frame outline.
    m_dwOverDockStyle = 0;
    m_ptLast = point;
    Stretch(point);
    return Track();
}

void CMyDockContext::Stretch(POINT point)
{
    const int dx = point.x - m_ptLast.x;
    const int dy = point.y - m_ptLast.y;
    const bool across = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    // The requested rectangle follows the pointer exactly, while the actual one holds the size the
    // bar chose. Kept apart, small moves add up: if the bar can be 100 or 130 wide, ten moves of 3
    // pixels still ask for 130.
    if (m_nHitTest == HTLEFT)
        m_rectRequestedSize.left += dx;
    else if (m_nHitTest == HTRIGHT)
        m_rectRequestedSize.right += dx;
    else if (m_nHitTest == HTTOP)
        m_rectRequestedSize.top += dy;
    else
        m_rectRequestedSize.bottom += dy;
    // Dragging an edge past the opposite one makes this negative, and it is then passed on as 0.
    const int length = across ? m_rectRequestedSize.right - m_rectRequestedSize.left
                              : m_rectRequestedSize.bottom - m_rectRequestedSize.top;
    // LM_LENGTHY marks the length as a height, for a drag of the top or bottom edge; without it
    // the length is a width.
    const SIZE size = m_pBar->CalcDynamicLayout(std::max(length, 0), across ? LM_HORZ : LM_HORZ | LM_LENGTHY);
    // The edge opposite the one held stays.
    if (m_nHitTest == HTLEFT || m_nHitTest == HTTOP)
        m_rectActualSize = {m_rectActualSize.right - size.cx, m_rectActualSize.bottom - size.cy,
                            m_rectActualSize.right, m_rectActualSize.bottom};
    else
        m_rectActualSize = At({m_rectActualSize.left, m_rectActualSize.top}, size);
    m_rectActualFrameSize = {m_rectActualSize.left - m_rectFrameBorders.left,
                             m_rectActualSize.top - m_rectFrameBorders.top,
                             m_rectActualSize.right + m_rectFrameBorders.right,
                             m_rectActualSize.bottom + m_rectFrameBorders.bottom};
    // Both are set, so DrawFocusRect shows this frame whatever the bar's orientation.
    m_rectFrameDragHorz = m_rectFrameDragVert = m_rectActualFrameSize;
    m_ptLast = point;
    DrawFocusRect(false);
}

void CMyDockContext::EndResize()
{
    CancelLoop();
    // The layouts during the drag were measurements; LM_COMMIT makes the bar keep this width. It
    // is the width that the bar settled on, not the one the pointer asked for.
    m_pBar->CalcDynamicLayout(m_rectActualSize.right - m_rectActualSize.left, LM_HORZ | LM_COMMIT);
    // The corner is passed too, since dragging the left or top edge moves it.
    m_pDockSite->FloatControlBar(m_pBar, {m_rectActualFrameSize.left, m_rectActualFrameSize.top},
                                 CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | (m_dwStyle & CBRS_FLOAT_MULTI));
}

void CMyDockContext::ToggleDocking()
{
    if (m_pDockSite->IsFloating(m_pBar))
    {
        // A bar that may dock on no side goes on floating.
        if (!(m_pBar->GetDockStyle() & CBRS_ALIGN_ANY))
            return;
        // Floated again, it comes back where it floated.
        const RECT frame = CWnd::FromHandle(::GetParent(m_pBar->m_pDockBar->m_hWnd))->GetWindowRect();
        // Noted before redocking, which takes the bar out of the frame whose position this is.
        m_ptMRUFloatPos = {frame.left, frame.top};
        m_pDockSite->ReDockControlBar(m_pBar);
        m_pDockSite->RecalcLayout();
        return;
    }
    POINT point = m_ptMRUFloatPos;
    // A bar that never floated floats at the top-left of its docked place.
    if (point.x < 0 || point.y < 0)
    {
        const RECT rect = m_pBar->GetWindowRect();
        point = {rect.left, rect.top};
    }
    // Uses the style of the last drop, or the constructor's choice if the bar has not been dropped
    // floating.
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle);
}
