#include "ui/sheets/ContextHelp.h"

#include <string>

namespace
{

void CallWinHelp(HWND window, DWORD helpId)
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, length);
    const size_t dot = file.find_last_of(".\\");
    if (dot != std::string::npos && file[dot] == '.')
        file.resize(dot);
    file += ".HLP";
    WinHelpA(window, file.c_str(), HELP_CONTEXTPOPUP, helpId);
}

ContextHelpHandler g_contextHelpHandler = &CallWinHelp;

} // namespace

ContextHelpHandler SetContextHelpHandler(ContextHelpHandler handler)
{
    const ContextHelpHandler previous = g_contextHelpHandler;
    g_contextHelpHandler = handler ? handler : &CallWinHelp;
    return previous;
}

void ShowContextHelp(HWND window, DWORD helpId)
{
    g_contextHelpHandler(window, helpId);
}
