#include "sfx/windows/MainDialog.h"

#include "sfx/engine/Settings.h"
#include "sfx/resources/ResourceIds.h"
#include "sfx/windows/Ctl3d.h"
#include "sfx/windows/Installation.h"
#include "sfx/windows/MessageBoxes.h"
#include "sfx/windows/Program.h"
#include "sfx/windows/ProgressWindow.h"

#ifdef SFX_WIN32
#include "sfx/win32/LinkControl.h"
#define MAIN_DIALOG_ID (g_settingsFlags & SFX_ALLOW_DIR_CHANGE ? IDD_SFX_W32_MAIN_DIR : IDD_SFX_W32_MAIN)
#define NOTICE_OWNER g_mainDialog
#else
#ifdef SFX_DESTINATION_FIELD
#define MAIN_DIALOG_ID IDD_SFX_MAIN_DIR
#else
#define MAIN_DIALOG_ID IDD_SFX_MAIN
#endif
#define NOTICE_OWNER 0
#endif

#define WM_SFX_START (WM_USER + 3)

DECLARE_CALLBACK(BOOL, MainDialogProc);

/* Messages are processed while the setup command runs, and a second click on Start may be among them. */
static int started;

static void ShowUnlessEmpty(HWND owner, unsigned stringIndex)
{
    const char* text = SettingsString(stringIndex);
    if (*text)
        ShowInformation(owner, text);
}

static void ShowSettingsIcon(void)
{
    HICON icon = LoadSettingsIcon();
    if (!icon)
        return;
    icon = (HICON)SendDlgItemMessage(g_mainDialog, IDC_SFX_ICON, STM_SETICON, (WPARAM)icon, (LPARAM)0);
    if (icon)
        DestroyIcon(icon);
}

static void OnInitDialog(HWND dialog)
{
    char destination[DESTINATION_CAPACITY];

    g_mainDialog = dialog;
    SetDlgItemText(dialog, IDC_SFX_TEXT, SettingsString(SFX_STR_MAIN_TEXT));
    CreateProgressWindow();
    CheckDlgButton(dialog, IDC_SFX_OVERWRITE, (g_settingsFlags & SFX_OVERWRITE) != 0);
    GetPresetDestination(destination);
    SetDlgItemText(dialog, IDC_SFX_DESTINATION, destination);
    ShowSettingsIcon();
#ifdef SFX_WIN32
    TakeMessageCaption(dialog);
    PrepareLink();
#endif
    ShowUnlessEmpty(NOTICE_OWNER, SFX_STR_NOTICE);
    /* Only now: the notice's own message loop would deliver it, and extraction would start behind the notice.
     */
    PostMessage(dialog, WM_SFX_START, 0, (LPARAM)0);
}

static void OnCommand(unsigned id)
{
    if (started)
        return;
    if (id == IDC_SFX_ABOUT)
        ShowInformation(NOTICE_OWNER, SettingsString(SFX_STR_ABOUT));
    if (id == IDC_SFX_START)
    {
        started = 1;
        Install();
    }
    if (id == IDC_SFX_START || id == IDCANCEL)
        EndDialog(g_mainDialog, IDCANCEL);
}

BOOL CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message)
    {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_SFX_START:
        ShowUnlessEmpty(dialog, SFX_STR_GREETING);
        if (g_settingsFlags & SFX_AUTO_EXTRACT)
            PostMessage(dialog, WM_COMMAND, IDC_SFX_START, (LPARAM)0);
        return TRUE;
    case WM_COMMAND:
#ifdef SFX_WIN32
        if (wParam == MAKEWPARAM(IDC_SFX_LINK, STN_CLICKED))
            OpenLinkTarget();
#endif
        OnCommand(LOWORD(wParam));
        return TRUE;
#ifdef SFX_WIN32
    case WM_CTLCOLORSTATIC:
        return (BOOL)ColorLink((HDC)wParam, (HWND)lParam);
#endif
    case WM_SYSCOLORCHANGE:
        Ctl3dColorChanged();
        break;
    }
    return FALSE;
}

void RunMainDialog(void)
{
    DialogBox(g_instance, MAKEINTRESOURCE(MAIN_DIALOG_ID), 0, FAR_CALLBACK(MainDialogProc));
}
