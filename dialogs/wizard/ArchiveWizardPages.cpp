/*
 * Runs the greeting, destination and completion pages of the extract wizard. On activation a page
 * sets the sheet's buttons and fills its controls from the wizard, and its Next and Back handlers
 * do the work before naming the page to go to. The destination page extracts within its Next
 * handler. The archive stays open through the completion page, so Back from there can extract it
 * again, and is closed on the way to choosing another.
 */
#include "dialogs/wizard/ArchiveWizardPages.h"
#include "dialogs/wizard/ArchiveWizard.h"
#include "dialogs/wizard/ArchiveWizardProgressManager.h"
#include "dialogs/wizard/WizardOptions.h"
#include "dialogs/wizard/WizardSettings.h"
#include "framework/errors/TessaryException.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/Exception.h"
#include "resources/strings/errors.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"
#include "ui/folders/BrowseFolder.h"

#include <shellapi.h>

namespace
{

// Without a backslash ReverseFind gives -1, so Mid(0) returns the whole text. For "C:\a\b.zip" the
// last backslash is at 4 and Mid(5) gives "b.zip".
CString FileNameOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return path.Mid(slash + 1);
}

} // namespace

// The cast is unchecked, so these pages may be added to a CArchiveWizard and to no other sheet.
CArchiveWizard* CArchiveWizardPage::GetWizard() const
{
    return static_cast<CArchiveWizard*>(GetSheet());
}

void CArchiveWizardPage::SetTitleString(UINT id, const char* argument)
{
    GetSheet()->SetTitle(FormatResourceString(id, argument));
}

BEGIN_MESSAGE_MAP(CArchiveWizardHello, CArchiveWizardPage)
ON_COMMAND(IDC_WIZARD_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CArchiveWizardHello::CArchiveWizardHello() : CArchiveWizardPage(IDD_WIZARD_HELLO) {}

void CArchiveWizardHello::OnOptions()
{
    CWizardOptionsPropertySheet options(GetSheet());
    options.DoModal();
}

bool CArchiveWizardHello::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardNext);
    SetTitleString(IDS_WIZARD_TITLE_HELLO);
    return true;
}

bool CArchiveWizardHello::OnKillActive()
{
    // The buttons belong to the sheet and not to the page, so Back is restored for the next page.
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext);
    return CArchiveWizardPage::OnKillActive();
}

BEGIN_MESSAGE_MAP(CArchiveWizardSelectDestination, CArchiveWizardPage)
ON_COMMAND(IDC_WIZARD_SELECT_FOLDER, OnSelectFolder)
ON_COMMAND(IDC_WIZARD_VIEW_README, OnViewReadme)
END_MESSAGE_MAP()

CArchiveWizardSelectDestination::CArchiveWizardSelectDestination()
    : CArchiveWizardPage(IDD_WIZARD_SELECT_DESTINATION)
{
}

bool CArchiveWizardSelectDestination::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    CArchiveWizard* wizard = GetWizard();
    wizard->SetWizardButtons(CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext);
    // The name comes from the path that OpenArchive stored. It is read again on activation, so a
    // folder typed earlier gives way to a fresh proposal, also on coming Back from the completion
    // page.
    const CString name = FileNameOf(wizard->GetResultText());
    SetTitleString(IDS_WIZARD_TITLE_DESTINATION, name);
    SetDlgItemTextA(m_hWnd, IDC_WIZARD_FOLDER, WizardSettings::ProposeDestination(name));
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WIZARD_VIEW_README), wizard->HasReadme() ? SW_SHOW : SW_HIDE);
    return true;
}

CString CArchiveWizardSelectDestination::GetFolder() const
{
    // Holds 519 characters and the null; longer text is cut. Zeroing makes the result empty if the
    // control cannot be read.
    char text[MAX_PATH * 2] = {};
    GetDlgItemTextA(m_hWnd, IDC_WIZARD_FOLDER, text, sizeof text);
    return text;
}

void CArchiveWizardSelectDestination::OnSelectFolder()
{
    // Starts from the folder now in the box; cancelling leaves the box as it was.
    CBrowseFolder picker(GetFolder(), GetSheet());
    if (picker.DoModal() == IDOK)
        SetDlgItemTextA(m_hWnd, IDC_WIZARD_FOLDER, picker.GetPath());
}

void CArchiveWizardSelectDestination::OnViewReadme()
{
    GetWizard()->ViewReadme();
}

int CArchiveWizardSelectDestination::OnWizardNext()
{
    // Borrowed wrappers around two controls of the page. They are detached below on success,
    // cancel and error alike, so that they do not go out of scope still holding the handles.
    CWnd status;
    CWnd bar;
    status.Attach(::GetDlgItem(m_hWnd, IDC_WIZARD_STATUS));
    bar.Attach(::GetDlgItem(m_hWnd, IDC_WIZARD_PROGRESS));
    const CString folder = GetFolder();
    bool extracted = false;
    try
    {
        // Lives inside the try block because it keeps pointers to both wrappers and has to be gone
        // before they are detached.
        CArchiveWizardProgressManager progress(&status, &bar);
        // Answers the replace questions in advance, so ConfirmReplace shows no dialog.
        if (IsDlgButtonChecked(m_hWnd, IDC_WIZARD_OVERWRITE) == BST_CHECKED)
            progress.SetReplaceAll(true);
        extracted = GetWizard()->Extract(folder, &progress);
    }
    catch (CCancelException* cancel)
    {
        // A cancelled extraction leaves the user on this page.
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        // So does a failed one, once the user has read why.
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_EXTRACT);
    }
    status.Detach();
    bar.Detach();
    // Minus one keeps this page. It also covers an Extract that returned false without throwing.
    if (!extracted)
        return -1;
    if (IsDlgButtonChecked(m_hWnd, IDC_WIZARD_EXPLORER) == BST_CHECKED)
        ShellExecuteA(m_hWnd, "open", folder, nullptr, nullptr, SW_SHOWNORMAL);
    return IDD_WIZARD_EXTRACT_COMPLETE;
}

int CArchiveWizardSelectDestination::OnWizardBack()
{
    GetWizard()->CloseArchive();
    return IDD_WIZARD_SELECT_ARCHIVE;
}

CArchiveWizardExtractComplete::CArchiveWizardExtractComplete() : CArchiveWizardPage(IDD_WIZARD_EXTRACT_COMPLETE) {}

bool CArchiveWizardExtractComplete::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext);
    SetDlgItemTextA(m_hWnd, IDC_WIZARD_DESTINATION, GetWizard()->GetDestination());
    return true;
}

int CArchiveWizardExtractComplete::OnWizardNext()
{
    // Closed here and not right after extracting, because Back returns to a page that needs the
    // archive open.
    GetWizard()->CloseArchive();
    return IDD_WIZARD_SELECT_ARCHIVE;
}

int CArchiveWizardExtractComplete::OnWizardBack()
{
    return IDD_WIZARD_SELECT_DESTINATION;
}
