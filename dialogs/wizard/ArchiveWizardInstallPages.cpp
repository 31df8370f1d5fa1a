/*
 * Leads through three install pages and back to the choice of an archive. The first explains the
 * installation and closes the archive whichever way it is left, and the other two just name their
 * neighbours. Button changes act on the shared sheet, so the last page undoes its own on leaving.
 */
#include "dialogs/wizard/ArchiveWizardInstallPages.h"
#include "dialogs/wizard/ArchiveWizard.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"

CArchiveWizardInstall::CArchiveWizardInstall() : CArchiveWizardPage(IDD_WIZARD_INSTALL) {}

bool CArchiveWizardInstall::OnInitDialog()
{
    CArchiveWizardPage::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_WIZARD_INSTALL_TEXT, LoadResourceString(IDS_WIZARD_HOW_INSTALL_WORKS));
    return true;
}

// The readme button is set on activation and not in OnInitDialog, because the wizard can open a
// different archive between two visits.
bool CArchiveWizardInstall::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WIZARD_VIEW_README), GetWizard()->HasReadme() ? SW_SHOW : SW_HIDE);
    return true;
}

int CArchiveWizardInstall::OnWizardNext()
{
    GetWizard()->CloseArchive();
    return IDD_WIZARD_INSTALL_RUN;
}

int CArchiveWizardInstall::OnWizardBack()
{
    GetWizard()->CloseArchive();
    return IDD_WIZARD_SELECT_ARCHIVE;
}

CArchiveWizardInstallRun::CArchiveWizardInstallRun() : CArchiveWizardPage(IDD_WIZARD_INSTALL_RUN) {}

int CArchiveWizardInstallRun::OnWizardNext()
{
    return IDD_WIZARD_INSTALL_WAIT;
}

int CArchiveWizardInstallRun::OnWizardBack()
{
    return IDD_WIZARD_INSTALL;
}

CArchiveWizardInstallWait::CArchiveWizardInstallWait() : CArchiveWizardPage(IDD_WIZARD_INSTALL_WAIT) {}

bool CArchiveWizardInstallWait::OnSetActive()
{
    if (!CArchiveWizardPage::OnSetActive())
        return false;
    // Leaves Back out while this page shows; OnKillActive puts it back for the page that follows.
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardNext);
    return true;
}

bool CArchiveWizardInstallWait::OnKillActive()
{
    GetSheet()->SetWizardButtons(CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext);
    return CArchiveWizardPage::OnKillActive();
}

int CArchiveWizardInstallWait::OnWizardNext()
{
    return IDD_WIZARD_SELECT_ARCHIVE;
}

int CArchiveWizardInstallWait::OnWizardBack()
{
    return IDD_WIZARD_INSTALL_RUN;
}
