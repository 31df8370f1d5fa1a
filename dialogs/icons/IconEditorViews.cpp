/*
 * Provides the child windows of the icon editor: a magnified grid, a small preview and a colour
 * palette, each placed over a static control of the dialog. The two picture views share a base
 * that converts between window points and picture pixels, forwards the mouse to the current tool
 * and paints the frame before the derived class paints the picture. They read the dialog's DCs
 * directly and hold no copy of the pixels, so a change shows once the area is invalidated. The
 * palette tells the dialog about a new colour, and the dialog passes it to the tool.
 */
#include "dialogs/icons/IconEditorViews.h"

#include "dialogs/icons/IconEditorDialog.h"
#include "dialogs/icons/IconEditorTool.h"
#include "platform/window/win32/GdiObject.h"

namespace
{

// In cell order, four to a row from the top left, as CellRect lays them out; moving an entry moves
// its cell.
constexpr COLORREF kPalette[16] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255),
                                   RGB(192, 192, 192), RGB(128, 128, 0), RGB(0, 128, 0), RGB(0, 128, 128),
                                   RGB(0, 0, 255),     RGB(255, 0, 255), RGB(255, 0, 0), RGB(128, 128, 128),
                                   RGB(0, 0, 128),     RGB(128, 0, 128), RGB(128, 0, 0), RGB(0, 0, 0)};

constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    // An opaque text call with no text fills the rectangle with the background colour, so no brush
    // is needed. The old colour must be put back: the pattern brush and the blit of the one-bit
    // mask take their colours from the DC.
    const COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

// One pixel wide: `topLeft` along the top and left, `bottomRight` along the bottom and right.
void Frame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners belong
    // to `bottomRight`.
    FillSolid(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

RECT Deflated(RECT rect, int by)
{
    ::InflateRect(&rect, -by, -by);
    return rect;
}

bool IsMaskTransparent(HDC mask, int x, int y)
{
    return (::GetPixel(mask, x, y) & 0xFFFFFF) != 0;
}

// Takes over the static control of the dialog so that its area shows the view.
bool SubclassStatic(CWnd& view, CWnd* dialog, UINT staticId, RECT& area)
{
    // When this fails, `area` is left unset. Otherwise it ends up in the dialog's client
    // coordinates, the ones SetWindowPos expects for a child window.
    const HWND item = ::GetDlgItem(dialog->GetSafeHwnd(), static_cast<int>(staticId));
    if (!item || !view.SubclassWindow(item))
        return false;
    ::GetWindowRect(item, &area);
    ::MapWindowPoints(nullptr, dialog->GetSafeHwnd(), reinterpret_cast<POINT*>(&area), 2);
    ::ShowWindow(item, SW_SHOW);
    return true;
}

} // namespace

HBRUSH GetEditorPatternBrush()
{
    // Built on the first call and shared from then on; callers must not delete it.
    static CBrush brush;
    if (!brush.GetSafeHandle())
    {
        const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, nullptr);
        // SetBitmapBits expects rows padded to 16 bits, so each row of eight one-bit pixels takes
        // a whole WORD.
        WORD bits[8];
        for (int row = 0; row < 8; ++row)
            bits[row] = rows[row];
        ::SetBitmapBits(static_cast<HBITMAP>(pattern.GetSafeHandle()), sizeof bits, bits);
        brush.CreatePatternBrush(static_cast<HBITMAP>(pattern.GetSafeHandle()));
    }
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

bool CIconEditorBitsView::Attach(CWnd* dialog, UINT staticId, HDC colorDC, HDC maskDC)
{
    m_colorDC = colorDC;
    m_maskDC = maskDC;
    return SubclassStatic(*this, dialog, staticId, m_area);
}

void CIconEditorBitsView::SetPictureSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // Two pixels of frame on each side make 4, and the magnified view needs one more for the
    // closing grid line. A width of 16 gives 133 at scale 8 and 20 at scale 1.
    const int cx = m_scale * width + (m_scale > 1 ? 5 : 4);
    const int cy = m_scale * height + (m_scale > 1 ? 5 : 4);
    // Centres in the area of the original control rather than the window's present one, so
    // repeated size changes do not make the view drift. In an area from 100 to 300, a width of 133
    // starts at 133.
    const int left = (m_area.left + m_area.right - cx) / 2;
    const int top = (m_area.top + m_area.bottom - cy) / 2;
    ::SetWindowPos(m_hWnd, nullptr, left, top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(false);
}

POINT CIconEditorBitsView::PointOfPixel(int x, int y) const
{
    // The middle of the pixel's cell, which PixelAt maps back: at scale 8, x = 3 gives 30, and (30
    // - 2) / 8 is 3 again.
    return {2 + m_scale * x + m_scale / 2, 2 + m_scale * y + m_scale / 2};
}

void CIconEditorBitsView::RedrawPixel(int x, int y)
{
    // Includes the grid lines on both sides: at scale 8, pixel 3 covers 26 up to but not including
    // 35.
    const RECT cell = {2 + m_scale * x, 2 + m_scale * y, 2 + m_scale * (x + 1) + 1,
                       2 + m_scale * (y + 1) + 1};
    ::InvalidateRect(m_hWnd, &cell, false);
}

void CIconEditorBitsView::DrawFrames(HDC dc, const RECT& outer)
{
    // The two rings fill the margin of 2 pixels that the coordinate calculations here add or
    // subtract.
    Frame(dc, outer, kDarkGrey, kWhite);
    Frame(dc, Deflated(outer, 1), kBlack, kLightGrey);
}

bool CIconEditorBitsView::PixelAt(LPARAM point, int& x, int& y) const
{
    const int px = GET_X_LPARAM(point) - 2;
    const int py = GET_Y_LPARAM(point) - 2;
    // Must be tested before dividing: -1 / 8 rounds to 0 and would count the frame as the first
    // pixel. In this case x and y are left untouched.
    if (px < 0 || py < 0)
        return false;
    x = px / m_scale;
    y = py / m_scale;
    return x < m_width && y < m_height;
}

void CIconEditorBitsView::OnMouse(UINT message, LPARAM point)
{
    int x = 0;
    int y = 0;
    const bool valid = PixelAt(point, x, y);
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press on the frame takes no capture, so dragging from there into the picture draws
        // nothing.
        if (!valid || !m_tool)
            return;
        ::SetCapture(m_hWnd);
        if (message == WM_LBUTTONDOWN)
            m_tool->OnLButtonDown(x, y);
        else
            m_tool->OnRButtonDown(x, y);
        return;
    case WM_MOUSEMOVE:
        if (::GetCapture() == m_hWnd && valid && m_tool)
            m_tool->OnMouseMove(x, y);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // A release is reported wherever it happens, so the coordinates may lie outside the
        // picture; left of it or above it they are 0, 0.
        if (message == WM_LBUTTONUP && m_tool)
            m_tool->OnLButtonUp(x, y);
        return;
    default:
        return;
    }
}

LRESULT CIconEditorBitsView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCHITTEST:
        // A static control normally lets the mouse through to the dialog; this answer makes the
        // clicks arrive here.
        return HTCLIENT;
    case WM_ERASEBKGND:
        // Painting covers the whole client area, so erasing first would only cause flicker.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(m_hWnd, &paint);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        DrawFrames(dc, client);
        DrawPicture(dc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        if (m_tool)
        {
            m_tool->SetToolCursor();
            // TRUE ends the handling, otherwise the default would set its own cursor over the
            // tool's.
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnMouse(message, lParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Cell by cell: the colour, or the pattern where the mask says transparent; the lines between are the grid.
void CIconEditFatBits::DrawPicture(HDC dc)
{
    // The grid is what the cells leave uncovered of this fill. The scale of 8 is written out here,
    // so m_scale must agree with it or clicks would miss the cells drawn.
    FillSolid(dc, {2, 2, 2 + 8 * m_width + 1, 2 + 8 * m_height + 1}, kDarkGrey);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            // Seven pixels out of eight: cell 0 covers 3 to 9, cell 1 covers 11 to 17, and the
            // line at 10 remains.
            const RECT cell = {2 + 8 * x + 1, 2 + 8 * y + 1, 2 + 8 * x + 8, 2 + 8 * y + 8};
            if (IsMaskTransparent(m_maskDC, x, y))
                ::FillRect(dc, &cell, GetEditorPatternBrush());
            else
                FillSolid(dc, cell, ::GetPixel(m_colorDC, x, y));
        }
}

void CIconEditorSmallBits::DrawPicture(HDC dc)
{
    // The mask then blackens the background under opaque pixels and keeps it elsewhere, and OR
    // adds the colours. This works because the colour image is black under transparent pixels, and
    // only in this order.
    FillSolid(dc, {2, 2, 2 + m_width, 2 + m_height}, m_background);
    ::BitBlt(dc, 2, 2, m_width, m_height, m_maskDC, 0, 0, SRCAND);
    ::BitBlt(dc, 2, 2, m_width, m_height, m_colorDC, 0, 0, SRCPAINT);
}

bool CIconEditColorPalette::Attach(CIconEditorDialog* dialog, UINT staticId)
{
    m_dialog = dialog;
    RECT area;
    return SubclassStatic(*this, dialog, staticId, area);
}

RECT CIconEditColorPalette::CellRect(int cell)
{
    if (cell == kTransparentCell)
        return {60, 89, 78, 109};
    // Cells are 18 x 20 at steps of 20 and 21: cell 6 is in column 2 of row 1, from (40, 21) to
    // (58, 41).
    const int left = 20 * (cell % 4);
    const int top = 21 * (cell / 4);
    return {left, top, left + 18, top + 20};
}

POINT CIconEditColorPalette::PointOfCell(int cell)
{
    const RECT rect = CellRect(cell);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

int CIconEditColorPalette::CellAt(POINT point)
{
    // Remainders 18 and 19 are the gap between columns and hit nothing, while the single line
    // between rows counts as the cell above. The point (49, 31) gives 2 + 4 * 1 = 6.
    if (point.x >= 0 && point.y >= 0 && point.x % 20 <= 17 && point.x / 20 <= 3 && point.y / 21 <= 3)
        return point.x / 20 + 4 * (point.y / 21);
    const RECT transparent = CellRect(kTransparentCell);
    return ::PtInRect(&transparent, point) ? kTransparentCell : -1;
}

void CIconEditColorPalette::GetCurrentColor(COLORREF& color, bool& transparent) const
{
    transparent = m_selected == kTransparentCell;
    color = transparent ? kBlack : kPalette[m_selected];
}

void CIconEditColorPalette::PaintCell(HDC dc, int cell) const
{
    RECT rect = CellRect(cell);
    Frame(dc, rect, kDarkGrey, kWhite);
    rect = Deflated(rect, 1);
    // The selected cell gets three rings in place of one, which shrinks its colour field from 14 x
    // 16 to 10 x 12.
    if (cell == m_selected)
    {
        Frame(dc, rect, kBlack, kBlack);
        rect = Deflated(rect, 1);
        Frame(dc, rect, kWhite, kWhite);
        rect = Deflated(rect, 1);
        Frame(dc, rect, kBlack, kBlack);
    }
    else
        Frame(dc, rect, kBlack, kLightGrey);
    rect = Deflated(rect, 1);
    if (cell == kTransparentCell)
        ::FillRect(dc, &rect, GetEditorPatternBrush());
    else
        FillSolid(dc, rect, kPalette[cell]);
}

void CIconEditColorPalette::OnClick(POINT point)
{
    const int cell = CellAt(point);
    if (cell < 0 || cell == m_selected)
        return;
    // Taken before m_selected changes, as the cell losing its mark must be repainted too.
    const RECT old = CellRect(m_selected);
    const RECT now = CellRect(cell);
    m_selected = cell;
    ::InvalidateRect(m_hWnd, &old, false);
    ::InvalidateRect(m_hWnd, &now, false);
    COLORREF color = 0;
    bool transparent = false;
    GetCurrentColor(color, transparent);
    m_dialog->SetToolColor(color, transparent);
}

LRESULT CIconEditColorPalette::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCHITTEST:
        return HTCLIENT;
    // The label beside the transparent cell shows through.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(m_hWnd, &paint);
        // All cells are drawn each time; BeginPaint clips the output to the part that was
        // invalidated.
        for (int cell = 0; cell <= kTransparentCell; ++cell)
            PaintCell(dc, cell);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
