/*
 * Three pages of wizard settings and the sheet that holds them. Each page fills its controls from
 * WizardSettings in OnInitDialog, and edits stay in the controls until OnOK reads them back and
 * stores them. The controls are thus the only copy of unsaved changes, and a page without a window
 * has nothing to store. Handlers that change a value call SetModified.
 */
#include "dialogs/wizard/WizardOptions.h"
#include "dialogs/common/DialogHelpers.h"
#include "dialogs/wizard/WizardSettings.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"
#include "ui/folders/BrowseFolder.h"

namespace
{

// The position is the stored value: the index is cast to and from WizardSettings::OtherFolders, so
// the order here must follow that enumeration.
constexpr int kOtherFolderButtons[] = {IDC_WIZARD_OTHER_ADD, IDC_WIZARD_OTHER_ASK, IDC_WIZARD_OTHER_NEVER};

} // namespace

BEGIN_MESSAGE_MAP(CWizardOptionsFolders, CNPropertyPage)
ON_COMMAND(IDC_WIZARD_ADD_FOLDER, OnAdd)
ON_COMMAND(IDC_WIZARD_REMOVE_FOLDER, OnRemove)
ON_LBN_SELCHANGE(IDC_WIZARD_FAVORITE_LIST, OnSelectionChange)
END_MESSAGE_MAP()

CWizardOptionsFolders::CWizardOptionsFolders() : CNPropertyPage(IDD_WIZARD_OPTIONS_FOLDERS) {}

HWND CWizardOptionsFolders::List() const
{
    return ::GetDlgItem(m_hWnd, IDC_WIZARD_FAVORITE_LIST);
}

bool CWizardOptionsFolders::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    for (const CString& folder : WizardSettings::GetFavorites())
        SendMessageA(List(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.GetString()));
    UpdateRemoveButton();
    return true;
}

// Remove is enabled only while a row is selected. It runs after filling, adding, removing and each
// change of selection, so the button keeps in step with the list.
void CWizardOptionsFolders::UpdateRemoveButton()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WIZARD_REMOVE_FOLDER),
                   SendMessageA(List(), LB_GETCURSEL, 0, 0) != LB_ERR);
}

void CWizardOptionsFolders::OnAdd()
{
    // The sheet is the picker's owner, not the page, so the whole sheet is blocked while the
    // picker is open.
    CBrowseFolder picker("", GetSheet());
    if (picker.DoModal() == IDOK)
        AddFolder(picker.GetPath());
}

void CWizardOptionsFolders::AddFolder(const CString& folder)
{
    if (folder.IsEmpty())
        return;
    // A folder listed twice would list its archives twice.
    for (const CString& listed : GetFolders())
    {
        // Case is ignored, so "c:\zips" is not added beside "C:\Zips". The comparison is of the
        // text alone.
        if (listed.CompareNoCase(folder) == 0)
            return;
    }
    SendMessageA(List(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.GetString()));
    UpdateRemoveButton();
    SetModified();
}

void CWizardOptionsFolders::RemoveSelectedFolder()
{
    const LRESULT selected = SendMessageA(List(), LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return;
    // Deleting the selected row leaves the list without a selection, so the update that follows
    // turns the Remove button off.
    SendMessageA(List(), LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    UpdateRemoveButton();
    SetModified();
}

// Reads the rows back from the list box, so the page's window must exist.
std::vector<CString> CWizardOptionsFolders::GetFolders() const
{
    std::vector<CString> folders;
    const int count = static_cast<int>(SendMessageA(List(), LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
    {
        // LB_GETTEXTLEN leaves out the terminating null, which LB_GETTEXT writes as well; hence
        // the extra byte. An empty row still gets a buffer of one.
        std::vector<char> text(static_cast<size_t>(SendMessageA(List(), LB_GETTEXTLEN, row, 0)) + 1);
        SendMessageA(List(), LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        folders.emplace_back(text.data());
    }
    return folders;
}

void CWizardOptionsFolders::OnOK()
{
    // A page's window is made when the page is first shown. Without this test, confirming a sheet
    // whose page was never visited would replace the stored favourites with an empty list.
    if (m_hWnd)
        WizardSettings::SetFavorites(GetFolders());
    CNPropertyPage::OnOK();
}

BEGIN_MESSAGE_MAP(CWizardOptionsOtherFolders, CNPropertyPage)
ON_BN_CLICKED(IDC_WIZARD_OTHER_ADD, OnChoice)
ON_BN_CLICKED(IDC_WIZARD_OTHER_ASK, OnChoice)
ON_BN_CLICKED(IDC_WIZARD_OTHER_NEVER, OnChoice)
END_MESSAGE_MAP()

CWizardOptionsOtherFolders::CWizardOptionsOtherFolders() : CNPropertyPage(IDD_WIZARD_OPTIONS_OTHER_FOLDERS) {}

bool CWizardOptionsOtherFolders::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    const int choice = static_cast<int>(WizardSettings::GetOtherFolders());
    // The stored value picks the button, so it must lie between 0 and 2.
    CheckRadioOf(m_hWnd, kOtherFolderButtons, 3, kOtherFolderButtons[choice]);
    return true;
}

void CWizardOptionsOtherFolders::OnOK()
{
    if (m_hWnd)
    {
        for (int choice = 0; choice < 3; ++choice)
        {
            // The buttons are one radio group, so at most one is checked; with none checked the
            // stored choice stays.
            if (IsDlgButtonChecked(m_hWnd, kOtherFolderButtons[choice]) == BST_CHECKED)
                WizardSettings::SetOtherFolders(static_cast<WizardSettings::OtherFolders>(choice));
        }
    }
    CNPropertyPage::OnOK();
}

BEGIN_MESSAGE_MAP(CWizardOptionsUnzipFolder, CNPropertyPage)
ON_COMMAND(IDC_WIZARD_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CWizardOptionsUnzipFolder::CWizardOptionsUnzipFolder() : CNPropertyPage(IDD_WIZARD_OPTIONS_UNZIP_FOLDER) {}

bool CWizardOptionsUnzipFolder::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_WIZARD_UNZIP_FOLDER, WizardSettings::GetDefaultDestination());
    return true;
}

CString CWizardOptionsUnzipFolder::GetFolder() const
{
    // Zero-filled, so a failed read gives an empty string. The size passed includes the
    // terminating null: with MAX_PATH at 260, up to 519 bytes of text are kept.
    char text[MAX_PATH * 2] = {};
    GetDlgItemTextA(m_hWnd, IDC_WIZARD_UNZIP_FOLDER, text, sizeof text);
    return text;
}

void CWizardOptionsUnzipFolder::SetFolder(const CString& folder)
{
    // An empty path leaves the field and the modified state as they were.
    if (folder.IsEmpty())
        return;
    SetDlgItemTextA(m_hWnd, IDC_WIZARD_UNZIP_FOLDER, folder);
    SetModified();
}

void CWizardOptionsUnzipFolder::OnBrowse()
{
    // The picker is given the field's present text, which may have been typed and not yet stored.
    CBrowseFolder picker(GetFolder(), GetSheet());
    if (picker.DoModal() == IDOK)
        SetFolder(picker.GetPath());
}

void CWizardOptionsUnzipFolder::OnOK()
{
    // As on the other pages, a page never shown keeps its stored value; GetFolder would find no
    // field to read.
    if (m_hWnd)
        WizardSettings::SetDefaultDestination(GetFolder());
    CNPropertyPage::OnOK();
}

CWizardOptionsPropertySheet::CWizardOptionsPropertySheet(CWnd* parent)
    : CNPropertySheet(IDS_WIZARD_OPTIONS_CAPTION, parent)
{
    // The pages are members of the sheet, so the pointers handed over here stay valid as long as
    // the sheet itself.
    AddPage(&m_folders);
    AddPage(&m_otherFolders);
    AddPage(&m_unzipFolder);
}
