// The window side of the header: painting and the mouse.
#include "ui/header/TessaryHeaderView.h"

#include <algorithm>
#include <string>

namespace
{

constexpr UINT_PTR kPressTimer = 1;
constexpr int kRightEnd = 32000;
constexpr WORD kDividerCursor = 106;
constexpr WORD kClosedDividerCursor = 107;

HCURSOR DividerCursor(WORD id)
{
    if (HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)))
        return own;
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(32644)); // west-east arrows
}

constexpr int kLongestKept = 259;

int TextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The caption as it fits the room: whole, or its longest prefix that fits with "..." after it (at least one
// character).
std::string FitText(HDC dc, const std::string& text, int room)
{
    if (TextWidth(dc, text) <= room)
        return text;
    size_t low = 1;
    size_t high = std::min<size_t>(text.size(), kLongestKept);
    while (low < high)
    {
        const size_t middle = (low + high + 1) / 2;
        if (TextWidth(dc, text.substr(0, middle) + "...") <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return text.substr(0, low) + "...";
}

} // namespace

LRESULT CTessaryHeaderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message)
    {
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(x, y);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(x, y);
        return 0;
    case WM_TIMER:
        if (wParam == kPressTimer)
            return 0;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CTessaryHeaderView::OnSetCursor()
{
    POINT point;
    GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    UINT code = 0;
    HitTest(point.x, point.y, code);
    if (code == kHeaderHitOnDivider || code == kHeaderHitOnClosedDivider)
    {
        SetCursor(DividerCursor(code == kHeaderHitOnDivider ? kDividerCursor : kClosedDividerCursor));
        return true;
    }
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
    return true;
}

void CTessaryHeaderView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    int right = 0;
    for (int column : m_order)
    {
        RECT rect;
        GetItemRect(column, rect);
        right = rect.right;
        if (rect.right > rect.left && rect.right > paint.rcPaint.left && rect.left < paint.rcPaint.right)
            DrawCaption(dc, column, rect);
    }
    RECT rest = {right, 0, kRightEnd, client.bottom};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    const bool buttons = GetWindowLongA(m_hWnd, GWL_STYLE) & kHeaderStyleButtons;
    DrawEdge(dc, &rest, buttons ? EDGE_RAISED : EDGE_ETCHED, buttons ? BF_RECT | BF_SOFT : BF_BOTTOM);
    if (m_tracking == Tracking::Resizing && !m_fullDrag)
        InvertTrackLine(m_trackX);
    if (m_dropMark >= 0)
    {
        const int border = GetSystemMetrics(SM_CXBORDER);
        const int count = GetItemCount();
        const int markX = m_dropMark < count ? LeftEdge(m_order[m_dropMark]) : (count ? m_items[m_order.back()]->right : 0);
        RECT mark = {markX - border, 0, markX + border, client.bottom};
        FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &paint);
}

void CTessaryHeaderView::DrawCaption(HDC dc, int column, const RECT& rect, bool withEdge)
{
    const headerItem& item = *m_items[column];
    const bool buttons = GetWindowLongA(m_hWnd, GWL_STYLE) & kHeaderStyleButtons;
    const bool pressed = withEdge && m_tracking != Tracking::Resizing && m_trackColumn == column && m_pressedShown;
    FillRect(dc, &rect, GetSysColorBrush(withEdge ? COLOR_BTNFACE : COLOR_BTNSHADOW));
    const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
    RECT content = {rect.left + margin, rect.top, rect.right - margin, rect.bottom};
    if (pressed)
        OffsetRect(&content, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    if (item.image && (item.format & kHeaderImage))
    {
        const int size = GetSystemMetrics(SM_CXSMICON);
        const int top = (rect.top + rect.bottom - size) / 2;
        const bool onRight = item.format & kHeaderBitmapOnRight;
        const int left = onRight ? content.right - size : content.left;
        if (content.right - content.left >= size)
        {
            DrawIconEx(dc, left, top, item.image, size, size, 0, nullptr, DI_NORMAL);
            if (onRight)
                content.right -= size + margin;
            else
                content.left += size + margin;
        }
    }
    if (item.bitmap && (item.format & kHeaderBitmap))
        DrawBitmap(dc, item, content, margin);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(withEdge && column == m_hotColumn ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
    const UINT align = item.format & kHeaderAlignMask;
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                       (align == 1 ? DT_RIGHT : align == 2 ? DT_CENTER : DT_LEFT);
    const std::string shown = FitText(dc, item.text.GetString(), content.right - content.left);
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &content, flags);
    RECT edge = rect;
    if (!withEdge)
        return;
    if (buttons)
        DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, pressed ? BF_RECT | BF_FLAT : BF_RECT | BF_SOFT);
    else
        DrawEdge(dc, &edge, EDGE_ETCHED,
                 (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_BORDER) ? BF_RIGHT : BF_RIGHT | BF_BOTTOM);
}

void CTessaryHeaderView::DrawBitmap(HDC dc, const headerItem& item, RECT& content, int margin) const
{
    BITMAP description{};
    if (!GetObjectA(item.bitmap, sizeof(description), &description))
        return;
    const int cx = std::min<int>(description.bmWidth, content.right - content.left);
    if (cx <= 0)
        return;
    const bool onRight = item.format & kHeaderBitmapOnRight;
    const int left = onRight ? content.right - cx : content.left;
    const int top = (content.top + content.bottom - description.bmHeight) / 2;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, item.bitmap);
    BitBlt(dc, left, top, cx, description.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    if (onRight)
        content.right -= cx + margin;
    else
        content.left += cx + margin;
}

void CTessaryHeaderView::InvertTrackLine(int x)
{
    HDC dc = GetDC(m_hWnd);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    RECT line = {x, 0, x + GetSystemMetrics(SM_CXBORDER), client.bottom};
    InvertRect(dc, &line);
    ReleaseDC(m_hWnd, dc);
}

void CTessaryHeaderView::OnLButtonDown(int x, int y)
{
    UINT code = 0;
    const int column = HitTest(x, y, code);
    if (column < 0 || !(code & (kHeaderHitOnCaption | kHeaderHitOnDivider | kHeaderHitOnClosedDivider)))
        return;
    ::SetCapture(m_hWnd);
    ::SetTimer(m_hWnd, kPressTimer, 100, nullptr);
    m_trackColumn = column;
    m_trackCode = code;
    m_trackX = x;
    if (code & (kHeaderHitOnDivider | kHeaderHitOnClosedDivider))
    {
        m_trackLeft = LeftEdge(column);
        m_trackWidth = m_items[column]->width;
        m_trackOffset = m_items[column]->right - x;
        m_trackX = m_items[column]->right;
        if (Raise(kHeaderNotifyBeginTrack, column, 0) != 0)
        {
            EndTracking();
            return;
        }
        m_tracking = Tracking::Resizing;
        if (!m_fullDrag)
            InvertTrackLine(m_trackX);
        return;
    }
    m_tracking = Tracking::Pressed;
    m_dragAsked = false;
    m_pressedShown = (GetWindowLongA(m_hWnd, GWL_STYLE) & kHeaderStyleButtons) != 0;
    RECT rect;
    GetItemRect(column, rect);
    ::InvalidateRect(m_hWnd, &rect, TRUE);
}

void CTessaryHeaderView::EndTracking()
{
    m_tracking = Tracking::None;
    m_trackColumn = -1;
    m_pressedShown = false;
    ::KillTimer(m_hWnd, kPressTimer);
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
}

int CTessaryHeaderView::DropPosition(int x, int y) const
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int grow = 2 * GetSystemMetrics(SM_CYHSCROLL);
    InflateRect(&client, 0, grow);
    const POINT point = {x, y};
    if (!PtInRect(&client, point))
        return -1;
    if (x < 1)
        return 0;
    for (int position = 0; position < GetItemCount(); ++position)
    {
        const int column = m_order[position];
        const int left = LeftEdge(column);
        const int right = m_items[column]->right;
        if (x >= left && x < right)
            return x > (left + right) / 2 ? position + 1 : position;
    }
    return GetItemCount();
}

void CTessaryHeaderView::MoveDropMark(int position)
{
    if (position == m_dropMark)
        return;
    m_dropMark = position;
    Invalidate();
    ::UpdateWindow(m_hWnd);
}

void CTessaryHeaderView::OnMouseMove(int x, int y)
{
    if (m_tracking != Tracking::None && GetCapture() != m_hWnd)
    {
        // Someone took the mouse away: whatever was under way is over.
        EndDragImage();
        MoveDropMark(-1);
        EndTracking();
        Invalidate();
    }
    const DWORD style = GetWindowLongA(m_hWnd, GWL_STYLE);
    switch (m_tracking)
    {
    case Tracking::Resizing:
    {
        const int divider = std::max(x + m_trackOffset, m_trackLeft);
        if (!m_fullDrag)
        {
            InvertTrackLine(m_trackX);
            InvertTrackLine(divider);
        }
        m_trackX = divider;
        return;
    }
    case Tracking::Pressed:
        if (std::abs(x - m_trackX) > GetSystemMetrics(SM_CXDRAG) && (style & kHeaderStyleDragDrop) &&
            !m_dragAsked)
        {
            // Asked once a press: a refusal stands until the button is released.
            m_dragAsked = true;
            if (Raise(kHeaderNotifyBeginDrag, m_trackColumn, 1) == 0)
                BeginColumnDrag();
        }
        if (m_tracking == Tracking::Pressed)
        {
            RECT rect;
            GetItemRect(m_trackColumn, rect);
            const POINT point = {x, y};
            const bool over = PtInRect(&rect, point) && (style & kHeaderStyleButtons);
            if (over != m_pressedShown)
            {
                m_pressedShown = over;
                ::InvalidateRect(m_hWnd, &rect, TRUE);
            }
            return;
        }
        [[fallthrough]];
    case Tracking::Dragging:
    {
        const int drop = DropPosition(x, y);
        if (drop != m_dropMark)
        {
            // The image comes off while the mark is drawn, so that it never saves a stale background.
            CTsImageList::DragShowNolock(false);
            MoveDropMark(drop);
        }
        if (drop < 0)
        {
            CTsImageList::DragShowNolock(false);
            return;
        }
        CTsImageList::DragShowNolock(true);
        CTsImageList::DragMove(x + m_dragOffset, 0);
        return;
    }
    case Tracking::None:
        break;
    }
    if ((style & kHeaderStyleHotTrack) && (style & kHeaderStyleButtons))
    {
        UINT code = 0;
        int column = HitTest(x, y, code);
        if (code != kHeaderHitOnCaption)
            column = -1;
        if (column != m_hotColumn)
        {
            m_hotColumn = column;
            Invalidate();
        }
    }
}

void CTessaryHeaderView::BeginColumnDrag()
{
    m_tracking = Tracking::Dragging;
    m_hotColumn = -1;
    m_dragOffset = LeftEdge(m_trackColumn) - m_trackX;
    MakeDragImage(m_trackColumn);
    if (m_dragImage && m_dragImage->BeginDrag(0, 0, 0))
        CTsImageList::DragEnter(m_hWnd, m_trackX + m_dragOffset, 0);
}

void CTessaryHeaderView::MakeDragImage(int column)
{
    RECT rect;
    GetItemRect(column, rect);
    const int cx = rect.right - rect.left;
    const int cy = rect.bottom - rect.top;
    if (cx <= 0 || cy <= 0)
        return;
    constexpr UINT kFlags = CTsImageList::kMask | CTsImageList::kScreenColors;
    CTsImageList caption;
    CTsImageList::instanceData* instance = caption.Create(cx, cy, kFlags, 1, 0);
    if (!instance)
        return;
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, cx, cy);
    HBITMAP mask = CreateBitmap(cx, cy, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, cx, cy, BLACKNESS); // opaque everywhere
    SelectObject(dc, image);
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    const RECT local = {0, 0, cx, cy};
    DrawCaption(dc, column, local, false);
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    const bool added = caption.Add(instance, image, mask, 0, 1) >= 0;
    DeleteObject(image);
    DeleteObject(mask);
    if (!added)
        return;
    // On screens of few colours the copy lets every other pixel through, so the columns show under it.
    auto list = std::make_unique<CTsImageList>();
    if (!list->Create(cx, cy, kFlags, 1, 0) || !list->SetImageCount(1) ||
        !list->CopyDitherImage(0, 0, 0, &caption, 0, 0))
        return;
    m_dragImage = std::move(list);
}

void CTessaryHeaderView::EndDragImage()
{
    if (m_dragImage)
        CTsImageList::EndDrag();
    m_dragImage.reset();
}

void CTessaryHeaderView::OnLButtonUp(int x, int y)
{
    const int column = m_trackColumn;
    const Tracking tracking = m_tracking;
    const bool pressedShown = m_pressedShown;
    if (tracking == Tracking::None)
        return;
    if (tracking == Tracking::Resizing)
    {
        if (!m_fullDrag)
            InvertTrackLine(m_trackX);
        const int width = m_trackX - m_trackLeft;
        EndTracking();
        CHeaderItemInfo info;
        info.mask = kHeaderMaskWidth;
        info.width = width;
        SetItem(column, info);
        Invalidate();
        return;
    }
    const int drop = tracking == Tracking::Dragging ? DropPosition(x, y) : -1;
    EndTracking();
    if (tracking == Tracking::Dragging)
    {
        EndDragImage();
        MoveDropMark(-1);
        if (Raise(kHeaderNotifyEndDrag, column, 0) == 0 && drop >= 0)
        {
            const int from = GetOrderIndex(column);
            SetOrder(column, drop > from ? drop - 1 : drop);
        }
        Invalidate();
        return;
    }
    if (pressedShown)
        Raise(kHeaderNotifyItemClick, column, 0);
    Invalidate();
}
