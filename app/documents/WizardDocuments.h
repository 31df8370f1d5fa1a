#pragma once

#include "dialogs/wizard/WizardHost.h"

// The extract wizard's archives as the program's archive documents, read with the program's settings for nested
// archives, with the program's progress for their errors and questions.
class CWizardDocuments : public CWizardHost
{
public:
    std::unique_ptr<CWizardDocument> OpenDocument(const CString& path, const CRuntimeClass* format, FileSize offset,
                                                  CProgressManager* progress) override;
    std::unique_ptr<CProgressManager> CreateQuietProgress(CWnd* owner) override;
};
