#include "dialogs/add/ConvertDialog.h"

#include "dialogs/common/ArchiveType.h"
#include "dialogs/common/DialogHelpers.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "platform/window/win32/DocTemplate.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CConvertDialog, CDialog)
ON_LBN_SELCHANGE(IDC_CONVERT_TYPES, OnTypeChange)
ON_CBN_SELCHANGE(IDC_ADD_METHOD, OnMethodChange)
END_MESSAGE_MAP()

CConvertDialog::CConvertDialog(CCompressMethodArray* fixedMethods, CWnd* parent)
    : CDialog(IDD_CONVERT, parent), m_fixedMethods(fixedMethods)
{
}

CRefPtr<CCompressMethod> CConvertDialog::GetEncryptionMethod() const
{
    return m_methodList.GetEncryptionMethod(m_encrypted, PasswordsMatch());
}

bool CConvertDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnOwner(m_hWnd);
    m_types.SubclassDlgItem(IDC_CONVERT_TYPES, this);
    if (!m_manager || !m_types.FillTemplates(m_manager) || m_types.GetCount() == 0)
    {
        EndDialog(kNoType);
        return true;
    }
    const int count = m_types.GetCount();
    m_types.SetCurSel(std::clamp(CConfiguration::GetNewSelection(), 0, count - 1));
    m_template = m_types.GetSelectedTemplate();
    FillMethods();
    return true;
}

void CConvertDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_ADD_ENCRYPTED, m_encrypted);
    DDX_Text(exchange, IDC_ADD_PASSWORD, m_password);
    DDX_Text(exchange, IDC_ADD_VERIFY, m_confirmation);
}

void CConvertDialog::FillMethods()
{
    auto* type = dynamic_cast<CArchiveType*>(m_template);
    m_methodList.Fill(::GetDlgItem(m_hWnd, IDC_ADD_METHOD),
                      m_fixedMethods ? m_fixedMethods : type ? type->GetCompressMethods() : nullptr);
}

void CConvertDialog::TakeSelectedType()
{
    const int selected = m_types.GetCurSel();
    if (selected < 0)
    {
        m_template = nullptr;
        return;
    }
    // At once, so that a type chosen and then cancelled is offered first the next time.
    CConfiguration::SetNewSelection(selected);
    m_template = m_types.GetSelectedTemplate();
}

void CConvertDialog::OnTypeChange()
{
    TakeSelectedType();
    if (m_template && !m_fixedMethods)
        FillMethods();
}

void CConvertDialog::OnMethodChange()
{
    m_methodList.OnSelectionChange(::GetDlgItem(m_hWnd, IDC_ADD_METHOD));
}

void CConvertDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    TakeSelectedType();
    if (m_encrypted && !PasswordsMatch())
    {
        AfxMessageBox(LoadResourceString(IDS_PASSWORDS_DIFFER), MB_OK | MB_ICONEXCLAMATION);
        FocusAndSelectAll(m_hWnd, IDC_ADD_PASSWORD);
        return;
    }
    m_methodList.StoreChoice();
    EndDialog(IDOK);
}
