#pragma once

#include "platform/window/win32/Wnd.h"

#include <vector>

struct CCreateContext;

// A window split into a fixed grid of panes, each a view of its own: the user drags the bars between them
// but cannot add or remove panes. Pane (row, column) has the id AFX_IDW_PANE_FIRST + 16 * row + column.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNCREATE(CSplitterWnd)

public:
    static constexpr int kMaximumPanes = 16;

    bool CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // The pane's view, `size` wide and high until the user moves a bar; false when it could not be made.
    bool CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size, CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CWnd* GetPane(int row, int column) const;
    static UINT IdFromRowCol(int row, int column) { return AFX_IDW_PANE_FIRST + 16 * row + column; }
    // The ideal size, and below `minimum` the pane is hidden.
    void SetColumnInfo(int column, int ideal, int minimum);
    void SetRowInfo(int row, int ideal, int minimum);
    int GetColumnWidth(int column) const { return m_columns[static_cast<size_t>(column)].current; }
    void RecalcLayout();

    static constexpr int kBarWidth = 4;

protected:
    void OnSize(UINT type, int width, int height);
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override { delete this; }

private:
    struct Track
    {
        int ideal;
        int minimum;
        int current;
    };
    // The bar under the point: its index after the pane it follows, and whether it is a column's.
    bool HitBar(POINT point, int& index, bool& vertical) const;
    static void Layout(std::vector<Track>& tracks, int room);

    std::vector<Track> m_rows;
    std::vector<Track> m_columns;
    int m_dragIndex = -1;
    bool m_dragVertical = true;
    // From the mouse to the end of the pane before the bar.
    int m_dragOffset = 0;

    DECLARE_MESSAGE_MAP()
};
