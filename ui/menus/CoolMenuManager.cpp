#include "ui/menus/CoolMenuManager.h"

#include "platform/window/win32/DC.h"
#include "platform/window/win32/FrameWnd.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/drawing/MenuFontInfo.h"
#include "ui/icons/Icon.h"
#include "ui/text/MnemonicText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr size_t kTextBuffer = 256;
// The system's check-mark bitmap (OBM_CHECK).
constexpr WORD kSystemCheckMark = 32760;

CString ReadItemText(HMENU menu, UINT position)
{
    char buffer[kTextBuffer] = {};
    GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return CString(buffer);
}
} // namespace

bool HasCommandIcon(UINT commandId)
{
    CCommandInfo* command = FindCommandInfo(commandId);
    return command && command->GetIcon();
}

CCoolMenuManager::CCoolMenuManager() = default;

CCoolMenuManager::~CCoolMenuManager()
{
    for (HMENU menu : m_converted)
        if (IsMenu(menu))
            ConvertMenu(menu, false, false);
    Reset();
}

void CCoolMenuManager::Install(CFrameWnd* frame)
{
    m_frame = frame;
    HookWindow(frame ? frame->m_hWnd : nullptr);
}

void CCoolMenuManager::SetImageSize(int cx, int cy)
{
    m_imageSize = SIZE{cx, cy};
}

void CCoolMenuManager::Reset()
{
    m_imageSize = SIZE{0, 0};
    m_menuFont.DeleteObject();
    m_keys.clear();
    m_firstKeyOf.clear();
}

CFont& CCoolMenuManager::GetMenuFont()
{
    if (!m_menuFont.m_hObject)
    {
        m_menuFont.CreateFontIndirect(GetMenuFontInfo());
    }
    return m_menuFont;
}

LRESULT CCoolMenuManager::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DRAWITEM:
        if (OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return 1;
        break;
    case WM_MEASUREITEM:
        if (OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return 1;
        break;
    case WM_INITMENUPOPUP:
        CSubclassWnd::WindowProc(message, wParam, lParam);
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_MENUCHAR:
        if (const LRESULT answer =
                OnMenuChar(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)))
            return answer;
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

void CCoolMenuManager::LoadAccelTable(HACCEL table)
{
    m_keys.clear();
    m_firstKeyOf.clear();
    const int count = table ? CopyAcceleratorTableA(table, nullptr, 0) : 0;
    if (count <= 0)
        return;
    m_keys.resize(static_cast<size_t>(count));
    CopyAcceleratorTableA(table, m_keys.data(), count);
    // Every menu shows a command's first key, as the own menus do.
    for (size_t index = 0; index < m_keys.size(); ++index)
        m_firstKeyOf.emplace(m_keys[index].cmd, index);
}

void CCoolMenuManager::OnInitMenuPopup(HMENU menu, UINT, bool systemMenu)
{
    if (m_accelerators && m_frame && m_frame->m_hAccelTable)
        LoadAccelTable(m_frame->m_hAccelTable);
    ConvertMenu(menu, systemMenu, m_convert);
}

CCoolMenuManager::CItemRecord* CCoolMenuManager::RecordOf(ULONG_PTR data)
{
    auto* record = reinterpret_cast<CItemRecord*>(data);
    return record && std::memcmp(record->tag, "mid0", 4) == 0 ? record : nullptr;
}

bool CCoolMenuManager::AppendAccelText(CString& text, UINT commandId) const
{
    const int tab = text.Find('\t');
    if (tab > 0)
        text = text.Left(tab);
    const auto found = m_firstKeyOf.find(commandId);
    if (found == m_firstKeyOf.end())
        return false;
    text += '\t';
    text += GetAcceleratorText(m_keys[found->second]);
    return true;
}

void CCoolMenuManager::ConvertMenu(HMENU menu, bool systemMenu, bool convert)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        CItemRecord* record = RecordOf(info.dwItemData);
        // Items that carry someone else's data, and the system menu's own commands, keep their drawing.
        if ((info.dwItemData && !record) || (systemMenu && info.wID >= 0xF000))
            continue;
        MENUITEMINFOA change{};
        change.cbSize = sizeof change;
        if (convert)
        {
            if (!(info.fType & MFT_OWNERDRAW))
            {
                if (!record)
                {
                    record = new CItemRecord;
                    record->type = info.fType | MFT_OWNERDRAW;
                    record->id = info.wID;
                }
                if (!(info.fType & MFT_SEPARATOR))
                    record->text = ReadItemText(menu, static_cast<UINT>(position));
                change.fMask = MIIM_FTYPE | MIIM_DATA;
                change.fType = info.fType | MFT_OWNERDRAW;
                change.dwItemData = reinterpret_cast<ULONG_PTR>(record);
                SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &change);
            }
            if (record && m_accelerators && !m_keys.empty() && !(info.fType & MFT_SEPARATOR))
                AppendAccelText(record->text, info.wID);
            if (std::find(m_converted.begin(), m_converted.end(), menu) == m_converted.end())
                m_converted.insert(m_converted.begin(), menu);
        }
        else if ((info.fType & MFT_OWNERDRAW) && record)
        {
            CString text = record->text;
            if (m_accelerators && !m_keys.empty())
                AppendAccelText(text, info.wID);
            change.fMask = MIIM_FTYPE | MIIM_DATA | ((info.fType & MFT_SEPARATOR) ? 0 : MIIM_STRING);
            change.fType = info.fType & ~MFT_OWNERDRAW;
            change.dwItemData = 0;
            change.dwTypeData = const_cast<char*>(text.GetString());
            SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &change);
            delete record;
        }
    }
}

bool CCoolMenuManager::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (measure->CtlType != ODT_MENU)
        return false;
    CItemRecord* record = RecordOf(measure->itemData);
    if (!record)
        return false;
    if (record->type & MFT_SEPARATOR)
    {
        measure->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU) / 2);
        measure->itemWidth = 0;
        return true;
    }
    CDC screen;
    screen.Attach(GetDC(nullptr));
    const HGDIOBJ old = screen.SelectObject(&GetMenuFont());
    RECT rect{0, 0, 0, 0};
    CString text = record->text;
    text.Replace('\t', ' ');
    screen.DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    screen.SelectObject(old);
    ReleaseDC(nullptr, screen.Detach());
    measure->itemHeight =
        static_cast<UINT>(std::max<int>(rect.bottom - rect.top, GetSystemMetrics(SM_CYMENU)));
    measure->itemWidth =
        static_cast<UINT>(rect.right - rect.left + 2 * BoxWidth() + 6 - GetSystemMetrics(SM_CXMENUCHECK));
    return true;
}

bool CCoolMenuManager::OnDrawItem(const DRAWITEMSTRUCT* draw)
{
    if (draw->CtlType != ODT_MENU)
        return false;
    CItemRecord* record = RecordOf(draw->itemData);
    if (!record)
        return false;
    CDC dc;
    dc.Attach(draw->hDC);
    const RECT& item = draw->rcItem;
    if (record->type & MFT_SEPARATOR)
    {
        RECT line = item;
        line.top += (item.bottom - item.top) / 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        dc.Detach();
        return true;
    }
    const bool disabled = (draw->itemState & ODS_GRAYED) != 0;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool checked = (draw->itemState & ODS_CHECKED) != 0;
    const int top = item.top + (item.bottom - item.top - BoxHeight()) / 2;
    RECT box{item.left, top, item.left + BoxWidth(), top + BoxHeight()};
    bool drewBox = false;

    CCommandInfo* command = FindCommandInfo(record->id);
    CRefPtr<CIcon> icon = command ? command->GetIcon() : CRefPtr<CIcon>();
    if (icon)
    {
        const int x = box.left + (BoxWidth() - 16) / 2;
        const int y = box.top + (BoxHeight() - 16) / 2;
        if (!disabled)
        {
            dc.FillSolidRect(box, GetSysColor(checked && !selected ? COLOR_3DLIGHT : COLOR_MENU));
            if (checked)
                DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
            else if (selected)
                DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
            icon->Draw(&dc, x, y, x + 16, y + 16, 0);
            drewBox = true;
        }
        else if (!m_noDisabledIcons)
        {
            icon->Draw(&dc, x, y, x + 16, y + 16, CIcon::kDisabled);
        }
    }
    else
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_CHECKMARKS;
        GetMenuItemInfoA(reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID, FALSE, &info);
        if (checked || info.hbmpUnchecked)
        {
            HBITMAP mark = checked ? info.hbmpChecked : info.hbmpUnchecked;
            const bool system = !mark;
            if (system)
                mark = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kSystemCheckMark));
            BITMAP description{};
            GetObjectA(mark, sizeof description, &description);
            dc.FillSolidRect(box, GetSysColor(selected ? COLOR_MENU : COLOR_3DLIGHT));
            const int cx = std::min<int>(description.bmWidth, BoxWidth());
            const int cy = std::min<int>(description.bmHeight, BoxHeight());
            CDC source;
            source.CreateCompatibleDC(dc);
            const HGDIOBJ old = source.SelectObject(mark);
            dc.BitBlt(box.left + (BoxWidth() - cx) / 2, box.top + (BoxHeight() - cy) / 2, cx, cy, source, 0,
                      0, SRCCOPY);
            source.SelectObject(old);
            if (system)
                DeleteObject(mark);
            RECT edge = box;
            if (description.bmWidth < BoxWidth() || description.bmHeight < BoxHeight())
                InflateRect(&edge, 1, 1);
            DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
            drewBox = true;
        }
    }

    if (selected || (draw->itemAction & ODA_SELECT))
    {
        RECT fill = item;
        fill.left = drewBox ? box.right + 1 : box.right;
        dc.FillSolidRect(fill, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    }

    RECT textRect{box.right + 3, item.top, item.right - BoxWidth(), item.bottom};
    const HGDIOBJ oldFont = dc.SelectObject(&GetMenuFont());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const CString& text = record->text;
    const int tab = text.Find('\t');
    const CString label = tab >= 0 ? text.Left(tab) : text;
    const CString key = tab > 0 ? text.Mid(tab + 1) : CString();
    auto drawTexts = [&](RECT rect) {
        RECT left = rect;
        dc.DrawText(label, left, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!key.IsEmpty())
        {
            RECT right = rect;
            dc.DrawText(key, right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    };
    if (disabled && (!selected || grey == GetSysColor(COLOR_HIGHLIGHT)))
    {
        const COLORREF old = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT moved = textRect;
        OffsetRect(&moved, 1, 1);
        drawTexts(moved);
        dc.SetTextColor(old);
    }
    const COLORREF oldText =
        dc.SetTextColor(disabled ? grey : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    drawTexts(textRect);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    dc.Detach();
    return true;
}

LRESULT CCoolMenuManager::OnMenuChar(UINT character, UINT, HMENU menu)
{
    std::vector<int> matches;
    int highlighted = -1;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(character & 0xFF)));
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        if (info.fState & MFS_HILITE)
            highlighted = position;
        CItemRecord* record = RecordOf(info.dwItemData);
        if (!(info.fType & MFT_OWNERDRAW) || !record)
            continue;
        if (GetMnemonicChar(record->text) == wanted)
            matches.push_back(position);
    }
    if (matches.empty())
        return 0;
    if (matches.size() == 1)
        return MAKELRESULT(matches.front(), MNC_EXECUTE);
    for (const int position : matches)
        if (position > highlighted)
            return MAKELRESULT(position, MNC_SELECT);
    return MAKELRESULT(matches.front(), MNC_SELECT);
}

void CCoolMenuManager::OnMenuSelect(UINT, UINT flags, HMENU menu)
{
    if (flags != 0xFFFF || menu)
        return;
    while (!m_converted.empty())
    {
        HMENU converted = m_converted.front();
        m_converted.erase(m_converted.begin());
        if (IsMenu(converted))
            ConvertMenu(converted, false, false);
    }
}
