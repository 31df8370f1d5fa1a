/*
 * Runs the minimal build's one dialog, which serves as question and progress display. Its
 * procedure fills in the texts, and the start button extracts synchronously inside the WM_COMMAND
 * handler. Meanwhile ShowMember writes each name into the dialog and repaints it directly.
 */
#include "sfx/windows/MainDialog.h"

#include "sfx/engine/Extraction.h"
#include "sfx/engine/LiteralMessages.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Program.h"

#define MINI_DESTINATION_CAPACITY 262

DECLARE_CALLBACK(BOOL, MiniDialogProc);

static void SetFormattedText(int control, const char* format, const char* text)
{
    char* message = FormatLiteral(format, text);
    if (message)
        SetDlgItemText(g_mainDialog, control, message);
    Release(message);
}

void ShowMember(const char* namePart)
{
    SetFormattedText(IDC_SFX_PROGRESS, "Extracting %s", namePart);
    RepaintMainDialog();
}

static void Unzip(void)
{
    char destination[MINI_DESTINATION_CAPACITY];
    GetDlgItemText(g_mainDialog, IDC_SFX_DESTINATION, destination, sizeof destination);
    ExtractAll(destination, IsDlgButtonChecked(g_mainDialog, IDC_SFX_OVERWRITE));
}

BOOL CALLBACK MiniDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (message == WM_INITDIALOG)
    {
        /* Must come first, because SetFormattedText finds its controls through g_mainDialog. */
        g_mainDialog = dialog;
        SetFormattedText(IDC_SFX_TEXT,
                         "To unzip all files in %s to the specified directory press the Unzip button.",
                         g_ownFileName);
        SetDlgItemText(dialog, IDC_SFX_DESTINATION, g_ownDirectory);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    /* The whole wParam is compared: in Win32 its high word holds the notification code, which is 0
       for a button click, so other notifications do not match. */
    if (wParam == IDC_SFX_START)
        Unzip();
    if (wParam == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    return TRUE;
}

void RunMainDialog(void)
{
    DialogBox(g_instance, MAKEINTRESOURCE(IDD_SFX_MINI), 0, FAR_CALLBACK(MiniDialogProc));
}
