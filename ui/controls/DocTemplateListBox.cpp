/*
 * Lists the templates a user can choose for a new document, with one shared image in front of each
 * name. After Create, FillTemplates rebuilds the rows from the manager and stores each template's
 * pointer as item data, which GetSelectedTemplate reads back. Drawing arrives as WM_DRAWITEM
 * through OnChildNotify. The pointers are borrowed: the templates must outlive the rows.
 */
#include "ui/controls/DocTemplateListBox.h"

#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/DocTemplate.h"
#include "resources/windows/controls_ids.h"

#include <algorithm>
#include <commctrl.h>

namespace
{

// Pixels of this colour in the bitmap become transparent in the image list.
constexpr COLORREF kMaskColour = RGB(0, 128, 128);
constexpr int kImageLeft = 2;
constexpr int kTextLeft = 20;

} // namespace

CDocTemplateListBox::~CDocTemplateListBox()
{
    if (m_images)
        ImageList_Destroy(m_images);
}

bool CDocTemplateListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // LBS_HASSTRINGS makes the list keep the names, which DrawItem fetches with GetText.
    if (!CListBox::Create(style | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, id))
        return false;
    UpdateItemHeight();
    return true;
}

void CDocTemplateListBox::UpdateItemHeight()
{
    const HDC dc = GetDC(m_hWnd);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    SIZE text{};
    GetTextExtentPoint32A(dc, "A", 1, &text);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    // A row fits both the text and the image: text 13 high gives 16, text 20 high gives 20.
    SendMessage(LB_SETITEMHEIGHT, 0, std::max<LONG>(text.cy, kImageWidth));
}

bool CDocTemplateListBox::FillTemplates(const CDocManager* manager)
{
    ResetContent();
    // The image list is loaded on the first fill, kept for later ones and freed by the destructor.
    // If loading fails, the rows are drawn without images and the next fill tries again.
    if (!m_images)
        m_images = ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_DOCUMENT_TYPE),
                                        kImageWidth, 0, kMaskColour);
    // Measured again because the font may have been changed since Create.
    UpdateItemHeight();
    for (CDocTemplate* docTemplate : manager->GetTemplates())
    {
        const auto* type = dynamic_cast<const CNewDocumentType*>(docTemplate);
        if (!type || !type->IsOfferedForNew())
            continue;
        const CString name = docTemplate->GetDocString(CDocTemplate::fileNewName);
        if (name.IsEmpty())
            continue;
        const int item = AddString(name);
        if (item < 0)
            return false;
        // AddString returns the row's final place, also in a sorted list, so the data lands on the
        // right row.
        SetItemData(item, reinterpret_cast<LPARAM>(docTemplate));
    }
    return true;
}

CDocTemplate* CDocTemplateListBox::GetSelectedTemplate() const
{
    const int item = GetCurSel();
    // Without a selection GetCurSel is negative and the answer is null.
    return item < 0 ? nullptr : reinterpret_cast<CDocTemplate*>(GetItemData(item));
}

bool CDocTemplateListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void CDocTemplateListBox::DrawItem(const DRAWITEMSTRUCT* draw)
{
    const int item = static_cast<int>(draw->itemID);
    const HDC dc = draw->hDC;
    RECT text = draw->rcItem;
    text.left += kTextLeft;
    // A mere focus change skips the repaint and reaches only DrawFocusRect below. That call
    // inverts pixels, so a second one on the same rectangle removes the frame.
    if (item >= 0 && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        const bool selected = (draw->itemState & ODS_SELECTED) != 0;
        // The whole row gets the window colour first; the highlight then covers only the part from
        // kTextLeft on, so the image keeps a plain background.
        FillRect(dc, &draw->rcItem, GetSysColorBrush(COLOR_WINDOW));
        const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const int height = draw->rcItem.bottom - draw->rcItem.top;
        if (m_images)
            ImageList_Draw(m_images, 0, dc, draw->rcItem.left + kImageLeft,
                           draw->rcItem.top + (height - kImageWidth) / 2,
                           ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const CString name = GetText(item);
        ExtTextOutA(dc, text.left + 2, draw->rcItem.top + (height - metrics.tmHeight) / 2, ETO_OPAQUE, &text, name,
                    static_cast<UINT>(name.GetLength()), nullptr);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
    if (draw->itemAction & ODA_FOCUS)
        DrawFocusRect(dc, &text);
}
