/*
 * Turns mouse events, already converted to picture pixels by the views, into changes of the
 * dialog's colour image and mask. The tools borrow the two DCs and write both for each pixel, then
 * ask the dialog to redraw. The dialog keeps their size up to date and the palette their colour,
 * so a tool survives a change of either.
 */
#include "dialogs/icons/IconEditorTool.h"

#include "dialogs/icons/IconEditorDialog.h"

#include <utility>
#include <vector>

namespace
{

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void SetToolCursorFrom(LPCSTR standard)
{
    ::SetCursor(LoadCursorA(nullptr, standard));
}

} // namespace

CIconEditorTool::CIconEditorTool(CIconEditorDialog* dialog, HDC colorDC, HDC maskDC, COLORREF color,
                                 bool transparent)
    : m_dialog(dialog), m_colorDC(colorDC), m_maskDC(maskDC), m_color(color), m_transparent(transparent)
{
}

void CIconEditorTool::OnLButtonDown(int, int) {}
void CIconEditorTool::OnLButtonUp(int, int) {}
void CIconEditorTool::OnRButtonDown(int, int) {}
void CIconEditorTool::OnMouseMove(int, int) {}
void CIconEditorTool::SetToolCursor() {}

void CIconEditorTool::SetColor(COLORREF color, bool transparent)
{
    m_color = color;
    m_transparent = transparent;
}

void CIconEditorTool::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

bool CIconEditorTool::IsTransparent(int x, int y) const
{
    // A set mask bit reads as white. The high byte is dropped to compare the colour part alone.
    return (::GetPixel(m_maskDC, x, y) & 0xFFFFFF) != 0;
}

COLORREF CIconEditorTool::ColorAt(int x, int y) const
{
    return ::GetPixel(m_colorDC, x, y) & 0xFFFFFF;
}

// Does no range check of its own; both tools test Inside before they get here.
void CIconEditorTool::SetPixelTo(int x, int y, COLORREF color, bool transparent)
{
    ::SetPixel(m_colorDC, x, y, transparent ? kBlack : color);
    ::SetPixel(m_maskDC, x, y, transparent ? kWhite : kBlack);
}

void CPencilTool::Paint(int x, int y)
{
    if (!Inside(x, y))
        return;
    SetPixelTo(x, y, m_color, m_transparent);
    m_dialog->RedrawPixel(x, y);
}

void CPencilTool::OnLButtonDown(int x, int y)
{
    Paint(x, y);
}

void CPencilTool::OnMouseMove(int x, int y)
{
    // No button test is needed: the view passes moves on only while it holds the mouse capture,
    // which it takes on a press inside the picture.
    Paint(x, y);
}

void CPencilTool::SetToolCursor()
{
    SetToolCursorFrom(IDC_CROSS);
}

// The region is that of the pixel clicked: opaque pixels of its colour when it is opaque, transparent ones
// when it is transparent. Transparent pixels are black in the colour image, so asking for the colour alone
// would let a black fill leak into them.
void CPaintBucketTool::OnLButtonDown(int x, int y)
{
    if (!Inside(x, y))
        return;
    const bool startTransparent = IsTransparent(x, y);
    // Here and below, a fill that would change nothing ends early, without a redraw.
    if (startTransparent && m_transparent)
        return;
    const COLORREF startColor = ColorAt(x, y);
    if (!startTransparent && !m_transparent && startColor == m_color)
        return;
    auto inRegion = [&](int px, int py) {
        if (IsTransparent(px, py) != startTransparent)
            return false;
        return startTransparent || ColorAt(px, py) == startColor;
    };
    std::vector<std::pair<int, int>> pending{{x, y}};
    // One flag per pixel, row by row: in a 16 x 16 picture, (3, 2) is number 35. A pixel filled
    // once is not taken up again, which guarantees that the loop ends.
    std::vector<bool> seen(static_cast<size_t>(m_width * m_height), false);
    while (!pending.empty())
    {
        const auto [px, py] = pending.back();
        pending.pop_back();
        // The order matters: Inside must come first, as a neighbour such as (-1, 0) would give an
        // index outside the flags.
        if (!Inside(px, py) || seen[static_cast<size_t>(py * m_width + px)] || !inRegion(px, py))
            continue;
        seen[static_cast<size_t>(py * m_width + px)] = true;
        SetPixelTo(px, py, m_color, m_transparent);
        // Neighbours are added unchecked and tested when taken out. In a row red, red, blue, a
        // green fill from the first pixel colours the second, then stops at the blue one.
        pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    // A single redraw after the fill spares refreshing the views and the move buttons for each
    // pixel.
    m_dialog->RedrawAll();
}

void CPaintBucketTool::SetToolCursor()
{
    SetToolCursorFrom(IDC_CROSS);
}
