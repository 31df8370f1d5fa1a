/* A 16-bit setup program that starts its command line and ends without waiting for it. */
#include "sfx/win16/Api.h"

void TaskMain(HINSTANCE instance, HINSTANCE previousInstance, int showState, FarPointer farCommandLine)
{
    char command[128];
    WaitEvent(0);
    InitApp(instance);
    lstrcpyn(command, farCommandLine, sizeof command);
    WinExec(command, showState);
}
