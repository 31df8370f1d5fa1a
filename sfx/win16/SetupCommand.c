/* Running the setup command on 16-bit Windows, where other programs run only while we process messages. */
#include "sfx/windows/Program.h"

#define MODULE_APPEARANCE_MS 5000

/* The instance handle, or 0. */
static HINSTANCE LaunchCommand(const char* command)
{
    HINSTANCE instance = WinExec(command, SW_SHOWNORMAL);
    return instance < FIRST_INSTANCE_HANDLE ? 0 : instance;
}

static void WaitWhileInUse(HINSTANCE module)
{
    while (GetModuleUsage(module) > 0)
        ProcessPendingMessages();
}

static void WaitForModule(const char* name)
{
    unsigned start = (unsigned)GetTickCount();
    HINSTANCE module;
    while ((module = GetModuleHandle(name)) < FIRST_INSTANCE_HANDLE)
    {
        if ((unsigned)GetTickCount() - start >= MODULE_APPEARANCE_MS)
            return;
        ProcessPendingMessages();
    }
    WaitWhileInUse(module);
}

int RunAndWait(const char* command, const char* waitTarget)
{
    HINSTANCE instance = LaunchCommand(command);
    if (!instance)
        return FALSE;
    WaitWhileInUse(instance);
    if (*waitTarget)
        WaitForModule(waitTarget);
    return TRUE;
}
