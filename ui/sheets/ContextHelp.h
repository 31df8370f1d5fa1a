#pragma once

#include "platform/os/win32/Win32.h"

class CWnd;

// The pop-up help of a dialog's control: what WM_HELP asks of the application.
using ContextHelpHandler = void (*)(HWND window, DWORD helpId);
// Replaces the handler (the tests record the ids); answers the previous one.
ContextHelpHandler SetContextHelpHandler(ContextHelpHandler handler);
// The program's help file (beside the program, named after it) with HELP_CONTEXTPOPUP.
void ShowContextHelp(HWND window, DWORD helpId);

// WM_HELP of a sheet, page or dialog whose help id is `windowHelpId`: a control's help is the control id in the
// low word and the window's help id in the high one, shown when `query` lets it (and may change it). True when
// the message was taken; false leaves it to the default handling.
template <class Query>
bool HandleContextHelp(HWND window, const HELPINFO* info, DWORD windowHelpId, Query&& query)
{
    if (!info || info->iContextType != HELPINFO_WINDOW || !windowHelpId)
        return false;
    if (info->iCtrlId == -1)
        return true;
    DWORD helpId = MAKELONG(LOWORD(info->iCtrlId), LOWORD(windowHelpId));
    if (helpId && query(&helpId))
        ShowContextHelp(window, helpId);
    return true;
}
