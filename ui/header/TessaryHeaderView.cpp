/*
 * Keeps the columns of a header control, works out where they lie and saves and restores their
 * layout. m_items is indexed by column, while m_order lists column indexes from left to right, so
 * a column can move without changing its index. RecomputeEdges derives the right edges from both
 * and has to follow every change of width, visibility or order. SetItem is the common path for
 * such changes, also for HideColumn, ShowColumn and LoadSettings. Notifications pass through Raise
 * to OnChildNotify, where a derived class can answer them.
 */
#include "ui/header/TessaryHeaderView.h"

#include "ui/windows/SmoothScroll.h"

#include <algorithm>

namespace
{


// version, count, then width, position and hidden flag per column.
constexpr uint32_t kSettingsVersion = 1;
// Two 4-byte numbers form the header and three form each column's record, so three columns take 8
// + 3 * 12 = 44 bytes.
constexpr size_t kSettingsHeader = 8;
constexpr size_t kSettingsPerColumn = 12;

// The low byte goes first, as GetLong expects: 0x0102 is stored as 02 01 00 00.
void PutLong(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLong(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace

CTessaryHeaderView::CTessaryHeaderView() : m_dividerZone(8 * GetSystemMetrics(SM_CXBORDER))
{
    // Setting a font here gives m_textHeight a value, which Layout needs even before the window
    // exists.
    SetFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false);
}

CTessaryHeaderView::~CTessaryHeaderView() = default;

bool CTessaryHeaderView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Without CS_DBLCLKS the window would get no double-click messages. A system colour used as a
    // class brush has to be passed with 1 added.
    const char* className = RegisterWindowClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(className, "", style, rect, parent, id);
}

int CTessaryHeaderView::SetFont(HFONT font, bool redraw)
{
    LOGFONTA description{};
    if (!font || GetObjectA(font, sizeof(description), &description) == 0)
        return 0;
    // The header uses a copy, so the caller keeps ownership of its font. The copy is made before
    // the old font is deleted, and a failure leaves the old one in use.
    CFont copy;
    if (!copy.CreateFontIndirect(description))
        return 0;
    m_font.DeleteObject();
    m_font.Attach(copy.Detach());
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, m_font);
    GetTextExtentPoint32A(screen, "...", 3, &m_ellipsis);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    m_textHeight = metrics.tmHeight;
    // The font must not stay selected in a device context that goes back to the system.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (redraw && m_hWnd)
        Invalidate();
    return 1;
}

int CTessaryHeaderView::InsertColumn(int position, UINT format, UINT textId, int width, HICON image)
{
    char text[260] = {};
    LoadStringA(GetModuleHandleA(nullptr), textId, text, sizeof(text));
    return InsertColumn(position, format, CString(text), width, image);
}

int CTessaryHeaderView::InsertColumn(int position, UINT format, const CString& text, int width, HICON image)
{
    // The position is both the new column's index and its place from the left. Values past the end
    // append.
    position = std::clamp(position, 0, GetItemCount());
    auto item = std::make_unique<headerItem>();
    item->format = static_cast<uint16_t>(format);
    item->width = static_cast<int16_t>(std::max(width, 0));
    item->text = text;
    item->image = image;
    // Columns at or after the new index move up by one. Inserting at 1 into the order {2, 0, 1}
    // first gives {3, 0, 2} and then {3, 1, 0, 2}.
    for (int& entry : m_order)
        if (entry >= position)
            ++entry;
    m_items.insert(m_items.begin() + position, std::move(item));
    m_order.insert(m_order.begin() + position, position);
    RecomputeEdges();
    if (m_hWnd)
    {
        RECT area;
        ::GetClientRect(m_hWnd, &area);
        area.left = LeftEdge(position);
        ::InvalidateRect(m_hWnd, &area, TRUE);
    }
    return position;
}

int CTessaryHeaderView::InsertColumn(int position, const HDITEMA& record)
{
    const int inserted = InsertColumn(position, (record.mask & HDI_FORMAT) ? record.fmt : kHeaderText,
                                      CString((record.mask & HDI_TEXT) && record.pszText ? record.pszText : ""),
                                      (record.mask & HDI_WIDTH) ? record.cxy : 0);
    CHeaderItemInfo info;
    // The header masks have the same bit values as the system's HDI flags, so the record's mask
    // can be used directly. Format, text and width are left out because the insertion has already
    // applied them.
    info.mask = record.mask & (kHeaderMaskBitmap | kHeaderMaskParam | kHeaderMaskOrder);
    info.bitmap = record.hbm;
    info.param = record.lParam;
    info.order = record.iOrder;
    SetItem(inserted, info);
    return inserted;
}

bool CTessaryHeaderView::DeleteColumn(int column)
{
    if (!Valid(column))
        return false;
    RECT area;
    if (m_hWnd)
    {
        ::GetClientRect(m_hWnd, &area);
        // The left edge has to be read before the column is removed, while its index is still
        // valid.
        area.left = LeftEdge(column);
    }
    // Tracking ends while the column still exists.
    if (m_trackColumn == column)
        EndTracking();
    m_order.erase(std::find(m_order.begin(), m_order.end(), column));
    // Closes the gap in the indexes: deleting column 1 from {3, 1, 0, 2} leaves {3, 0, 2}, which
    // becomes {2, 0, 1}.
    for (int& entry : m_order)
        if (entry > column)
            --entry;
    m_items.erase(m_items.begin() + column);
    if (m_hotColumn == column)
        m_hotColumn = -1;
    RecomputeEdges();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, &area, TRUE);
    return true;
}

// Each right edge is the running sum of visible widths in display order: 100, 0 and 60 give 100,
// 100 and 160.
void CTessaryHeaderView::RecomputeEdges()
{
    int x = 0;
    for (int column : m_order)
    {
        x += m_items[column]->VisibleWidth();
        m_items[column]->right = static_cast<int16_t>(x);
    }
}

// Call this after the column's width or hidden flag has changed, with the change in visible width
// as delta. The edges are recomputed even when there is no window or nothing moves.
void CTessaryHeaderView::ShiftFollowing(int column, int delta)
{
    RecomputeEdges();
    if (!m_hWnd || delta == 0)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    RECT moved = client;
    // The edge is already the new one here. Growing from 100 to 120, the strip starts at 120 - 20
    // = 100, the old edge. Shrinking from 100 to 80, it starts at 80, the new edge.
    moved.left = delta > 0 ? m_items[column]->right - delta : m_items[column]->right;
    SmoothScrollInfo scroll;
    scroll.dx = delta;
    scroll.lprcSrc = &moved;
    scroll.lprcClip = &client;
    scroll.fuScroll = SW_INVALIDATE | SW_ERASE;
    SmoothScrollWindow(m_hWnd, scroll);
    ::UpdateWindow(m_hWnd);
    // The column itself is repainted in full, since its contents have to fit the new width.
    RECT own = client;
    own.left = LeftEdge(column);
    own.right = m_items[column]->right;
    ::InvalidateRect(m_hWnd, &own, TRUE);
}

bool CTessaryHeaderView::SetItem(int column, const CHeaderItemInfo& info)
{
    if (!Valid(column))
        return false;
    if (info.mask == 0)
        return true;
    headerItem& item = *m_items[column];
    // The old edges are kept because the steps below move them, and the repaint at the end needs
    // both old and new.
    const int oldRight = item.right;
    const int oldLeft = LeftEdge(column);
    if (info.mask & kHeaderMaskWidth)
    {
        const int before = item.VisibleWidth();
        // Widths are stored in 16 signed bits. Without the clamp 40000 would turn into -25536,
        // whereas now it becomes 32767.
        item.width = static_cast<int16_t>(std::clamp(info.width, 0, 0x7FFF));
        ShiftFollowing(column, item.VisibleWidth() - before);
    }
    if (info.mask & kHeaderMaskFormat)
    {
        const int before = item.VisibleWidth();
        // The exclusive or leaves the bits that differ, so an alignment change, for example, does
        // not scroll the columns.
        const bool hiddenChanged = ((item.format ^ info.format) & kHeaderHidden) != 0;
        item.format = static_cast<uint16_t>(info.format);
        if (hiddenChanged)
            ShiftFollowing(column, item.VisibleWidth() - before);
    }
    if (info.mask & kHeaderMaskParam)
        item.param = info.param;
    if (info.mask & kHeaderMaskText)
        item.text = info.text;
    if (info.mask & kHeaderMaskBitmap)
    {
        // The column owns its bitmap, and replacing it deletes the old one. Setting the same
        // handle again must not, or the column would keep a deleted bitmap.
        if (item.bitmap && item.bitmap != info.bitmap)
            DeleteObject(item.bitmap);
        item.bitmap = info.bitmap;
    }
    if (info.mask & kHeaderMaskImage)
        item.image = info.image;
    // An order out of range is ignored, and the method still returns true.
    if ((info.mask & kHeaderMaskOrder) && info.order >= 0 && info.order < GetItemCount())
        SetOrder(column, info.order);
    Raise(kHeaderNotifyItemChanged, column, 0);
    // Width and order changes have already repainted through ShiftFollowing and SetOrder, so they
    // need no further invalidation here.
    const UINT quiet = kHeaderMaskWidth | kHeaderMaskParam | kHeaderMaskOrder;
    if ((info.mask & ~quiet) && m_hWnd)
    {
        RECT area;
        ::GetClientRect(m_hWnd, &area);
        // If the right edge stayed, only the column's own rectangle is redrawn. Otherwise
        // everything from its old left edge to the end of the window is.
        if (item.right == oldRight)
        {
            area.left = oldLeft;
            area.right = item.right;
        }
        else
        {
            area.left = oldLeft;
        }
        ::InvalidateRect(m_hWnd, &area, TRUE);
    }
    return true;
}

bool CTessaryHeaderView::HideColumn(int column)
{
    if (!Valid(column))
        return false;
    CHeaderItemInfo info;
    info.mask = kHeaderMaskFormat;
    // SetItem replaces the whole format, so the column's other bits have to be passed along with
    // the hidden one.
    info.format = m_items[column]->format | kHeaderHidden;
    return SetItem(column, info);
}

bool CTessaryHeaderView::ShowColumn(int column)
{
    if (!Valid(column))
        return false;
    CHeaderItemInfo info;
    info.mask = kHeaderMaskFormat;
    info.format = m_items[column]->format & ~kHeaderHidden;
    return SetItem(column, info);
}

bool CTessaryHeaderView::IsColumnHidden(int column) const
{
    return Valid(column) && (m_items[column]->format & kHeaderHidden) != 0;
}

int CTessaryHeaderView::GetItemWidth(int column) const
{
    return Valid(column) ? m_items[column]->VisibleWidth() : 0;
}

bool CTessaryHeaderView::GetItemRect(int column, RECT& rect) const
{
    if (!Valid(column))
        return false;
    RECT client{};
    // Without a window the client area stays empty, so the rectangle has height 0 but still has
    // its left and right edges.
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    rect = {LeftEdge(column), 0, m_items[column]->right, client.bottom};
    return true;
}

// The inverse of GetItemAt: in the order {2, 0, 1}, column 0 is at position 1. A column not in the
// order gives -1.
int CTessaryHeaderView::GetOrderIndex(int column) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), column);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

int CTessaryHeaderView::GetItemAt(int position) const
{
    return position >= 0 && position < GetItemCount() ? m_order[position] : -1;
}

void CTessaryHeaderView::SetOrder(int column, int position)
{
    const int from = GetOrderIndex(column);
    if (from < 0 || position < 0 || position >= GetItemCount() || from == position)
        return;
    // The position counts after the column has been taken out: moving column 0 to position 2 in
    // {0, 1, 2, 3} gives {1, 2, 0, 3}. The last position is then the end of the shortened list, so
    // the insertion stays in range.
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + position, column);
    RecomputeEdges();
    if (m_hWnd)
        Invalidate();
}

bool CTessaryHeaderView::GetOrderArray(int capacity, int* order) const
{
    if (capacity < GetItemCount())
        return false;
    // The caller's array must have room for the stated capacity, and entries past the column count
    // are left alone.
    std::copy(m_order.begin(), m_order.end(), order);
    return true;
}

bool CTessaryHeaderView::SetOrderArray(int count, const int* order)
{
    if (count != GetItemCount())
        return false;
    // The array must name each column once. Filling from the left, each move disturbs only
    // positions not yet settled: {0, 1, 2} becomes {2, 0, 1} in the first step, and the other two
    // change nothing.
    for (int i = 0; i < count; ++i)
        SetOrder(order[i], i);
    return true;
}

void CTessaryHeaderView::Layout(RECT& rect, WINDOWPOS& position) const
{
    const bool hidden = m_hWnd && (GetWindowLongA(m_hWnd, GWL_STYLE) & kHeaderStyleHidden);
    // A text height of 16 and an edge of 2 give 20. A hidden header takes no height, which leaves
    // the caller's rectangle unchanged.
    const int height = hidden ? 0 : m_textHeight + 2 * GetSystemMetrics(SM_CYEDGE);
    position.hwnd = m_hWnd;
    position.hwndInsertAfter = nullptr;
    position.x = rect.left;
    position.y = rect.top;
    position.cx = rect.right - rect.left;
    position.cy = height;
    position.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // The header claims the top strip and leaves the rest for what lies below it. The window
    // itself is not moved here, the caller has to apply the position.
    rect.top += height;
}

void CTessaryHeaderView::SaveSettings(CRegistryDirectory& directory) const
{
    std::vector<uint8_t> bytes;
    PutLong(bytes, kSettingsVersion);
    PutLong(bytes, static_cast<uint32_t>(GetItemCount()));
    for (int column = 0; column < GetItemCount(); ++column)
    {
        // The stored width is saved and not the visible one, so a hidden column does not lose its
        // width.
        PutLong(bytes, static_cast<uint32_t>(m_items[column]->width));
        PutLong(bytes, static_cast<uint32_t>(GetOrderIndex(column)));
        PutLong(bytes, IsColumnHidden(column) ? 1 : 0);
    }
    CDataBuffer data;
    data.Append(bytes.data(), bytes.size());
    directory.SetBinary("HeaderSettings", data);
}

bool CTessaryHeaderView::LoadSettings(const CRegistryDirectory& directory)
{
    CDataBuffer data;
    if (!directory.GetBinary("HeaderSettings", data))
        return false;
    const size_t count = m_items.size();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.GetData());
    // The length is tested first because GetLong reads without any check of its own. A layout
    // saved with another number of columns is refused.
    if (static_cast<size_t>(data.GetLength()) < kSettingsHeader + kSettingsPerColumn * count || GetLong(bytes) != kSettingsVersion ||
        GetLong(bytes + 4) != static_cast<uint32_t>(count))
        return false;
    // The stored positions are applied leftmost first, each column moved to its place among those still
    // unplaced: setting them in column order would let a later move push an earlier column off its place.
    std::vector<int> columnAt(count, -1);
    for (size_t column = 0; column < count; ++column)
    {
        const uint32_t position = GetLong(bytes + kSettingsHeader + kSettingsPerColumn * column + 4);
        // Each position must be in range and used once. Together with the count this makes
        // columnAt a full permutation: saved positions 1, 2, 0 give {2, 0, 1}.
        if (position >= count || columnAt[position] != -1)
            return false;
        columnAt[position] = static_cast<int>(column);
    }
    // All checks are done by now, so refused data leaves the columns as they were.
    for (size_t column = 0; column < count; ++column)
    {
        const uint8_t* record = bytes + kSettingsHeader + kSettingsPerColumn * column;
        CHeaderItemInfo info;
        info.mask = kHeaderMaskWidth;
        info.width = static_cast<int>(GetLong(record));
        SetItem(static_cast<int>(column), info);
        if (GetLong(record + 8) != 0)
            HideColumn(static_cast<int>(column));
    }
    SetOrderArray(static_cast<int>(count), columnAt.data());
    return true;
}

int CTessaryHeaderView::HitTest(int x, int y, UINT& code) const
{
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    // A point outside can carry two flags, such as to the left and above.
    code = 0;
    if (x < client.left)
        code |= kHeaderHitToLeft;
    else if (x >= client.right)
        code |= kHeaderHitToRight;
    if (y < client.top)
        code |= kHeaderHitAbove;
    else if (y >= client.bottom)
        code |= kHeaderHitBelow;
    if (code)
        return -1;
    int left = 0;
    const int count = GetItemCount();
    // The extra round after the last column covers the empty space up to the window's edge. Its
    // first pixels still count as the last column's divider.
    for (int position = 0; position <= count; ++position)
    {
        const bool pastLast = position == count;
        const int column = pastLast ? -1 : m_order[position];
        const int right = pastLast ? static_cast<int>(client.right) : m_items[column]->right;
        // The zone is at most a quarter of the column, so narrow ones keep a caption to click. A
        // column 20 wide has zones of at most 5 and at least 10 pixels of caption.
        const int zone = std::min((right - left) / 4, m_dividerZone);
        // A column with no visible width has equal edges and is never hit here. It can be reached
        // only through the divider zone of the next position.
        if (x >= left && x < right)
        {
            // The pixels just right of an edge belong to the column on its left, so a divider can
            // be caught from both sides.
            if (position > 0 && x < left + zone)
            {
                int before = position - 1;
                const headerItem& neighbour = *m_items[m_order[before]];
                // A column of width 0 that is not hidden gets its own code, which tells it apart
                // from the ordinary divider at the same edge.
                if (neighbour.width == 0 && !(neighbour.format & kHeaderHidden))
                {
                    code = kHeaderHitOnClosedDivider;
                    return m_order[before];
                }
                // Hidden columns are passed over, so that the divider stands for the column the
                // user sees to its left.
                while (before > 0 && (m_items[m_order[before]]->format & kHeaderHidden))
                    --before;
                code = kHeaderHitOnDivider;
                return m_order[before];
            }
            if (!pastLast && x >= right - zone)
            {
                code = kHeaderHitOnDivider;
                return column;
            }
            if (!pastLast)
            {
                code = kHeaderHitOnCaption;
                return column;
            }
        }
        left = right;
    }
    // Reached for points inside the window but beyond the last column and its divider zone.
    code = kHeaderHitNowhere;
    return -1;
}

LRESULT CTessaryHeaderView::Raise(int code, int column, int button)
{
    CHeaderNotify notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = m_hWnd ? GetDlgCtrlID() : 0;
    notify.hdr.code = static_cast<UINT>(code);
    notify.item = column;
    notify.button = button;
    LRESULT result = 0;
    // The header asks its own virtual handler directly instead of sending a message. The result
    // stays 0 unless a handler changes it.
    OnChildNotify(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify), &result);
    return result;
}

bool CTessaryHeaderView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // As with the system's header, a non-zero answer refuses: the base allows tracking and dragging, so
    // that the columns can be resized and moved unless a derived class says otherwise.
    const int code = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
    if (message == WM_NOTIFY &&
        (code == kHeaderNotifyBeginTrack || code == kHeaderNotifyBeginDrag || code == kHeaderNotifyEndDrag))
    {
        *result = 0;
        // True marks the notification as handled, so CWnd is not asked about it.
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
