#pragma once

#include "platform/window/win32/Wnd.h"

class CDockBar;
class CFrameWnd;

constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

// A bar along an edge of a frame: it takes its room while the frame lays out (WM_SIZEPARENT) and asks the
// frame's command targets about its elements while the application is idle.
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

public:
    // The bar's size when it lies along an edge: `stretch` fills the edge, `horizontal` says which.
    virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
    virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }

    bool m_bAutoDelete = false;
    // The dock bar that holds the bar while it is docked or floats.
    CDockBar* m_pDockBar = nullptr;

protected:
    CControlBar() = default;
    void PostNcDestroy() override;

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwStyle = 0;

    DECLARE_MESSAGE_MAP()
};
