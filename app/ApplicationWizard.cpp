// The Wizard command: the extract wizard over the program's window.

#include "app/QuorlenApplication.h"
#include "dialogs/wizard/ArchiveWizard.h"

void CQuorlenApplication::OnWizard()
{
    CArchiveWizard wizard(m_pMainWnd);
    wizard.DoModal();
}
