#include "dialogs/confirm/ConfirmationDialog.h"

#include "dialogs/common/DialogHelpers.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

BEGIN_MESSAGE_MAP(CConfirmationDialog, CDialog)
ON_COMMAND(IDYES, OnYes)
ON_COMMAND(IDNO, OnNo)
ON_COMMAND(IDC_YES_TO_ALL, OnYesToAll)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{

RECT ItemRect(HWND dialog, int id)
{
    RECT rect{};
    const HWND item = GetDlgItem(dialog, id);
    GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveItem(HWND dialog, int id, const RECT& rect)
{
    MoveWindow(GetDlgItem(dialog, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

} // namespace

void CConfirmationDialog::OnYesToAll()
{
    // A hidden button must not answer through its accelerator.
    if (::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_YES_TO_ALL)))
        EndDialog(IDC_YES_TO_ALL);
}

void CConfirmationDialog::KeepOnlyYesAndNo()
{
    const RECT noPlace = ItemRect(m_hWnd, IDNO);
    const RECT cancelPlace = ItemRect(m_hWnd, IDCANCEL);
    HideDlgItem(m_hWnd, IDCANCEL);
    HideDlgItem(m_hWnd, IDC_YES_TO_ALL);
    MoveItem(m_hWnd, IDYES, noPlace);
    MoveItem(m_hWnd, IDNO, cancelPlace);
}

void CConfirmationDialog::ShowWording(int shown, std::initializer_list<int> wordings, const CString& name)
{
    for (const int wording : wordings)
        if (wording != shown)
            HideDlgItem(m_hWnd, wording);
    FillDlgItemPlaceholder(m_hWnd, shown, name);
}

void CConfirmationDialog::OnDestroy()
{
    FreeDlgItemIcon(m_hWnd, IDC_CONFIRM_ICON);
    FreeDlgItemIcon(m_hWnd, IDC_CONFIRM_INCOMING_ICON);
    Default();
}
