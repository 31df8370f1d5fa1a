/*
 * Runs an archive search from a dialog's OK handler, over one chosen drive or a list of drives, or
 * ends at once with a code that sends the caller another way. OnOK hands each root to SearchRoot,
 * whose callbacks count, fill the page's list and dispatch messages. OnCancel can therefore run
 * while OnOK is still on the stack. The two meet through m_searching, which keeps a second search
 * from starting, and m_continue, which the callbacks return to stop the first.
 */
#include "dialogs/wizard/WizardSearchDialog.h"
#include "dialogs/common/DialogHelpers.h"
#include "dialogs/wizard/ArchiveWizardSelectArchive.h"
#include "dialogs/wizard/WizardArchives.h"
#include "dialogs/wizard/WizardSettings.h"
#include "framework/paths/CompactPath.h"
#include "platform/Messages.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"

#include <vector>

namespace
{

// Indexed by the Option values 0 to 3, so the order here has to follow that enum.
constexpr int kRadios[] = {IDC_SEARCH_HARD_DISKS, IDC_SEARCH_FAVORITES, IDC_SEARCH_DISK, IDC_SEARCH_LET_ME};

// Empty when the item does not exist, as with the index -1 that CB_GETCURSEL gives for no
// selection.
CString ComboText(HWND combo, int item)
{
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, item, 0);
    if (length == CB_ERR)
        return {};
    // The length leaves out the closing null: "C:\" gives 3 and needs 4 bytes.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    SendMessageA(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

// The system would ask for a disk in an empty drive, or report an unreadable one, in a box of its own.
class CQuietErrors
{
public:
    // The mode belongs to the whole process, so the one found here is kept and put back when the
    // scope ends.
    CQuietErrors() : m_previous(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~CQuietErrors() { SetErrorMode(m_previous); }
    CQuietErrors(const CQuietErrors&) = delete;
    CQuietErrors& operator=(const CQuietErrors&) = delete;

private:
    UINT m_previous;
};

} // namespace

BEGIN_MESSAGE_MAP(CWizardSearchDialog, CDialog)
ON_CBN_SELCHANGE(IDC_SEARCH_DRIVES, OnDriveChosen)
ON_CONTROL(CBN_DROPDOWN, IDC_SEARCH_DRIVES, OnDriveListOpens)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizardSearchDialog::CWizardSearchDialog(UINT messageId, CArchiveWizardSelectArchive* page, CWnd* parent)
    : CDialog(IDD_WIZARD_SEARCH, parent), m_message(LoadResourceString(messageId)), m_page(page)
{
}

bool CWizardSearchDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnOwner(m_hWnd);
    SetDlgItemTextA(m_hWnd, IDC_SEARCH_MESSAGE, m_message);
    int option = WizardSettings::GetSearchOption();
    // The stored number indexes kRadios below, so one outside 0 to 3, say 7, becomes 0.
    if (option < kSearchHardDisks || option > kLetMeFind)
        option = kSearchHardDisks;
    CheckRadioOf(m_hWnd, kRadios, 4, kRadios[option]);
    FillDrives();
    // The first fixed drive is the likely one; a machine without one starts at its first drive.
    const HWND combo = ::GetDlgItem(m_hWnd, IDC_SEARCH_DRIVES);
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    int chosen = 0;
    for (int item = 0; item < count; ++item)
    {
        if (GetDriveTypeA(ComboText(combo, item)) == DRIVE_FIXED)
        {
            chosen = item;
            break;
        }
    }
    SendMessageA(combo, CB_SETCURSEL, chosen, 0);
    SetDlgItemTextA(m_hWnd, IDC_SEARCH_COUNTS, "");
    SetDlgItemTextA(m_hWnd, IDC_SEARCH_FOLDER, "");
    return true;
}

// Asks the buttons themselves, so the window must still exist; with none checked the hard disks
// are the answer.
int CWizardSearchDialog::GetOption() const
{
    for (int option = kSearchHardDisks; option <= kLetMeFind; ++option)
    {
        if (IsDlgButtonChecked(m_hWnd, kRadios[option]) == BST_CHECKED)
            return option;
    }
    return kSearchHardDisks;
}

void CWizardSearchDialog::FillDrives()
{
    const HWND combo = ::GetDlgItem(m_hWnd, IDC_SEARCH_DRIVES);
    const CString shown = ComboText(combo, static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    int chosen = 0;
    int item = 0;
    for (const CString& root : ListSearchDrives(true))
    {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(root.GetString()));
        if (!shown.IsEmpty() && root.CompareNoCase(shown) == 0)
            chosen = item;
        ++item;
    }
    SendMessageA(combo, CB_SETCURSEL, chosen, 0);
}

void CWizardSearchDialog::OnDriveListOpens()
{
    if (!m_searching)
        FillDrives();
}

void CWizardSearchDialog::OnDriveChosen()
{
    CheckRadioOf(m_hWnd, kRadios, 4, IDC_SEARCH_DISK);
}

void CWizardSearchDialog::OnOK()
{
    // A message dispatched by the search can bring OK again; a second search must not start inside
    // the first.
    if (m_searching)
        return;
    switch (GetOption())
    {
    case kSearchFavorites:
        EndDialog(kScanFavorites);
        return;
    case kLetMeFind:
        EndDialog(kLetMeFindIt);
        return;
    case kSearchDisk: {
        const HWND combo = ::GetDlgItem(m_hWnd, IDC_SEARCH_DRIVES);
        const CString root = ComboText(combo, static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
        StartSearchDisplay();
        m_page->DeleteAllItems();
        // Without a selected drive nothing is searched, and the dialog still ends with IDOK.
        if (!root.IsEmpty())
            SearchRoot(root);
        break;
    }
    default: {
        m_page->DeleteAllItems();
        StartSearchDisplay();
        // Removable and network drives are left out: a floppy asks for a disk and a share may hold a server.
        for (const CString& root : ListSearchDrives(false))
        {
            if (!SearchRoot(root))
                break;
        }
        break;
    }
    }
    m_searching = false;
    m_page->FillList();
    // A search stopped by Cancel has ended the dialog already, with Cancel's answer.
    if (m_continue)
        EndDialog(IDOK);
}

bool CWizardSearchDialog::SearchRoot(const CString& root)
{
    const CQuietErrors quiet;
    CWizardSearchSink sink;
    sink.enterFolder = [this, &root](const CString& folder) {
        CompactPathInDialogItem(m_hWnd, IDC_SEARCH_FOLDER,
                                FormatResourceString(IDS_WIZARD_SEARCHING, folder));
        // StartSearchDisplay has counted the root already: a root with two folders below it gives
        // 1 + 2 = 3.
        if (folder != root)
            ++m_folders;
        ShowCounts();
        return m_continue;
    };
    sink.addArchive = [this](const CString& name, const CString& folder, std::time_t time) {
        ++m_archives;
        ShowCounts();
        m_page->AddListItem(name, folder, time);
    };
    sink.keepGoing = [this] {
        MSG message;
        // Does not wait when the queue is empty, and takes at most one message, so the search soon
        // goes on.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            if (message.message == WM_QUIT)
            {
                // The program is ending: stop, and leave the quit for the main loop.
                PostQuitMessage(static_cast<int>(message.wParam));
                m_continue = false;
            }
            else if (!IsDialogMessageA(m_hWnd, &message))
            {
                // Reached for messages that the dialog did not take; the ones it took are
                // dispatched already.
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        // Read after the dispatch, so a Cancel handled just now stops the search at once.
        return m_continue;
    };
    return SearchFolderForArchives(root, sink);
}

void CWizardSearchDialog::StartSearchDisplay()
{
    m_searching = true;
    m_continue = true;
    m_archives = 0;
    // The root counts as the first folder; every folder entered below it adds one.
    m_folders = 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    for (int radio : kRadios)
        ::EnableWindow(::GetDlgItem(m_hWnd, radio), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_DRIVES), FALSE);
    ShowCounts();
}

void CWizardSearchDialog::ShowCounts()
{
    CString folders;
    CString archives;
    folders.Format("%d", m_folders);
    archives.Format("%d", m_archives);
    SetDlgItemTextA(m_hWnd, IDC_SEARCH_COUNTS,
                    FormatResourceString(IDS_WIZARD_SEARCH_COUNTS, folders, archives));
}

// During a search this runs from keepGoing, and the search stands still while the question is
// open. No lets it go on; Yes clears m_continue, and the search unwinds into OnOK, which then
// leaves the answer alone.
void CWizardSearchDialog::OnCancel()
{
    if (m_searching)
    {
        if (AfxMessageBox(LoadResourceString(IDS_WIZARD_STOP_SEARCHING), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_continue = false;
    }
    EndDialog(IDCANCEL);
}

// WM_DESTROY arrives while the child controls still exist, which GetOption needs. The option is
// saved after Cancel too.
void CWizardSearchDialog::OnDestroy()
{
    WizardSettings::SetSearchOption(GetOption());
    Default();
}
