/*
 * Declares the common base of the wizard's pages together with the greeting, destination and
 * completion pages. They hold no data of their own: what has to last from one page to the next is
 * kept in the wizard and reached through GetWizard.
 */
#pragma once

#include "ui/sheets/NPropertyPage.h"

// A forward declaration, because ArchiveWizard.h includes this header for its page members.
class CArchiveWizard;

// The pages of the extract wizard. Each answers Next and Back with the template id of the page to show.
class CArchiveWizardPage : public CNPropertyPage
{
public:
    using CNPropertyPage::CNPropertyPage;

protected:
    CArchiveWizard* GetWizard() const;
    void SetTitleString(UINT id, const char* argument = "");
};

class CArchiveWizardHello : public CArchiveWizardPage
{
public:
    CArchiveWizardHello();
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void OnOptions();

    DECLARE_MESSAGE_MAP()
};

class CArchiveWizardSelectDestination : public CArchiveWizardPage
{
public:
    CArchiveWizardSelectDestination();
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    // Reads the edit box at the time of the call, so the page's window must exist.
    CString GetFolder() const;

private:
    void OnSelectFolder();
    void OnViewReadme();

    DECLARE_MESSAGE_MAP()
};

class CArchiveWizardExtractComplete : public CArchiveWizardPage
{
public:
    CArchiveWizardExtractComplete();
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
};
