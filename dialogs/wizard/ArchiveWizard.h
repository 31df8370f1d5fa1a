#pragma once

#include "dialogs/wizard/ArchiveWizardInstallPages.h"
#include "dialogs/wizard/ArchiveWizardPages.h"
#include "dialogs/wizard/ArchiveWizardSelectArchive.h"
#include "dialogs/wizard/WizardArchive.h"
#include "dialogs/wizard/WizardHost.h"
#include "ui/sheets/NPropertySheet.h"

class CProgressManager;

// A wizard for first-time users: it lists the archives of the favourite folders, opens the chosen one,
// proposes a folder below the default destination, extracts the whole archive there with the progress inside
// the page, and comes back for the next one.
class CArchiveWizard : public CNPropertySheet
{
public:
    // The host opens the archives and shows their errors; it outlives the wizard.
    explicit CArchiveWizard(CWizardHost& host, CWnd* parent = nullptr, UINT startPage = 0);

    bool OnInitDialog() override;

    // False when the file is no archive that can be read; its error has been shown.
    bool OpenArchive(const CString& path);
    void CloseArchive();
    bool HasReadme() const { return m_archive.HasReadme(); }
    bool Extract(const CString& destination, CProgressManager* progress);
    // Shows the readme in the system's Quick View; silent when there is none or the viewer is missing.
    void ViewReadme();
    // The readme as a file of its own, for a viewer; empty when there is none or it cannot be written.
    CString MakeReadmeCopy();
    bool IsInstallable() const { return false; }

    const CString& GetResultText() const { return m_archivePath; }
    void SetResultText(const CString& path) { m_archivePath = path; }
    const CString& GetDestination() const { return m_destination; }
    void SetDestination(const CString& folder) { m_destination = folder; }
    bool IsArchiveOpen() const { return m_archive.IsOpen(); }

    CArchiveWizardHello m_hello;
    CArchiveWizardSelectArchive m_selectArchive;
    CArchiveWizardSelectDestination m_selectDestination;
    CArchiveWizardExtractComplete m_extractComplete;
    CArchiveWizardInstall m_install;
    CArchiveWizardInstallRun m_installRun;
    CArchiveWizardInstallWait m_installWait;

private:
    void OnDestroy();

    CWizardHost& m_host;
    CWizardArchive m_archive;
    CString m_archivePath;
    CString m_destination;

    DECLARE_MESSAGE_MAP()
};

// The command line that shows a file in Quick View.
CString QuickViewCommandLine(const CString& viewer, const CString& file);
