#include "dialogs/sfxsetup/SetupSelfExtractorDialog.h"

#include "platform/Messages.h"
#include "resources/strings/sfxsetup.h"

CSetupSelfExtractorDialog::CSetupSelfExtractorDialog(CWnd* parent)
    : CNPropertySheet(IDS_SFX_SETUP_CAPTION, parent)
{
    AddPage(&m_general);
    AddPage(&m_dialogs);
    m_general.SetDialogsPage(&m_dialogs);
}

void CSetupSelfExtractorDialog::SetOptions(CArchiverFile* root)
{
    m_root = root;
    m_general.SetOptions(root);
    m_dialogs.SetOptions(root);
}

void CSetupSelfExtractorDialog::OnOK()
{
    // The General page may not be the one shown, or the parts may have been asked for after it was left.
    const int type = m_general.GetExtractorType();
    if (m_spanning && (type == 0 || type == 1))
    {
        AfxMessageBox(LoadResourceString(IDS_SFX_NO_MULTIPART));
        SetActivePage(&m_general);
        return;
    }
    CNPropertySheet::OnOK();
}
