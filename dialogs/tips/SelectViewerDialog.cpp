#include "dialogs/tips/SelectViewerDialog.h"

#include "dialogs/common/DialogHelpers.h"
#include "dialogs/shell/ShellFunctions.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/paths/PathFunctions.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

#include <shlwapi.h>

namespace
{

CString FileNameOf(const CString& path)
{
    return path.Mid(FindFileName(path));
}

CString WithoutExtension(const CString& name)
{
    return name.Left(FindExtension(name));
}

bool ProgramExists(const CString& path)
{
    try
    {
        return g_dosFileSystem.FindByPath(path, '\\', false) != nullptr;
    }
    catch (CTessaryException* exception)
    {
        exception->Delete();
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CSelectViewerDialog, CDialog)
ON_BN_CLICKED(IDC_VIEWER_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSelectViewerDialog::CSelectViewerDialog(CWnd* parent) : CDialog(IDD_SELECT_VIEWER, parent) {}

CString CSelectViewerDialog::GetAssociatedProgram(const CString& extension)
{
    if (extension.IsEmpty())
        return {};
    char program[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (FAILED(AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, extension, "open", program, &length)))
        return {};
    return program;
}

bool CSelectViewerDialog::OnInitDialog()
{
    m_choice = CConfiguration::GetViewDlgSelection();
    if (m_choice == kNamedProgram)
        m_choice = kProgram;
    if (m_choice < kBuiltIn || m_choice > kProgram)
        m_choice = kBuiltIn;

    const CString firstName = m_entries.empty() ? CString() : m_entries.front()->GetName();
    const int dot = FindExtension(firstName);
    const CString associated = GetAssociatedProgram(firstName.Mid(dot));
    if (associated.IsEmpty() && m_choice == kAssociated)
        m_choice = kQuickView;
    m_program = CConfiguration::GetViewDlgName();

    CDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_VIEWER_TITLE,
                    FormatResourceString(m_entries.size() > 1 ? IDS_VIEWER_OPEN_SEVERAL : IDS_VIEWER_OPEN_ONE,
                                         WithoutExtension(firstName)));
    if (associated.IsEmpty())
    {
        SetDlgItemTextA(m_hWnd, IDC_VIEWER_ASSOCIATED, LoadResourceString(IDS_VIEWER_NO_ASSOCIATED));
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VIEWER_ASSOCIATED), FALSE);
    }
    else
        SetDlgItemTextA(m_hWnd, IDC_VIEWER_ASSOCIATED,
                        FormatResourceString(IDS_VIEWER_ASSOCIATED, FileNameOf(associated)));
    if (GetQuickViewCommand().IsEmpty())
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VIEWER_QUICK_VIEW), FALSE);
    return true;
}

void CSelectViewerDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Radio(exchange, IDC_VIEWER_BUILT_IN, m_choice);
    DDX_Text(exchange, IDC_VIEWER_PROGRAM_TEXT, m_program);
}

void CSelectViewerDialog::OnBrowse()
{
    CString filter = LoadResourceString(IDS_VIEWER_PROGRAM_FILTER);
    CFileDialog dialog(true, ".exe", nullptr, OFN_HIDEREADONLY, filter, this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemTextA(m_hWnd, IDC_VIEWER_PROGRAM_TEXT, dialog.GetPathName());
}

void CSelectViewerDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_choice == kProgram && !ProgramExists(m_program))
    {
        AfxMessageBox(FormatResourceString(IDS_VIEWER_NOT_FOUND, m_program), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_choice == kProgram)
        m_choice = kNamedProgram;
    EndDialog(IDOK);
    CConfiguration::SetViewDlgSelection(m_choice);
    CConfiguration::SetViewDlgName(m_program);
}
