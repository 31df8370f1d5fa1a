#pragma once

#include "dialogs/wizard/ArchiveWizardPages.h"
#include "dialogs/wizard/WizardArchive.h"
#include "ui/sheets/NPropertySheet.h"

class CProgressManager;

// A wizard for first-time users: it opens an archive, proposes a folder below the default destination,
// extracts the whole archive there with the progress inside the page, and comes back for the next one.
class CArchiveWizard : public CNPropertySheet
{
public:
    explicit CArchiveWizard(CWnd* parent = nullptr, UINT startPage = 0);

    bool OpenArchive(const CString& path);
    void CloseArchive();
    bool HasReadme() const { return m_archive.HasReadme(); }
    bool Extract(const CString& destination, CProgressManager* progress);
    void ViewReadme();
    bool IsInstallable() const { return false; }

    const CString& GetResultText() const { return m_archivePath; }
    void SetResultText(const CString& path) { m_archivePath = path; }
    const CString& GetDestination() const { return m_destination; }
    void SetDestination(const CString& folder) { m_destination = folder; }
    bool IsArchiveOpen() const { return m_archive.IsOpen(); }

    CArchiveWizardHello m_hello;
    CArchiveWizardSelectDestination m_selectDestination;
    CArchiveWizardExtractComplete m_extractComplete;

private:
    CWizardArchive m_archive;
    CString m_archivePath;
    CString m_destination;
};
