/* Running the setup command on 32-bit Windows. */
#include "sfx/engine/Engine.h"
#include "sfx/engine/Text.h"
#include "sfx/windows/Program.h"

#define POLL_INTERVAL_MS 50
#define SETTLE_TIME_MS 100

static HANDLE StartProcess(char* commandLine)
{
    static STARTUPINFO startup;
    PROCESS_INFORMATION process;
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    if (!CreateProcess(NULL, commandLine, NULL, NULL, FALSE,
                       CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS | DETACHED_PROCESS, NULL, NULL,
                       &startup, &process))
        return NULL;
    CloseHandle(process.hThread);
    return process.hProcess;
}

/* The system looks beside the stub before it looks in the current directory, so a self-extractor called
 * SETUP.EXE would start itself for "setup.exe". The extracted program therefore gets the first try. */
static HANDLE LaunchCommand(const char* command)
{
    int quoted = *command == '"';
    const char* here = quoted ? "\".\\" : ".\\";
    unsigned capacity = TextLength(here) + TextLength(command) + 1;
    char* commandLine = AllocateOrExit(capacity);
    HANDLE process;

    AppendText(commandLine, here, capacity);
    AppendText(commandLine, command + quoted, capacity);
    process = StartProcess(commandLine);
    if (!process)
    {
        CopyText(commandLine, command, capacity);
        process = StartProcess(commandLine);
    }
    Release(commandLine);
    return process;
}

static int IsFileReleased(const char* path)
{
    SfxFile file;
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    file = OpenForUpdate(path);
    if (file != NO_FILE)
        CloseFile(file);
    return file != NO_FILE;
}

static int JoinPath(char* directory, const char* name)
{
    AppendSeparator(directory, DESTINATION_CAPACITY);
    return AppendText(directory, name, DESTINATION_CAPACITY);
}

static void WaitForRelease(const char* name)
{
    char path[DESTINATION_CAPACITY];
    GetCurrentPath(path);
    if (!JoinPath(path, name))
        return;
    while (!IsFileReleased(path))
    {
        Sleep(POLL_INTERVAL_MS);
        ProcessPendingMessages();
    }
}

int RunAndWait(const char* command, const char* waitTarget)
{
    HANDLE process = LaunchCommand(command);
    DWORD result;
    while ((result = WaitForSingleObject(process, POLL_INTERVAL_MS)) == WAIT_TIMEOUT)
        ProcessPendingMessages();
    if (result != WAIT_OBJECT_0)
        return FALSE;
    Sleep(SETTLE_TIME_MS);
    CloseHandle(process);
    if (*waitTarget)
        WaitForRelease(waitTarget);
    return TRUE;
}
