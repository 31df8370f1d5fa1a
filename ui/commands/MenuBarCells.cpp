/*
 * Measures and draws the cells that are more than plain buttons: menu titles, drop-down buttons,
 * the labelled field, the combo frame and the caption buttons of an MDI child. CalcSize reports
 * the room a cell wants, and Draw later works inside the rectangle the cell was given, so the
 * margins in the two must agree. The renderers take text, state and rectangle from the cell passed
 * in; only the labelled field keeps data of its own. Drawing code puts back the fonts and colours
 * it changes, because the device context is shared with whatever is drawn next.
 */
#include "ui/commands/MenuBarCells.h"

#include "platform/window/win32/Wnd.h"
#include "resources/icon_ids.h"
#include "resources/strings/commands.h"
#include "resources/windows/commands_ids.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/drawing/TessaryEnvironment.h"

#include <algorithm>

// The second argument is the base recorded in the runtime class. The caption buttons name
// CButtonRender because CMDICaptionRender, their direct C++ base, declares no runtime class.
IMPLEMENT_DYNCREATE(CMenuBarCell, CButtonRender)
IMPLEMENT_DYNCREATE(CToolbarMenuCell, CMenuBarCell)
IMPLEMENT_DYNCREATE(CEditMenuCell, CButtonRender)
IMPLEMENT_DYNCREATE(CCustomizeTitleEditMenuCell, CEditMenuCell)
IMPLEMENT_DYNCREATE(CComboBoxCell, CButtonRender)
IMPLEMENT_DYNCREATE(CMDIMinimizeRender, CButtonRender)
IMPLEMENT_DYNCREATE(CMDIRestoreRender, CButtonRender)
IMPLEMENT_DYNCREATE(CMDICloseRender, CButtonRender)
IMPLEMENT_DYNCREATE(CMDISystemMenuRender, CButtonRender)

using namespace cell_drawing;

namespace
{
constexpr UINT kMeasureFormat = DT_SINGLELINE | DT_VCENTER;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);

int MenuFontHeight(CDC& dc)
{
    // The metrics describe the font currently selected, so the menu font goes in first and the
    // caller's font is put back before returning.
    const HGDIOBJ old = dc.SelectObject(&CTessaryEnvironment::Get().GetMenuFont());
    const int height = dc.GetTextMetrics().tmHeight;
    dc.SelectObject(old);
    return height;
}

RECT Deflated(RECT rect, int by)
{
    // InflateRect with negative amounts shrinks every side, so each call takes 2 * by off the
    // width and the height. The argument is a copy and the caller's rectangle stays as it was.
    InflateRect(&rect, -by, -by);
    return rect;
}
} // namespace

RECT CMenuBarCell::TextRect(const AFX_TBBUTTONX* cell)
{
    RECT rect = cell->GetRect();
    rect.left += 2;
    rect.right -= 2;
    return rect;
}

void CMenuBarCell::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell)
{
    // The 10 extra pixels cover the 2 that TextRect removes at each side and 3 more around the
    // text: a text 40 wide gives a cell of 50 and a text box of 46.
    size = SIZE{MeasureText(dc, cell->GetText(), kMeasureFormat).cx + 10, MenuFontHeight(dc) + 6};
}

void CMenuBarCell::DrawFrameOnly(CDC& dc, AFX_TBBUTTONX* cell)
{
    // Checked is tested first, so an open title keeps its frame while the mouse is over it. The
    // two cases use the same colours in opposite order, and any other state draws no frame.
    if (cell->IsChecked())
        DrawFrame(dc, cell->GetRect(), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (cell->GetState() == AFX_TBBUTTONX::kStateHot)
        DrawFrame(dc, cell->GetRect(), GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CMenuBarCell::DrawText(CDC& dc, AFX_TBBUTTONX* cell, RECT rect)
{
    const HGDIOBJ oldFont = dc.SelectObject(&CTessaryEnvironment::Get().GetMenuFont());
    const COLORREF oldBack = dc.SetBkColor(kGrey);
    dc.DrawText(cell->GetText(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldFont);
}

void CMenuBarCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    DrawFrameOnly(dc, cell);
    DrawText(dc, cell, TextRect(cell));
}

void CMenuBarCell::DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell)
{
    // Repaints just the frame, leaving the text alone. The cold case overwrites it in the face
    // colour, which removes the hot frame without redrawing the cell.
    if (hot)
        DrawFrame(dc, cell->GetRect(), kWhite, kDarkGrey);
    else
        DrawFrame(dc, cell->GetRect(), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
}

void CToolbarMenuCell::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell)
{
    // Asks for 9 pixels more than a menu bar title, the room that Draw takes from the text for the
    // arrow and its gaps.
    size = SIZE{MeasureText(dc, cell->GetText(), kMeasureFormat).cx + 19, MenuFontHeight(dc) + 6};
}

void CToolbarMenuCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    constexpr int kArrowWidth = 5;
    constexpr int kArrowHeight = 3;
    DrawFrameOnly(dc, cell);
    RECT text = TextRect(cell);
    // With a text 40 wide the cell is 59 wide and the text box runs from 2 to 57. The arrow then
    // takes 49 to 54 and the text is left with 2 to 48, the same 46 pixels as in a menu bar title.
    const int arrowRight = text.right - 3;
    const int arrowLeft = arrowRight - kArrowWidth;
    // Centres the arrow and moves it one pixel down: in a cell 19 high starting at 0 it begins at
    // 1 + 16 / 2 = 9.
    const int arrowTop = text.top + 1 + (text.bottom - text.top - kArrowHeight) / 2;
    text.right = arrowLeft - 1;
    DrawText(dc, cell, text);
    CopyMonochromeBitmap(dc, IDB_DROPDOWN_ARROW, arrowLeft, arrowTop, kArrowWidth, kArrowHeight);
}

CEditMenuCell::CEditMenuCell(UINT labelId)
{
    m_label.LoadString(labelId);
}

CButtonRender* CEditMenuCell::Clone() const
{
    auto* clone = static_cast<CEditMenuCell*>(CButtonRender::Clone());
    // The label is this class's own field, so it is copied here. A cell built from a label id
    // would otherwise lose it, as the default constructor loads none.
    if (clone)
        clone->m_label = m_label;
    return clone;
}

void CEditMenuCell::CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX*)
{
    const SIZE label = MeasureText(dc, m_label, kMeasureFormat);
    // The width covers the label and 8 pixels, not a usable field: the field lives on whatever
    // extra width the cell is given. The height is at least 19, so a label 15 high gives 19 and
    // one 22 high gives 22.
    size = SIZE{label.cx + 8, label.cy > 18 ? label.cy : 19};
}

void CEditMenuCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    const RECT& rect = cell->GetRect();
    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    const HGDIOBJ oldFont = dc.SelectObject(&environment.GetMenuFont());
    const COLORREF oldText = ::GetTextColor(dc);
    const COLORREF oldBack = ::GetBkColor(dc);
    const int labelWidth = MeasureText(dc, m_label, kMeasureFormat).cx;
    // In a cell from 0 to 200 with a label 40 wide, the label box is 0 to 42 and the field 46 to
    // 200. Two rings of one pixel then leave 48 to 198 for the text.
    RECT labelBox{rect.left, rect.top, rect.left + labelWidth + 2, rect.bottom};
    RECT field{labelBox.left + labelWidth + 6, rect.top, rect.right, rect.bottom};
    const int state = cell->GetState();
    const bool highlighted = state == AFX_TBBUTTONX::kStatePressed || state == AFX_TBBUTTONX::kStateHot;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (highlighted)
    {
        dc.FillSolidRect(labelBox, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        dc.DrawText(m_label, labelBox, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_RIGHT);
        DrawFrame(dc, field, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    else
    {
        dc.FillSolidRect(labelBox, face);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkColor(face);
        dc.DrawText(m_label, labelBox, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_RIGHT);
        // Drawn in the face colour to wipe the ring that a highlighted state left behind.
        DrawFrame(dc, field, face, face);
    }
    field = Deflated(field, 1);
    DrawFrame(dc, field, face, face);
    field = Deflated(field, 1);
    dc.FillSolidRect(field, kWhite);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(kWhite);
    // DT_NOPREFIX shows an ampersand in the name as typed instead of turning it into an underline.
    dc.DrawText(cell->GetText(), field, DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldFont);
}

void CEditMenuCell::Execute(CWnd* target, AFX_TBBUTTONX*)
{
    if (!target)
        return;
    struct
    {
        NMHDR header;
        char text[256];
    } notice{};
    // The structure is zeroed, so the text goes out empty. It lives on the stack, which works
    // because SendMessage returns only after the target has handled it; the target must not keep
    // the pointer.
    notice.header.idFrom = 100;
    notice.header.code = 1167;
    notice.header.hwndFrom = GetActiveWindow();
    target->SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&notice));
}

CCustomizeTitleEditMenuCell::CCustomizeTitleEditMenuCell() : CEditMenuCell(IDS_CELL_NAME_LABEL) {}

void CComboBoxCell::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    RECT rect = cell->GetRect();
    const bool selected = cell->GetState() == AFX_TBBUTTONX::kStateHot;
    RECT button;
    // The selected look uses two rings and the idle one three, so the contents shift by a pixel.
    // In a cell 100 wide the drop button spans 89 to 98 when selected and 88 to 97 when idle.
    if (selected)
    {
        DrawFrame(dc, rect, kDarkGrey, kWhite);
        rect = Deflated(rect, 1);
        DrawFrame(dc, rect, kGrey, kGrey);
        rect = Deflated(rect, 1);
        button = RECT{rect.right - 9, rect.top, rect.right, rect.bottom};
        DrawFrame(dc, button, kWhite, kDarkGrey);
    }
    else
    {
        DrawFrame(dc, rect, kGrey, kGrey);
        rect = Deflated(rect, 1);
        DrawFrame(dc, rect, kGrey, kGrey);
        rect = Deflated(rect, 1);
        DrawFrame(dc, rect, kWhite, kWhite);
        rect = Deflated(rect, 1);
        button = RECT{rect.right - 9, rect.top, rect.right, rect.bottom};
        dc.FillSolidRect(button, kGrey);
    }
    // A one-pixel column separates the drop button from the text part, whose frame ends just
    // before it.
    dc.FillSolidRect(RECT{button.left - 1, rect.top, button.left, rect.bottom}, selected ? kGrey : kWhite);
    DrawFrame(dc, RECT{rect.left, rect.top, button.left - 1, rect.bottom}, kWhite, kWhite);
}

void CMDICaptionRender::DrawCaption(CDC& dc, AFX_TBBUTTONX* cell, UINT kind, int rightInset)
{
    RECT rect = cell->GetRect();
    // The inset leaves a gap at the right inside the cell, while the cell itself keeps its full
    // width.
    rect.right -= rightInset;
    DrawFrameControl(dc, &rect, DFC_CAPTION, kind | (cell->IsChecked() ? DFCS_PUSHED : 0));
}

void CMDIMinimizeRender::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    DrawCaption(dc, cell, DFCS_CAPTIONMIN, 0);
}

void CMDIMinimizeRender::CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*)
{
    size = SIZE{GetSystemMetrics(SM_CXSIZE) - 2, GetSystemMetrics(SM_CYSIZE) - 4};
}

void CMDIRestoreRender::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    DrawCaption(dc, cell, DFCS_CAPTIONRESTORE, 2);
}

void CMDIRestoreRender::CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*)
{
    // Two pixels wider than the minimise and close cells. Draw takes those 2 off again, so all
    // three buttons look equally wide and a gap follows this one.
    size = SIZE{GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE) - 4};
}

void CMDICloseRender::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    DrawCaption(dc, cell, DFCS_CAPTIONCLOSE, 0);
}

void CMDICloseRender::CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*)
{
    size = SIZE{GetSystemMetrics(SM_CXSIZE) - 2, GetSystemMetrics(SM_CYSIZE) - 4};
}

void CMDISystemMenuRender::Draw(CDC& dc, AFX_TBBUTTONX* cell)
{
    // The child's system menu stands for the document, so it shows the archive's picture.
    const RECT& rect = cell->GetRect();
    // LR_SHARED leaves the icon with the system, which returns the same handle on later calls, so
    // it must not be destroyed here.
    auto* icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ARCHIVE), IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon)
        DrawIconEx(dc, rect.left, rect.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
}
