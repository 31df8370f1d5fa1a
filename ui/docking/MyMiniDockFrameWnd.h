#pragma once

#include "platform/window/win32/MiniDockFrameWnd.h"

class CMyControlBar;
class CMyMDIFrameWnd;

// The program's floating frame: closing it hides its bars; its caption drags its bar, a double click there
// docks the bar again where it was last docked, and its edges resize a bar of dynamic size.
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
    void OnDestroy();
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCreate(WPARAM wParam, LPARAM lParam);
    // FS_ACTIVATE and FS_DEACTIVATE draw the caption so; FS_SYNCACTIVE asks whether it follows its owner.
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    // The main frame, or the customisation sheet while it is open.
    HWND GetWindowToFollow() const;
    // The first bar it holds, when that is one the mouse can move.
    CMyControlBar* GetFirstBar() const;
    // Unless it or a window above it is in the foreground: its main frame comes there, or the customisation
    // sheet while its toolbar is being customised.
    void ActivateTopParent();

    CMyMDIFrameWnd* m_dockSite;
    bool m_bActiveCaption = false;

    DECLARE_MESSAGE_MAP()
};
