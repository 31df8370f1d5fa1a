/*
 * Runs the dialog that names a toolbar. OnNameChange keeps OK disabled while the field is empty,
 * and OnOK checks the name against the frame's bars before it stores it in m_name for the caller.
 */
#include "ui/customize/NewToolbarDialog.h"

#include "platform/Messages.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/commands.h"
#include "resources/windows/customize_ids.h"
#include "ui/customize/CustomizeFrame.h"
#include "ui/toolbar/TessaryToolBar.h"

BEGIN_MESSAGE_MAP(CNewToolbarDialog, CDialog)
ON_EN_CHANGE(IDC_NEW_TOOLBAR_NAME, OnNameChange)
END_MESSAGE_MAP()

CNewToolbarDialog::CNewToolbarDialog(int mode, CCustomizeFrame* frame, CWnd* parent)
    : CDialog(IDD_NEW_TOOLBAR, parent), m_mode(mode), m_frame(frame)
{
}

bool CNewToolbarDialog::IsNameTaken(CCustomizeFrame* frame, const char* name)
{
    // Compares with the window text of each bar, so "Tools" and "tools" count as the same name.
    for (CTessaryToolBar* bar : frame->GetToolBars())
        if (bar->GetWindowText().CompareNoCase(name) == 0)
            return true;
    return false;
}

bool CNewToolbarDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_mode == 0)
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_NEW_TOOLBAR_SCOPE_LABEL), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_NEW_TOOLBAR_SCOPE), SW_HIDE);
    }
    const HWND name = ::GetDlgItem(m_hWnd, IDC_NEW_TOOLBAR_NAME);
    // A name set by the caller before the dialog opens appears as the proposal, fully selected so
    // that typing replaces it.
    SetWindowTextA(name, m_name);
    ::SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
    OnNameChange();
    // The focus is ours.
    return false;
}

void CNewToolbarDialog::OnNameChange()
{
    const HWND name = ::GetDlgItem(m_hWnd, IDC_NEW_TOOLBAR_NAME);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), GetWindowTextLengthA(name) > 0);
}

void CNewToolbarDialog::OnOK()
{
    // Longer names are cut to 255 characters plus the terminator.
    char text[256] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_NEW_TOOLBAR_NAME, text, sizeof text);
    if (!text[0])
        return;
    if (IsNameTaken(m_frame, text))
    {
        AfxMessageBox(LoadResourceString(IDS_TOOLBAR_NAME_TAKEN), MB_OK | MB_ICONEXCLAMATION);
        // The dialog stays open for another name, and m_name keeps its old value.
        return;
    }
    m_name = text;
    CDialog::OnOK();
}
