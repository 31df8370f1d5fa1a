/*
 * Shows the stub's warnings in boxes owned by the main dialog. ShowWarning formats the text, asks,
 * and treats Cancel as the end of the program, so AskReplace and AskCreateFailed return only when
 * the run goes on. FatalMessage ends the program in either case, and null text just leaves out the
 * box.
 */
#include "sfx/windows/MessageBoxes.h"

#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Program.h"

#ifdef SFX_WIN32
static char messageCaption[PATH_CAPACITY];
#define WARNING_CAPTION messageCaption
#define INFORMATION_CAPTION messageCaption

void TakeMessageCaption(HWND dialog)
{
    GetWindowText(dialog, messageCaption, sizeof messageCaption);
}
#else
#define WARNING_CAPTION ""
#define INFORMATION_CAPTION "Quorlen Installer"
#endif

#ifdef SFX_HAS_SETTINGS
void ShowInformation(HWND owner, const char* text)
{
    MessageBox(owner, text, INFORMATION_CAPTION, MB_OK);
}
#endif

static int ShowWarningBox(const char* text, unsigned buttons)
{
    return MessageBox(g_mainDialog, text, WARNING_CAPTION, buttons | MB_ICONEXCLAMATION);
}

void FatalMessage(const char* text)
{
    if (text)
        ShowWarningBox(text, MB_OK);
    ExitProgram(EXIT_FAILED);
}

void RepaintMainDialog(void)
{
    /* Paints at once what a closed box uncovered, without waiting for a message loop. */
    UpdateWindow(g_mainDialog);
}

int ShowWarning(unsigned id, const char* text, unsigned buttons)
{
    char* message = FormatMessageId(id, text);
    int answer;
    if (!message)
        FatalMessageId(IDS_SFX_NO_MEMORY);
    answer = ShowWarningBox(message, buttons);
    Release(message);
    /* A box with only OK offers no Cancel to obey. FatalMessage(0) exits without a second box. */
    if (answer == IDCANCEL && buttons != MB_OK)
        FatalMessage(0);
    RepaintMainDialog();
    return answer;
}

int AskReplace(const char* name)
{
    return ShowWarning(IDS_SFX_REPLACE, name, MB_YESNOCANCEL) == IDYES;
}

void AskCreateFailed(const char* name)
{
    ShowWarning(IDS_SFX_CREATE_FAILED, name, MB_OKCANCEL);
}

void WarnNotVerified(const char* name)
{
    ShowWarning(IDS_SFX_NOT_VERIFIED, name, MB_OK);
}
