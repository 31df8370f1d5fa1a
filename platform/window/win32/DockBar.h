#pragma once

#include "platform/window/win32/ControlBar.h"

#include <vector>

constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

// The bars along one edge of a frame, or in one floating frame, in rows. It takes the room its rows need
// while the frame lays out. A bar that floats off an edge leaves a placeholder of its control id there, so
// that docking it again puts it back in its row and its place in the row.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)

public:
    // One entry of the rows: a bar, a placeholder (no bar, the id of the bar it waits for), or a row end.
    struct Entry
    {
        CControlBar* bar = nullptr;
        UINT placeholder = 0;
        bool IsRowEnd() const { return !bar && !placeholder; }
    };

    explicit CDockBar(bool floating = false) : m_bFloating(floating) {}

    bool Create(CWnd* parent, DWORD style, UINT id);
    // Into the row under the rectangle's top-left (client coordinates of this bar), else into a new last row.
    virtual void DockControlBar(CControlBar* bar, const RECT* rect = nullptr);
    // Into the place its placeholder kept, when there is one, else as DockControlBar does.
    virtual void ReDockControlBar(CControlBar* bar, const RECT* rect = nullptr);
    // A row left empty goes with it; with `keepPlaceholder` the bar's place waits for it. False when the bar
    // was not here.
    bool RemoveControlBar(CControlBar* bar, bool keepPlaceholder = false);
    // False when there was none.
    bool RemovePlaceholder(UINT id);
    bool Contains(const CControlBar* bar) const;
    // The index of the bar's entry, or of the placeholder for the id; -1 when there is none.
    int FindBar(const CControlBar* bar) const;
    int FindPlaceholder(UINT id) const;
    // The bars in order, without placeholders and row ends.
    std::vector<CControlBar*> GetBars() const;
    int GetDockedVisibleCount() const;
    bool IsHorizontalBar() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

    // Places the bars in rows across `length` pixels (width of a horizontal bar, height of a vertical one)
    // and answers the size the rows take, margins included.
    virtual SIZE LayoutRows(int length, bool move);
    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

    // The rows in order; the first entry is always a row end.
    std::vector<Entry> m_arrBars{Entry{}};
    bool m_bFloating;

protected:
    // Room kept free around the rows, as the non-client area: left, top, right, bottom.
    virtual RECT GetInsideMargins() const { return {0, 0, 0, 0}; }
    // Takes the bar in: its side, its floating mark, its parent.
    void Adopt(CControlBar* bar, const RECT* rect);
    // Two row ends in a row, or one after the leading one, end no row.
    void DropEmptyRows();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
