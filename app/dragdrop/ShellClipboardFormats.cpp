/*
 * Holds the ids of the shell's drag formats, which Windows assigns by name, so that programs
 * registering the same name get the same id. They are zero until RegisterShellClipboardFormats has
 * run.
 */
#include "app/dragdrop/ShellClipboardFormats.h"

WORD g_cfShellIdListArray = 0;
WORD g_cfShellObjectOffsets = 0;
WORD g_cfFileName = 0;
WORD g_cfFileNameMap = 0;
WORD g_cfArchiveSourcePath = 0;

namespace
{

WORD Register(const char* name)
{
    return static_cast<WORD>(RegisterClipboardFormatA(name));
}

} // namespace

void RegisterShellClipboardFormats()
{
    // The first id doubles as the mark that registration was done.
    if (g_cfShellIdListArray)
        return;
    g_cfShellIdListArray = Register("Shell IDList Array");
    g_cfShellObjectOffsets = Register("Shell Object Offsets");
    g_cfFileName = Register("FileName");
    g_cfFileNameMap = Register("FileNameMap");
    g_cfArchiveSourcePath = Register("ArchiveSourcePath");
}
