/*
 * Plays mouse and keyboard input into a view and runs the message queue until the view has
 * reacted. The mouse gestures queue their later messages first and send the press last, because a
 * press handler may run its own loop that looks for the rest of the gesture. Keys and characters
 * are sent directly, and WaitFor polls for effects that come later.
 */
#include "tests/app/views/ViewTestSupport.h"

#include "tests/window/Screenshot.h"

CTestFrame::CTestFrame(const char* title, SIZE size)
{
    m_frame.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                     RECT{40, 40, 40 + size.cx, 40 + size.cy}, nullptr, 0);
}

CTestFrame::~CTestFrame()
{
    // Wine waits for the display to confirm the activation that a destroyed active window hands on; a window
    // that is no longer active goes at once.
    SetWindowPos(m_frame.m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    m_frame.DestroyWindow();
}

namespace
{

LPARAM PointParameter(POINT point)
{
    // Keeps the low 16 bits of each coordinate, so -1 travels as 0xFFFF and a signed reading gives
    // -1 again.
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

} // namespace

void Click(CWnd& view, POINT point, UINT keys)
{
    // SendMessage returns only after the handler has, so a release posted after it would come too
    // late for a handler that waits for one.
    view.PostMessage(WM_LBUTTONUP, keys, PointParameter(point));
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, PointParameter(point));
    PumpMessages(20);
}

void Drag(CWnd& view, POINT from, POINT to, UINT keys)
{
    // Far enough for the drag detection, then to the end point.
    view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, PointParameter(POINT{from.x + 30, from.y + 30}));
    view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, PointParameter(to));
    view.PostMessage(WM_LBUTTONUP, keys, PointParameter(to));
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, PointParameter(from));
    PumpMessages(20);
}

void DoubleClick(CWnd& view, POINT point)
{
    view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParameter(point));
}

void PressKey(CWnd& view, UINT key, bool shift)
{
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    view.SendMessage(WM_KEYDOWN, key, 1);
    // Shift goes up again so that later input on this thread is not taken as shifted.
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void TypeText(HWND window, const char* text)
{
    // The cast keeps a character above 0x7F from being sign-extended in the message parameter.
    for (const char* c = text; *c; ++c)
        SendMessageA(window, WM_CHAR, static_cast<BYTE>(*c), 1);
}

bool WaitFor(int milliseconds, bool (*condition)(void*), void* context)
{
    const DWORD start = GetTickCount();
    while (!condition(context))
    {
        // The unsigned difference stays right when the tick count wraps round to zero.
        if (GetTickCount() - start > static_cast<DWORD>(milliseconds))
            return false;
        PumpMessages(20);
    }
    return true;
}
