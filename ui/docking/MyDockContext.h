#pragma once

#include "platform/window/win32/ControlBar.h"

class CDockBar;
class CMyControlBar;
class CMyMDIFrameWnd;

// Moves or resizes one bar with the mouse. While the button is held an outline follows the pointer: thin in
// the shape the bar would take where it would dock, thick in the shape of a floating frame elsewhere;
// releasing docks or floats the bar there. Ctrl forces floating, Shift turns the outline to the bar's other
// orientation, Esc or the right button leaves the bar where it was, and a double click docks or floats it at
// its last place. Dragging a floating frame's edge resizes a bar of dynamic size.
class CMyDockContext
{
public:
    CMyDockContext(CMyControlBar* bar, CMyMDIFrameWnd* dockSite);
    CMyDockContext(const CMyDockContext&) = delete;
    CMyDockContext& operator=(const CMyDockContext&) = delete;

    // The point is in screen coordinates. False when the drag did not end in a drop.
    virtual bool StartDrag(POINT point);
    // The hit-test code of the frame's edge that the mouse holds.
    virtual bool StartResize(int hitTest, POINT point);
    virtual void ToggleDocking();
    virtual ~CMyDockContext() = default;

protected:
    virtual void Move(POINT point);
    virtual void EndDrag();
    virtual void OnKey(int key, bool down);
    virtual void Stretch(POINT point);
    virtual void EndResize();
    virtual void InitLoop();
    virtual void CancelLoop();
    virtual bool Track();
    virtual void DrawFocusRect(bool remove);
    enum : int
    {
        kForceFrame = 1,
        kFlip = 2
    };
    virtual void UpdateState(int flag, bool value);
    // The dock style (CBRS_ALIGN_) of the dock bar under the outline, 0 for none.
    virtual DWORD CanDock();
    virtual CDockBar* GetDockBar(DWORD dockStyle);

    bool IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // The floating frame's outline around a bar of that rectangle.
    static RECT GrowToFrame(RECT rect);

    CMyControlBar* m_pBar;
    CMyMDIFrameWnd* m_pDockSite;
    POINT m_ptLast{};
    RECT m_rectLast{};
    SIZE m_sizeLast{};
    bool m_bDitherLast = false;
    RECT m_rectDragHorz{};
    RECT m_rectDragVert{};
    RECT m_rectFrameDragHorz{};
    RECT m_rectFrameDragVert{};
    DWORD m_dwDockStyle = 0;
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwStyle = 0;
    bool m_bFlip = false;
    bool m_bForceFrame = false;
    HDC m_pDC = nullptr;
    bool m_bDragging = false;
    int m_nHitTest = 0;
    RECT m_rectRequestedSize{};
    RECT m_rectActualSize{};
    RECT m_rectActualFrameSize{};
    RECT m_rectFrameBorders{};
    UINT m_uMRUDockID = 0;
    RECT m_rectMRUDockPos{};
    DWORD m_dwMRUFloatStyle = 0;
    POINT m_ptMRUFloatPos{};
};
