// The Wizard command: the extract wizard over the program's window.

#include "app/QuorlenApplication.h"
#include "app/documents/WizardDocuments.h"
#include "dialogs/wizard/ArchiveWizard.h"

void CQuorlenApplication::OnWizard()
{
    CWizardDocuments documents;
    CArchiveWizard wizard(documents, m_pMainWnd);
    wizard.DoModal();
}
