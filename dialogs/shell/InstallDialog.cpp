#include "dialogs/shell/InstallDialog.h"

#include "platform/window/win32/DataExchange.h"
#include "resources/windows/operations_ids.h"

CInstallDialog::CInstallDialog(CWnd* parent) : CDialog(IDD_INSTALL, parent) {}

bool CInstallDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_INSTALL_GROUP));
    return false;
}

void CInstallDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_INSTALL_GROUP, m_groupName);
    DDV_MaxChars(exchange, m_groupName, kMaxGroupName);
    DDX_Check(exchange, IDC_INSTALL_EXECUTABLES_ONLY, m_executablesOnly);
    DDX_Text(exchange, IDC_INSTALL_MAX_ICONS, m_maximumIcons);
    DDV_MinMaxInt(exchange, m_maximumIcons, kFewestIcons, kMostIcons);
    DDX_Check(exchange, IDC_INSTALL_VIRUS_CHECK, m_runVirusChecker);
}
