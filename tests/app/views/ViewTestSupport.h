#pragma once

#include "platform/String.h"
#include "platform/window/win32/Wnd.h"

#include <memory>

// What the tests of the list and tree share: a frame to hold a view, and mouse presses that the system's drag
// detection sees end as the test says.

class CNamedItem : public CObject
{
public:
    CNamedItem(const char* name, int size) : m_name(name), m_size(size) {}
    CString m_name;
    int m_size;
};

// A top-level window for one view, removed with the object.
class CTestFrame
{
public:
    explicit CTestFrame(const char* title, SIZE size = SIZE{360, 240});
    ~CTestFrame();
    CWnd& Wnd() { return m_frame; }

private:
    CWnd m_frame;
};

// A press of the left button at the client point that is released where it was: no drag.
void Click(CWnd& view, POINT point, UINT keys = 0);
// A press at `from` that moves to `to` and is released there.
void Drag(CWnd& view, POINT from, POINT to, UINT keys = 0);
void DoubleClick(CWnd& view, POINT point);
// A key with Shift held or not, as the views read it from the keyboard state.
void PressKey(CWnd& view, UINT key, bool shift = false);
// Sends characters to the focused window, as typing does.
void TypeText(HWND window, const char* text);
// Waits until the condition holds or the time is out, letting the queue run.
bool WaitFor(int milliseconds, bool (*condition)(void*), void* context);
