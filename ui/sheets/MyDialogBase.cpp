#include "ui/sheets/MyDialogBase.h"

#include "ui/sheets/ContextHelp.h"

IMPLEMENT_DYNAMIC(CMyDialogBase, CDialog)

BEGIN_MESSAGE_MAP(CMyDialogBase, CDialog)
ON_MESSAGE(WM_HELP, OnHelpMessage)
END_MESSAGE_MAP()

bool CMyDialogBase::RunOK()
{
    OnOK();
    return true;
}

bool CMyDialogBase::QueryContextHelp(DWORD*)
{
    return true;
}

LRESULT CMyDialogBase::OnHelpMessage(WPARAM, LPARAM lParam)
{
    if (HandleContextHelp(m_hWnd, reinterpret_cast<const HELPINFO*>(lParam), m_helpId,
                          [this](DWORD* helpId) { return QueryContextHelp(helpId); }))
        return TRUE;
    return Default();
}
