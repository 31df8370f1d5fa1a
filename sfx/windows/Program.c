/*
 * Starts the stub: it records the instance and its own path, starts the engine, and then stays in
 * RunMainDialog until the dialog ends. Builds with settings read them first, since the flags
 * decide whether Ctl3d is loaded.
 */
#include "sfx/windows/Program.h"

#include "sfx/engine/CommandLine.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/Settings.h"
#include "sfx/engine/Text.h"
#include "sfx/windows/Ctl3d.h"
#include "sfx/windows/MainDialog.h"
#include "sfx/windows/ProgressWindow.h"

HINSTANCE g_instance;
HWND g_mainDialog;
char g_ownDirectory[PATH_CAPACITY];
char* g_ownFileName;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState)
{
    (void)previousInstance;
    (void)commandLine;
    (void)showState;

    g_instance = instance;
    GetModuleFileName(instance, g_ownDirectory, PATH_CAPACITY - 1);
    StartEngine(g_ownDirectory);
    g_ownFileName = FileNameOf(g_ownDirectory);
    /* StartEngine has had the full path by now. Zeroing the separator splits the one buffer:
       "C:\A\B.EXE" leaves "C:\A" as directory, with g_ownFileName pointing at "B.EXE" behind it. */
    if (g_ownFileName != g_ownDirectory)
        g_ownFileName[-1] = 0;

#ifdef SFX_HAS_SETTINGS
    RegisterProgressClass();
    ReadSettingsBlock();
    if (g_settingsFlags & SFX_USE_CTL3D)
        Ctl3dLoad();
#ifdef SFX_FULL
    if (ReadOptions(commandLine))
        g_settingsFlags |= SFX_AUTO_EXTRACT;
#endif
    RunMainDialog();
    Ctl3dUnload();
#else
    RunMainDialog();
#endif
    return 0;
}

#ifdef SFX_HAS_SETTINGS
void ProcessPendingMessages(void)
{
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
    {
        if (!TranslateMessage(&message))
            DispatchMessage(&message);
    }
}
#endif
