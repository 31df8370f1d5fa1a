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
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_BORDER_3D = 0x00800000;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

// What a dynamic layout asks of a bar (CalcDynamicLayout's mode).
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

// A bar along an edge of a frame: it takes its room while the frame lays out (WM_SIZEPARENT) and asks the
// frame's command targets about its elements while the application is idle.
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

public:
    // The bar's size when it lies along an edge: `stretch` fills the edge, `horizontal` says which.
    virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
    // The size for a length along the bar (-1: its own) in the LM_ mode; a bar of fixed size answers its
    // fixed layout.
    virtual SIZE CalcDynamicLayout(int length, DWORD mode);
    virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }

    bool m_bAutoDelete = false;
    // The dock bar that holds the bar while it is docked or floats.
    CDockBar* m_pDockBar = nullptr;
    // The width the bar last floated with, for a bar whose size follows its length (LM_MRUWIDTH).
    int m_nMRUWidth = 32767;

protected:
    CControlBar() = default;
    void PostNcDestroy() override;
    // A bar has no commands of its own: those of its cells and controls that its map leaves go on to the
    // frame it serves.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The frame that holds the bar, or for a bar in a floating frame the frame that owns that one.
    HWND GetCommandOwner() const;

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwStyle = 0;

    DECLARE_MESSAGE_MAP()
};
