/*
 * Shows objects as a list in two modes: one row per item with columns, or names running down and
 * then across. Each entry carries its own state bits, which move with it when the list is sorted;
 * SetState changes them and repaints the item, while the focus, anchor and drop indices are
 * shortcuts that can be found again from the bits. GetItemRect gives the logical rectangles shared
 * by painting, hit testing, the rubber band and the label editor. In list mode these depend on the
 * rows per column that RecalcLayout sets. Subclasses supply texts, icons, the comparison and what
 * a rename does.
 */
#include "ui/views/NListView.h"

#include "framework/icons/PixelIcon.h"
#include "platform/ScopeExit.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/MessageMap.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/text/MnemonicText.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/ListColumnLayout.h"
#include "ui/views/ListRectTracker.h"
#include "ui/views/ViewDrawing.h"
#include "ui/windows/WindowUtilities.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNListView, CLabelEditView)

BEGIN_MESSAGE_MAP(CNListView, CLabelEditView)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{

constexpr int kIconSize = 16;
// The icon's 16 pixels and a gap of 3 before the label.
constexpr int kIconRoom = 19;
// Details rows are filled, and then excluded from the clip, from logical x 0 to this width.
constexpr int kDetailsRowWidth = 4000;

} // namespace

// Reads the live list at each call, so entries deselected meanwhile are passed over. At the end
// the index is parked at the count, so that repeated calls do not count further.
bool CSelectionIterator::Next()
{
    const int count = m_view->GetItemCount();
    while (++m_index < count)
    {
        if (m_view->GetEntry(m_index).state & FileListEntry::kSelected)
            return true;
    }
    m_index = count;
    return false;
}

// For use after Next has returned true; once it has returned false, the index equals the count and
// names no entry.
CObject* CSelectionIterator::Get() const
{
    return m_view->GetItemObject(m_index);
}

CNListView::CNListView()
{
    // SortByColumn compares this key before it looks at the key count, so it needs a value from
    // the start.
    m_sortKeys[0] = 0;
}

CNListView::~CNListView() = default;

// Items ------------------------------------------------------------------------------------------------------

short CNListView::MeasureText(HDC dc, const CString& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    // The width is kept in a short: a text wider than 32767 pixels counts as 32767 instead of
    // wrapping to a negative width.
    return static_cast<short>(std::min<LONG>(size.cx, SHRT_MAX));
}

void CNListView::MeasureEntries(size_t first)
{
    // Measured when first needed: asking a large folder's every name of its type at once takes long.
    for (size_t index = first; index < m_items.size(); ++index)
        m_items[index].labelWidth = FileListEntry::kUnmeasured;
}

// GetItemRect calls this when an entry's width is still unmeasured. The old font goes back into
// the DC before the release, since the view's font must not stay selected in a DC that is given
// back.
void CNListView::MeasureEntry(FileListEntry& entry)
{
    HDC screen = GetDC(m_hWnd);
    const HGDIOBJ old = ::SelectObject(screen, m_font.m_hObject);
    entry.labelWidth = MeasureText(screen, GetItemText(entry, 0).text);
    ::SelectObject(screen, old);
    ReleaseDC(m_hWnd, screen);
}

void CNListView::AddItem(CObject* item)
{
    FileListEntry entry;
    entry.item = item;
    entry.labelWidth = FileListEntry::kUnmeasured;
    m_items.push_back(entry);
    // Sorting and layout run for each single item here; AddItems does both once for the whole
    // batch.
    SortItems();
    Relayout();
}

void CNListView::AddItems(const std::vector<CObject*>& items)
{
    const size_t first = m_items.size();
    m_items.reserve(first + items.size());
    for (CObject* item : items)
    {
        FileListEntry entry;
        entry.item = item;
        m_items.push_back(entry);
    }
    // Done before sorting, while the new entries still stand together from `first` to the end.
    MeasureEntries(first);
    SortItems();
    Relayout();
}

void CNListView::RemoveItem(CObject* item)
{
    const int index = FindItem(item);
    if (index < 0)
        return;
    // The editor must not outlive its item.
    if (GetEditor() && (m_items[static_cast<size_t>(index)].state & FileListEntry::kFocus))
        EndEditLabel(true);
    m_items.erase(m_items.begin() + index);
    // Entries behind the erased one move down by one, so the cached indices are dropped: with the
    // focus at 7 and item 3 removed, the next GetFocusIndex finds the bit at 6, or returns -1 if
    // the focused entry itself went. The drop index has no such lazy search and is corrected by
    // hand.
    m_focusValid = m_anchorValid = false;
    if (m_dropIndex == index)
        m_dropIndex = -1;
    else if (m_dropIndex > index)
        --m_dropIndex;
    Relayout();
}

void CNListView::RemoveAllItems()
{
    // Cancelled while the entries still exist, because closing looks the edited item up to repaint
    // it.
    EndEditLabel(true);
    m_items.clear();
    m_focusValid = m_anchorValid = false;
    m_dropIndex = -1;
    m_dropHighlight = false;
    Relayout();
}

int CNListView::FindItem(const CObject* item) const
{
    if (!item)
        return -1;
    for (size_t index = 0; index < m_items.size(); ++index)
    {
        if (m_items[index].item == item)
            return static_cast<int>(index);
    }
    return -1;
}

const FileListEntry* CNListView::GetFirstSelected() const
{
    for (const FileListEntry& entry : m_items)
    {
        if (entry.state & FileListEntry::kSelected)
            return &entry;
    }
    return nullptr;
}

// Selection --------------------------------------------------------------------------------------------------

int CNListView::GetFocusIndex() const
{
    // The answer is cached, -1 included, until m_focusValid is cleared. ClearFocus, SelectItem and
    // DeselectItem may write m_focusIndex directly because they call this first, which makes the
    // cache valid.
    if (!m_focusValid)
    {
        m_focusIndex = -1;
        for (size_t index = 0; index < m_items.size() && m_focusIndex < 0; ++index)
        {
            if (m_items[index].state & FileListEntry::kFocus)
                m_focusIndex = static_cast<int>(index);
        }
        m_focusValid = true;
    }
    return m_focusIndex;
}

// Works like GetFocusIndex, for the entry from which Shift ranges extend.
int CNListView::GetAnchorIndex() const
{
    if (!m_anchorValid)
    {
        m_anchorIndex = -1;
        for (size_t index = 0; index < m_items.size() && m_anchorIndex < 0; ++index)
        {
            if (m_items[index].state & FileListEntry::kAnchor)
                m_anchorIndex = static_cast<int>(index);
        }
        m_anchorValid = true;
    }
    return m_anchorIndex;
}

// The index is not checked here. A bit that already has the wanted value costs no repaint, which
// lets SelectRange and the rubber band run over the whole list cheaply.
void CNListView::SetState(int index, BYTE bits, bool on)
{
    FileListEntry& entry = m_items[static_cast<size_t>(index)];
    const BYTE state = on ? static_cast<BYTE>(entry.state | bits) : static_cast<BYTE>(entry.state & ~bits);
    if (state != entry.state)
    {
        entry.state = state;
        InvalidateItem(index);
    }
}

void CNListView::ClearFocus()
{
    const int focus = GetFocusIndex();
    if (focus >= 0)
        SetState(focus, FileListEntry::kFocus, false);
    m_focusIndex = -1;
}

// Adds to the selection and leaves other entries selected; for a single selection, callers use
// DeselectAllExcept first. The old focus bit goes before the new one is set, so at most one entry
// carries it.
void CNListView::SelectItem(int index, bool makeFocus)
{
    if (index < 0 || index >= GetItemCount())
        return;
    SetState(index, FileListEntry::kSelected, true);
    if (makeFocus && GetFocusIndex() != index)
    {
        ClearFocus();
        SetState(index, FileListEntry::kFocus, true);
        m_focusIndex = index;
    }
}

// The focus can rest on an unselected entry: a Ctrl click that switches an item off still moves
// the focus there.
void CNListView::DeselectItem(int index, bool makeFocus)
{
    if (index < 0 || index >= GetItemCount())
        return;
    SetState(index, FileListEntry::kSelected, false);
    if (makeFocus && GetFocusIndex() != index)
    {
        ClearFocus();
        SetState(index, FileListEntry::kFocus, true);
        m_focusIndex = index;
    }
}

// Either end may come first: anchor 6 and index 3 select 3 to 6 and deselect the rest. The anchor
// bit is not touched, so the next Shift click or key measures from the same item.
void CNListView::SelectRange(int anchor, int index, int newFocus)
{
    const int first = std::min(anchor, index);
    const int last = std::max(anchor, index);
    for (int item = 0; item < GetItemCount(); ++item)
        SetState(item, FileListEntry::kSelected, item >= first && item <= last);
    SelectItem(newFocus, true);
}

// Passing -1 spares no item and so clears the whole selection; focus and anchor bits stay.
void CNListView::DeselectAllExcept(int index)
{
    for (int item = 0; item < GetItemCount(); ++item)
    {
        if (item != index)
            SetState(item, FileListEntry::kSelected, false);
    }
}

void CNListView::SelectAll()
{
    for (int item = 0; item < GetItemCount(); ++item)
        SetState(item, FileListEntry::kSelected, true);
}

// An index outside the list leaves no anchor, and ClickItem and MoveFocusTo then extend from item
// 0.
void CNListView::SetAnchor(int index)
{
    const int anchor = GetAnchorIndex();
    if (anchor >= 0)
        SetState(anchor, FileListEntry::kAnchor, false);
    m_anchorIndex = -1;
    if (index >= 0 && index < GetItemCount())
    {
        SetState(index, FileListEntry::kAnchor, true);
        m_anchorIndex = index;
    }
}

std::unique_ptr<CSelectionIterator> CNListView::NewSelectionIterator() const
{
    return std::make_unique<CSelectionIterator>(this);
}

// The old highlight is cleared first, so at most one entry has it. An index outside the list, such
// as the -1 that FindItem returns for an unknown object, only removes it.
void CNListView::SetDropHighlight(int index)
{
    if (m_dropIndex >= 0 && m_dropIndex < GetItemCount())
        SetState(m_dropIndex, FileListEntry::kDropHighlight, false);
    m_dropIndex = index >= 0 && index < GetItemCount() ? index : -1;
    m_dropHighlight = m_dropIndex >= 0;
    if (m_dropHighlight)
        SetState(m_dropIndex, FileListEntry::kDropHighlight, true);
}

void CNListView::SetDropHighlightItem(const CObject* item)
{
    SetDropHighlight(FindItem(item));
}

// Display ----------------------------------------------------------------------------------------------------

void CNListView::InvalidateItem(int index)
{
    // The range check must precede GetItemRect, which indexes the entries unchecked. Its
    // rectangles are logical while InvalidateRect takes client coordinates, so the scroll position
    // is subtracted: a row at 360 in a view scrolled to 300 is repainted at 60.
    if (!m_hWnd || index < 0 || index >= GetItemCount())
        return;
    RECT rect = GetItemRect(index).row;
    const POINT scroll = GetScrollPosition();
    OffsetRect(&rect, -scroll.x, -scroll.y);
    InvalidateRect(m_hWnd, &rect, FALSE);
}

void CNListView::InvalidateItemOf(const CObject* item)
{
    InvalidateItem(FindItem(item));
}

void CNListView::InvalidateFocusItem()
{
    InvalidateItem(GetFocusIndex());
}

void CNListView::InvalidateSelected()
{
    for (int index = 0; index < GetItemCount(); ++index)
    {
        // The focused entry is included even when unselected, since its frame also changes with
        // the window's focus.
        if (m_items[static_cast<size_t>(index)].state & (FileListEntry::kSelected | FileListEntry::kFocus))
            InvalidateItem(index);
    }
}

void CNListView::SetViewMode(BYTE mode)
{
    m_viewMode = mode;
    if (m_layout)
        m_layout->ShowHeader(mode == kModeDetails);
    Relayout();
}

void CNListView::OnViewFontChanged()
{
    // The stored widths belong to the old font.
    MeasureEntries(0);
}

void CNListView::EnsureMetrics()
{
    if (m_metricsValid)
        return;
    const TEXTMETRICA metrics = MeasureViewFont();
    const int textHeight = metrics.tmHeight;
    // Lines are 4 pixels taller than the text but at least 18, which leaves room for the icon. A
    // text height of 13 gives a line of 18, a text cell of 17 and an icon offset of 1; a height of
    // 16 gives 20, 20 and 2.
    m_lineHeight = textHeight < 14 ? 18 : textHeight + 4;
    m_textCellHeight = textHeight + 4;
    m_iconOffset = (m_lineHeight - kIconSize) / 2;
    m_textOffset = (m_lineHeight - textHeight - 6) / 2;
    m_metricsValid = true;
}

int CNListView::GetLineHeight()
{
    EnsureMetrics();
    return m_lineHeight;
}

int CNListView::ColumnZeroLeft() const
{
    return m_layout ? m_layout->GetColumnLeft(0) : 0;
}

int CNListView::ColumnZeroWidth() const
{
    return m_layout ? m_layout->GetColumnWidth(0) : 200;
}

// The caller must pass a valid index. Asking for a rectangle may measure the name, and so call the
// subclass's GetItemText.
ListItemRects CNListView::GetItemRect(int index)
{
    EnsureMetrics();
    int x = 0;
    int y = 0;
    ListItemRects rects{};
    if (m_viewMode == kModeDetails)
    {
        x = ColumnZeroLeft() + m_leftMargin;
        y = m_topMargin + index * m_lineHeight;
        rects.cellWidth = ColumnZeroWidth();
    }
    else
    {
        // Items fill a column downwards before the next one starts: with 10 rows, index 23 lies in
        // column 2, row 3. The minimum of 1 keeps the division valid before a layout has been
        // made.
        const int rows = std::max(m_rowsPerColumn, 1);
        x = m_leftMargin + (index / rows) * m_listColumnWidth;
        y = m_topMargin + (index % rows) * m_lineHeight;
        rects.cellWidth = m_listColumnWidth;
    }
    FileListEntry& entry = m_items[static_cast<size_t>(index)];
    if (entry.labelWidth == FileListEntry::kUnmeasured)
        MeasureEntry(entry);
    // A long name is drawn shortened to its cell, and so is its label.
    const int nameWidth = std::min<int>(entry.labelWidth, std::max(rects.cellWidth - kIconRoom - 4, 0));
    rects.icon = RECT{x, y + m_iconOffset, x + kIconSize, y + m_iconOffset + kIconSize};
    // The 23 is the icon room of 19 plus 2 pixels on either side of the text. In a cell of 200 the
    // name is held to 177, so the label ends at x + 200, the end of the cell.
    rects.label = RECT{x + kIconRoom, y + m_textOffset, x + 23 + nameWidth, y + m_textCellHeight};
    // In details the row reaches at least to the client's right edge, so that invalidating it
    // repaints the other columns too.
    const int right = m_viewMode == kModeDetails ? std::max<int>(GetClientRect().right, x) : x + rects.cellWidth;
    rects.row = RECT{x, y, right, y + m_lineHeight};
    return rects;
}

void CNListView::RecalcLayout()
{
    if (!m_hWnd)
        return;
    EnsureMetrics();
    const RECT client = GetClientRect();
    const int count = GetItemCount();
    auto rowsFor = [&](int height) { return std::max((height - 2 * m_topMargin) / m_lineHeight, 1); };
    int rows = rowsFor(client.bottom);
    // When the scroll bar is already there, the client height excludes it; otherwise its height
    // must be deducted in advance. In a client of 900 by 184, with margins of 2, lines of 18 and
    // columns of 200, 45 items need 5 columns of 10 rows, or 1000 pixels; a bar 17 high then
    // leaves 9 rows.
    if (m_viewMode == kModeList && !(GetStyle() & WS_HSCROLL))
    {
        const int columns = (count + rows - 1) / rows;
        if (columns * m_listColumnWidth > client.right)
            rows = rowsFor(client.bottom - GetSystemMetrics(SM_CYHSCROLL));
    }
    // Another row count moves items between columns in list mode, so everything is repainted; in
    // details no position depends on it.
    if (rows != m_rowsPerColumn)
    {
        m_rowsPerColumn = rows;
        if (m_viewMode == kModeList)
            Invalidate(false);
    }
    if (m_viewMode == kModeDetails)
    {
        int height = count * m_lineHeight + 2 * m_topMargin;
        // A list that overflows gets one spare line below its last item.
        if (height > client.bottom)
            height += m_lineHeight;
        // One line less than fits, so a row stays in sight across a page step.
        const int page = std::max(rows - 1, 1) * m_lineHeight;
        SetScrollSizes(MM_TEXT, SIZE{1, height}, SIZE{1, page}, SIZE{1, m_lineHeight});
    }
    else
    {
        // Rounded up: 45 items in 9 rows make 5 columns, 46 make 6.
        const int columns = (count + m_rowsPerColumn - 1) / m_rowsPerColumn;
        const int page = std::max<int>(client.right / m_listColumnWidth, 1) * m_listColumnWidth;
        SetScrollSizes(MM_TEXT, SIZE{columns * m_listColumnWidth, 1}, SIZE{page, 1}, SIZE{m_listColumnWidth, 1});
    }
}

// Painting ---------------------------------------------------------------------------------------------------

void CNListView::DrawIcon(CDC& dc, const FileListEntry& entry, const RECT& rect, bool highlighted, int clipRight)
{
    const CRefPtr<CPixelIcon> icon = GetItemIcon(entry, kIconSize);
    if (!icon)
        return;
    // Column 0 may be narrower than the icon, which must then not run into the next column.
    // Restoring the DC ends that clip, or it would cut off whatever is drawn next.
    const int saved = dc.SaveDC();
    if (clipRight < rect.right)
        dc.IntersectClipRect(RECT{rect.left, rect.top, clipRight, rect.bottom});
    DrawViewIcon(dc, *icon, rect.left, rect.top, highlighted);
    dc.RestoreDC(saved);
}

void CNListView::DrawItem(CDC& dc, int index, bool focused)
{
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    const FileListEntry& entry = m_items[static_cast<size_t>(index)];
    const ListItemRects rects = GetItemRect(index);
    const bool details = m_viewMode == kModeDetails;
    // Must match the rectangle that OnDraw excludes after each item: an area excluded there but
    // not filled here would stay unpainted.
    const RECT background = details ? RECT{0, rects.row.top, kDetailsRowWidth, rects.row.bottom}
                                    : RECT{rects.row.left, rects.row.top, rects.row.left + rects.cellWidth,
                                           rects.row.bottom};
    dc.FillSolidRect(background, environment.GetWindowColor());

    const bool highlighted = (entry.state & (FileListEntry::kSelected | FileListEntry::kDropHighlight)) && focused;
    // Takes back the margin that GetItemRect added, which gives the right edge of column 0 as the
    // header shows it.
    const int columnRight = rects.row.left - m_leftMargin + rects.cellWidth;
    DrawIcon(dc, entry, rects.icon, highlighted, details ? columnRight : rects.icon.right);

    dc.SetBkMode(TRANSPARENT);
    const HGDIOBJ oldFont = dc.SelectObject(&m_font);
    if (highlighted)
    {
        dc.SetTextColor(environment.GetHighlightTextColor());
        dc.FillSolidRect(rects.label, environment.GetHighlightColor());
    }
    else
    {
        dc.SetTextColor(environment.GetWindowTextColor());
    }
    const bool isFocus = entry.state & FileListEntry::kFocus;
    // EditLabel makes the edited item the focused one, so with an editor open this is the name
    // underneath it.
    if (!(isFocus && GetEditor()))
    {
        CString name = GetItemText(entry, 0).text;
        EllipsizeText(name, rects.cellWidth - kIconRoom, dc);
        dc.TextOut(rects.label.left + 2, rects.label.top + 2, name);
    }

    if (details && m_layout)
    {
        dc.SetTextColor(environment.GetWindowTextColor());
        int order[CListColumnLayout::kColumnCount];
        m_layout->GetColumnOrder(order);
        // Advances over every column, including column 0, whose name is already drawn, and hidden
        // ones, which add nothing: with shown widths of 200, 0 and 80, the third column starts at
        // 200.
        int x = 0;
        for (const int column : order)
        {
            const int width = m_layout->GetColumnWidth(column);
            if (column != 0 && width > 0)
            {
                ListCellText cell = GetItemText(entry, column);
                EllipsizeText(cell.text, width, dc);
                const int textWidth = dc.GetTextExtent(cell.text, cell.text.GetLength()).cx;
                const int left = cell.alignment == ListCellText::kCentre  ? x + (width - textWidth) / 2
                                 : cell.alignment == ListCellText::kRight ? x + width - textWidth
                                                                          : x;
                // Restoring brings back the clip that OnDraw has built up by excluding finished
                // items.
                const int saved = dc.SaveDC();
                dc.IntersectClipRect(RECT{x, rects.row.top, x + width, rects.row.bottom});
                dc.TextOut(left, rects.label.top + 2, cell.text);
                dc.RestoreDC(saved);
            }
            x += width;
        }
    }

    if (isFocus)
    {
        if (focused)
        {
            dc.DrawFocusRect(rects.label);
        }
        else if (GetEditor() && GetEditor()->m_hWnd)
        {
            FrameEditor(dc);
        }
        else
        {
            dc.FrameRect(rects.label, environment.GetHighlightBrush());
        }
    }
    dc.SelectObject(oldFont);

    // The background fill above has covered this item's part of the band, so it is drawn again,
    // held to the item's own area.
    if (!IsRectEmpty(&m_band))
    {
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(background);
        CRectTracker::DrawBand(dc, m_band);
        dc.RestoreDC(saved);
    }
}

void CNListView::OnDraw(CDC* dc)
{
    EnsureMetrics();
    RECT clip{};
    GetClipBox(*dc, &clip);
    const bool focused = HasFocus();
    const int count = GetItemCount();
    // Taking each finished item out of the clip lets the last fill paint the remainder without
    // blanking an item that was just drawn. Indices outside the list are dropped here, so callers
    // may pass any range.
    auto drawRange = [&](int first, int last) {
        for (int index = std::max(first, 0); index <= std::min(last, count - 1); ++index)
        {
            DrawItem(*dc, index, focused);
            const ListItemRects rects = GetItemRect(index);
            dc->ExcludeClipRect(m_viewMode == kModeDetails
                                    ? RECT{0, rects.row.top, kDetailsRowWidth, rects.row.bottom}
                                    : RECT{rects.row.left, rects.row.top, rects.row.left + rects.cellWidth,
                                           rects.row.bottom});
        }
    };
    if (m_viewMode == kModeDetails)
    {
        // Only rows that touch the clip box are drawn: with a margin of 2, lines of 18 and a clip
        // from 40 to 100, these are rows 2 to 5.
        drawRange((clip.top - m_topMargin) / m_lineHeight, (clip.bottom - m_topMargin) / m_lineHeight);
    }
    else
    {
        const int rows = std::max(m_rowsPerColumn, 1);
        const int firstColumn = std::max<int>((clip.left - m_leftMargin) / m_listColumnWidth, 0);
        const int lastColumn = (clip.right - m_leftMargin) / m_listColumnWidth;
        const int firstRow = std::max<int>((clip.top - m_topMargin) / m_lineHeight, 0);
        // Capped so that a clip reaching below the last row does not run on into the next column's
        // indices.
        const int lastRow = std::min<int>((clip.bottom - m_topMargin) / m_lineHeight, rows - 1);
        for (int column = firstColumn; column <= lastColumn; ++column)
            drawRange(column * rows + firstRow, column * rows + lastRow);
    }
    // What no item covers: the margins, below the last row, and right of the last column.
    dc->FillSolidRect(clip, CTessaryEnvironment::Get().GetWindowColor());
    // Reaches only what no item covers, since DrawItem has drawn the band over each item.
    if (!IsRectEmpty(&m_band))
        CRectTracker::DrawBand(*dc, m_band);
}

// Hit testing ------------------------------------------------------------------------------------------------

ListHit CNListView::HitTest(POINT point)
{
    EnsureMetrics();
    ListHit hit;
    hit.flags = ClientEdgeFlags(point);

    const POINT scroll = GetScrollPosition();
    // With margins of 2, lines of 18, 10 rows and columns of 200, the logical point (450, 60)
    // gives row 3 and column 2, so index 23 in list mode.
    const POINT logical{point.x + scroll.x, point.y + scroll.y};
    int index = (logical.y - m_topMargin) / m_lineHeight;
    if (m_viewMode == kModeList)
    {
        // A point below the last row belongs to no row of its column.
        if (index >= m_rowsPerColumn)
            index = GetItemCount();
        else
            index += ((logical.x - m_leftMargin) / m_listColumnWidth) * m_rowsPerColumn;
    }
    index = std::max(index, 0);
    if (index >= GetItemCount())
    {
        hit.flags |= kNowhere;
        return hit;
    }
    // The index names the row even when the point misses the item itself. Only the icon and the
    // label set kOnItem, not the 3 pixel gap between them, so a caller that needs a real hit must
    // test the flag, as ClickItem does.
    hit.index = index;
    const ListItemRects rects = GetItemRect(index);
    if (logical.x < rects.row.left)
        hit.flags |= kLeftOfItem;
    else if (PtInRect(&rects.icon, logical))
        hit.flags |= kOnItem | kOnIcon;
    else if (PtInRect(&rects.label, logical))
        hit.flags |= kOnItem | kOnLabel;
    else if (logical.x >= rects.row.right)
        hit.flags |= kRightOfItem;
    return hit;
}

// Mouse ------------------------------------------------------------------------------------------------------

bool CNListView::ClickItem(UINT keyFlags, POINT point, int& index, bool detectDrag)
{
    if (GetEditor() && !EndEditLabel(false))
        return false;
    // The click takes effect in two halves around DragDetect. Before it, a press on an unselected
    // item selects that one, while a press on one of several selected items keeps them all, so
    // that they can be dragged together. The second half settles the selection once it is known
    // whether a drag began.
    const bool shift = keyFlags & MK_SHIFT;
    const bool control = keyFlags & MK_CONTROL;
    const ListHit hit = HitTest(point);
    const bool onItem = hit.index >= 0 && (hit.flags & kOnItem);
    index = onItem ? hit.index : -1;
    int candidate = -1;
    if (onItem)
    {
        // Noted before the selection changes: only a label already selected at the press can start
        // a rename, not the click that selects it.
        if ((hit.flags & kOnLabel) && (m_items[static_cast<size_t>(index)].state & FileListEntry::kSelected))
            candidate = index;
        if (shift)
        {
            const int anchor = std::max(GetAnchorIndex(), 0);
            SelectRange(anchor, index, index);
        }
        else if (!control && !(m_items[static_cast<size_t>(index)].state & FileListEntry::kSelected))
        {
            DeselectAllExcept(index);
            SelectItem(index, true);
        }
    }
    else if (!shift && !control)
    {
        DeselectAllExcept(-1);
    }

    bool drag = false;
    if (detectDrag)
    {
        POINT screen = point;
        ClientToScreen(m_hWnd, &screen);
        // DragDetect does not return until the button is released or the mouse has moved away, so
        // the new selection is painted first.
        UpdateWindow();
        drag = DragDetect(m_hWnd, screen.x, screen.y);
        if (!drag && candidate >= 0 && (m_items[static_cast<size_t>(candidate)].state & FileListEntry::kSelected))
        {
            ArmSlowClick();
        }
    }
    if (!onItem)
        return drag;

    if (!control)
    {
        // A plain click that became no drag narrows the selection to this item. After Shift the
        // range and its anchor stand; on a double click detectDrag is false and the first half's
        // result stays.
        if (!shift && !drag && detectDrag)
        {
            DeselectAllExcept(index);
            SetAnchor(index);
            SelectItem(index, true);
        }
    }
    else if (!drag)
    {
        // Ctrl toggles only when no drag came; a Ctrl drag instead makes sure that the pressed
        // item is among the selected ones.
        SetAnchor(index);
        if (m_items[static_cast<size_t>(index)].state & FileListEntry::kSelected)
            DeselectItem(index, true);
        else
            SelectItem(index, true);
    }
    else
    {
        SelectItem(index, true);
    }
    return drag;
}

void CNListView::OnLButtonDown(UINT flags, POINT point)
{
    ::SetFocus(m_hWnd);
    int index = -1;
    if (!ClickItem(flags, point, index, true))
        return;
    // A drag that began on an item carries the selection; one that began elsewhere leaves the
    // index at -1 and draws a band.
    if (index >= 0)
    {
        BeginDrag();
        return;
    }
    CListRectTracker tracker(this, (flags & MK_CONTROL) != 0);
    tracker.TrackRubberBand(this, point, true);
    // An empty band is what tells DrawItem and OnDraw to draw none, so the repaint removes the
    // last one.
    m_band = RECT{};
    Invalidate(false);
}

LRESULT CNListView::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    int index = -1;
    // Without drag detection the slow click is not armed either, so opening an item does not also
    // start a rename.
    ClickItem(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, index, false);
    if (index >= 0)
        OpenItem();
    return 0;
}

void CNListView::UpdateBandSelection(const RECT& band, const RECT& old, bool toggle)
{
    const POINT scroll = GetScrollPosition();
    // A band pulled up or to the left has its edges swapped, and IntersectRect would take it for
    // empty, so they are put in order before the shift to logical coordinates.
    auto logical = [&](const RECT& rect) {
        RECT result{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                    std::max(rect.top, rect.bottom)};
        OffsetRect(&result, scroll.x, scroll.y);
        return result;
    };
    const RECT now = logical(band);
    const RECT before = logical(old);
    m_band = now;
    for (int index = 0; index < GetItemCount(); ++index)
    {
        const ListItemRects rects = GetItemRect(index);
        RECT item{};
        UnionRect(&item, &rects.icon, &rects.label);
        RECT overlap{};
        const bool inNew = IntersectRect(&overlap, &item, &now) != 0;
        const bool inOld = IntersectRect(&overlap, &item, &before) != 0;
        // With toggle, only items the band has just entered or left are flipped, so one it leaves
        // again regains its former state, and one that stays covered is flipped once. Without
        // toggle, the selection is exactly what the band covers now.
        if (toggle)
        {
            if (inNew != inOld)
                SetState(index, FileListEntry::kSelected,
                         !(m_items[static_cast<size_t>(index)].state & FileListEntry::kSelected));
        }
        else
        {
            SetState(index, FileListEntry::kSelected, inNew);
        }
    }
    UpdateWindow();
}

// Keyboard ---------------------------------------------------------------------------------------------------

void CNListView::OnKeyDown(UINT key, UINT, UINT)
{
    // These keys scroll and leave focus and selection alone.
    if (ScrollForPageKey(key))
        return;
    const int focus = GetFocusIndex();
    const int count = GetItemCount();
    int next = focus;
    switch (key)
    {
    case VK_UP:
        if (focus - 1 < 0)
            return;
        next = focus - 1;
        break;
    // With nothing focused, at -1, Down goes to item 0.
    case VK_DOWN:
        if (focus + 1 >= count)
            return;
        next = focus + 1;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (m_viewMode != kModeList || count == 0)
            return;
        // One column to the side is m_rowsPerColumn indices away: with 10 rows and 30 items, Right
        // goes from 15 to 25, but from 23 to 29, the last item.
        next = std::clamp(focus + (key == VK_LEFT ? -m_rowsPerColumn : m_rowsPerColumn), 0, count - 1);
        if (next == focus)
            return;
        break;
    default:
        Default();
        return;
    }
    MoveFocusTo(next, GetKeyState(VK_SHIFT) < 0);
}

void CNListView::MoveFocusTo(int index, bool extend)
{
    if (extend)
    {
        // With the anchor at 3 and the focus at 5, Shift+Down selects 3 to 6, and Shift+Up then
        // shrinks that to 3 to 5.
        SelectRange(std::max(GetAnchorIndex(), 0), index, index);
    }
    else
    {
        DeselectAllExcept(-1);
        SelectItem(index, true);
    }
    EnsureItemVisible(index);
}

void CNListView::EnsureItemVisible(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    const RECT client = GetClientRect();
    const RECT row = GetItemRect(index).row;
    POINT scroll = GetScrollPosition();
    // An item larger than the client counts as client-sized, so that its left and top edges are
    // the ones brought into view.
    const int width = std::min<int>(row.right - row.left, client.right);
    const int height = std::min<int>(row.bottom - row.top, client.bottom);
    if (row.left < scroll.x)
        scroll.x = row.left;
    else if (row.left + width > scroll.x + client.right)
        scroll.x = row.left + width - client.right;
    if (m_viewMode == kModeDetails)
        scroll.x = 0;
    // Scrolls no further than needed: for a row from 182 to 200 in a client 180 high, the view
    // moves from 0 to 20.
    if (row.top < scroll.y)
        scroll.y = row.top;
    else if (row.top + height > scroll.y + client.bottom)
        scroll.y = row.top + height - client.bottom;
    ScrollToPosition(scroll);
}

// The slow second click ------------------------------------------------------------------------------------

void CNListView::OnSlowClick()
{
    // With several items selected, the first in list order is renamed.
    if (const FileListEntry* first = GetFirstSelected())
        EditLabelOf(first->item);
}

// Sorting ----------------------------------------------------------------------------------------------------

void CNListView::ResetSortOrder(int count)
{
    // At least one key remains. The keys become columns 0, 1, 2 and so on, ascending; the items
    // are not sorted until SortItems runs.
    m_sortKeyCount = std::clamp(count, 1, kMaxSortKeys);
    for (int key = 0; key < m_sortKeyCount; ++key)
        m_sortKeys[key] = static_cast<WORD>(key);
}

// A later key decides only when the earlier ones tie. kDescending is a flag stored beside the
// column number, so it is masked off before CompareItems sees the column. An override of that must
// order items consistently, as std::stable_sort requires.
int CNListView::ComparePair(const FileListEntry& a, const FileListEntry& b)
{
    for (int key = 0; key < m_sortKeyCount; ++key)
    {
        const WORD sortKey = m_sortKeys[key];
        const int result = CompareItems(a.item, b.item, sortKey & ~kDescending);
        if (result != 0)
            return (sortKey & kDescending) ? -result : result;
    }
    return 0;
}

void CNListView::SortItems()
{
    OnBeginSort();
    {
        // OnEndSort runs even if a comparison throws, so it stays paired with OnBeginSort.
        CScopeExit end([this] { OnEndSort(); });
        std::stable_sort(m_items.begin(), m_items.end(),
                         [this](const FileListEntry& a, const FileListEntry& b) { return ComparePair(a, b) < 0; });
    }
    // The bits moved with their entries but the indices did not: focus and anchor are searched for
    // when next asked, the drop index right here.
    m_focusValid = m_anchorValid = false;
    if (m_dropIndex >= 0)
    {
        m_dropIndex = -1;
        for (int index = 0; index < GetItemCount(); ++index)
        {
            if (m_items[static_cast<size_t>(index)].state & FileListEntry::kDropHighlight)
                m_dropIndex = index;
        }
    }
    if (m_hWnd)
        Invalidate(false);
}

void CNListView::SortByColumn(int column)
{
    // Choosing the leading column again only turns its direction; the other keys stay as they are.
    if ((m_sortKeys[0] & ~kDescending) == column)
    {
        m_sortKeys[0] ^= kDescending;
    }
    else
    {
        int position = 0;
        while (position < m_sortKeyCount && (m_sortKeys[position] & ~kDescending) != column)
            ++position;
        if (position == m_sortKeyCount)
        {
            // A column that was no key yet joins them, taking the last place's room when all ten are used.
            if (m_sortKeyCount < kMaxSortKeys)
                ++m_sortKeyCount;
            position = m_sortKeyCount - 1;
        }
        // The keys ahead of the chosen one move back a place and it leads, ascending, so the
        // former order still breaks ties: from 0, 1, 2, choosing 2 gives 2, 0, 1, and choosing 5
        // gives 5, 0, 1, 2.
        for (int key = position; key > 0; --key)
            m_sortKeys[key] = m_sortKeys[key - 1];
        m_sortKeys[0] = static_cast<WORD>(column);
    }
    if (m_layout)
        m_layout->SetSortColumn(column, (m_sortKeys[0] & kDescending) != 0);
    SortItems();
}

// Renaming ---------------------------------------------------------------------------------------------------

void CNListView::EditLabelOf(const CObject* item)
{
    EditLabel(FindItem(item));
}

void CNListView::EditLabel(int index)
{
    if (index < 0 || index >= GetItemCount() || GetEditor())
        return;
    // The order matters: the focus marks the edited item for DrawItem and RemoveItem, and
    // scrolling must be over before the editor is placed on the label.
    SelectItem(index, true);
    EnsureItemVisible(index);
    const ListItemRects rects = GetItemRect(index);
    CString text = GetItemText(m_items[static_cast<size_t>(index)], 0).text;
    // The subclass may change the text or refuse; no editor exists yet, so there is nothing to
    // undo.
    if (!BeginLabelEdit(text))
        return;
    if (!CreateEditor(std::make_unique<CNListFloatingEdit>(this), rects.label))
        return;
    // Kept as the object, because its index can change while the editor is open.
    m_editItem = m_items[static_cast<size_t>(index)].item;
    ShowEditor(text);
    InvalidateItem(index);
}

bool CNListView::EndEditLabel(bool cancel)
{
    if (!GetEditor())
        return true;
    // Copied because close() clears m_editItem, while the item is still needed afterwards.
    CObject* item = m_editItem;
    auto close = [this] {
        m_editItem = nullptr;
        CloseEditor();
    };
    if (cancel)
    {
        close();
        InvalidateItemOf(item);
        return true;
    }
    const CString text = GetEditor()->GetWindowText();
    // An empty name counts as a cancel, and the subclass is not asked.
    if (text.IsEmpty())
    {
        close();
        InvalidateItemOf(item);
        return true;
    }
    // The editor is still open while the subclass decides, and closes whether or not it accepts
    // the name.
    const bool accepted = AskWhileBusy([&] { return EndLabelEdit(text, item); });
    close();
    if (accepted)
    {
        OnItemNameChanged(item, text);
        // Looked up only now, since an override of OnItemNameChanged may reorder the list or
        // remove the item. The stored width belongs to the old name.
        const int index = FindItem(item);
        if (index >= 0)
        {
            m_items[static_cast<size_t>(index)].labelWidth = FileListEntry::kUnmeasured;
            InvalidateItem(index);
        }
        OnLabelEditDone();
    }
    else
    {
        InvalidateItemOf(item);
    }
    return true;
}

CNListFloatingEdit* CNListView::GetLabelEditor() const
{
    // The cast relies on EditLabel opening the editor as a CNListFloatingEdit; null stays null.
    return static_cast<CNListFloatingEdit*>(GetEditor());
}

// What the subclass says -------------------------------------------------------------------------------------

int CNListView::CompareItems(CObject*, CObject*, int)
{
    // All items tie, so without an override the stable sort keeps the order in which they were
    // added.
    return 0;
}

// An override may replace the text the editor will show, or return false to keep it from opening.
bool CNListView::BeginLabelEdit(CString&)
{
    return true;
}

bool CNListView::EndLabelEdit(const CString&, CObject*)
{
    return true;
}

void CNListView::OnItemNameChanged(CObject*, const CString&) {}

CRefPtr<CPixelIcon> CNListView::GetItemIcon(const FileListEntry&, int)
{
    // A null icon makes DrawIcon draw nothing.
    return {};
}

ListCellText CNListView::GetItemText(const FileListEntry&, int)
{
    return {};
}
