/*
 * Lists font families by name and puts a mark in front of the TrueType ones. FillFonts, called
 * after Create, takes the families from a CFontsIterator and keeps the TrueType answer as item
 * data. DrawItem, reached from WM_DRAWITEM through OnChildNotify, reads that data back to decide
 * about the mark.
 */
#include "ui/controls/FontBox.h"

#include "resources/windows/controls_ids.h"
#include "ui/controls/FontsIterator.h"

#include <algorithm>

namespace
{

constexpr int kMarkWidth = 20;
constexpr int kMarkHeight = 12;

HBITMAP LoadMark(int id)
{
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

// A quarter of the average character width of the system font: a base width of 8 gives 2 pixels.
int DialogUnitX()
{
    return LOWORD(GetDialogBaseUnits()) / 4;
}

} // namespace

bool CFontBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CComboBox::Create(style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, parent, id))
        return false;
    // Both the selection field (-1) and the list rows (0) keep their own height unless it is below
    // the minimum, which leaves room for the mark: it starts one line down and is 12 high, so it
    // ends inside a row of 14.
    for (WPARAM item : {static_cast<WPARAM>(-1), WPARAM{0}})
        SendMessage(CB_SETITEMHEIGHT, item,
                    std::max<LRESULT>(kMinimumItemHeight, SendMessage(CB_GETITEMHEIGHT, item)));
    return true;
}

void CFontBox::FillFonts()
{
    const HDC dc = GetDC(m_hWnd);
    CFontsIterator fonts(dc);
    // The DC can go at once, as the constructor has already collected the names and types.
    ReleaseDC(m_hWnd, dc);
    while (fonts.Next())
    {
        const int item = AddString(fonts.GetName());
        // Written at the index that AddString returned, since a sorted list may put the name
        // anywhere.
        if (item >= 0)
            SetItemData(item, fonts.IsTrueType() ? 1 : 0);
    }
}

bool CFontBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CComboBox::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void CFontBox::DrawItem(const DRAWITEMSTRUCT* draw)
{
    const HDC dc = draw->hDC;
    const int item = static_cast<int>(draw->itemID);
    if (item >= 0 && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        const bool selected = (draw->itemState & ODS_SELECTED) != 0;
        const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        // A control without a font of its own draws in its parent's.
        if (!font)
            font = reinterpret_cast<HGDIOBJ>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
        const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const CString name = GetLBText(item);
        const int height = draw->rcItem.bottom - draw->rcItem.top;
        // With a dialog unit of 2 pixels the mark covers x from 2 to 22 and the text starts at 24,
        // so names line up with or without a mark.
        ExtTextOutA(dc, 2 * DialogUnitX() + kMarkWidth, draw->rcItem.top + (height - metrics.tmHeight) / 2,
                    ETO_OPAQUE | ETO_CLIPPED, &draw->rcItem, name, static_cast<UINT>(name.GetLength()), nullptr);
        if (draw->itemData == 1)
        {
            // Loaded when the first TrueType row is drawn, then kept for the process and shared by
            // all boxes.
            static const HBITMAP mask = LoadMark(IDB_TRUETYPE_MASK);
            static const HBITMAP mark = LoadMark(IDB_TRUETYPE_MARK);
            const HDC images = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(images, mask);
            const int x = DialogUnitX();
            const int y = draw->rcItem.top + 1;
            // SRCAND with the mask blackens the mark's shape and keeps what is white in the mask;
            // SRCPAINT then adds the mark's colours. The order matters, and the mark must be black
            // outside its shape.
            BitBlt(dc, x, y, kMarkWidth, kMarkHeight, images, 0, 0, SRCAND);
            SelectObject(images, mark);
            BitBlt(dc, x, y, kMarkWidth, kMarkHeight, images, 0, 0, SRCPAINT);
            // A bitmap still selected in a DC cannot be selected into another, so the shared ones
            // are taken out before the DC goes.
            SelectObject(images, old);
            DeleteDC(images);
        }
        if (oldFont)
            SelectObject(dc, oldFont);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
    if (draw->itemState & ODS_FOCUS)
        DrawFocusRect(dc, &draw->rcItem);
}
