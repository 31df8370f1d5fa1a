#pragma once

#include "platform/window/win32/MiniDockFrameWnd.h"

class CMyMDIFrameWnd;

// The program's floating frame: closing it hides its bars, and a double click on its caption docks its bar
// again where it was last docked.
class CMyMiniDockFrameWnd : public CMiniDockFrameWnd
{
public:
    explicit CMyMiniDockFrameWnd(CMyMDIFrameWnd* dockSite) : m_dockSite(dockSite) {}

    bool Create(CWnd* parent, DWORD barStyle) override;
    // Its caption is its bar's title.
    void RecalcLayout() override;

protected:
    DWORD GetFrameStyle(DWORD barStyle) const override;
    void OnClose();
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);

    CMyMDIFrameWnd* m_dockSite;

    DECLARE_MESSAGE_MAP()
};
