#include "dialogs/confirm/PasswordDialog.h"

#include "dialogs/common/DialogHelpers.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

CPasswordDialog::CPasswordDialog(CWnd* parent) : CDialog(IDD_PASSWORD, parent) {}

bool CPasswordDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnOwner(m_hWnd);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_PASSWORD_EDIT));
    // The focus is set here.
    return false;
}

void CPasswordDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_PASSWORD_EDIT, m_password);
    DDX_Text(exchange, IDC_PASSWORD_PROMPT, m_prompt);
}

CGetWildcardText::CGetWildcardText(CWnd* parent) : CDialog(IDD_ENTER_WILDCARD, parent) {}

bool CGetWildcardText::OnInitDialog()
{
    CDialog::OnInitDialog();
    FocusAndSelectAll(m_hWnd, IDC_WILDCARD_EDIT);
    return false;
}

void CGetWildcardText::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_WILDCARD_EDIT, m_wildcard);
}
