/*
 * Adds check boxes in one or more columns to a list box. The list's item data holds a pointer to a
 * Record with the check bits, the enabled flag and the caller's own data; WindowProc intercepts
 * the item messages so that callers see only their data. Code in here that needs the record itself
 * goes past WindowProc by calling m_superProc. Clicks and the space bar advance a box and then
 * notify the parent. Records belong to this class and are freed when items are deleted, the list
 * is reset or the window is destroyed.
 */
#include "ui/controls/MyCheckListBox.h"

#include "resources/windows/controls_ids.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CMyCheckListBox, CWnd)

namespace
{

// The three box images, loaded once and kept for the process.
HBITMAP CheckImages()
{
    static const HBITMAP images = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_CHECK_BOXES));
    return images;
}

} // namespace

CMyCheckListBox::~CMyCheckListBox()
{
    // The window must go while this class's WindowProc is still the one called, as it frees the
    // records on WM_DESTROY. Once a base destructor runs, virtual calls no longer reach it.
    if (m_hWnd)
        DestroyWindow();
}

SIZE CMyCheckListBox::GetCheckImageSize()
{
    BITMAP bitmap{};
    // Without the bitmap a size of 13 by 13 keeps the layout usable and ColumnWidth from depending
    // on a failed load.
    if (!CheckImages() || !GetObjectA(CheckImages(), sizeof bitmap, &bitmap))
        return {13, 13};
    // The three images lie side by side: a bitmap of 39 by 13 gives boxes of 13 by 13.
    return {bitmap.bmWidth / 3, bitmap.bmHeight};
}

bool CMyCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!(style & LBS_OWNERDRAWVARIABLE))
        style |= LBS_OWNERDRAWFIXED;
    if (!CListBox::Create(style, rect, parent, id))
        return false;
    UpdateItemHeight();
    return true;
}

// Sent straight to the list's own procedure, because LB_GETITEMDATA through WindowProc would
// return the caller's data and not the record pointer.
LPARAM CMyCheckListBox::RawData(int item) const
{
    return CallWindowProcA(m_superProc, m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(item), 0);
}

CMyCheckListBox::Record* CMyCheckListBox::GetRecord(int item) const
{
    const LPARAM raw = RawData(item);
    // Null covers two cases: a bad index, and an item that has no record yet.
    return raw == LB_ERR ? nullptr : reinterpret_cast<Record*>(raw);
}

// Items of a list with strings start without a record and get one here when a check, the enabled
// flag or data is first set. Null means the index is bad.
CMyCheckListBox::Record* CMyCheckListBox::EnsureRecord(int item)
{
    const LPARAM raw = RawData(item);
    if (raw == LB_ERR)
        return nullptr;
    if (raw)
        return reinterpret_cast<Record*>(raw);
    auto* record = new Record;
    CallWindowProcA(m_superProc, m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(item),
                    reinterpret_cast<LPARAM>(record));
    return record;
}

void CMyCheckListBox::SetCheck(int item, int state, int column)
{
    // The two-state styles have no third state; the call leaves the item as it was.
    if (state == 2 && (m_checkStyle == BS_CHECKBOX || m_checkStyle == BS_AUTOCHECKBOX))
        return;
    if (column < 0 || column >= kMaxColumns)
        return;
    Record* record = EnsureRecord(item);
    if (!record)
        return;
    // Each column has two bits. Setting state 2 in column 1 when checks is 1: the shift is 2, bits
    // 2 and 3 are cleared, 8 is added, and checks becomes 9 with column 0 unchanged.
    const int shift = column * 2;
    record->checks = (record->checks & ~(3u << shift)) | (static_cast<DWORD>(state & 3) << shift);
    InvalidateBox(item, column);
}

int CMyCheckListBox::GetCheck(int item, int column) const
{
    const Record* record = GetRecord(item);
    // An item without a record counts as unchecked.
    if (!record || column < 0 || column >= kMaxColumns)
        return 0;
    return static_cast<int>((record->checks >> (column * 2)) & 3);
}

void CMyCheckListBox::Enable(int item, bool enabled)
{
    if (Record* record = EnsureRecord(item))
    {
        record->enabled = enabled;
        InvalidateItem(item);
    }
}

bool CMyCheckListBox::IsEnabled(int item) const
{
    const Record* record = GetRecord(item);
    // Enabled is the default, so no record has to be made for asking; a bad index also answers
    // true.
    return !record || record->enabled;
}

void CMyCheckListBox::CheckAll()
{
    // Both columns are set whether or not the second is shown, and disabled items are set as well.
    for (int item = 0; item < GetCount(); ++item)
        for (int column : {0, 1})
            SetCheck(item, 1, column);
}

void CMyCheckListBox::UncheckAll()
{
    for (int item = 0; item < GetCount(); ++item)
        for (int column : {0, 1})
            SetCheck(item, 0, column);
}

void CMyCheckListBox::SetColumnCount(int count)
{
    // Only the display changes: the check bits of a column that is no longer shown stay in the
    // records.
    m_columns = std::clamp(count, 1, kMaxColumns);
    Invalidate();
}

// Also refreshes m_textHeight, which DrawItem needs to centre the text, so callers rely on more
// than the return value.
int CMyCheckListBox::MinimumItemHeight()
{
    // The extra line is the one by which BoxRect moves the box down.
    const int boxes = GetCheckImageSize().cy + 1;
    const HDC dc = GetDC(m_hWnd);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    m_textHeight = metrics.tmHeight;
    const DWORD style = GetStyle();
    // The text counts only in a fixed-height list with strings. Boxes 13 high need 14; a font 16
    // high then raises the row to 16.
    if ((style & LBS_OWNERDRAWFIXED) && (style & LBS_HASSTRINGS))
        return std::max(boxes, static_cast<int>(metrics.tmHeight));
    return boxes;
}

void CMyCheckListBox::UpdateItemHeight()
{
    CallWindowProcA(m_superProc, m_hWnd, LB_SETITEMHEIGHT, 0, MinimumItemHeight());
}

RECT CMyCheckListBox::BoxRect(const RECT& item, int column) const
{
    const SIZE image = GetCheckImageSize();
    const int height = item.bottom - item.top;
    RECT box;
    box.left = item.left + 1 + column * ColumnWidth();
    // In a row 16 high, a box of 13 starts at (16 - 13) / 2 + 1 = 2 and ends at 15. The maximum
    // with 0 keeps the box from starting above a row that is too low.
    box.top = item.top + std::max(0L, (height - image.cy) / 2) + 1;
    box.right = box.left + image.cx;
    box.bottom = box.top + image.cy;
    return box;
}

void CMyCheckListBox::InvalidateItem(int item)
{
    RECT rect{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
        InvalidateRect(m_hWnd, &rect, FALSE);
}

void CMyCheckListBox::InvalidateBox(int item, int column)
{
    RECT rect{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return;
    // The whole width of the column is repainted, not just the box, and the text beside it is left
    // alone.
    rect.left += column * ColumnWidth();
    rect.right = rect.left + ColumnWidth();
    InvalidateRect(m_hWnd, &rect, FALSE);
}

int CMyCheckListBox::Advance(int item, int column)
{
    // BS_AUTO3STATE goes 0, 1, 2, 0; other styles go 0, 1, 0. A state above the range also returns
    // to 0.
    const int modulus = m_checkStyle == BS_AUTO3STATE ? 3 : 2;
    int state = GetCheck(item, column) + 1;
    if (state >= modulus)
        state = 0;
    SetCheck(item, state, column);
    return state;
}

void CMyCheckListBox::NotifyParent(int item, int column, int state)
{
    NMCHECKLISTBOX notification{};
    notification.header.hwndFrom = m_hWnd;
    notification.header.idFrom = GetDlgCtrlID();
    notification.header.code = kCheckListNotifyChanged;
    notification.item = item;
    notification.column = column;
    notification.state = state;
    // The call returns only after the parent has handled the notification. The structure is on the
    // stack, so the parent must not keep the pointer.
    SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, notification.header.idFrom,
                 reinterpret_cast<LPARAM>(&notification));
}

bool CMyCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    DrawChecks(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void CMyCheckListBox::DrawChecks(DRAWITEMSTRUCT* draw)
{
    // A text height of 0 means that nothing has been measured yet.
    if (!m_textHeight)
        UpdateItemHeight();
    // In this message the list reports its raw item data, which is the record pointer, or null for
    // an item without one.
    const auto* record = reinterpret_cast<const Record*>(draw->itemData);
    const int item = static_cast<int>(draw->itemID);
    if (item >= 0 && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        const SIZE image = GetCheckImageSize();
        const HDC images = CreateCompatibleDC(draw->hDC);
        const HGDIOBJ old = SelectObject(images, CheckImages());
        for (int column = 0; column < m_columns; ++column)
        {
            const RECT strip{draw->rcItem.left + column * ColumnWidth(), draw->rcItem.top,
                             draw->rcItem.left + (column + 1) * ColumnWidth(), draw->rcItem.bottom};
            FillRect(draw->hDC, &strip, GetSysColorBrush(COLOR_WINDOW));
            const RECT box = OnGetCheckPosition(draw->rcItem, BoxRect(draw->rcItem, column));
            const int state = record ? static_cast<int>((record->checks >> (column * 2)) & 3) : 0;
            // The state picks the image from the strip: state 1 starts at one image width. The two
            // bits can also hold 3, which is drawn as the third image.
            BitBlt(draw->hDC, box.left, box.top, image.cx, image.cy, images, std::min(state, 2) * image.cx, 0,
                   SRCCOPY);
        }
        SelectObject(images, old);
        DeleteDC(images);
    }
    // DrawItem gets a copy that looks like a plain list's: the rectangle starts right of the boxes
    // and the item data is the caller's. The structure that came with the message stays unchanged.
    DRAWITEMSTRUCT own = *draw;
    own.rcItem.left += m_columns * ColumnWidth();
    own.itemData = record ? static_cast<ULONG_PTR>(record->data) : 0;
    DrawItem(&own);
}

void CMyCheckListBox::DrawItem(DRAWITEMSTRUCT* draw)
{
    const int item = static_cast<int>(draw->itemID);
    if (item >= 0 && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        // A disabled item, or any item of a disabled list, is drawn grey and without highlight
        // even when it is selected.
        const bool enabled = IsWindowEnabled() && IsEnabled(item);
        const bool selected = enabled && (draw->itemState & ODS_SELECTED);
        COLORREF text = enabled ? GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : RGB(128, 128, 128);
        const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        const COLORREF oldText = SetTextColor(draw->hDC, text);
        const COLORREF oldBack = SetBkColor(draw->hDC, back);
        // Without strings there is no caption to fetch; the empty text still paints the
        // background.
        const CString caption = (GetStyle() & LBS_HASSTRINGS) ? GetText(item) : CString();
        const int height = draw->rcItem.bottom - draw->rcItem.top;
        ExtTextOutA(draw->hDC, draw->rcItem.left + 2, draw->rcItem.top + (height - m_textHeight) / 2, ETO_OPAQUE,
                    &draw->rcItem, caption, static_cast<UINT>(caption.GetLength()), nullptr);
        SetTextColor(draw->hDC, oldText);
        SetBkColor(draw->hDC, oldBack);
    }
    if (draw->itemAction & ODA_FOCUS)
        DrawFocusRect(draw->hDC, &draw->rcItem);
}

// The result tells only whether an item was hit. It can be true with column -1, when the point is
// on the text right of the boxes, so callers check the column too.
bool CMyCheckListBox::HitTest(POINT point, int& item, int& column) const
{
    item = -1;
    column = -1;
    const int count = GetCount();
    if (GetStyle() & LBS_OWNERDRAWFIXED)
    {
        const int height = static_cast<int>(SendMessage(LB_GETITEMHEIGHT));
        // Rows of equal height allow a division: with top row 3, height 16 and y 40 the row is 3 +
        // 40 / 16 = 5. A height of 0 must not reach the division.
        const int candidate = static_cast<int>(SendMessage(LB_GETTOPINDEX)) + (height > 0 ? point.y / height : 0);
        if (point.y >= 0 && candidate < count)
            item = candidate;
    }
    else
    {
        // Rows may differ in height here, so the rectangles are tried one by one from the first
        // visible row.
        for (int candidate = static_cast<int>(SendMessage(LB_GETTOPINDEX)); candidate < count; ++candidate)
        {
            RECT rect{};
            SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(candidate), reinterpret_cast<LPARAM>(&rect));
            if (PtInRect(&rect, point))
            {
                item = candidate;
                break;
            }
        }
    }
    // The sign is checked first because division rounds towards zero: a slightly negative x would
    // otherwise count as column 0.
    if (point.x >= 0 && point.x / ColumnWidth() < m_columns)
        column = point.x / ColumnWidth();
    return item >= 0;
}

// Answers true when the press is dealt with and result is set; false lets the list handle it as
// usual.
bool CMyCheckListBox::OnButtonDown(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    ::SetFocus(m_hWnd);
    int item = -1;
    int column = -1;
    HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, item, column);
    // A press on a disabled item is swallowed, so the list does not select it either.
    if (item >= 0 && !IsEnabled(item))
    {
        result = 0;
        return true;
    }
    if (IsReadOnly() || item < 0 || column < 0)
        return false;
    // The check changes before the list sees the press, and the parent is told last, with the
    // state returned here.
    const int state = Advance(item, column);
    // A double click on a box is a second press, not the list's double click.
    result = CallWindowProcA(m_superProc, m_hWnd, WM_LBUTTONDOWN, wParam, lParam);
    NotifyParent(item, column, state);
    return true;
}

bool CMyCheckListBox::OnSpace(LRESULT& result)
{
    const int caret = static_cast<int>(SendMessage(LB_GETCARETINDEX));
    // The comparison with the count keeps an empty list out; the key then goes on to the list.
    if (caret < 0 || caret >= GetCount() || IsReadOnly())
        return false;
    result = 0;
    // In a multiple-selection list the key toggles the selection, and the box in column 0 advances
    // only if the item was selected before. Disabled items just lose their selection.
    if (GetStyle() & LBS_MULTIPLESEL)
    {
        if (!IsEnabled(caret))
        {
            SetSel(caret, false);
            return true;
        }
        const bool selected = GetSel(caret) > 0;
        if (selected)
            NotifyParent(caret, 0, Advance(caret, 0));
        SetSel(caret, !selected);
        return true;
    }
    if (!IsEnabled(caret))
    {
        if (GetCurSel() == caret)
            SetCurSel(-1);
        return true;
    }
    NotifyParent(caret, 0, Advance(caret, 0));
    return true;
}

int CMyCheckListBox::FindData(int start, LPARAM data) const
{
    const int count = GetCount();
    // Includes the start item and does not wrap round; a start of -1 means the first item.
    for (int item = std::max(start, 0); item < count; ++item)
    {
        const Record* record = GetRecord(item);
        // An item without a record matches data 0, as LB_GETITEMDATA reports 0 for it.
        if ((record ? record->data : 0) == data)
            return item;
    }
    return LB_ERR;
}

// Messages that read or write item data are answered here, so that the record pointers never reach
// a caller. Cases that break, and messages not listed, end in the base class's procedure.
LRESULT CMyCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool strings = (GetStyle() & LBS_HASSTRINGS) != 0;
    const int item = static_cast<int>(wParam);
    LRESULT result = 0;
    switch (message)
    {
    case LB_GETITEMDATA: {
        const LPARAM raw = RawData(item);
        return raw == LB_ERR ? LB_ERR : raw ? reinterpret_cast<const Record*>(raw)->data : 0;
    }
    case LB_SETITEMDATA:
        if (Record* record = EnsureRecord(item))
        {
            record->data = lParam;
            return 0;
        }
        return LB_ERR;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // Without strings, lParam is the caller's data, so a record is made to carry it and its
        // pointer is stored instead. With strings, lParam is the text and passes through
        // unchanged.
        if (!strings)
        {
            auto* record = new Record;
            record->data = lParam;
            result = CListBox::WindowProc(message, wParam, reinterpret_cast<LPARAM>(record));
            // On failure (LB_ERR or LB_ERRSPACE, both negative) the list did not take the pointer,
            // so the record is freed here.
            if (result < 0)
                delete record;
            return result;
        }
        break;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING:
        if (!strings)
        {
            const int found = FindData(item, lParam);
            if (message == LB_SELECTSTRING && found != LB_ERR)
                SetCurSel(found);
            return found;
        }
        break;
    case LB_SETITEMHEIGHT:
        // A requested height below the minimum is raised to it, so the boxes always fit.
        return CListBox::WindowProc(message, wParam, std::max<LPARAM>(LOWORD(lParam), MinimumItemHeight()));
    case LB_DELETESTRING: {
        // Taken off the item first: a list box may empty itself with a reset of its own when its last item
        // goes, and that reset would free the record as well.
        Record* record = GetRecord(item);
        if (record)
            CallWindowProcA(m_superProc, m_hWnd, LB_SETITEMDATA, wParam, 0);
        result = CListBox::WindowProc(message, wParam, lParam);
        // The record is freed only once the item is really gone; if the deletion failed, the item
        // gets its record back.
        if (result != LB_ERR)
            delete record;
        else if (record)
            CallWindowProcA(m_superProc, m_hWnd, LB_SETITEMDATA, wParam, reinterpret_cast<LPARAM>(record));
        return result;
    }
    case LB_RESETCONTENT:
    case WM_DESTROY: {
        // The pointers are gathered and cleared from the items before the list empties itself, and
        // freed afterwards. Nothing that runs in between can find a record that is about to go.
        // Null entries are harmless to delete.
        std::vector<Record*> records;
        for (int index = 0; index < GetCount(); ++index)
        {
            records.push_back(GetRecord(index));
            CallWindowProcA(m_superProc, m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(index), 0);
        }
        result = CListBox::WindowProc(message, wParam, lParam);
        for (Record* record : records)
            delete record;
        return result;
    }
    case WM_SETFONT:
        // The list must take the new font first, because the measuring asks it for its current
        // font.
        result = CListBox::WindowProc(message, wParam, lParam);
        UpdateItemHeight();
        return result;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (OnButtonDown(wParam, lParam, result))
            return result;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && OnSpace(result))
            return result;
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
