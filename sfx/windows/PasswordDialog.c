/* The full builds' question for the password. */
#include "sfx/engine/Decryption.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Ctl3d.h"
#include "sfx/windows/Program.h"

DECLARE_CALLBACK(BOOL, PasswordDialogProc);

BOOL CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned id = LOWORD(wParam);
    (void)lParam;
    /* The message goes on to return FALSE below, which keeps the system from moving the focus
       elsewhere. */
    if (message == WM_INITDIALOG)
        SetFocus(GetDlgItem(dialog, IDC_SFX_PASSWORD));
    if (message == WM_SYSCOLORCHANGE)
        Ctl3dColorChanged();
    if (message != WM_COMMAND)
        return FALSE;
    /* Only OK writes g_password; Cancel leaves it as it was. */
    if (id == IDOK)
        GetDlgItemText(dialog, IDC_SFX_PASSWORD, g_password, PASSWORD_CAPACITY);
    if (id == IDOK || id == IDCANCEL)
        EndDialog(dialog, id);
    return TRUE;
}

int AskPassword(void)
{
    int answer = DialogBox(g_instance, MAKEINTRESOURCE(IDD_SFX_PASSWORD), g_mainDialog,
                           FAR_CALLBACK(PasswordDialogProc));
    RepaintMainDialog();
    /* DialogBox gives -1 when it cannot create the dialog, so that counts as a refusal too. */
    return answer == IDOK;
}
