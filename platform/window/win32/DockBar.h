#pragma once

#include "platform/window/win32/ControlBar.h"

#include <vector>

constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

// The bars along one edge of a frame, or in one floating frame, in rows. It takes the room its rows need
// while the frame lays out.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)

public:
    explicit CDockBar(bool floating = false) : m_bFloating(floating) {}

    bool Create(CWnd* parent, DWORD style, UINT id);
    // Into the row under the rectangle's top-left (client coordinates of this bar), else into a new last row.
    virtual void DockControlBar(CControlBar* bar, const RECT* rect = nullptr);
    // A row left empty goes with it. False when the bar was not here.
    bool RemoveControlBar(CControlBar* bar);
    bool Contains(const CControlBar* bar) const;
    int GetDockedVisibleCount() const;
    bool IsHorizontalBar() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

    // Places the bars in rows across `length` pixels (width of a horizontal bar, height of a vertical one)
    // and answers the size the rows take, margins included.
    virtual SIZE LayoutRows(int length, bool move);
    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

    // The bars in order, null ending a row; the first entry is always null.
    std::vector<CControlBar*> m_arrBars{nullptr};
    bool m_bFloating;

protected:
    // Room kept free around the rows, as the non-client area: left, top, right, bottom.
    virtual RECT GetInsideMargins() const { return {0, 0, 0, 0}; }
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
