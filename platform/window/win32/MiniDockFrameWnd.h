#pragma once

#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/FrameWnd.h"

// The styles of a small floating frame, in the low word of its window style.
constexpr DWORD MFS_SYNCACTIVE = 0x0100;   // its caption is active while its owner's is
constexpr DWORD MFS_4THICKFRAME = 0x0200;  // a sizing frame on its four sides
constexpr DWORD MFS_THICKFRAME = 0x0400;
constexpr DWORD MFS_MOVEFRAME = 0x0800;    // its edges move it
constexpr DWORD MFS_BLOCKSYSMENU = 0x1000;
constexpr DWORD MFS_SNAPTOPARENT = 0x2000;

// What a frame tells its floating frames, and asks of a window (WM_FLOATSTATUS's wParam).
constexpr UINT WM_FLOATSTATUS = 0x036D;
constexpr WPARAM FS_ACTIVATE = 0x04;
constexpr WPARAM FS_DEACTIVATE = 0x08;
constexpr WPARAM FS_SYNCACTIVE = 0x40;

// A small frame that floats bars over their frame: a floating dock bar that fills it, and a size that follows
// the bars.
class CMiniDockFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)

public:
    CMiniDockFrameWnd() : m_wndDockBar(true) {}

    // `barStyle`'s alignment decides whether the bars lie in rows (top, bottom) or columns.
    virtual bool Create(CWnd* parent, DWORD barStyle);
    void RecalcLayout() override;

    CDockBar m_wndDockBar;

protected:
    // The window's styles; the frame is owned by `parent`.
    virtual DWORD GetFrameStyle(DWORD barStyle) const;
    bool m_bInRecalcLayout = false;
};
