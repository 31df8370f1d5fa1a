#pragma once

#include "ui/sheets/NPropertyPage.h"
#include "ui/sheets/NPropertySheet.h"

// A folder-customisation wizard that the program never opens: its pages show their templates and exchange no
// data, and the sheet holds them without adding them.

class CWebWizardChooseBackgroundPage : public CNPropertyPage
{
    DECLARE_DYNCREATE(CWebWizardChooseBackgroundPage)

public:
    CWebWizardChooseBackgroundPage();
};

class CWebWizardEditDonePage : public CNPropertyPage
{
    DECLARE_DYNCREATE(CWebWizardEditDonePage)

public:
    CWebWizardEditDonePage();
};

class CWebWizardEditPage : public CNPropertyPage
{
    DECLARE_DYNCREATE(CWebWizardEditPage)

public:
    CWebWizardEditPage();
};

class CWebWizardHelloPage : public CNPropertyPage
{
    DECLARE_DYNCREATE(CWebWizardHelloPage)

public:
    CWebWizardHelloPage();
};

class CWebWizardUncustomizePage : public CNPropertyPage
{
    DECLARE_DYNCREATE(CWebWizardUncustomizePage)

public:
    CWebWizardUncustomizePage();
};

class CWebWizard : public CNPropertySheet
{
public:
    explicit CWebWizard(CWnd* parent = nullptr);

    CWebWizardChooseBackgroundPage m_chooseBackground;
    CWebWizardEditDonePage m_editDone;
    CWebWizardEditPage m_edit;
    CWebWizardHelloPage m_hello;
    CWebWizardUncustomizePage m_uncustomize;
};
