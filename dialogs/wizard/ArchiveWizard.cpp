#include "dialogs/wizard/ArchiveWizard.h"
#include "app/progress/GUIProgressManager.h"
#include "resources/strings/wizard.h"

CArchiveWizard::CArchiveWizard(CWnd* parent, UINT startPage) : CNPropertySheet(IDS_WIZARD_CAPTION, parent, startPage)
{
    SetWizardMode();
    AddPage(&m_hello);
    AddPage(&m_selectDestination);
    AddPage(&m_extractComplete);
}

bool CArchiveWizard::OpenArchive(const CString& path)
{
    m_archivePath = path;
    // Errors and questions show, but opening needs no progress window.
    CGUIProgressManager progress(false, this);
    return m_archive.Open(path, &progress);
}

void CArchiveWizard::CloseArchive()
{
    m_archive.Close();
}

bool CArchiveWizard::Extract(const CString& destination, CProgressManager* progress)
{
    m_destination = destination;
    return m_archive.Extract(destination, progress);
}

void CArchiveWizard::ViewReadme()
{
    // Showing the readme needs a viewer, which the wizard has not got yet: the button stays as it is.
}
