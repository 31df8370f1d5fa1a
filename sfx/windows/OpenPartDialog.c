/* The full builds' question for the next part of the archive. */
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/MessageBoxes.h"
#include "sfx/windows/Program.h"

#define FIRST_VERSION_WITH_EXPLORER 4

DECLARE_CALLBACK(UINT, OpenPartHookProc);

/* Carries the part number from AskForPart to the hook, so it must be set before the dialog opens. */
static unsigned wantedPart;

UINT CALLBACK OpenPartHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    char decimal[DECIMAL_CAPACITY];
    char* text;
    (void)wParam;
    (void)lParam;
    /* FALSE leaves every other message to the dialog's own handling. */
    if (message != WM_INITDIALOG)
        return FALSE;
    text = FormatMessageId(IDS_SFX_OPEN_PART, FormatDecimal(decimal, wantedPart));
    if (text)
        SetDlgItemText(dialog, IDC_SFX_PART_TEXT, text);
    Release(text);
    return TRUE;
}

static char* LoadPartFilter(void)
{
    char* filter = LoadStringCopy(IDS_SFX_PART_FILTER);
    char* at;
    /* The system wants zero-separated strings with an empty one at the end, so "Zip|*.zip|"
       becomes "Zip", 0, "*.zip", 0, and the copy's own terminator closes the list. The byte after
       a lead byte is skipped, because in a double-byte code page it can have the value of '|'. */
    for (at = filter; at && *at; at++)
    {
        if (*at == '|')
            *at = 0;
        else if (IsLeadByte((U8)*at))
            at++;
    }
    return filter;
}

static int ChoosePartFile(char* path)
{
    static OPENFILENAME request;
    char* filter = LoadPartFilter();
    int chosen;
    char startDirectory[PATH_CAPACITY];

    *path = 0;
    /* Older systems reject a structure larger than the one they know. */
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    request.hwndOwner = g_mainDialog;
    request.hInstance = g_instance;
    request.lpstrFilter = FAR_DATA(filter);
    request.nFilterIndex = 1;
    request.lpstrFile = FAR_DATA(path);
    request.nMaxFile = PATH_CAPACITY;
    request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    request.lpfnHook = FAR_CALLBACK(OpenPartHookProc);
    request.lpTemplateName = MAKEINTRESOURCE(IDD_SFX_OPEN_PART);
#ifdef SFX_WIN32
    if (LOBYTE(GetVersion()) >= FIRST_VERSION_WITH_EXPLORER)
    {
        request.Flags |= OFN_EXPLORER;
        /* An Explorer-style dialog adds the template as a child, while the old style takes it as
           the whole dialog, so each needs its own. */
        request.lpTemplateName = MAKEINTRESOURCE(IDD_SFX_OPEN_PART_EX);
    }
#endif

    /* The dialog changes the current directory, and a relative destination would move with it. */
    GetCurrentPath(startDirectory);
    chosen = GetOpenFileName(&request);
    ChangeDirectory(startDirectory);
    Release(filter);
    return chosen;
}

/* Returns only with an open file. Cancel in either dialog ends the program, and OK on the warning
   asks again. */
SfxFile AskForPart(unsigned number, char* path)
{
    SfxFile part;
    wantedPart = number;
    for (;;)
    {
        if (!ChoosePartFile(path))
            FatalMessage(0);
        part = OpenForReading(path);
        if (part != NO_FILE)
            return part;
        ShowWarning(IDS_SFX_PART_UNREADABLE, "", MB_OKCANCEL);
    }
}
