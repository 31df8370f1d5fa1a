#pragma once

#include "platform/window/win32/ControlBar.h"

class CDockBar;
class CMyMDIFrameWnd;

// Moves one bar with the mouse: while the button is held an outline follows the pointer, thin where the bar
// would dock and thick where it would float; releasing docks or floats it there. Ctrl forces floating, Esc
// or the right button leaves the bar where it was, and a double click docks or floats it at its last place.
class CMyDockContext
{
public:
    CMyDockContext(CControlBar* bar, CMyMDIFrameWnd* dockSite);
    virtual ~CMyDockContext() = default;
    CMyDockContext(const CMyDockContext&) = delete;
    CMyDockContext& operator=(const CMyDockContext&) = delete;

    // The point is in screen coordinates. False when the drag did not end in a drop.
    virtual bool StartDrag(POINT point);
    virtual void ToggleDocking();

protected:
    virtual void Move(POINT point);
    virtual void EndDrag();
    virtual void OnKey(int key, bool down);
    virtual void InitLoop();
    virtual void CancelLoop();
    virtual bool Track();
    virtual void DrawFocusRect(bool remove);
    // The dock bar the outline would dock into, or null.
    virtual CDockBar* CanDock() const;

    CControlBar* m_pBar;
    CMyMDIFrameWnd* m_pDockSite;
    POINT m_ptLast{};
    RECT m_rectDragHorz{};
    RECT m_rectFrameDragHorz{};
    RECT m_rectLast{};
    bool m_lastThick = false;
    bool m_drawn = false;
    bool m_bForceFrame = false;
    CDockBar* m_pOverDock = nullptr;
    HDC m_pDC = nullptr;
};

// A bar that the mouse docks and floats.
class CMyControlBar : public CControlBar
{
public:
    ~CMyControlBar() override;

    // The sides the bar may dock on; the frame is the one that holds the bar.
    virtual void EnableDocking(DWORD style, CMyMDIFrameWnd* frame);
    CMyDockContext* GetDockContext() const { return m_pDockContext; }

protected:
    CMyControlBar() = default;
    void OnLButtonDown(UINT flags, POINT point);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);

    CMyDockContext* m_pDockContext = nullptr;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()
};
