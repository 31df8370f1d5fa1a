/*
 * Asks for a folder name, joins a relative one to the current folder and creates it, closing with
 * IDOK only when the creation succeeded.
 */
#include "ui/folders/BrowseNewFolder.h"

#include "framework/paths/PathFunctions.h"
#include "platform/Messages.h"
#include "resources/strings/controls.h"
#include "resources/windows/folders_ids.h"

IMPLEMENT_DYNAMIC(CBrowseNewFolder, CDialog)

CBrowseNewFolder::CBrowseNewFolder(CWnd* parent) : CDialog(IDD_CREATE_FOLDER, parent)
{
}

bool CBrowseNewFolder::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_CREATE_CURRENT, m_currentFolder);
    return true;
}

void CBrowseNewFolder::OnOK()
{
    const CString name = GetDlgItem(IDC_CREATE_NAME)->GetWindowText();
    const CString path = IsRelativePath(name) ? CombinePath(m_currentFolder, name) : name;
    // CreateDirectoryA also fails for a folder that already exists or whose parent is missing. The
    // dialog then stays open and m_path is unchanged.
    if (name.IsEmpty() || !CreateDirectoryA(path, nullptr))
    {
        CString message;
        message.LoadString(IDS_CREATE_FOLDER_FAILED);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return;
    }
    m_path = path;
    EndDialog(IDOK);
}
