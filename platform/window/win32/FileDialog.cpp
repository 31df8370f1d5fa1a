#include "platform/window/win32/FileDialog.h"

#include "platform/app/win32/WinApp.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

UINT_PTR CALLBACK FileDialogHook(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    try
    {
        // From here on the child dialog's messages go through the object's map.
        auto* dialog = reinterpret_cast<CFileDialog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
        dialog->SubclassWindow(window);
    }
    catch (...)
    {
        if (CWinApp* app = AfxGetApp())
            app->ProcessWndProcException(message);
    }
    return 0;
}

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CDialog(0, parent), m_open(openFileDialog), m_fileName(MAX_PATH * 4), m_titleName(MAX_PATH)
{
    if (fileName)
        std::strncpy(m_fileName.data(), fileName, m_fileName.size() - 1);
    if (defaultExtension)
        m_defaultExtension = defaultExtension;
    if (filter)
    {
        // The system wants NUL between the parts and two at the end.
        m_filter = filter;
        m_filter.Replace('|', '\0');
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    m_ofn.lpfnHook = &FileDialogHook;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.lpstrFileTitle = m_titleName.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(m_titleName.size());
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : m_defaultExtension.GetString();
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
    m_ofn.hInstance = GetModuleHandleA(nullptr);
}

INT_PTR CFileDialog::DoModal()
{
    if (!m_ofn.hwndOwner)
    {
        CWinApp* app = AfxGetApp();
        m_ofn.hwndOwner = m_parent                 ? m_parent->m_hWnd
                          : app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd
                                                   : nullptr;
    }
    const BOOL chosen = m_open ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    if (m_hWnd)
        UnsubclassWindow();
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

void CFileDialog::SetControlText(int id, const char* text)
{
    ::SendMessageA(GetSystemDialog(), CDM_SETCONTROLTEXT, static_cast<WPARAM>(id),
                   reinterpret_cast<LPARAM>(text));
}

bool CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    switch (notice->hdr.code)
    {
    case CDN_INITDONE:
        OnInitDone();
        return true;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return true;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return true;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return true;
    case CDN_FILEOK:
        // A refusal answers non-zero through the dialog's result.
        *result = OnFileNameOK() ? 0 : 1;
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, *result);
        return true;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}
