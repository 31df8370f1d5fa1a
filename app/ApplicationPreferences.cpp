// The Preferences command, and what its pages change in the running program besides the settings.

#include "app/QuorlenApplication.h"
#include "app/frames/ArchiveWindowSample.h"
#include "app/frames/MainFrame.h"
#include "app/manager/KelDocManager.h"
#include "dialogs/preferences/PreferencesPropertySheet.h"

// The application passes itself, so that the dialog can act on the running program as well as on
// the stored settings.
void CQuorlenApplication::OnPreferences()
{
    EditPreferences(this);
}

const CDocManager* CQuorlenApplication::GetPreferencesDocManager() const
{
    return GetKelDocManager();
}

// Does nothing while there is no document manager, like the two methods after it.
void CQuorlenApplication::RegisterFileTypes(bool registering, bool openIsSafe)
{
    if (CKelDocManager* documents = GetKelDocManager())
        documents->RegisterFileTypes(registering, openIsSafe);
}

void CQuorlenApplication::RegisterShellHandlers(bool ignored, bool registering)
{
    if (CKelDocManager* documents = GetKelDocManager())
        documents->RegisterShellHandlers(ignored, registering);
}

void CQuorlenApplication::RedrawAllViews()
{
    if (CKelDocManager* documents = GetKelDocManager())
        documents->RedrawAllViews();
}

// The cast also covers a missing main window: then, or with a window of another class, the size is
// not applied here.
void CQuorlenApplication::SetToolbarButtonSize(int size)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->SetToolbarButtonSize(size);
}

// Each call makes a new sample over the template from GetSampleTemplate, and the caller owns it.
std::unique_ptr<CNewDocumentSample> CQuorlenApplication::CreateNewDocumentSample()
{
    return std::make_unique<CArchiveWindowSample>(GetSampleTemplate());
}
