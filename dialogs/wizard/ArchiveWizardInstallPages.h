#pragma once

#include "dialogs/wizard/ArchiveWizardPages.h"

// The pages that would install the software an archive carries. The wizard never offers an archive for
// installing yet (CArchiveWizard::IsInstallable), so no path leads here; they go where their buttons say.
class CArchiveWizardInstall : public CArchiveWizardPage
{
public:
    CArchiveWizardInstall();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
};

class CArchiveWizardInstallRun : public CArchiveWizardPage
{
public:
    CArchiveWizardInstallRun();
    int OnWizardNext() override;
    int OnWizardBack() override;
};

class CArchiveWizardInstallWait : public CArchiveWizardPage
{
public:
    CArchiveWizardInstallWait();
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
};
