/*
 * Measures and paints the cells of toolbars and menus: separators, plain and pull-down buttons,
 * text items and items that open a submenu. The renderers take rectangle, text, icon and flags
 * from the cell they are given, so its rectangle must be set before it is painted. Where a
 * renderer has both, Draw goes by the cell's current state, while DrawState paints it hot or
 * normal as the caller says. Selected fonts, text colours and background modes are put back after
 * use, because the device context goes on to serve other drawing.
 */
#include "ui/commands/ButtonRender.h"

#include "platform/window/win32/GdiObject.h"
#include "platform/window/win32/Wnd.h"
#include "resources/windows/commands_ids.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/drawing/TsImageList.h"
#include "ui/text/MnemonicText.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CButtonRender, CObject)
IMPLEMENT_DYNCREATE(CSeparatorRender, CButtonRender)
IMPLEMENT_DYNCREATE(CSimpleToolbarButton, CButtonRender)
IMPLEMENT_DYNCREATE(CPulldownToolbarButton, CButtonRender)
IMPLEMENT_DYNCREATE(CTextMenuCell, CButtonRender)
IMPLEMENT_DYNCREATE(CPopupMenuCell, CButtonRender)

namespace cell_drawing
{
// DT_CALCRECT makes DrawText fit the rectangle to the text and draw nothing. The font must be
// selected first, as the size depends on it. For a vertical bar the result is still the text's
// length by its line height, and the caller swaps the two.
SIZE MeasureText(CDC& dc, const char* text, UINT format, bool vertical)
{
    CFont& font = CTessaryEnvironment::Get().GetMenuFont(vertical);
    const HGDIOBJ old = dc.SelectObject(&font);
    RECT rect{0, 0, 0, 0};
    dc.DrawText(text, -1, rect, format | DT_CALCRECT);
    dc.SelectObject(old);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Draws the text twice for an engraved look: a highlight copy one pixel to the right and down,
// then the grey one over it. In the reverse order the highlight would cover the grey, and with an
// opaque background the second copy would wipe out the first.
void DrawDisabledText(CDC& dc, const char* text, RECT rect, UINT format)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT moved = rect;
    OffsetRect(&moved, 1, 1);
    dc.DrawText(text, -1, moved, format);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(text, -1, rect, format);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void DrawFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    dc.Draw3dRect(rect, topLeft, bottomRight);
}

void FillHalftone(CDC& dc, const RECT& rect)
{
    POINT old{};
    // The mask keeps the remainder of a division by 8, the pattern's period: a left edge of 21
    // gives 5. This ties the pattern to the corner of the rectangle, so it looks the same wherever
    // the cell lies.
    SetBrushOrgEx(dc, rect.left & 7, rect.top & 7, &old);
    CBrush& brush = CTessaryEnvironment::Get().GetHalftoneBrush();
    dc.FillRect(rect, static_cast<HBRUSH>(brush.m_hObject));
    SetBrushOrgEx(dc, old.x, old.y, nullptr);
}

// When the source is monochrome, BitBlt turns its 0 bits into the target's text colour and its 1
// bits into the background colour, so callers set both beforehand. If the bitmap cannot be loaded,
// nothing is drawn.
void CopyMonochromeBitmap(CDC& dc, UINT id, int x, int y, int cx, int cy)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return;
    // Declared after the bitmap and therefore destroyed before it, so the bitmap is no longer in
    // use when its own destructor runs.
    CMemoryDC source;
    source.SelectObject(&bitmap);
    dc.BitBlt(x, y, cx, cy, source, 0, 0, SRCCOPY);
}
} // namespace cell_drawing

using namespace cell_drawing;

namespace
{
int ImageSize()
{
    return AFX_TBBUTTONX::IsLargeButtons() ? 32 : 16;
}

CFont& MenuFont(bool vertical)
{
    return CTessaryEnvironment::Get().GetMenuFont(vertical);
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

RECT Deflated(RECT rect, int by)
{
    InflateRect(&rect, -by, -by);
    return rect;
}

constexpr int kMenuTextFormat = DT_SINGLELINE | DT_VCENTER;
} // namespace

CButtonRender* CButtonRender::Clone() const
{
    // Makes a new object of the same runtime class and copies no fields. A derived renderer needs
    // its own IMPLEMENT_DYNCREATE entry, or Clone would make an object of its base class.
    return CreateObjectAs<CButtonRender>(GetRuntimeClass());
}

bool CButtonRender::IsPopupHit(int, int, AFX_TBBUTTONX* cell)
{
    // The point does not matter here: a cell with a submenu opens it wherever it is hit.
    // CPulldownToolbarButton narrows this to its arrow part.
    return cell->HasSubmenu();
}

void CButtonRender::Execute(CWnd* target, AFX_TBBUTTONX* cell)
{
    if (!target)
        return;
    const auto id = static_cast<UINT>(cell->GetCommandId());
    // System commands have F as the top digit of their 16-bit id: SC_CLOSE, 0xF060, masks to
    // 0xF000 and goes out as WM_SYSCOMMAND, while 0x9C41 masks to 0x9000 and goes out as
    // WM_COMMAND.
    target->SendMessage((id & 0xF000) == 0xF000 ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
}

void CSeparatorRender::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    const RECT& rect = cell->GetRect();
    const int w = Width(rect);
    const int h = Height(rect);
    // The longer side gives the direction of the line; a square cell counts as wide.
    if (w >= h)
    {
        // Centres a line two pixels thick, shadow above highlight: a top of 10 and a height of 22
        // give 10 + 20 / 2 = 20, so rows 20 and 21 are painted.
        const int y = rect.top + (h - 2) / 2;
        dc.FillSolidRect(RECT{rect.left, y, rect.right, y + 1}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(RECT{rect.left, y + 1, rect.right, y + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    else
    {
        const int x = rect.left + (w - 2) / 2;
        dc.FillSolidRect(RECT{x, rect.top, x + 1, rect.bottom}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(RECT{x + 1, rect.top, x + 2, rect.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

void CSimpleToolbarButton::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell)
{
    const int i = ImageSize();
    const bool image = cell->ShowsImage();
    const bool vertical = cell->IsVertical();
    // The image part is 6 pixels higher than the image. A small image with text of 40 by 13 on a
    // horizontal bar needs 40 + 16 + 3 + 7 = 66 in width and max(22, 13) = 22 in height.
    SIZE imagePart = image ? SIZE{i, i + 6} : SIZE{0, 0};
    if (cell->ShowsText())
    {
        const SIZE text = MeasureText(dc, cell->GetText(), DT_SINGLELINE | DT_VCENTER | DT_CENTER, vertical);
        // On a vertical bar the text runs along the height: its length adds to cy, and its line
        // height competes with the image for cx. The same text and image then take 16 + 7 = 23 by
        // 40 + 22 + 3 = 65.
        if (vertical)
            size = SIZE{std::max(imagePart.cx, text.cy), text.cx + imagePart.cy};
        else
            size = SIZE{text.cx + imagePart.cx, std::max(imagePart.cy, text.cy)};
        // The conditional yields the member itself, so the gap between image and text is added
        // along the direction of the bar.
        if (image)
            (vertical ? size.cy : size.cx) += 3;
    }
    else
    {
        // A cell without text gets the room of an image, whether it shows one or not.
        size = SIZE{i, i + 6};
    }
    size.cx += 7;
}

// Paints what lies inside the frame, for both Draw and DrawState. `faceFill` matters only for a
// checked or indeterminate cell: true fills it with the plain face colour, false with the halftone
// pattern. Draw passes whether the cell is pressed, DrawState whether it is hot.
void CSimpleToolbarButton::DrawContents(CDC& dc, AFX_TBBUTTONX* cell, bool faceFill)
{
    const RECT& rect = cell->GetRect();
    const bool pressed = cell->GetState() == AFX_TBBUTTONX::kStatePressed;
    const bool checked = cell->IsChecked();
    const bool vertical = cell->IsVertical();
    // A pushed-in cell moves its image and text one pixel right and down.
    const int shift = pressed || checked ? 1 : 0;
    if (checked || cell->IsIndeterminate())
    {
        // One pixel is left free on each side, so the fill does not cover the frame that Draw put
        // there before.
        const RECT inside = Deflated(rect, 1);
        if (faceFill)
            dc.FillSolidRect(inside, GetSysColor(COLOR_BTNFACE));
        else
            FillHalftone(dc, inside);
    }

    // Starts as the whole cell and gives up the image's part, so the text is centred in what
    // remains. With a left edge of 100 and a small image, the image starts at 103 and the text
    // area at 119.
    RECT textRect = rect;
    if (cell->ShowsImage())
    {
        const int i = ImageSize();
        int x = rect.left;
        int y = rect.top;
        if (vertical)
        {
            x += (Width(rect) - i) / 2;
            y += 3;
            textRect.top = y + i;
        }
        else
        {
            x += 3;
            y += (Height(rect) - i) / 2;
            textRect.left = x + i;
        }
        x += shift;
        y += shift;
        if (CRefPtr<CIcon> icon = cell->GetIcon())
            icon->Draw(&dc, x, y, x + i, y + i, cell->IsDisabled() ? CTsImageList::kDisabled : 0);
    }

    if (cell->ShowsText())
    {
        OffsetRect(&textRect, shift, shift);
        constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // The system lays text out upright only: a vertical bar's text is turned by the mnemonic drawing.
        constexpr UINT turnedFormat = kMnemonicCenter | kMnemonicVCenter;
        const HGDIOBJ oldFont = dc.SelectObject(&MenuFont(vertical));
        if (cell->IsDisabled())
        {
            if (vertical)
                DrawDisabledMnemonicText(dc, cell->GetText(), textRect, turnedFormat);
            else
                DrawDisabledText(dc, cell->GetText(), textRect, format);
        }
        else
        {
            const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
            const COLORREF oldBack = dc.SetBkColor(RGB(192, 192, 192));
            // An opaque text background would cover the fill that was just laid under a checked
            // cell.
            const int oldMode = dc.SetBkMode(checked ? TRANSPARENT : OPAQUE);
            if (vertical)
                DrawMnemonicText(dc, cell->GetText(), -1, textRect, turnedFormat);
            else
                dc.DrawText(cell->GetText(), textRect, format);
            dc.SetBkMode(oldMode);
            dc.SetBkColor(oldBack);
            dc.SetTextColor(oldText);
        }
        dc.SelectObject(oldFont);
    }
}

void CSimpleToolbarButton::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    const RECT& rect = cell->GetRect();
    // Wipes the whole cell first, so that no earlier frame or shifted text shows through; the
    // frame and the contents go on top.
    dc.FillSolidRect(rect, cell->GetColor(1));
    const int state = cell->GetState();
    const bool pressed = state == AFX_TBBUTTONX::kStatePressed;
    if (pressed || cell->IsChecked())
        DrawFrame(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (state == AFX_TBBUTTONX::kStateHot)
        DrawFrame(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    DrawContents(dc, cell, pressed);
}

void CSimpleToolbarButton::DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell)
{
    // These cells keep the frame they have, and the mouse changes their fill instead. The fill
    // covers image and text, so the contents are painted again with it.
    if (cell->IsChecked() || cell->IsIndeterminate())
    {
        DrawContents(dc, cell, hot);
        return;
    }
    const RECT& rect = cell->GetRect();
    // Any other cell changes only at its edge: a frame in the cell's own colour removes the hot
    // one, and image and text can stay as they are.
    if (hot)
        DrawFrame(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else
        DrawFrame(dc, rect, cell->GetColor(1), cell->GetColor(1));
}

void CPulldownToolbarButton::CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*)
{
    // The button part takes 22 or 38 pixels and the arrow part another 15, making 37 or 53.
    // IsPopupHit uses the same 22 and 38 as its border, so these numbers have to change together.
    size = AFX_TBBUTTONX::IsLargeButtons() ? SIZE{53, 38} : SIZE{37, 22};
}

bool CPulldownToolbarButton::IsPopupHit(int x, int y, AFX_TBBUTTONX* cell)
{
    const RECT& rect = cell->GetRect();
    const POINT point{x, y};
    // The border itself still belongs to the button: with small buttons and a left edge of 100, x
    // = 122 is no hit and x = 123 is one.
    return PtInRect(&rect, point) && x > rect.left + (AFX_TBBUTTONX::IsLargeButtons() ? 38 : 22);
}

void CTextMenuCell::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell)
{
    const SIZE text = MeasureText(dc, cell->GetText(), kMenuTextFormat);
    // Room for the shortcut comes from this fixed sample, not from the cell's own shortcut.
    const SIZE sample = MeasureText(dc, "Ctrl+N", kMenuTextFormat);
    // Paint keeps 22 pixels free on either side, which takes 44 of the 54; the other 10 separate
    // the text from the shortcut. The height is at least 19: a text 18 high gives 19, one 20 high
    // gives 20.
    size = SIZE{text.cx + sample.cx + 54, text.cy > 18 ? text.cy : 19};
}

// Does the work of Draw and DrawState. The state is a parameter because DrawState names one that
// the cell need not be in; the checked and disabled flags still come from the cell.
void CTextMenuCell::Paint(CDC& dc, AFX_TBBUTTONX* cell, int state, bool fillNormal)
{
    const RECT& rect = cell->GetRect();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const RECT box{rect.left, rect.top, rect.left + 19, rect.bottom};
    CRefPtr<CIcon> icon = cell->GetIcon();
    const bool highlighted = state == AFX_TBBUTTONX::kStatePressed || state == AFX_TBBUTTONX::kStateHot;
    // DrawState asks for this fill, which removes a highlight painted earlier; Draw does not, and
    // leaves the background it finds.
    if (fillNormal && !highlighted)
        dc.FillSolidRect(rect, cell->GetColor(1));
    if (icon)
    {
        if (cell->IsChecked())
            DrawFrame(dc, box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        else if (state == AFX_TBBUTTONX::kStateHot)
            DrawFrame(dc, box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }

    const RECT textArea{rect.left + 22, rect.top, rect.right - 22, rect.bottom};
    const HGDIOBJ oldFont = dc.SelectObject(&MenuFont(false));
    const COLORREF oldText = ::GetTextColor(dc);
    const COLORREF oldBack = ::GetBkColor(dc);
    const bool disabled = cell->IsDisabled();
    // Text on the left and shortcut on the right share one area. It is set again in between,
    // because DrawText can change the rectangle it is given.
    auto drawTexts = [&] {
        RECT area = textArea;
        dc.DrawText(cell->GetText(), area, kMenuTextFormat);
        area = textArea;
        dc.DrawText(cell->GetAccelText(), area, kMenuTextFormat | DT_RIGHT);
    };
    if (highlighted)
    {
        // With an icon the highlight begins at 20, just past the icon's box of 19 pixels, so the
        // box keeps its own frame and fill.
        dc.FillSolidRect(RECT{icon ? rect.left + 20 : rect.left, rect.top, rect.right, rect.bottom},
                         GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        drawTexts();
    }
    else if (disabled)
    {
        // Reached only without a highlight; a disabled item that is hot or pressed gets plain grey
        // text from the branch above.
        DrawDisabledText(dc, cell->GetText(), textArea, kMenuTextFormat);
        DrawDisabledText(dc, cell->GetAccelText(), textArea, kMenuTextFormat | DT_RIGHT);
    }
    else
    {
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
        drawTexts();
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldFont);

    // The icon comes after the backgrounds, since the fill of a checked box would otherwise cover
    // it.
    if (icon)
    {
        const int shift = cell->IsChecked() ? 1 : 0;
        if (cell->IsChecked())
        {
            const RECT inside = Deflated(box, 1);
            if (state == AFX_TBBUTTONX::kStatePressed)
                dc.FillSolidRect(inside, GetSysColor(COLOR_BTNFACE));
            else
                FillHalftone(dc, inside);
        }
        // Centres the 16-pixel icon in the box: (19 - 16) / 2 = 1, so it starts at left + 1, or at
        // left + 2 when the cell is checked.
        const int x = box.left + (Width(box) - 16) / 2 + shift;
        const int y = box.top + (Height(box) - 16) / 2 + shift;
        icon->Draw(&dc, x, y, x + 16, y + 16, disabled ? CTsImageList::kDisabled : 0);
    }
    dc.SetBkMode(oldMode);
}

void CTextMenuCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    Paint(dc, cell, cell->GetState(), false);
}

void CTextMenuCell::DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell)
{
    Paint(dc, cell, hot ? AFX_TBBUTTONX::kStateHot : AFX_TBBUTTONX::kStateNormal, true);
}

void CPopupMenuCell::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell)
{
    const SIZE text = MeasureText(dc, cell->GetText(), kMenuTextFormat);
    // The 43 is what Paint takes off the cell's width: 22 pixels on the left and 21 on the right,
    // where the arrow goes.
    size = SIZE{text.cx + 43, text.cy > 18 ? text.cy : 19};
}

void CPopupMenuCell::Paint(CDC& dc, AFX_TBBUTTONX* cell, int state)
{
    const RECT& rect = cell->GetRect();
    const bool disabled = cell->IsDisabled();
    // Any state but normal counts here, so a pressed item looks the same as a hot one.
    const bool highlighted = state != AFX_TBBUTTONX::kStateNormal;
    const COLORREF oldText = ::GetTextColor(dc);
    const COLORREF oldBack = ::GetBkColor(dc);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const HGDIOBJ oldFont = dc.SelectObject(&MenuFont(false));
    const COLORREF back = highlighted ? GetSysColor(COLOR_HIGHLIGHT) : cell->GetColor(1);
    dc.FillSolidRect(rect, back);
    // The arrow's bitmap takes its background from this colour; without it the arrow would stand
    // in a box of another colour.
    dc.SetBkColor(back);

    constexpr int kArrowWidth = 4;
    constexpr int kArrowHeight = 7;
    // Leaves 5 pixels to the right of the arrow: a right edge of 200 gives 191, and the arrow
    // covers 191 to 194. In a cell 19 high it starts (19 - 7) / 2 = 6 pixels down.
    const int arrowX = rect.right - 5 - kArrowWidth;
    const int arrowY = rect.top + (Height(rect) - kArrowHeight) / 2;
    const RECT textArea{rect.left + 22, rect.top, rect.right - 21, rect.bottom};
    if (highlighted || !disabled)
    {
        // Set before the arrow is copied, because the same colour serves arrow and text.
        dc.SetTextColor(
            GetSysColor(highlighted ? (disabled ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_WINDOWTEXT));
        CopyMonochromeBitmap(dc, IDB_SUBMENU_ARROW, arrowX, arrowY, kArrowWidth, kArrowHeight);
        RECT area = textArea;
        dc.DrawText(cell->GetText(), area, kMenuTextFormat);
    }
    else
    {
        // Only a disabled item without a highlight gets the engraved look. The arrow follows the
        // order of DrawDisabledText, highlight copy first, and the text colour changes before each
        // copy because it is what colours the arrow.
        dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        CopyMonochromeBitmap(dc, IDB_SUBMENU_ARROW, arrowX + 1, arrowY + 1, kArrowWidth, kArrowHeight);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        CopyMonochromeBitmap(dc, IDB_SUBMENU_ARROW, arrowX, arrowY, kArrowWidth, kArrowHeight);
        DrawDisabledText(dc, cell->GetText(), textArea, kMenuTextFormat);
    }
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
}

void CPopupMenuCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    Paint(dc, cell, cell->GetState());
}

void CPopupMenuCell::DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell)
{
    Paint(dc, cell, hot ? AFX_TBBUTTONX::kStateHot : AFX_TBBUTTONX::kStateNormal);
}
