/*
 * Shows a colour choice in a combo box whose items have no text: drawing and GetColor both go by
 * the index, 0 for the automatic colour and 1 to 16 for the palette. Create comes first, then
 * FillColors on an empty list, or the indexes no longer match the colours. WM_DRAWITEM arrives
 * through OnChildNotify, which passes it to DrawItem.
 */
#include "ui/controls/ColorComboBox.h"

#include "resources/strings/controls.h"

namespace
{

constexpr COLORREF kColors[C17ColorComboBox::kColorCount] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128), RGB(128, 0, 0),   RGB(128, 0, 128),
    RGB(128, 128, 0),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
};

// An opaque text output of no characters paints just the rectangle in the background colour. That
// colour stays set in the DC, so DrawItem has to put the old one back.
void Fill(HDC dc, RECT rect, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

} // namespace

COLORREF C17ColorComboBox::GetColor(int item)
{
    // Item 1 is kColors[0], black, and item 16 is kColors[15], white; 0 and 17 give CLR_INVALID.
    return item >= 1 && item <= kColorCount ? kColors[item - 1] : CLR_INVALID;
}

bool C17ColorComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Without CBS_HASSTRINGS the list keeps the lParam of CB_ADDSTRING as item data; with it, the
    // small numbers from FillColors would be taken for string pointers.
    if (!CComboBox::Create((style & ~CBS_HASSTRINGS) | CBS_OWNERDRAWFIXED, rect, parent, id))
        return false;
    // Item -1 is the selection field, 0 stands for the rows of the list.
    for (WPARAM item : {static_cast<WPARAM>(-1), WPARAM{0}})
        SendMessage(CB_SETITEMHEIGHT, item, kItemHeight);
    return true;
}

void C17ColorComboBox::FillColors()
{
    for (int item = 0; item <= kColorCount; ++item)
        SendMessage(CB_ADDSTRING, 0, item);
}

bool C17ColorComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CComboBox::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void C17ColorComboBox::DrawItem(const DRAWITEMSTRUCT* draw)
{
    const int item = static_cast<int>(draw->itemID);
    // The index is -1 when there is no item to draw, as in an empty box.
    if (item < 0)
        return;
    const HDC dc = draw->hDC;
    const bool selected = (draw->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    const COLORREF oldText = GetTextColor(dc);
    const COLORREF oldBack = GetBkColor(dc);
    if (item == 0)
    {
        CString automatic;
        automatic.LoadString(IDS_COLOR_AUTO);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        if (!font)
            font = reinterpret_cast<HGDIOBJ>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
        const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const int height = draw->rcItem.bottom - draw->rcItem.top;
        ExtTextOutA(dc, 2 * (LOWORD(GetDialogBaseUnits()) / 4), draw->rcItem.top + (height - metrics.tmHeight) / 2,
                    ETO_OPAQUE | ETO_CLIPPED, &draw->rcItem, automatic, static_cast<UINT>(automatic.GetLength()),
                    nullptr);
        if (oldFont)
            SelectObject(dc, oldFont);
    }
    else
    {
        RECT rect = draw->rcItem;
        // Three nested fills make the swatch: row, frame, colour. A row 13 high leaves a frame of
        // 7 and a colour field of 5 lines.
        Fill(dc, rect, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
        InflateRect(&rect, -2, -3);
        Fill(dc, rect, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        InflateRect(&rect, -1, -1);
        Fill(dc, rect, GetColor(item));
    }
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}
