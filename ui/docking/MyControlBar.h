#pragma once

#include "platform/window/win32/ControlBar.h"

class CMyDockContext;
class CMyMDIFrameWnd;

// A bar that the mouse docks and floats: a press where the bar has no tool drags it, a double click there
// docks or floats it at its last place.
class CMyControlBar : public CControlBar
{
    DECLARE_DYNAMIC(CMyControlBar)

public:
    ~CMyControlBar() override;

    // The sides the bar may dock on. The frame is the one that docks it; without one, the bar's parent frame.
    virtual void EnableDocking(DWORD style, CMyMDIFrameWnd* frame = nullptr);
    CMyDockContext* GetDockContext() const { return m_pDockContext; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    // The tool under the point (client coordinates), or -1 where the bar has none.
    virtual int HitTest(int x, int y);

protected:
    CMyControlBar() = default;
    void OnLButtonDown(UINT flags, POINT point);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    CMyDockContext* m_pDockContext = nullptr;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()
};
