#pragma once

#include "platform/window/win32/Wnd.h"

// A box with scroll bars of its own that moves one child window under them (the sample window of the
// preferences). Its owner makes the child and sets the ranges.
class CScrollerView : public CWnd
{
public:
    void SetChild(CWnd* child) { m_child = child; }
    CWnd* GetChild() const { return m_child; }

    // How far a line moves.
    static constexpr int kLine = 5;

private:
    void Scroll(int bar, int code, int thumb);
    LRESULT OnVScroll(WPARAM, LPARAM);
    LRESULT OnHScroll(WPARAM, LPARAM);

    CWnd* m_child = nullptr;

    DECLARE_MESSAGE_MAP()
};
