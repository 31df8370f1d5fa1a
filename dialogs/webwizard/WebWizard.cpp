/*
 * Binds five wizard pages to their dialog templates by passing a template id to the property page
 * base, and gives the sheet its caption. Nothing here links the pages to one another.
 */
#include "dialogs/webwizard/WebWizard.h"

#include "resources/strings/webwizard.h"
#include "resources/windows/webwizard_ids.h"

// These pair with DECLARE_DYNCREATE in the header. Creating a page from its run-time class uses
// the constructor without arguments.
IMPLEMENT_DYNCREATE(CWebWizardChooseBackgroundPage, CNPropertyPage)
IMPLEMENT_DYNCREATE(CWebWizardEditDonePage, CNPropertyPage)
IMPLEMENT_DYNCREATE(CWebWizardEditPage, CNPropertyPage)
IMPLEMENT_DYNCREATE(CWebWizardHelloPage, CNPropertyPage)
IMPLEMENT_DYNCREATE(CWebWizardUncustomizePage, CNPropertyPage)

CWebWizardChooseBackgroundPage::CWebWizardChooseBackgroundPage() : CNPropertyPage(IDD_WEB_WIZARD_CHOOSE_BACKGROUND) {}

CWebWizardEditDonePage::CWebWizardEditDonePage() : CNPropertyPage(IDD_WEB_WIZARD_EDIT_DONE) {}

CWebWizardEditPage::CWebWizardEditPage() : CNPropertyPage(IDD_WEB_WIZARD_EDIT) {}

CWebWizardHelloPage::CWebWizardHelloPage() : CNPropertyPage(IDD_WEB_WIZARD_HELLO) {}

CWebWizardUncustomizePage::CWebWizardUncustomizePage() : CNPropertyPage(IDD_WEB_WIZARD_UNCUSTOMIZE) {}

CWebWizard::CWebWizard(CWnd* parent) : CNPropertySheet(IDS_WEB_WIZARD_CAPTION, parent) {}
