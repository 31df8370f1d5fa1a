// The commands that need no open archive, and the shell extension's DDE commands.

#include "app/QuorlenApplication.h"

#include "app/documents/ArchiverDocument.h"
#include "app/frames/MyRecentFileList.h"
#include "app/manager/DdeCommandReader.h"
#include "app/manager/KelDocManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/frames.h"
#include "resources/windows/frames_ids.h"

BEGIN_MESSAGE_MAP(CQuorlenApplication, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_CLOSE_ALL, OnCloseAll)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FIRST, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_NEW_TYPE_FIRST, ID_FILE_NEW_TYPE_LAST, OnNewDocumentType)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_NEW_TYPE_FIRST, ID_FILE_NEW_TYPE_LAST, OnUpdateNewDocumentType)
END_MESSAGE_MAP()

void CQuorlenApplication::OnFileNew()
{
    GetKelDocManager()->NewDocument(true);
}

void CQuorlenApplication::OnFileOpen()
{
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr, m_pMainWnd);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName(), true, nullptr);
}

void CQuorlenApplication::OnCloseAll()
{
    CloseAllDocuments(false);
}

void CQuorlenApplication::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

// A file that no longer opens leaves the list.
void CQuorlenApplication::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    if (index >= m_recentFiles->GetSize())
        return;
    const CString path = (*m_recentFiles)[index];
    if (!OpenDocumentFile(path, true, nullptr))
        m_recentFiles->Remove(index);
}

void CQuorlenApplication::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (!m_recentFiles)
        return cmdUI->Enable(false);
    if (cmdUI->m_pMenu)
        m_recentFiles->UpdateMenu(cmdUI);
    else
        cmdUI->Enable(m_recentFiles->GetSize() > 0 && !(*m_recentFiles)[0].IsEmpty());
}

// The submenu's items and the customisation's commands carry the same ids, so both create the same type.
void CQuorlenApplication::OnNewDocumentType(UINT id)
{
    const int index = static_cast<int>(id - ID_FILE_NEW_TYPE_FIRST);
    if (CArcDocTemplate* docTemplate = GetKelDocManager()->FindTemplateByCommandIndex(index))
        GetKelDocManager()->NewDocumentOfType(docTemplate, true);
}

void CQuorlenApplication::OnUpdateNewDocumentType(CCmdUI* cmdUI)
{
    const std::vector<CArcDocTemplate*> creatable = GetKelDocManager()->GetCreatableTemplates();
    const HMENU menu = cmdUI->m_pMenu;
    if (!menu)
    {
        const int index = static_cast<int>(cmdUI->m_nID - ID_FILE_NEW_TYPE_FIRST);
        return cmdUI->Enable(GetKelDocManager()->FindTemplateByCommandIndex(index) != nullptr);
    }
    // The placeholder goes the first time, then what the previous update inserted.
    DeleteMenu(menu, ID_FILE_NEW_TYPE_FIRST, MF_BYCOMMAND);
    for (const UINT previous : m_newMenuIds)
        DeleteMenu(menu, previous, MF_BYCOMMAND);
    m_newMenuIds.clear();
    UINT position = cmdUI->m_nIndex;
    for (size_t p = 0; p < creatable.size(); ++p)
    {
        const char mnemonic = p > 8 ? static_cast<char>('A' + (p - 9)) : static_cast<char>('0' + (p + 1) % 10);
        const CString text = FormatText("&%c %s", mnemonic,
                                        creatable[p]->GetDocString(CDocTemplate::fileNewName).GetString());
        const UINT id = NewTypeCommand(creatable[p]);
        InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, id, text);
        m_newMenuIds.push_back(id);
    }
    const UINT inserted = static_cast<UINT>(m_newMenuIds.size());
    cmdUI->m_nIndex += inserted > 0 ? inserted - 1 : 0;
    cmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    cmdUI->m_bEnableChanged = true;
}

bool CQuorlenApplication::OnDDECommand(const CString& command)
{
    if (GetKelDocManager() && GetKelDocManager()->ProcessDDECommand(command))
        return true;
    return OnShellDDECommand(command) != 0;
}

int CQuorlenApplication::OnShellDDECommand(const CString&)
{
    return 0;
}
