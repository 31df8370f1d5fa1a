/*
 * Lets the user pick an icon from a program, library or icon file. LoadIconFile opens a file
 * through m_reader and fills the list with resource ids, and the owner-draw handlers turn those
 * ids back into pictures. OnOK takes the selected icon from the same reader, and CopyIcon hands
 * the caller a copy. List contents and reader must change together, since an id means something
 * only in the file it came from.
 */
#include "dialogs/icons/ChooseIconDialog.h"

#include "framework/executables/OpenExecutableOrIconFile.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/icons.h"
#include "resources/windows/icons_ids.h"

namespace
{

// Size of one list cell in pixels, used for measuring, the column width and the height of the
// list.
constexpr int kCellWidth = 44;
constexpr int kCellHeight = 34;
// The standard Windows resource type RT_GROUP_ICON.
constexpr ResourceId kIconGroupType = 14;

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Each kind of file with its patterns, as the open-file dialog takes them.
CString MakeFilter()
{
    const struct
    {
        UINT name;
        const char* patterns;
    } kinds[] = {{IDS_ICON_FILES, "*.exe;*.dll;*.ico"},
                 {IDS_PROGRAM_FILES, "*.exe"},
                 {IDS_LIBRARY_FILES, "*.dll"},
                 {IDS_ICON_ONLY_FILES, "*.ico"},
                 {IDS_ALL_ICON_SOURCES, "*.*"}};
    CString filter;
    // Gives pairs of text and patterns, such as "name (*.exe)|*.exe|"; the bar added at the end
    // closes the list.
    for (const auto& kind : kinds)
        filter += LoadText(kind.name) + " (" + kind.patterns + ")|" + kind.patterns + "|";
    return filter + "|";
}

SIZE GetIconSize(HICON icon)
{
    ICONINFO info;
    // GetIconInfo creates new bitmaps that belong to the caller, so both are deleted below.
    if (!GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // Noted before the bitmaps go. A 32 by 64 mask without a colour bitmap then gives an icon of
    // 32 by 32.
    const bool monochrome = !info.hbmColor;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // A monochrome icon's mask holds both of its halves.
    return {bitmap.bmWidth, monochrome ? bitmap.bmHeight / 2 : bitmap.bmHeight};
}

} // namespace

BEGIN_MESSAGE_MAP(CChooseIconDialog, CDialog)
ON_BN_CLICKED(IDC_ICON_BROWSE, OnBrowse)
ON_CONTROL(LBN_DBLCLK, IDC_ICON_LIST, OnOK)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

CChooseIconDialog::CChooseIconDialog(CWnd* parent) : CDialog(IDD_CHOOSE_ICON, parent) {}

INT_PTR CChooseIconDialog::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    // The file is remembered after Cancel as well as after OK.
    CConfiguration::SetLastIconFile(m_fileName);
    return result;
}

os::IconHandle CChooseIconDialog::CopyIcon() const
{
    // The caller owns the copy, so it does not depend on this dialog or its reader. Without a
    // chosen icon the handle is empty.
    return os::IconHandle(m_chosen ? ::CopyIcon(m_chosen) : nullptr);
}

HWND CChooseIconDialog::List() const
{
    return ::GetDlgItem(m_hWnd, IDC_ICON_LIST);
}

void CChooseIconDialog::ReportNoIcons(const CString& path) const
{
    AfxMessageBox(FormatResourceString(IDS_NO_ICONS_IN_FILE, path), kMessageIconExclamation);
}

bool CChooseIconDialog::LoadIconFile(const CString& path)
{
    // Opened into a local first: if that fails, the previous file, its list and its reader stay as
    // they were.
    std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconFile(path);
    if (!reader)
    {
        ReportNoIcons(path);
        return false;
    }
    // The old ids and the chosen icon belong to the previous reader, so they are dropped before it
    // is replaced.
    SendMessageA(List(), LB_RESETCONTENT, 0, 0);
    m_chosen = nullptr;
    m_reader = std::move(reader);

    if (const std::unique_ptr<CResourceIterator> iterator = m_reader->CreateResourceIterator(kIconGroupType))
    {
        ResourceId value = 0;
        int count = 0;
        while (iterator->GetNext(1, &value, count))
        {
            const auto index = SendMessageA(List(), LB_ADDSTRING, 0, static_cast<LPARAM>(value));
            // The id travels as item data, which OnDrawItem and OnOK read back.
            SendMessageA(List(), LB_SETITEMDATA, index, static_cast<LPARAM>(value));
        }
    }
    if (SendMessageA(List(), LB_GETCOUNT, 0, 0) > 0)
        SendMessageA(List(), LB_SETCURSEL, 0, 0);
    else
        ReportNoIcons(path);
    // A file that opens but holds no icons still becomes the current one. The user gets the
    // message, and the result is true.
    m_fileName = path;
    return true;
}

bool CChooseIconDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitListToOneRow();
    SendMessageA(List(), LB_SETCOLUMNWIDTH, kCellWidth, 0);
    const CString last = CConfiguration::GetLastIconFile();
    // The name is shown only if the remembered file could be opened.
    if (!last.IsEmpty() && LoadIconFile(last))
        SetDlgItemTextA(m_hWnd, IDC_ICON_FILE_NAME, last);
    return true;
}

// One row of icons above the horizontal scroll bar, whatever the dialog's font made of the template's height.
void CChooseIconDialog::FitListToOneRow()
{
    RECT window;
    RECT client;
    ::GetWindowRect(List(), &window);
    ::GetClientRect(List(), &client);
    // The frame, and the scroll bar once it shows.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    SCROLLBARINFO scrollBar{};
    scrollBar.cbSize = sizeof scrollBar;
    const bool scrollBarShown = GetScrollBarInfo(List(), OBJID_HSCROLL, &scrollBar) &&
                                !(scrollBar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    // With a frame of 4 and a bar of 17 the height is 34 + 4 + 17 = 55. If the bar already shows,
    // the frame measured above includes it as 21, and the sum is again 55.
    const int height = kCellHeight + frame + (scrollBarShown ? 0 : GetSystemMetrics(SM_CYHSCROLL));
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    ::SetWindowPos(List(), nullptr, window.left, window.top, window.right - window.left, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CChooseIconDialog::OnBrowse()
{
    CFileDialog dialog(true, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, MakeFilter(), this);
    if (dialog.DoModal() != IDOK)
        return;
    SetDlgItemTextA(m_hWnd, IDC_ICON_FILE_NAME, dialog.GetPathName());
    LoadIconFile(dialog.GetPathName());
}

// Also called by a double click in the list. Enter in the name field loads a newly typed file
// instead of closing; once that file is loaded, m_fileName equals the text and the next Enter
// accepts the selection.
void CChooseIconDialog::OnOK()
{
    char typed[MAX_PATH * 2] = "";
    GetDlgItemTextA(m_hWnd, IDC_ICON_FILE_NAME, typed, sizeof typed);
    if (GetFocus() == ::GetDlgItem(m_hWnd, IDC_ICON_FILE_NAME) && m_fileName != typed)
    {
        LoadIconFile(typed);
        return;
    }
    // With nothing selected the dialog still ends with IDOK, and CopyIcon then returns an empty
    // handle.
    const auto selected = SendMessageA(List(), LB_GETCURSEL, 0, 0);
    m_chosen = nullptr;
    if (m_reader && selected != LB_ERR)
        m_chosen =
            m_reader->LoadIcon(static_cast<ResourceId>(SendMessageA(List(), LB_GETITEMDATA, selected, 0)));
    EndDialog(IDOK);
}

// Windows can ask for the size before OnInitDialog runs, so the answer uses nothing but constants.
LRESULT CChooseIconDialog::OnMeasureItem(WPARAM, LPARAM item)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(item);
    if (measure->CtlID != IDC_ICON_LIST)
        return FALSE;
    measure->itemWidth = kCellWidth;
    measure->itemHeight = kCellHeight;
    return TRUE;
}

LRESULT CChooseIconDialog::OnDrawItem(WPARAM, LPARAM item)
{
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(item);
    if (draw->CtlID != IDC_ICON_LIST)
        return FALSE;
    // An item id of -1 means an empty list, which has no cell to draw.
    if (draw->itemID == static_cast<UINT>(-1) || !m_reader)
        return TRUE;
    const RECT& cell = draw->rcItem;
    // A mere change of focus leaves the background and the icon as they are.
    if (draw->itemAction != ODA_FOCUS)
    {
        const bool selected = draw->itemState & ODS_SELECTED;
        FillRect(draw->hDC, &cell, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        if (const HICON icon = m_reader->LoadIcon(static_cast<ResourceId>(draw->itemData)))
        {
            // Centres the icon at its own size: in a cell of 44 by 34 at the origin, a 32 by 32
            // icon starts at (6, 1).
            const SIZE size = GetIconSize(icon);
            DrawIconEx(draw->hDC, (cell.left + cell.right - size.cx) / 2,
                       (cell.top + cell.bottom - size.cy) / 2, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        }
    }
    if (draw->itemState & ODS_FOCUS)
        DrawFocusRect(draw->hDC, &cell);
    return TRUE;
}
