#include "dialogs/add/AddToArchiveDlg.h"

#include "dialogs/common/ArchiveType.h"
#include "dialogs/common/DialogHelpers.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/Document.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

BEGIN_MESSAGE_MAP(CAddOptionsDialog, CDialog)
ON_CBN_SELCHANGE(IDC_ADD_METHOD, OnMethodChange)
END_MESSAGE_MAP()

CRefPtr<CCompressMethod> CAddOptionsDialog::GetEncryptionMethod() const
{
    return m_methodList.GetEncryptionMethod(m_encrypted, PasswordsMatch());
}

void CAddOptionsDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_CBIndex(exchange, IDC_ADD_ACTION, m_action);
    DDX_Check(exchange, IDC_ADD_ENCRYPTED, m_encrypted);
    DDX_Text(exchange, IDC_ADD_PASSWORD, m_password);
    DDX_Text(exchange, IDC_ADD_VERIFY, m_confirmation);
}

void CAddOptionsDialog::FillActions()
{
    const HWND action = ::GetDlgItem(m_hWnd, IDC_ADD_ACTION);
    for (const UINT id : {IDS_ACTION_ADD, IDS_ACTION_MOVE, IDS_ACTION_FRESHEN})
        SendMessageA(action, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResourceString(id).GetString()));
}

void CAddOptionsDialog::FillMethods(CDocument* document)
{
    auto* type = document ? dynamic_cast<CArchiveType*>(document->GetDocTemplate()) : nullptr;
    m_methodList.Fill(::GetDlgItem(m_hWnd, IDC_ADD_METHOD), type ? type->GetCompressMethods() : nullptr);
}

void CAddOptionsDialog::OnMethodChange()
{
    m_methodList.OnSelectionChange(::GetDlgItem(m_hWnd, IDC_ADD_METHOD));
}

void CAddOptionsDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_encrypted && !PasswordsMatch())
    {
        AfxMessageBox(LoadResourceString(IDS_PASSWORDS_DIFFER), MB_OK | MB_ICONEXCLAMATION);
        FocusAndSelectAll(m_hWnd, IDC_ADD_PASSWORD);
        return;
    }
    m_methodList.StoreChoice();
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CAddToArchiveDlg, CAddOptionsDialog)
ON_LBN_SELCHANGE(IDC_ADD_DOCUMENTS, OnDocumentChange)
END_MESSAGE_MAP()

CAddToArchiveDlg::CAddToArchiveDlg(CWnd* parent) : CAddOptionsDialog(IDD_ADD_TO_ARCHIVE, parent) {}

void CAddToArchiveDlg::SetDocuments(std::unique_ptr<std::vector<CDocument*>> documents,
                                    CDocument* preselect)
{
    m_documents = std::move(documents);
    m_preselect = preselect;
}

bool CAddToArchiveDlg::OnInitDialog()
{
    FillActions();
    CAddOptionsDialog::OnInitDialog();
    CenterOnOwner(m_hWnd);
    const HWND list = ::GetDlgItem(m_hWnd, IDC_ADD_DOCUMENTS);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (m_documents)
    {
        if (m_documents->empty())
        {
            EndDialog(kNoDocument);
            return true;
        }
        int selected = 0;
        for (CDocument* document : *m_documents)
        {
            const LRESULT index =
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(document->GetTitle().GetString()));
            if (index < 0)
            {
                EndDialog(kNoDocument);
                return true;
            }
            SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(document));
            if (document == m_preselect)
                selected = static_cast<int>(index);
        }
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        m_document = reinterpret_cast<CDocument*>(SendMessageA(list, LB_GETITEMDATA, selected, 0));
    }
    else
    {
        m_document = m_preselect;
        HideDlgItem(m_hWnd, IDC_ADD_DOCUMENTS);
        HideDlgItem(m_hWnd, IDC_ADD_DOCUMENTS_LABEL);
    }
    if (m_document)
        FillMethods(m_document);
    return true;
}

void CAddToArchiveDlg::OnDocumentChange()
{
    const HWND list = ::GetDlgItem(m_hWnd, IDC_ADD_DOCUMENTS);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    m_document = reinterpret_cast<CDocument*>(SendMessageA(list, LB_GETITEMDATA, selected, 0));
    // The methods of one format mean nothing to another.
    FillMethods(m_document);
}

CDragDropAddDlg::CDragDropAddDlg(CWnd* parent) : CAddOptionsDialog(IDD_DRAG_DROP_ADD, parent) {}

bool CDragDropAddDlg::OnInitDialog()
{
    FillActions();
    CAddOptionsDialog::OnInitDialog();
    FillMethods(m_document);
    return true;
}
