/*
 * Shows the prompt it was given and exchanges the edit field with m_password, where the caller
 * reads the answer once the dialog has closed.
 */
#include "app/progress/PasswordPromptDialog.h"

#include "platform/window/win32/DataExchange.h"
#include "resources/windows/progress_ids.h"

CPasswordPromptDialog::CPasswordPromptDialog(const CString& prompt, CWnd* parent)
    : CDialog(IDD_PASSWORD_PROMPT, parent), m_prompt(prompt)
{
}

bool CPasswordPromptDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_PASSWORD_PROMPT_TEXT, m_prompt);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_PASSWORD_PROMPT_EDIT));
    // False keeps the focus just set; true would let the dialog manager move it.
    return false;
}

void CPasswordPromptDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_PASSWORD_PROMPT_EDIT, m_password);
}
