/*
 * Lets the user pick an archive from the favourite folders, a search or a file dialog, and opens
 * it on Next. Found archives collect in m_archives; FillList then shows those that match the
 * chosen type, and list rows refer back to m_archives by index. Whatever reorders or replaces
 * m_archives therefore has to be followed by FillList. Activation starts a delayed scan, and a
 * scan that leaves no rows leads to the search dialog. The Next button follows the number of
 * visible rows.
 */
#include "dialogs/wizard/ArchiveWizardSelectArchive.h"
#include "dialogs/wizard/ArchiveWizard.h"
#include "dialogs/wizard/WizardArchives.h"
#include "dialogs/wizard/WizardSearchDialog.h"
#include "dialogs/wizard/WizardSettings.h"
#include "framework/paths/PathFunctions.h"
#include "platform/Messages.h"
#include "platform/window/win32/FileDialog.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/listing.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"

#include <algorithm>

namespace
{

constexpr int kImageSize = 16;
// Pixels of this colour in the type bitmap become transparent.
constexpr COLORREF kImageMask = RGB(0, 128, 128);

// Windows counts time in 100-nanosecond ticks from 1601 and time_t in seconds from 1970, so the
// seconds are scaled by ten million and moved by the ticks between the two dates. Zero seconds
// gives 116444736000000000, the start of 1970 in UTC.
CString FormatModified(std::time_t seconds)
{
    // Local time as the user's short date and time, without seconds.
    const unsigned long long ticks =
        static_cast<unsigned long long>(seconds) * 10000000ULL + 116444736000000000ULL;
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    FILETIME local{};
    SYSTEMTIME time{};
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &time);
    char date[64] = {};
    char clock[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, clock, sizeof clock);
    return CString(date) + " " + clock;
}

// Measures in the list's own font and without cell padding, which SizeColumns adds.
int TextWidth(HWND list, const CString& text)
{
    return static_cast<int>(
        SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.GetString())));
}

} // namespace

// Owner-drawn controls send WM_MEASUREITEM and WM_DRAWITEM to their parent, so the page answers
// for its type combo.
BEGIN_MESSAGE_MAP(CArchiveWizardSelectArchive, CArchiveWizardPage)
ON_WM_TIMER()
ON_COMMAND(IDC_WIZARD_SEARCH, OnSearch)
ON_CBN_SELCHANGE(IDC_WIZARD_TYPE_COMBO, OnTypeChange)
ON_NOTIFY(NM_DBLCLK, IDC_WIZARD_ARCHIVE_LIST, OnDoubleClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_WIZARD_ARCHIVE_LIST, OnColumnClick)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

CArchiveWizardSelectArchive::CArchiveWizardSelectArchive() : CArchiveWizardPage(IDD_WIZARD_SELECT_ARCHIVE) {}

CArchiveWizardSelectArchive::~CArchiveWizardSelectArchive()
{
    if (m_images)
        ImageList_Destroy(m_images);
}

HWND CArchiveWizardSelectArchive::List() const
{
    return ::GetDlgItem(m_hWnd, IDC_WIZARD_ARCHIVE_LIST);
}

HWND CArchiveWizardSelectArchive::TypeCombo() const
{
    return ::GetDlgItem(m_hWnd, IDC_WIZARD_TYPE_COMBO);
}

bool CArchiveWizardSelectArchive::OnInitDialog()
{
    CArchiveWizardPage::OnInitDialog();
    const HWND list = List();
    // This order is shared: FillList writes the cells by it, OnColumnClick casts the column index
    // to WizardSortColumn, and ShowSortLabel picks its text by the same number. A change here has
    // to be made there too.
    const UINT columns[] = {IDS_COLUMN_NAME, IDS_COLUMN_MODIFIED, IDS_WIZARD_COLUMN_FOLDER};
    for (int column = 0; column < 3; ++column)
    {
        const CString title = LoadResourceString(columns[column]);
        LVCOLUMNA header{};
        header.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        header.fmt = LVCFMT_LEFT;
        // A provisional width; SizeColumns sets the real one once there are rows.
        header.cx = 80;
        header.pszText = const_cast<char*>(title.GetString());
        header.iSubItem = column;
        SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
    }
    m_images = ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_WIZARD_TYPES), kImageSize,
                                    0, kImageMask);
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
    // The first value is the mask, so the list's other extended styles stay as they are.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);

    const HWND combo = TypeCombo();
    // The type names have consecutive string ids, and they are added in order so that a combo
    // index is the type number GetChosenType returns. This needs a combo that does not sort.
    for (int type = 0; type < kWizardTypeCount; ++type)
        SendMessageA(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(LoadResourceString(IDS_WIZARD_TYPE_FIRST + type).GetString()));
    // The template's owner-drawn items are measured before the page can answer; set the heights here.
    SendMessageA(combo, CB_SETITEMHEIGHT, 0, kImageSize + 2);
    // Selecting by message sends no CBN_SELCHANGE, so the list is not filled at this point.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    ShowSortLabel();
    return true;
}

// Activation scans again, so archives added since the last visit turn up. The scan waits for a
// timer, which lets the page appear before the folders are read. Next stays off until FillList has
// rows to offer.
bool CArchiveWizardSelectArchive::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack);
    SetTitleString(IDS_WIZARD_TITLE_SELECT_ARCHIVE);
    ::SetTimer(m_hWnd, kScanTimer, kScanDelay, nullptr);
    return true;
}

// The timer is stopped at its first tick, before any work. RunSearch opens a modal dialog, whose
// message loop would otherwise deliver more ticks and start a scan inside a scan.
void CArchiveWizardSelectArchive::OnTimer(UINT_PTR timer)
{
    if (timer != kScanTimer)
        return;
    ::KillTimer(m_hWnd, kScanTimer);
    if (ScanFavorites())
        SelectAfterScan();
    else
        RunSearch(IDS_WIZARD_NO_FAVORITE_ARCHIVES);
}

// Returns to the archive chosen last, or to the first row if it is gone. Names alone are compared,
// so of two equal names in different folders the upper row wins. The caller has made sure that
// there are rows.
void CArchiveWizardSelectArchive::SelectAfterScan()
{
    for (int row = 0; row < GetRowCount(); ++row)
    {
        if (GetRow(row)->name == m_lastChosen)
        {
            SelectRow(row);
            return;
        }
    }
    SelectRow(0);
}

// Stopping the timer keeps a pending scan from starting after the page has been left.
int CArchiveWizardSelectArchive::OnWizardBack()
{
    ::KillTimer(m_hWnd, kScanTimer);
    return IDD_WIZARD_HELLO;
}

int CArchiveWizardSelectArchive::OnWizardNext()
{
    ::KillTimer(m_hWnd, kScanTimer);
    const CWizardListItemData* row = GetRow(GetSelectedRow());
    if (!row)
        return -1;
    // Remembered before opening, so an archive that fails to open is still selected after the next
    // scan.
    m_lastChosen = row->name;
    // A copy, because row points into m_archives and is good just until that changes, while the
    // folder is needed after the archive has been opened.
    const CString folder = row->folder;
    CArchiveWizard* wizard = GetWizard();
    // OpenArchive has already told the user about an error, so the page just stays.
    if (!wizard->OpenArchive(CombinePath(folder, row->name)))
        return -1;
    // A folder is considered once its archive has opened, and the test for favourites comes first
    // so that no question is asked about a folder already among them.
    if (!WizardSettings::IsFavorite(folder) && ShouldAddFolder(folder))
        WizardSettings::AddFavorite(folder);
    return wizard->IsInstallable() ? IDD_WIZARD_INSTALL : IDD_WIZARD_SELECT_DESTINATION;
}

bool CArchiveWizardSelectArchive::ShouldAddFolder(const CString& folder)
{
    switch (WizardSettings::GetOtherFolders())
    {
    case WizardSettings::OtherFolders::AddAutomatically:
        return true;
    case WizardSettings::OtherFolders::Never:
        return false;
    case WizardSettings::OtherFolders::Ask:
        break;
    }
    // Reached for Ask: the user decides for this folder, and No leaves the favourites alone.
    return AfxMessageBox(FormatResourceString(IDS_WIZARD_ADD_FAVORITE, folder), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool CArchiveWizardSelectArchive::ScanFavorites()
{
    DeleteAllItems();
    for (const CString& folder : WizardSettings::GetFavorites())
        ScanFolder(folder);
    FillList();
    // Counts visible rows, not found archives. If three archives are found and the chosen type
    // matches none of them, the result is false and OnTimer goes on to the search dialog.
    return GetRowCount() > 0;
}

void CArchiveWizardSelectArchive::ScanFolder(const CString& folder)
{
    // Results go to m_archives and not to the control; the caller fills the list once, after the
    // last folder.
    ListArchivesInFolder(folder, [&](const CString& name, const CString& where, std::time_t modified) {
        AddListItem(name, where, modified);
    });
}

void CArchiveWizardSelectArchive::BrowseForArchive()
{
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, LoadResourceString(IDS_WIZARD_BROWSE_FILTER),
                       GetSheet());
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind('\\');
    std::time_t modified = 0;
    // Checked before the list is cleared, so a file whose time cannot be read leaves the present
    // rows alone.
    if (slash < 0 || !ReadLastWriteTime(path, modified))
        return;
    DeleteAllItems();
    // For "D:\in\a.zip" the last backslash is at 5, giving the name "a.zip" and the folder
    // "D:\in".
    AddListItem(path.Mid(slash + 1), path.Left(slash), modified);
    FillList();
}

void CArchiveWizardSelectArchive::RunSearch(UINT messageId)
{
    // The dialog gets this page as well as its parent sheet. Its answer may ask for a new scan of
    // the favourites or for the file dialog; other answers leave the list as it then stands.
    CWizardSearchDialog search(messageId, this, GetSheet());
    const INT_PTR answer = search.DoModal();
    if (answer == CWizardSearchDialog::kScanFavorites)
        ScanFavorites();
    else if (answer == CWizardSearchDialog::kLetMeFindIt)
        BrowseForArchive();
    if (GetRowCount() > 0 && GetSelectedRow() < 0)
        SelectRow(0);
}

void CArchiveWizardSelectArchive::AddListItem(const CString& name, const CString& folder,
                                              std::time_t modified)
{
    // The type is worked out once from the name, so filtering later needs no access to the file.
    m_archives.push_back({name, folder, modified, GetWizardArchiveType(name)});
}

int CArchiveWizardSelectArchive::GetChosenType() const
{
    const LRESULT chosen = SendMessageA(TypeCombo(), CB_GETCURSEL, 0, 0);
    // With nothing selected in the combo, type 0 applies, the same one OnInitDialog selects.
    return chosen == CB_ERR ? 0 : static_cast<int>(chosen);
}

// Rebuilds the rows from m_archives for the chosen type. It reads no folder, so it also serves a
// change of type or sort order. Earlier rows and their selection are lost, and the first row is
// selected instead.
void CArchiveWizardSelectArchive::FillList()
{
    const HWND list = List();
    if (!list)
        return;
    const int chosen = GetChosenType();
    // Drawing is off while rows are added. Changes made in that time are not painted by
    // themselves, hence the InvalidateRect after it is turned on again.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t index = 0; index < m_archives.size(); ++index)
    {
        const CWizardListItemData& archive = m_archives[index];
        if (!WizardTypeMatches(archive.type, chosen))
            continue;
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        // The present count as position appends the row at the end.
        item.iItem = GetRowCount();
        item.pszText = const_cast<char*>(archive.name.GetString());
        item.iImage = 0;
        // Row and index part ways as soon as the filter skips something: if the second of three
        // archives does not match, row 1 carries index 2. GetRow reads this value back.
        item.lParam = static_cast<LPARAM>(index);
        const int row =
            static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        const CString modified = FormatModified(archive.modified);
        const CString* texts[] = {&modified, &archive.folder};
        for (int column = 1; column <= 2; ++column)
        {
            LVITEMA sub{};
            sub.iSubItem = column;
            // The control copies the text, so strings that live for one pass of the loop are
            // enough.
            sub.pszText = const_cast<char*>(texts[column - 1]->GetString());
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
        }
    }
    SizeColumns();
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (GetRowCount() > 0)
    {
        if (GetSelectedRow() < 0)
            SelectRow(0);
        GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext);
    }
    else
    {
        GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack);
    }
}

// Fits a column to the wider of its header and its longest cell, then adds padding, with more in
// the first column, which also holds the image. With a header 40 wide and a longest cell of 100,
// the first column becomes max(62, 100) + 31 = 131 and another max(60, 100) + 13 = 113.
void CArchiveWizardSelectArchive::SizeColumns()
{
    const HWND list = List();
    for (int column = 0; column < 3; ++column)
    {
        char header[256] = {};
        LVCOLUMNA query{};
        query.mask = LVCF_TEXT;
        query.pszText = header;
        query.cchTextMax = sizeof header;
        SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&query));
        int width = TextWidth(list, header) + 20 + (column == 0 ? 2 : 0);
        char text[MAX_PATH * 2] = {};
        for (int row = 0; row < GetRowCount(); ++row)
        {
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            width = std::max(width, TextWidth(list, text));
        }
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, width + (column == 0 ? 31 : 13));
    }
}

int CArchiveWizardSelectArchive::GetRowCount() const
{
    return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0));
}

// Accepts -1, so the result of GetSelectedRow can be passed straight in and gives null when
// nothing is selected. The pointer leads into m_archives and is valid until that is changed.
const CWizardListItemData* CArchiveWizardSelectArchive::GetRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const size_t index = static_cast<size_t>(item.lParam);
    // Guards against rows that are older than the present contents of m_archives.
    return index < m_archives.size() ? &m_archives[index] : nullptr;
}

int CArchiveWizardSelectArchive::GetSelectedRow() const
{
    // Starting at -1 searches from the top; the answer is -1 when no row is selected.
    return static_cast<int>(SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CArchiveWizardSelectArchive::SelectRow(int row)
{
    LVITEMA item{};
    // The mask names the state bits to change; without it the state below would have no effect.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    SendMessageA(List(), LVM_ENSUREVISIBLE, row, FALSE);
}

void CArchiveWizardSelectArchive::SortBy(WizardSortColumn column)
{
    // Has to come before m_sortColumn is updated. Sorted by name ascending, a click on the name
    // column turns the order round, and a click on the date column then starts ascending again.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    const CWizardListItemData* selected = GetRow(GetSelectedRow());
    // Copied before sorting, since the pointer would afterwards lead to whichever archive has
    // moved into that place.
    const CString selectedName = selected ? selected->name : CString();
    const CString selectedFolder = selected ? selected->folder : CString();
    // A stable sort keeps the earlier order among equals, so sorting by name and then by folder
    // leaves the names in order within a folder.
    std::stable_sort(m_archives.begin(), m_archives.end(),
                     [&](const CWizardListItemData& first, const CWizardListItemData& second) {
                         return CompareWizardRows(first, second, m_sortColumn, m_ascending) < 0;
                     });
    // Row indexes stored in the control are out of date after the sort. Refilling renews them and
    // selects the first row, after which the loop returns to the archive selected before, known by
    // name and folder together.
    FillList();
    for (int row = 0; row < GetRowCount(); ++row)
    {
        if (GetRow(row)->name == selectedName && GetRow(row)->folder == selectedFolder)
            SelectRow(row);
    }
    ShowSortLabel();
}

void CArchiveWizardSelectArchive::ShowSortLabel()
{
    const UINT keys[] = {IDS_WIZARD_SORT_NAME, IDS_WIZARD_SORT_DATE, IDS_WIZARD_SORT_FOLDER};
    SetDlgItemTextA(
        m_hWnd, IDC_WIZARD_SORT_LABEL,
        FormatResourceString(IDS_WIZARD_SORTED_BY, LoadResourceString(keys[static_cast<int>(m_sortColumn)])));
}

void CArchiveWizardSelectArchive::OnSearch()
{
    RunSearch(IDS_WIZARD_SEARCH_PROMPT);
}

void CArchiveWizardSelectArchive::OnTypeChange()
{
    // The combo filters what has already been found; no folder is read again.
    FillList();
}

void CArchiveWizardSelectArchive::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A double-click may also land on the empty part of the list, with no row selected.
    if (GetSelectedRow() >= 0)
        GetSheet()->PressButton(1);
}

void CArchiveWizardSelectArchive::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // For a column click, iSubItem is the index of the clicked header. The range check keeps the
    // cast within the three sort columns.
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    if (column >= 0 && column <= 2)
        SortBy(static_cast<WizardSortColumn>(column));
}

LRESULT CArchiveWizardSelectArchive::OnMeasureItem(WPARAM, LPARAM lParam)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure->CtlID != IDC_WIZARD_TYPE_COMBO)
        return Default();
    // Raises the height to fit the image but does not shrink a taller item.
    measure->itemHeight = std::max<UINT>(measure->itemHeight, kImageSize);
    return TRUE;
}

// Paints one entry of the type combo: background, image, name and focus frame, in that order,
// since the later parts lie on top of the background. Other controls get the default handling.
LRESULT CArchiveWizardSelectArchive::OnDrawItem(WPARAM, LPARAM lParam)
{
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlID != IDC_WIZARD_TYPE_COMBO)
        return Default();
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    FillRect(draw->hDC, &draw->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item id of -1 stands for a combo with no current entry, for which the background is
    // enough.
    if (draw->itemID == static_cast<UINT>(-1))
        return TRUE;
    // Centres the image: an item 18 pixels high leaves (18 - 16) / 2 = 1 above it.
    const int top = draw->rcItem.top + (draw->rcItem.bottom - draw->rcItem.top - kImageSize) / 2;
    // The program's bitmap may carry fewer images than there are types: those share the first.
    const int image = static_cast<int>(draw->itemID) < ImageList_GetImageCount(m_images)
                          ? static_cast<int>(draw->itemID)
                          : 0;
    ImageList_Draw(m_images, image, draw->hDC, draw->rcItem.left + 2, top,
                   selected ? ILD_BLEND50 : ILD_NORMAL);
    // CB_GETLBTEXT is given no buffer size, so a type name has to fit in 255 characters and the
    // null.
    char text[256] = {};
    SendMessageA(draw->hwndItem, CB_GETLBTEXT, draw->itemID, reinterpret_cast<LPARAM>(text));
    RECT textRect = draw->rcItem;
    // The image takes 16 pixels from 2 on, so the text at 22 leaves a gap of 4.
    textRect.left += 22;
    SetBkMode(draw->hDC, TRANSPARENT);
    SetTextColor(draw->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX draws an ampersand in a type name as it is and does not underline the next
    // letter.
    DrawTextA(draw->hDC, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (draw->itemState & ODS_FOCUS)
    {
        RECT focus = draw->rcItem;
        // The frame begins past the image and so surrounds just the text.
        focus.left += 20;
        DrawFocusRect(draw->hDC, &focus);
    }
    return TRUE;
}
