#pragma once

#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/FrameWnd.h"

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
