// The Help menu's commands and F1: the program's help file, named after the program and kept beside it.

#include "app/QuorlenApplication.h"

#include "platform/Messages.h"
#include "platform/window/win32/Wnd.h"
#include "resources/strings/viewing.h"

namespace
{

constexpr UINT kIdHelpIndex = 0xE142;
constexpr UINT kIdHelpUsing = 0xE144;

CString HelpFilePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    CString help = path;
    const int dot = help.ReverseFind('.');
    if (dot > help.ReverseFind('\\'))
        help = help.Left(dot);
    return help + ".hlp";
}

} // namespace

void CQuorlenApplication::OnHelpCommand(UINT id)
{
    const CString path = HelpFilePath();
    // The help program would open with an error of its own, or with nothing, for a file that is not there.
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
    {
        AfxMessageBox(FormatResourceString(IDS_HELP_FILE_MISSING, path), MB_ICONEXCLAMATION);
        return;
    }
    const UINT command = id == kIdHelpUsing ? HELP_HELPONHELP : id == kIdHelpIndex ? HELP_INDEX : HELP_FINDER;
    WinHelpA(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, path, command, 0);
}
