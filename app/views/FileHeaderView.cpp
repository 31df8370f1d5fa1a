#include "app/views/FileHeaderView.h"

#include "app/views/BiView.h"
#include "app/views/ContextMenu.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/files/Attributes.h"
#include "framework/registry/Registry.h"
#include "framework/registry/RegistryDirectory.h"
#include "framework/settings/Configuration.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/SizeText.h"
#include "platform/os/Icon.h"
#include "platform/window/win32/GdiObject.h"
#include "resources/windows/views_ids.h"
#include "ui/views/ViewDrawing.h"
#include "ui/views/ViewFont.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{

// The narrowest each column starts with; a font in which its caption or its usual cell is wider widens it.
constexpr int kDefaultWidths[kEntryColumnCount] = {110, 60, 60, 45, 95, 98, 56, 59, 77};
// Between a cell's text and the next column.
constexpr int kCellGap = 8;
// The sort arrow beside a caption.
constexpr int kArrowWidth = 16;

int TextWidth(HDC dc, const CString& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    return size.cx;
}

// The widest text a column usually shows: a date with two-digit fields, eight hex digits, every attribute.
CString UsualCellText(int column)
{
    switch (column)
    {
    case kColumnSize:
    case kColumnPacked:
        return FormatSizeText(999 * 1024 * 1024, false);
    case kColumnRatio:
        return "100%";
    case kColumnModified:
        return FormatDateTime(CTime(2028, 12, 28, 22, 58, 58), os::kTimeNoSeconds, os::kDateShort);
    case kColumnCrc:
        return "DDDDDDDD";
    case kColumnAttributes:
        return FormatAttributesText(~0u);
    default:
        return {};
    }
}

// Wide enough for the caption in the header's font, with the sort arrow, and for the usual cell in the list's.
std::array<int, kEntryColumnCount> DefaultWidths(HFONT headerFont)
{
    std::array<int, kEntryColumnCount> widths{};
    std::copy(std::begin(kDefaultWidths), std::end(kDefaultWidths), widths.begin());
    const HDC screen = GetDC(nullptr);
    const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
    const HGDIOBJ old = SelectObject(screen, headerFont ? headerFont : GetStockObject(SYSTEM_FONT));
    for (int column = 0; column < kEntryColumnCount; ++column)
        widths[column] = std::max(widths[column],
                                  TextWidth(screen, GetEntryColumnTitle(column)) + 3 * margin + kArrowWidth);
    CFont listFont;
    listFont.CreateFontIndirect(MakeViewFont());
    if (listFont.GetSafeHandle())
        SelectObject(screen, listFont.GetSafeHandle());
    for (int column = 0; column < kEntryColumnCount; ++column)
        widths[column] = std::max(widths[column], TextWidth(screen, UsualCellText(column)) + kCellGap);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return widths;
}

// The two sort arrows, 16 x 13, drawn once for every header of the program and never freed.
HICON SortArrow(bool descending)
{
    static HICON arrows[2] = {};
    HICON& arrow = arrows[descending ? 1 : 0];
    if (!arrow)
    {
        os::IconImage image;
        image.width = 16;
        image.height = 13;
        image.pixels.assign(16 * 13, os::IconPixel{0, true});
        const COLORREF shade = GetSysColor(COLOR_BTNSHADOW);
        const std::uint32_t color = (GetRValue(shade) << 16) | (GetGValue(shade) << 8) | GetBValue(shade);
        for (int row = 0; row < 5; ++row)
        {
            // Ascending points up, descending down.
            const int y = descending ? 8 - row : 4 + row;
            for (int x = 8 - row; x <= 8 + row; ++x)
                image.pixels[static_cast<size_t>(y * 16 + x)] = os::IconPixel{color, false};
        }
        arrow = os::MakeIcon(image).release();
    }
    return arrow;
}

CRefPtr<CRegistryDirectory> OpenSettings(bool create)
{
    return CRegistryDirectory::Open(HKEY_CURRENT_USER, g_registry.GetRoot() + CConfiguration::kSection, create);
}

} // namespace

void CFileHeaderView::CreateColumns(CBiView* owner)
{
    m_owner = owner;
    static CFont font;
    const bool haveFont = font.GetSafeHandle() || MakeSettingsFont(font);
    const auto widths = DefaultWidths(static_cast<HFONT>(font.GetSafeHandle()));
    for (int column = 0; column < kEntryColumnCount; ++column)
        InsertColumn(column, kHeaderText, GetEntryColumnTitle(column), widths[column]);
    if (haveFont)
        SetFont(static_cast<HFONT>(font.GetSafeHandle()), true);
    LoadColumnSettings();
}

void CFileHeaderView::LoadColumnSettings()
{
    if (const CRefPtr<CRegistryDirectory> settings = OpenSettings(false))
        LoadSettings(*settings);
}

void CFileHeaderView::SaveColumnSettings() const
{
    if (const CRefPtr<CRegistryDirectory> settings = OpenSettings(true))
        SaveSettings(*settings);
}

int CFileHeaderView::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetItemCount() || IsColumnHidden(column))
        return 0;
    return GetItemWidth(column);
}

void CFileHeaderView::SetSortIndicator(int column, bool descending)
{
    if (column == GetSortColumn() && descending == m_descending)
        return;
    if (GetSortColumn() >= 0 && GetSortColumn() != column && GetSortColumn() < GetItemCount())
    {
        CHeaderItemInfo plain;
        plain.mask = kHeaderMaskFormat | kHeaderMaskImage;
        plain.format = kHeaderText;
        plain.image = nullptr;
        SetItem(GetSortColumn(), plain);
    }
    if (column >= 0 && column < GetItemCount())
    {
        CHeaderItemInfo arrow;
        arrow.mask = kHeaderMaskFormat | kHeaderMaskImage;
        arrow.format = kHeaderText | kHeaderImage | kHeaderBitmapOnRight;
        arrow.image = SortArrow(descending);
        SetItem(column, arrow);
    }
    m_sortColumn = static_cast<BYTE>(column < 0 ? 255 : column);
    m_descending = descending;
}

LRESULT CFileHeaderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU)
    {
        if (!m_sampleMode)
        {
            POINT screen = ContextMenuPoint(lParam, POINT{10, 10});
            if (lParam == -1)
                ClientToScreen(m_hWnd, &screen);
            // Its commands reach the pane through the frame's routing, which asks the pane of the active view.
            TrackContextMenu(IDR_HEADER_CONTEXT, screen, this);
        }
        return 0;
    }
    return CTessaryHeaderView::WindowProc(message, wParam, lParam);
}

bool CFileHeaderView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && m_owner)
    {
        const auto* notify = reinterpret_cast<const CHeaderNotify*>(lParam);
        const int code = static_cast<int>(notify->hdr.code);
        if (code == kHeaderNotifyItemClick || code == -322)
            m_owner->OnColumnClick(notify->item);
        else if (code == kHeaderNotifyEndDrag || code == kHeaderNotifyItemChanged)
            m_owner->InvalidateList();
    }
    return CTessaryHeaderView::OnChildNotify(message, wParam, lParam, result);
}
