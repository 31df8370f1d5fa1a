/*
 * Runs a message loop of its own while the window holds the mouse capture, and redraws the band at
 * each mouse move. The band is drawn by inversion, so m_rect must match what is on the screen
 * until the same rectangle has been drawn again to remove it.
 */
#include "platform/window/win32/RectTracker.h"

#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/Wnd.h"

#include <algorithm>

namespace
{

RECT Normalized(const RECT& rect)
{
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
}

} // namespace

void CRectTracker::DrawBand(HDC dc, const RECT& rect)
{
    const RECT shown = Normalized(rect);
    // An empty rectangle is skipped both when drawing and when removing, so the pairs still match.
    if (shown.right > shown.left && shown.bottom > shown.top)
        DrawFocusRect(dc, &shown);
}

void CRectTracker::MoveTo(HWND window, POINT point, bool allowInvert)
{
    RECT next{m_start.x, m_start.y, point.x, point.y};
    if (!allowInvert)
        next = Normalized(next);
    if (EqualRect(&next, &m_rect))
        return;
    const RECT old = m_rect;
    HDC dc = GetDC(window);
    DrawBand(dc, old);
    // The band is off the screen and m_rect already holds the new rectangle when OnChangedRect
    // runs.
    ReleaseDC(window, dc);
    m_rect = next;
    // The owner may repaint parts of the window here; the band is drawn over what it left.
    OnChangedRect(old);
    dc = GetDC(window);
    DrawBand(dc, m_rect);
    ReleaseDC(window, dc);
}

bool CRectTracker::TrackRubberBand(CWnd* wnd, POINT start, bool allowInvert)
{
    const HWND window = wnd->m_hWnd;
    m_start = start;
    m_rect = RECT{start.x, start.y, start.x, start.y};
    SetCapture(window);
    bool done = false;
    bool accepted = false;
    while (!done)
    {
        MSG message;
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            // This loop has taken the quit message from the queue, so it is posted again for the
            // outer loop to end on.
            if (message.message == WM_QUIT)
                PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // WM_CAPTURECHANGED is sent straight to the window and never returned by GetMessageA, so a
        // lost capture is noticed by asking.
        if (GetCapture() != window)
            break;
        switch (message.message)
        {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (message.hwnd == window)
                MoveTo(window, POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}, allowInvert);
            if (message.message == WM_LBUTTONUP)
            {
                accepted = true;
                done = true;
            }
            break;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE)
                done = true;
            break;
        case WM_RBUTTONDOWN:
            done = true;
            break;
        default:
            DispatchMessageA(&message);
        }
    }
    if (GetCapture() == window)
        ReleaseCapture();
    HDC dc = GetDC(window);
    DrawBand(dc, m_rect);
    ReleaseDC(window, dc);
    m_rect = Normalized(m_rect);
    // A click without dragging, or a drag along one axis, spans no area and counts as no
    // selection.
    return accepted && !IsRectEmpty(&m_rect);
}
