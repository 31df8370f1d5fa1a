/*
 * Keeps a hierarchy of CTreeViewItem objects under a hidden root and shows it through m_rows, a
 * flat list with one entry for an item whose ancestors are expanded. Geometry, painting, hit
 * testing and the keys work on row numbers, while building, expanding and renaming change the
 * hierarchy and bring m_rows into step before the layout is worked out again. Row numbers
 * therefore go stale after such a change and have to be looked up again with FindRow. Selection,
 * focus, drop target and the item being renamed are held as plain pointers into the hierarchy, so
 * they must be moved off an item before it is deleted.
 */
#include "ui/views/NTreeView.h"

#include "framework/icons/PixelIcon.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/icon_ids.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/ViewDrawing.h"
#include "ui/windows/WindowUtilities.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CNTreeView, CLabelEditView)

BEGIN_MESSAGE_MAP(CNTreeView, CLabelEditView)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{

// Width and height in pixels of the icon's place; a row is 18 pixels high or more, so it fits.
constexpr int kIconSize = 16;

} // namespace

CNTreeView::CNTreeView() : m_root(std::make_unique<CTreeViewItem>())
{
    // The root has no row of its own. It stays expanded, since CollapseRow refuses it, so its
    // children count as shown without a test of their parent's row.
    m_root->SetExpanded(true);
}

CNTreeView::~CNTreeView() = default;

// Metrics and geometry ---------------------------------------------------------------------------------------

void CNTreeView::EnsureMetrics()
{
    if (m_metricsValid)
        return;
    // With a font 13 high, ascent 11 and internal leading 2, the line is 18, the text cell 17, the
    // indent 22, iconX 18, iconY 1 and textY 0. From a height of 14 on, the line is the height
    // plus 5.
    const TEXTMETRICA metrics = MeasureViewFont();
    const int height = metrics.tmHeight;
    m_lineHeight = height < 14 ? 18 : height + 5;
    m_textCellHeight = height + 4;
    m_indent = height + metrics.tmAscent - metrics.tmInternalLeading;
    m_iconX = metrics.tmAscent - metrics.tmInternalLeading + 9;
    m_iconY = (m_lineHeight - kIconSize) / 2;
    m_textY = (m_lineHeight - height - 4) / 2;
    m_metricsValid = true;
}

int CNTreeView::GetLineHeight()
{
    EnsureMetrics();
    return m_lineHeight;
}

// Gives logical coordinates, before scrolling is taken off. `row` must be a valid index, as
// nothing here checks it.
TreeRowRects CNTreeView::GetRowRects(int row)
{
    EnsureMetrics();
    const VisibleListEntry& entry = m_rows[static_cast<size_t>(row)];
    const int x = entry.level * m_indent + m_leftMargin;
    const int y = row * m_lineHeight + m_topMargin;
    TreeRowRects rects{};
    rects.x = x;
    // A square of 9 by 9 pixels around the middle of the line: with a line height of 18 it runs
    // from y + 5 to y + 14.
    rects.button = RECT{x, y + m_lineHeight / 2 - 4, x + 9, y + m_lineHeight / 2 + 5};
    rects.icon = RECT{x + m_iconX, y + m_iconY, x + m_iconX + kIconSize, y + m_iconY + kIconSize};
    // The label is 4 pixels wider than its text, 2 on each side, which is why DrawRow starts the
    // text at left + 2.
    rects.label = RECT{x + m_iconX + 19, y + m_textY, x + m_iconX + 23 + entry.labelWidth,
                       y + m_textY + m_textCellHeight};
    return rects;
}

// The item's own text goes in first and GetItemInfo may replace it, so the width belongs to the
// text that DrawRow shows. The width is capped at 32767 because the row keeps it in a short.
short CNTreeView::Measure(CTreeViewItem* item)
{
    TreeItemInfo info;
    info.childCount = item->GetChildCount();
    info.text = item->GetText();
    GetItemInfo(item, TreeItemInfo::kMeasure, info);
    HDC screen = GetDC(m_hWnd);
    const HGDIOBJ old = ::SelectObject(screen, m_font.m_hObject);
    SIZE size{};
    GetTextExtentPoint32A(screen, info.text, info.text.GetLength(), &size);
    ::SelectObject(screen, old);
    ReleaseDC(m_hWnd, screen);
    return static_cast<short>(std::min<LONG>(size.cx, SHRT_MAX));
}

// Goes by the count that GetItemInfo leaves, not by the children present. An item can thus show a
// button and be expanded before its children have been added.
bool CNTreeView::HasChildren(CTreeViewItem* item)
{
    TreeItemInfo info;
    info.childCount = item->GetChildCount();
    info.text = item->GetText();
    GetItemInfo(item, TreeItemInfo::kChildCount, info);
    return info.childCount != 0;
}

// Searches from the top and returns -1 for an item without a row, such as the root or one below a
// collapsed ancestor. InvalidateRow accepts that -1, so callers pass the result straight on.
int CNTreeView::FindRow(const CTreeViewItem* item) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
    {
        if (m_rows[row].item == item)
            return static_cast<int>(row);
    }
    return -1;
}

// Starts at -1 so that the step to the hidden root is not counted: a child of the root has level
// 0, its child level 1.
int CNTreeView::LevelOf(const CTreeViewItem* item) const
{
    int level = -1;
    for (const CTreeViewItem* parent = item->GetParent(); parent; parent = parent->GetParent())
        ++level;
    return level;
}

// The rows of a subtree directly follow its head and have higher levels, so the first row that is
// not deeper ends it. With levels 0, 1, 2, 1, 0 the subtree of row 0 ends at 4 and that of row 1
// at 3.
int CNTreeView::EndOfSubtree(int row) const
{
    const int level = m_rows[static_cast<size_t>(row)].level;
    int end = row + 1;
    while (end < GetRowCount() && m_rows[static_cast<size_t>(end)].level > level)
        ++end;
    return end;
}

// Adds the rows of the item's children at `row`, with those of the children that are expanded themselves.
// Returns the row after the last one added.
int CNTreeView::AddChildRows(CTreeViewItem* item, int row, int level)
{
    for (int index = 0; index < item->GetChildCount(); ++index)
    {
        CTreeViewItem* child = item->GetChild(index);
        VisibleListEntry entry;
        // Levels are stored in a BYTE; the cap keeps a very deep one from wrapping round to 0.
        entry.level = static_cast<BYTE>(std::min(level, 255));
        entry.item = child;
        entry.labelWidth = Measure(child);
        // Inserting can move the vector's storage, so no reference to an entry of m_rows may be
        // held across a call of this method.
        m_rows.insert(m_rows.begin() + row, entry);
        ++row;
        if (child->IsExpanded())
            row = AddChildRows(child, row, level + 1);
    }
    return row;
}

// Takes away the row and everything shown below it. The items stay in the hierarchy.
void CNTreeView::RemoveRows(int row)
{
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + EndOfSubtree(row));
}

// Building ---------------------------------------------------------------------------------------------------

CTreeViewItem* CNTreeView::NewItem(CTreeViewItem* parent, CTreeViewItem* after, const CString& text, CObject* data)
{
    // The tree owns the item from here on; DeleteItem deletes it. `data` is only handed to the
    // item. A null parent means the root, and a null `after` means the sorted place.
    auto* item = new CTreeViewItem;
    item->SetText(text);
    item->SetData(data);
    InsertItem(parent ? parent : m_root.get(), item, after);
    return item;
}

// Links the item into the hierarchy and, if the parent shows its children, into m_rows. The item
// may bring children of its own, as it does when SetItemText puts it back, so they are counted
// and, if it is expanded, listed too. The sorted search expects the siblings to be in the order of
// CompareItems already; an explicit `after` skips it.
void CNTreeView::InsertItem(CTreeViewItem* parent, CTreeViewItem* item, CTreeViewItem* after)
{
    const bool hadChildren = parent->GetChildCount() > 0;
    if (after)
    {
        parent->AddChild(item, after);
    }
    else
    {
        // Before the first sibling that sorts after the item, so that equal names keep their order of arrival.
        int low = 0;
        int high = parent->GetChildCount();
        while (low < high)
        {
            // Inserting B among A, B, B, C: middle 2 is equal, so low becomes 3; middle 3 is C, so
            // high becomes 3, and B goes in at 3, behind the other two.
            const int middle = (low + high) / 2;
            if (CompareItems(item, parent->GetChild(middle)) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        parent->InsertChild(item, low);
    }
    m_itemCount += 1 + item->CountDescendants();

    // The root has no row, so -1 stands for it here, and parentRow + 1 then gives row 0 for its
    // first child.
    const int parentRow = parent == m_root.get() ? -1 : FindRow(parent);
    const bool shown = parent == m_root.get() || (parentRow >= 0 && parent->IsExpanded());
    if (shown)
    {
        const int index = parent->IndexOfChild(item);
        int row = parentRow + 1;
        if (index > 0)
        {
            const int previous = FindRow(parent->GetChild(index - 1));
            // The row after the previous sibling may belong to that sibling's children, so the new
            // row goes behind its whole subtree.
            row = previous >= 0 ? EndOfSubtree(previous) : row;
        }
        VisibleListEntry entry;
        entry.level = static_cast<BYTE>(std::min(LevelOf(item), 255));
        entry.item = item;
        entry.labelWidth = Measure(item);
        m_rows.insert(m_rows.begin() + row, entry);
        if (item->IsExpanded())
            AddChildRows(item, row + 1, entry.level + 1);
        Relayout();
    }
    else if (!hadChildren && parentRow >= 0)
    {
        // The parent is collapsed and has just got its first child, so no row is added, but its
        // own row has to be painted again for the button.
        InvalidateRow(parentRow);
    }
    if (!m_focus && !m_selected && !m_rows.empty())
    {
        // The first item of an empty tree becomes selected and focused directly, without a call of
        // CanSelect or OnSelChanged.
        m_focus = m_selected = item;
        InvalidateRow(FindRow(item));
    }
}

// Takes the item out of the rows and the hierarchy without deleting it. Selection and focus are
// left alone, which lets SetItemText move a selected item and keep it selected; DeleteItem has to
// clear them itself.
void CNTreeView::Unlink(CTreeViewItem* item)
{
    const int row = FindRow(item);
    if (row >= 0)
        RemoveRows(row);
    // Counted while the item still has its descendants, and matched by the same sum in InsertItem.
    m_itemCount -= 1 + item->CountDescendants();
    if (CTreeViewItem* parent = item->GetParent())
        parent->RemoveChild(item);
}

// Every pointer that could lead to the item or into its subtree is dealt with before the delete:
// first the open editor, then selection, focus and drop target. A null item and the root are
// ignored.
void CNTreeView::DeleteItem(CTreeViewItem* item)
{
    if (!item || item == m_root.get())
        return;
    if (m_editItem && (m_editItem == item || m_editItem->IsInside(item)))
        EndEditLabel(true);
    CTreeViewItem* parent = item->GetParent();
    const int row = FindRow(item);
    const bool selectedGoes = m_selected && (m_selected == item || m_selected->IsInside(item));
    const bool onlyChildBelowParent = parent != m_root.get() && parent->GetChildCount() == 1 && row > 0 &&
                                      m_rows[static_cast<size_t>(row - 1)].item == parent;
    if (onlyChildBelowParent)
    {
        // Its button goes away with its last child.
        RemoveRows(row);
        parent->SetExpanded(false);
    }
    if (selectedGoes)
    {
        // Cleared before SelectRow, so that nothing points at the deleted item even if CanSelect
        // refuses the parent or the parent has no row.
        m_selected = nullptr;
        if (parent == m_root.get())
            m_focus = nullptr;
        else
            SelectRow(FindRow(parent));
    }
    if (m_focus && (m_focus == item || m_focus->IsInside(item)))
        m_focus = m_selected;
    if (m_dropHighlight && (m_dropHighlight == item || m_dropHighlight->IsInside(item)))
        m_dropHighlight = nullptr;
    Unlink(item);
    delete item;
    // For a child of the root there is no parent row to select, so after the deletion the row that
    // moved into its place is taken, or the last one: with three rows and row 2 deleted, min(2, 1)
    // selects row 1.
    if (selectedGoes && parent == m_root.get() && !m_rows.empty())
        SelectRow(std::min(row, GetRowCount() - 1));
    Relayout();
}

// A new text can change the sorted place, so the item is unlinked and inserted again rather than
// changed where it is. It must not be the root, which has no parent to be inserted under.
void CNTreeView::SetItemText(CTreeViewItem* item, const CString& text)
{
    if (item->GetText() == text)
        return;
    CTreeViewItem* parent = item->GetParent();
    Unlink(item);
    item->SetText(text);
    // Back at its sorted place, with the rows of its expanded children, and under a parent that stays open.
    InsertItem(parent, item, nullptr);
    Relayout();
}

// Expanding --------------------------------------------------------------------------------------------------

void CNTreeView::ExpandRow(CTreeViewItem* item)
{
    if (item->IsExpanded() || !HasChildren(item) || !OnItemExpanding(item))
        return;
    // Looked up only after OnItemExpanding, which may have added items and so shifted the rows.
    // The expanded mark is also set only now: children added during that call get no rows from
    // InsertItem, and AddChildRows then lists each of them once.
    const int row = FindRow(item);
    item->SetExpanded(true);
    item->SetListedOnce(true);
    // An item without a row is only marked as expanded; its children appear when its ancestors are
    // opened and AddChildRows reaches it.
    if (row >= 0)
        AddChildRows(item, row + 1, m_rows[static_cast<size_t>(row)].level + 1);
    Relayout();
    OnItemExpanded(item);
}

// Removes the rows below the item but leaves its own. Descendants keep their expanded marks, so
// opening the item again brings back the same picture.
void CNTreeView::CollapseRow(CTreeViewItem* item)
{
    if (!item->IsExpanded() || item == m_root.get())
        return;
    const int row = FindRow(item);
    if (row >= 0)
        m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + EndOfSubtree(row));
    item->SetExpanded(false);
    // A selection that the collapse hides moves to the item, so that the keys keep working on a shown row.
    if (m_selected && m_selected->IsInside(item))
    {
        // Cleared first, so that a hidden item does not stay selected if SelectRow is refused.
        m_selected = nullptr;
        SelectRow(row);
    }
    if (m_focus && m_focus->IsInside(item))
        m_focus = m_selected;
    Relayout();
}

// kResetListed changes only the mark that ExpandRow sets and leaves the rows as they are. The view
// is repainted whatever the code, provided the window exists.
void CNTreeView::Expand(CTreeViewItem* item, int code)
{
    switch (code)
    {
    case kCollapse:
        CollapseRow(item);
        break;
    case kResetListed:
        item->SetListedOnce(false);
        break;
    case kExpand:
        ExpandRow(item);
        break;
    case kToggle:
        if (item->IsExpanded())
            CollapseRow(item);
        else
            ExpandRow(item);
        break;
    default:
        break;
    }
    if (m_hWnd)
        Invalidate(false);
}

// Opens the item and everything below it in one pass. Each ExpandRow puts new rows right behind
// the current one, so the loop reaches them next; the row count and m_rows must therefore be read
// afresh at each step. The loop ends at the first row that is not deeper than the item.
void CNTreeView::ExpandBranch(CTreeViewItem* item)
{
    ExpandRow(item);
    const int row = FindRow(item);
    if (row < 0)
        return;
    const int level = m_rows[static_cast<size_t>(row)].level;
    for (int next = row + 1; next < GetRowCount() && m_rows[static_cast<size_t>(next)].level > level; ++next)
        ExpandRow(m_rows[static_cast<size_t>(next)].item);
    if (m_hWnd)
        Invalidate(false);
}

CTreeViewItem* CNTreeView::GetNextItem(CTreeViewItem* item, int code) const
{
    // Neighbours in the parent's list, whether shown or not; null at either end, for a null item
    // and for the root.
    auto sibling = [](CTreeViewItem* of, int step) -> CTreeViewItem* {
        CTreeViewItem* parent = of ? of->GetParent() : nullptr;
        if (!parent)
            return nullptr;
        const int index = parent->IndexOfChild(of) + step;
        return index >= 0 && index < parent->GetChildCount() ? parent->GetChild(index) : nullptr;
    };
    // Neighbours among the shown rows. The root counts as row -1, so the row after it is row 0.
    auto row = [this](CTreeViewItem* of, int step) -> CTreeViewItem* {
        const int index = (of == m_root.get() ? -1 : FindRow(of)) + step;
        return index >= 0 && index < GetRowCount() ? m_rows[static_cast<size_t>(index)].item : nullptr;
    };
    switch (code)
    {
    case kNextSelected:
        return m_selected;
    case kNextChild:
        return item && item->GetChildCount() ? item->GetChild(0) : nullptr;
    case kFirstVisible:
        return m_rows.empty() ? nullptr : m_rows.front().item;
    case kNextSibling:
        return sibling(item, 1);
    case kNextVisible:
        return item ? row(item, 1) : nullptr;
    case kParent:
        // The hidden root is not handed out as a parent, so a top-level item yields null; kRoot is
        // the way to get it.
        return item && item->GetParent() != m_root.get() ? item->GetParent() : nullptr;
    case kPreviousSibling:
        return sibling(item, -1);
    case kPreviousVisible:
        return item && item != m_root.get() ? row(item, -1) : nullptr;
    case kRoot:
        return m_root.get();
    default:
        return nullptr;
    }
}

// Selection --------------------------------------------------------------------------------------------------

void CNTreeView::SelectItem(CTreeViewItem* item)
{
    if (!item)
        return;
    if (item == m_root.get())
    {
        // The root has no row to select, so the first row stands in for it, but only if something
        // is selected already.
        if (m_selected)
            SelectRow(0);
        return;
    }
    // The ancestors have to be open before FindRow can find the item. If one of them refuses to
    // expand, FindRow gives -1 and the selection is cleared.
    EnsureVisible(item);
    SelectRow(FindRow(item));
}

// An index of -1 clears the selection but leaves the focus and does not call OnSelChanged; other
// indexes out of range do nothing. Otherwise selection and focus move together, unless CanSelect
// refuses.
void CNTreeView::SelectRow(int index)
{
    if (index < 0 || index >= GetRowCount())
    {
        if (index == -1 && m_selected)
        {
            InvalidateRow(FindRow(m_selected));
            m_selected = nullptr;
        }
        return;
    }
    CTreeViewItem* item = m_rows[static_cast<size_t>(index)].item;
    if (item == m_selected || !CanSelect(item))
        return;
    // The old rows are marked for painting while the pointers still lead to them. OnSelChanged
    // comes last, when the new selection is in place.
    if (m_selected)
        InvalidateRow(FindRow(m_selected));
    if (m_focus)
        InvalidateRow(FindRow(m_focus));
    m_selected = m_focus = item;
    InvalidateRow(index);
    OnSelChanged(item);
}

// For a top-level item the parent is the root, which SelectItem turns into row 0.
void CNTreeView::SelectParent(CTreeViewItem* item)
{
    if (item && item->GetParent())
        SelectItem(item->GetParent());
}

// Opens the ancestors from the outermost inwards, so that each has its row when its turn comes. It
// does not scroll; EnsureRowVisible does that.
void CNTreeView::EnsureVisible(CTreeViewItem* item)
{
    std::vector<CTreeViewItem*> ancestors;
    for (CTreeViewItem* parent = item->GetParent(); parent && parent != m_root.get(); parent = parent->GetParent())
        ancestors.push_back(parent);
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        ExpandRow(*ancestor);
}

// Display ----------------------------------------------------------------------------------------------------

void CNTreeView::OnViewFontChanged()
{
    // The widths kept in the rows were measured with the old font, and the label rectangles and
    // scroll width are worked out from them.
    for (VisibleListEntry& row : m_rows)
        row.labelWidth = Measure(row.item);
}

void CNTreeView::SetDropHighlight(CTreeViewItem* item)
{
    if (item == m_dropHighlight)
        return;
    if (m_dropHighlight)
        InvalidateRow(FindRow(m_dropHighlight));
    m_dropHighlight = item;
    if (item)
        InvalidateRow(FindRow(item));
    // DrawRow takes the highlight off the selected row while another item is the drop target, so
    // that row changes too.
    if (m_selected)
        InvalidateRow(FindRow(m_selected));
}

void CNTreeView::InvalidateRow(int row)
{
    if (!m_hWnd || row < 0 || row >= GetRowCount())
        return;
    EnsureMetrics();
    const POINT scroll = GetScrollPosition();
    // Rows lie in logical coordinates and the window wants client ones, so the scroll position is
    // taken off. No erase is asked for, because DrawRow covers the row's whole strip.
    const int top = row * m_lineHeight + m_topMargin - scroll.y;
    const RECT rect{0, top, GetClientRect().right, top + m_lineHeight};
    InvalidateRect(m_hWnd, &rect, FALSE);
}

void CNTreeView::InvalidateSelectedRow()
{
    if (m_selected)
        InvalidateRow(FindRow(m_selected));
    if (m_focus && m_focus != m_selected)
        InvalidateRow(FindRow(m_focus));
}

void CNTreeView::RecalcLayout()
{
    if (!m_hWnd)
        return;
    EnsureMetrics();
    int width = 0;
    // The widest row decides. With iconX 18, indent 22, level 2 and a label of 100, that is 18 +
    // 100 + 44 + 23 = 185, and 190 with the 5 added below.
    for (const VisibleListEntry& row : m_rows)
        width = std::max(width, m_iconX + row.labelWidth + row.level * m_indent + 23);
    width = std::max(width, 50) + 5;
    const int height = GetRowCount() * m_lineHeight + 2 * m_topMargin;
    const RECT client = GetClientRect();
    // A page is a whole number of lines, at least one: a client height of 200 with lines of 18
    // gives 11 lines, or 198 pixels.
    const int lines = std::max<int>(client.bottom / m_lineHeight, 1);
    SetScrollSizes(MM_TEXT, SIZE{width, height}, SIZE{std::max<int>(client.right - 10, 1), lines * m_lineHeight},
                   SIZE{m_lineHeight, m_lineHeight});
}

// Painting ---------------------------------------------------------------------------------------------------

CBrush& CNTreeView::LineBrush()
{
    if (!m_lineBrush.GetSafeHandle())
    {
        const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bitmap;
        bitmap.CreateBitmap(8, 8, 1, 1, pattern);
        m_lineBrush.CreatePatternBrush(static_cast<HBITMAP>(bitmap.m_hObject));
    }
    return m_lineBrush;
}

// For each level up to the row's own, looks down the rows for another one at that level before a
// shallower one. If there is one, the line runs the full height; if not, the row's own level gets
// a line to the middle and outer levels get none. With levels 0, 1, 2, 1, row 2 has a full line
// for level 1 and a half one for level 2.
void CNTreeView::DrawLines(CDC& dc, int row, const TreeRowRects& rects)
{
    const int level = m_rows[static_cast<size_t>(row)].level;
    const int top = row * m_lineHeight + m_topMargin;
    const int middle = top + m_lineHeight / 2;
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    // The monochrome pattern takes its two colours from the text and background colours.
    dc.SetTextColor(environment.GetShadeColor());
    dc.SetBkColor(environment.GetWindowColor());
    const HGDIOBJ oldBrush = dc.SelectObject(&LineBrush());
    for (int outer = 1; outer <= level; ++outer)
    {
        bool continues = false;
        for (int next = row + 1; next < GetRowCount(); ++next)
        {
            const int nextLevel = m_rows[static_cast<size_t>(next)].level;
            if (nextLevel < outer)
                break;
            if (nextLevel == outer)
            {
                continues = true;
                break;
            }
        }
        const int x = outer * m_indent + 6;
        if (continues)
            dc.PatBlt(x, top, 1, m_lineHeight, PATCOPY);
        else if (outer == level)
            dc.PatBlt(x, top, 1, m_lineHeight / 2, PATCOPY);
    }
    // From the middle of the button to just before the icon.
    dc.PatBlt(rects.x + 4, middle, std::max(m_iconX - 5, 0), 1, PATCOPY);
    dc.SelectObject(oldBrush);
}

// Fills its own background, so it must be drawn after the lines that run beneath it. The
// horizontal bar is always there; the vertical one turns it into a plus for a collapsed item.
void CNTreeView::DrawButton(CDC& dc, const RECT& rect, bool expanded)
{
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    dc.FillSolidRect(rect, environment.GetWindowColor());
    CBrush frame(environment.GetShadeColor());
    dc.FrameRect(rect, frame);
    const int centreX = (rect.left + rect.right) / 2;
    const int centreY = (rect.top + rect.bottom) / 2;
    dc.FillSolidRect(RECT{rect.left + 2, centreY, rect.right - 2, centreY + 1}, environment.GetWindowTextColor());
    if (!expanded)
        dc.FillSolidRect(RECT{centreX, rect.top + 2, centreX + 1, rect.bottom - 2}, environment.GetWindowTextColor());
}

void CNTreeView::DrawRow(CDC& dc, int row, bool focused)
{
    EnsureMetrics();
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    RECT clip{};
    GetClipBox(dc, &clip);
    const int top = row * m_lineHeight + m_topMargin;
    // The row is drawn off the screen as wide as what is shown of it, so that a deep or long row is never cut.
    const int left = clip.left;
    // At least 1, since a bitmap of zero width would not be a usable surface.
    const int width = std::max<int>(clip.right - clip.left, 1);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, width, m_lineHeight);
    const HGDIOBJ oldBitmap = memory.SelectObject(&bitmap);
    // Shifts the bitmap so that the drawing below can use the view's logical coordinates
    // unchanged.
    memory.SetViewportOrg(-left, -top);
    memory.FillSolidRect(RECT{left, top, left + width, top + m_lineHeight}, environment.GetWindowColor());

    const VisibleListEntry& entry = m_rows[static_cast<size_t>(row)];
    CTreeViewItem* item = entry.item;
    const TreeRowRects rects = GetRowRects(row);
    TreeItemInfo info;
    info.childCount = item->GetChildCount();
    info.text = item->GetText();
    GetItemInfo(item, TreeItemInfo::kEverything, info);

    if (m_drawLines)
        DrawLines(memory, row, rects);
    if (m_drawButtons && info.childCount != 0)
        DrawButton(memory, rects.button, item->IsExpanded());

    const bool selected = item == m_selected;
    // The selected icon is optional: without one the normal icon is used, and without either
    // nothing is drawn.
    if (const CPixelIcon* icon = selected && info.selectedIcon ? info.selectedIcon.Get() : info.icon.Get())
        DrawViewIcon(memory, *icon, rects.icon.left, rects.icon.top, false);

    // While the item is being renamed, the editor stands in the label's place, so only its frame
    // is painted.
    const bool editing = GetEditor() && GetEditor()->m_hWnd && m_editItem == item;
    if (editing)
    {
        FrameEditor(memory);
    }
    else
    {
        // Only one row looks chosen during a drag: with A selected and B as the drop target, B is
        // highlighted and A is not. The drop target is highlighted even when the view lacks the
        // focus.
        const bool highlighted =
            (selected && focused && (!m_dropHighlight || m_dropHighlight == item)) || item == m_dropHighlight;
        memory.SetBkMode(TRANSPARENT);
        const HGDIOBJ oldFont = memory.SelectObject(&m_font);
        if (highlighted)
        {
            memory.SetTextColor(environment.GetHighlightTextColor());
            memory.FillSolidRect(rects.label, environment.GetHighlightColor());
        }
        else
        {
            memory.SetTextColor(environment.GetWindowTextColor());
        }
        memory.TextOut(rects.label.left + 2, rects.label.top + 2, info.text);
        memory.SelectObject(oldFont);
    }
    if (item == m_focus)
    {
        if (focused)
            memory.DrawFocusRect(rects.label);
        else if (m_focus == m_selected && !GetEditor())
            memory.FrameRect(rects.label, environment.GetHighlightBrush());
    }

    // Back to the bitmap's own coordinates, or the copy from 0, 0 would start at the wrong place.
    // The old bitmap is selected again afterwards, because GDI does not delete a bitmap that is
    // still selected.
    memory.SetViewportOrg(0, 0);
    dc.BitBlt(left, top, width, m_lineHeight, memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}

// Repaints are asked for without erasing, so the margins, the rows and the space below them must
// cover the clip box between them.
void CNTreeView::OnDraw(CDC* dc)
{
    EnsureMetrics();
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    RECT clip{};
    GetClipBox(*dc, &clip);
    dc->FillSolidRect(RECT{clip.left, 0, clip.right, m_topMargin}, environment.GetWindowColor());
    dc->FillSolidRect(RECT{0, clip.top, m_leftMargin, clip.bottom}, environment.GetWindowColor());
    const bool focused = HasFocus();
    // With lines of 18, a top margin of 2 and a clip from 40 to 100, first is 2 and last is 6. If
    // there are only four rows, last is 3 and the space from 74 down is filled. An empty tree
    // gives last = -1, so no row is drawn.
    const int first = std::max<int>((clip.top - m_topMargin) / m_lineHeight, 0);
    const int last = std::min<int>((clip.bottom - m_topMargin) / m_lineHeight + 1, GetRowCount() - 1);
    for (int row = first; row <= last; ++row)
        DrawRow(*dc, row, focused);
    const int below = std::max(last + 1, 0) * m_lineHeight + m_topMargin;
    if (below < clip.bottom)
        dc->FillSolidRect(RECT{clip.left, below, clip.right, clip.bottom}, environment.GetWindowColor());
}

// Hit testing and the mouse ----------------------------------------------------------------------------------

TreeHit CNTreeView::HitTest(POINT point)
{
    EnsureMetrics();
    TreeHit hit;
    hit.flags = ClientEdgeFlags(point);
    const POINT scroll = GetScrollPosition();
    const POINT logical{point.x + scroll.x, point.y + scroll.y};
    // The top margin is tested apart because integer division rounds towards zero: with a margin
    // of 2 and y = 1, (1 - 2) / 18 would be row 0.
    const int row = logical.y < m_topMargin ? -1 : (logical.y - m_topMargin) / m_lineHeight;
    if (row < 0 || row >= GetRowCount())
    {
        hit.flags |= kNowhere;
        return hit;
    }
    CTreeViewItem* item = m_rows[static_cast<size_t>(row)].item;
    hit.item = item;
    const TreeRowRects rects = GetRowRects(row);
    if (logical.x < rects.x)
        hit.flags |= kLeftOfRow;
    else if (PtInRect(&rects.button, logical) && HasChildren(item))
        hit.flags |= kOnButton;
    else if (PtInRect(&rects.icon, logical))
        hit.flags |= kOnItem | kOnIcon;
    else if (PtInRect(&rects.label, logical))
        hit.flags |= kOnItem | kOnLabel;
    else if (logical.x >= rects.label.right)
        hit.flags |= kRightOfLabel;
    return hit;
}

// Finishes an open rename by accepting its text, not by cancelling it. The mouse handlers call it
// before HitTest, since a rename can move the rows.
bool CNTreeView::PressEndsEdit()
{
    return !GetEditor() || EndEditLabel(false);
}

void CNTreeView::OnLButtonDown(UINT, POINT point)
{
    if (!PressEndsEdit())
        return;
    ::SetFocus(m_hWnd);
    const TreeHit hit = HitTest(point);
    if (!hit.item)
        return;
    if (hit.flags & kOnButton)
    {
        Expand(hit.item, kToggle);
        return;
    }
    if (!(hit.flags & kOnItem))
        return;
    // Noted before SelectItem changes it: only a press on the label of an item that was selected
    // already leads to renaming.
    const bool wasSelected = hit.item == m_selected;
    SelectItem(hit.item);
    // DragDetect waits until the button is released or the mouse moves away, so the new selection
    // is painted first.
    UpdateWindow();
    POINT screen = point;
    ClientToScreen(m_hWnd, &screen);
    if (DragDetect(m_hWnd, screen.x, screen.y))
        BeginDrag();
    else if ((hit.flags & kOnLabel) && wasSelected)
    {
        ArmSlowClick();
    }
}

// Windows sends this in place of the second press, so two quick clicks on a button toggle twice,
// just as slow ones do.
LRESULT CNTreeView::OnLButtonDblClk(WPARAM, LPARAM lParam)
{
    if (!PressEndsEdit())
        return 0;
    const TreeHit hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit.item && (hit.flags & (kOnButton | kOnItem)))
        Expand(hit.item, kToggle);
    return 0;
}

// Scrolls no further than needed, and not at all if the row is in view. With lines of 18, a margin
// of 2 and a client height of 100, row 10 spans 182 to 200, so scroll.y goes from 0 to 100.
void CNTreeView::EnsureRowVisible(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    EnsureMetrics();
    const RECT client = GetClientRect();
    POINT scroll = GetScrollPosition();
    const int top = row * m_lineHeight + m_topMargin;
    if (top < scroll.y)
        scroll.y = top;
    else if (top + m_lineHeight > scroll.y + client.bottom)
        scroll.y = top + m_lineHeight - client.bottom;
    ScrollToPosition(scroll);
}

// Moves from the focused item. Left closes an open item and otherwise goes to the parent; Right
// opens a closed one and otherwise goes to the row below, its first child.
void CNTreeView::OnKeyDown(UINT key, UINT, UINT)
{
    CTreeViewItem* item = m_focus;
    const int row = item ? FindRow(item) : -1;
    if (ScrollForPageKey(key))
        return;
    if (!item || row < 0)
    {
        Default();
        return;
    }
    switch (key)
    {
    case VK_RETURN:
        if (HasChildren(item))
            Expand(item, kToggle);
        break;
    case VK_LEFT:
        if (item->IsExpanded())
            Expand(item, kCollapse);
        else
            SelectParent(item);
        break;
    case VK_RIGHT:
        if (HasChildren(item) && !item->IsExpanded())
            Expand(item, kExpand);
        else if (item->IsExpanded())
            SelectRow(row + 1);
        break;
    case VK_UP:
        if (row > 0)
            SelectRow(row - 1);
        break;
    case VK_DOWN:
        if (row + 1 < GetRowCount())
            SelectRow(row + 1);
        break;
    default:
        Default();
        return;
    }
    // Read again from m_focus, since the key may have moved the focus or shifted the rows.
    if (m_focus)
        EnsureRowVisible(FindRow(m_focus));
}

// The slow second click ------------------------------------------------------------------------------------

void CNTreeView::OnSlowClick()
{
    if (m_selected)
        EditLabel(m_selected);
}

// Renaming ---------------------------------------------------------------------------------------------------

void CNTreeView::EditLabel(CTreeViewItem* item)
{
    if (!item || GetEditor())
        return;
    const int row = FindRow(item);
    if (row < 0)
        return;
    CString text = item->GetText();
    if (!BeginLabelEdit(text))
        return;
    // Scrolled first, so that the editor opens over a label that is in view. m_editItem is set
    // only once the editor exists.
    EnsureRowVisible(row);
    if (!CreateEditor(std::make_unique<CNTreeFloatingEdit>(this), GetRowRects(row).label))
        return;
    m_editItem = item;
    ShowEditor(text);
    InvalidateRow(row);
}

// Closes the editor whether the new name is accepted or refused. The subclass is asked while the
// editor is still open; an accepted name is set after closing, since SetItemText may move the row.
bool CNTreeView::EndEditLabel(bool cancel)
{
    if (!GetEditor())
        return true;
    // Kept here because `close` clears m_editItem; the text is likewise read before the editor
    // goes.
    CTreeViewItem* item = m_editItem;
    auto close = [this] {
        m_editItem = nullptr;
        CloseEditor();
    };
    const CString text = GetEditor()->GetWindowText();
    if (cancel || (text.IsEmpty() && m_emptyNameCancels))
    {
        close();
        InvalidateRow(FindRow(item));
        return true;
    }
    const bool accepted = AskWhileBusy([&] { return EndLabelEdit(text, item->GetData()); });
    close();
    if (accepted)
    {
        SetItemText(item, text);
        if (m_hWnd)
            Invalidate(false);
        OnLabelEditDone();
    }
    else
    {
        InvalidateRow(FindRow(item));
    }
    return true;
}

// The cast relies on EditLabel creating the editor as a CNTreeFloatingEdit; without an editor the
// result is null.
CNTreeFloatingEdit* CNTreeView::GetLabelEditor() const
{
    return static_cast<CNTreeFloatingEdit*>(GetEditor());
}

// What the subclass says -------------------------------------------------------------------------------------

void CNTreeView::GetItemInfo(CTreeViewItem*, UINT mask, TreeItemInfo& info)
{
    // Counting and measuring need no pictures.
    if ((mask & ~(TreeItemInfo::kChildCount | TreeItemInfo::kMeasure)) == 0)
        return;
    info.icon = MakeRef<CPixelIcon>();
    info.icon->LoadFromResource(IDI_FOLDER);
    info.selectedIcon = MakeRef<CPixelIcon>();
    info.selectedIcon->LoadFromResource(IDI_OPEN_FOLDER);
}

// InsertItem uses only the sign. The comparison is by byte value, so capitals come first: "Zoo"
// sorts before "apple".
int CNTreeView::CompareItems(const CTreeViewItem* a, const CTreeViewItem* b)
{
    return std::strcmp(a->GetText(), b->GetText());
}

bool CNTreeView::BeginLabelEdit(CString&)
{
    return true;
}

bool CNTreeView::EndLabelEdit(const CString&, CObject*)
{
    return true;
}

// Called before the children are listed, so an override can add them here; false leaves the item
// collapsed.
bool CNTreeView::OnItemExpanding(CTreeViewItem*)
{
    return true;
}

bool CNTreeView::CanSelect(CTreeViewItem*)
{
    return true;
}
