/*
 * Divides a window into rows and columns of panes with draggable bars between them. Each row and
 * column is a track with a wanted size, a minimum and the size it has now; layout works out the
 * last from the others and places the panes, and dragging a bar changes a wanted size and lays out
 * again. Panes are looked up by child id instead of being stored. CreateStatic has to come first,
 * since the other calls index the tracks it makes.
 */
#include "platform/window/win32/SplitterWnd.h"

#include "platform/window/win32/CreateContext.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    if (rows < 1 || columns < 1 || rows > kMaximumPanes || columns > kMaximumPanes)
        return false;
    // The tracks are set up before the window because a size message can arrive during its
    // creation, and the layout reads them.
    m_rows.assign(static_cast<size_t>(rows), Track{0, 0, 0});
    m_columns.assign(static_cast<size_t>(columns), Track{0, 0, 0});
    const char* className = RegisterWindowClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    return CreateEx(0, className, nullptr, style | WS_CLIPCHILDREN, RECT{0, 0, 0, 0}, parent, id);
}

bool CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size,
                              CCreateContext* context)
{
    if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount() || !viewClass)
        return false;
    // The size applies to the entire row and column, so among panes sharing one the view created
    // last decides.
    m_rows[static_cast<size_t>(row)].ideal = size.cy;
    m_columns[static_cast<size_t>(column)].ideal = size.cx;
    CObject* object = viewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view)
    {
        delete object;
        return false;
    }
    // A view that fails deletes itself with its window.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, size.cx, size.cy}, this,
                      IdFromRowCol(row, column), context))
        return false;
    return true;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    // Null for a place where no view was created; RecalcLayout skips it but still leaves its room.
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(IdFromRowCol(row, column))));
}

// Changes nothing on the screen until the next RecalcLayout. The column must exist, as the index
// is not checked.
void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    m_columns[static_cast<size_t>(column)].ideal = ideal;
    m_columns[static_cast<size_t>(column)].minimum = minimum;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    m_rows[static_cast<size_t>(row)].ideal = ideal;
    m_rows[static_cast<size_t>(row)].minimum = minimum;
}

// Every track but the last gets its ideal size while there is room; the last takes what is left.
void CSplitterWnd::Layout(std::vector<Track>& tracks, int room)
{
    // What the bars leave is shared out in order. With 300 left and ideals of 100 and 50, the
    // tracks get 100 and 200; with 80 left they get 80 and 0.
    int left = room - kBarWidth * static_cast<int>(tracks.size() - 1);
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        Track& track = tracks[i];
        const bool last = i + 1 == tracks.size();
        track.current = std::max(0, last ? left : std::min(track.ideal, left));
        // A track that would fall below its minimum closes entirely and its room passes to the
        // tracks after it. The ideal stays as it was, so the track can open again when there is
        // more room.
        if (track.current < track.minimum)
            track.current = 0;
        left -= track.current;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    const RECT client = GetClientRect();
    Layout(m_rows, client.bottom);
    Layout(m_columns, client.right);
    int top = 0;
    for (int row = 0; row < GetRowCount(); ++row)
    {
        int left = 0;
        const int height = m_rows[static_cast<size_t>(row)].current;
        for (int column = 0; column < GetColumnCount(); ++column)
        {
            const int width = m_columns[static_cast<size_t>(column)].current;
            if (CWnd* pane = GetPane(row, column))
            {
                pane->MoveWindow(RECT{left, top, left + width, top + height});
                // A closed row or column hides its panes; SW_SHOWNA brings them back without
                // activating them.
                pane->ShowWindow(width > 0 && height > 0 ? SW_SHOWNA : SW_HIDE);
            }
            left += width + kBarWidth;
        }
        top += height + kBarWidth;
    }
}

void CSplitterWnd::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    RecalcLayout();
}

// Adds up the same sizes and bar widths as RecalcLayout, so the hits match what is on the screen.
// Columns are tried first and therefore win where two bars cross. The outputs are written only on
// a hit.
bool CSplitterWnd::HitBar(POINT point, int& index, bool& vertical) const
{
    int edge = 0;
    for (size_t i = 0; i + 1 < m_columns.size(); ++i)
    {
        edge += m_columns[i].current;
        if (point.x >= edge && point.x < edge + kBarWidth)
        {
            index = static_cast<int>(i);
            vertical = true;
            return true;
        }
        edge += kBarWidth;
    }
    edge = 0;
    for (size_t i = 0; i + 1 < m_rows.size(); ++i)
    {
        edge += m_rows[i].current;
        if (point.y >= edge && point.y < edge + kBarWidth)
        {
            index = static_cast<int>(i);
            vertical = false;
            return true;
        }
        edge += kBarWidth;
    }
    return false;
}

void CSplitterWnd::OnLButtonDown(UINT, POINT point)
{
    int index = 0;
    bool vertical = true;
    if (!HitBar(point, index, vertical))
        return;
    m_dragIndex = index;
    m_dragVertical = vertical;
    // The bar keeps the place where it was grabbed under the mouse.
    const std::vector<Track>& tracks = vertical ? m_columns : m_rows;
    // Measured against the track's size, not the bar's edge, so that it also takes in everything
    // before the track. A first column of 100 grabbed at 102 gives an offset of 2, and moving to
    // 150 then asks for a size of 148.
    m_dragOffset = (vertical ? point.x : point.y) - tracks[static_cast<size_t>(index)].current;
    SetCapture(m_hWnd);
}

void CSplitterWnd::OnMouseMove(UINT, POINT point)
{
    if (m_dragIndex < 0)
        return;
    std::vector<Track>& tracks = m_dragVertical ? m_columns : m_rows;
    const int position = m_dragVertical ? point.x : point.y;
    // There is no upper bound here; Layout cuts the size to the room there is.
    tracks[static_cast<size_t>(m_dragIndex)].ideal = std::max(0, position - m_dragOffset);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, POINT)
{
    // Releasing the capture sends WM_CAPTURECHANGED, and its handler ends the drag. A capture
    // taken away by another window ends it in the same way.
    if (m_dragIndex >= 0)
        ReleaseCapture();
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM)
{
    m_dragIndex = -1;
    return 0;
}

LRESULT CSplitterWnd::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    POINT point{};
    GetCursorPos(&point);
    // The message carries no mouse position, so it is asked for and converted to the client
    // coordinates HitBar works in.
    ScreenToClient(m_hWnd, &point);
    int index = 0;
    bool vertical = true;
    // wParam is the window under the mouse: over a pane it is not this one, and the default
    // handling applies.
    if (reinterpret_cast<HWND>(wParam) == m_hWnd && (m_dragIndex >= 0 || HitBar(point, index, vertical)))
    {
        const bool columns = m_dragIndex >= 0 ? m_dragVertical : vertical;
        SetCursor(LoadCursorA(nullptr, columns ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return DefWindowProc(WM_SETCURSOR, wParam, lParam);
}
