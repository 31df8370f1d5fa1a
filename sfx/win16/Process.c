/* Task, memory and message texts of the 16-bit Windows stubs. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/LiteralMessages.h"
#include "sfx/windows/SystemLayer.h"

#define COMMAND_LINE_CAPACITY 128

/* Ordinals of the kernel's gateway to 32-bit libraries, which Windows 3.1 lacks. */
#define LOAD_LIBRARY_EX_32 513
#define GET_PROC_ADDRESS_32 515
#define CALL_PROC_32 517

/* The arguments of CallPascal are words, a 32-bit value's high one first. */
#define WORDS_OF(value) HIWORD(value), LOWORD(value)

/* Called by Runtime.s. */
void TaskMain(HINSTANCE instance, HINSTANCE previousInstance, int showState, FarPointer farCommandLine)
{
    char commandLine[COMMAND_LINE_CAPACITY];
    WaitEvent(0);
    if (!InitApp(instance))
        return;
    lstrcpyn(commandLine, farCommandLine, COMMAND_LINE_CAPACITY);
    ExitProgram(WinMain(instance, previousInstance, commandLine, showState));
}

static FarPointer KernelFunction(unsigned ordinal)
{
    return GetProcAddress(GetModuleHandle("KERNEL"), MAKEINTRESOURCE(ordinal));
}

static U32 Find32BitFunction(const char* libraryName, const char* functionName)
{
    unsigned segment = HIWORD(FarData(libraryName));
    U32 library = CallPascal(KernelFunction(LOAD_LIBRARY_EX_32), 6, segment, libraryName, 0, 0, 0, 0);
    return CallPascal(KernelFunction(GET_PROC_ADDRESS_32), 4, WORDS_OF(library), segment, functionName);
}

/* Wine ends every 16-bit task with code 0 unless its 32-bit process is ended. On Windows that process may
 * hold the user's other 16-bit programs, so this is for Wine alone. */
static void ExitWineProcess(int code)
{
    U32 exitProcess;
    if (!KernelFunction(CALL_PROC_32) || !Find32BitFunction("ntdll", "wine_get_version"))
        return;
    exitProcess = Find32BitFunction("kernel32", "ExitProcess");
    /* The code; the function; no argument is a pointer; there is one. */
    CallPascal(KernelFunction(CALL_PROC_32), 8, 0, code, WORDS_OF(exitProcess), 0, 0, 0, 1);
}

void ExitProgram(int code)
{
    /* Wine does not close a task's files, and whoever started this one may want to delete it. */
    CloseFile(g_ownFile);
    if (code)
        ExitWineProcess(code);
    CallDos(DOS_EXIT | code, 0, 0, 0);
}

void* Allocate(unsigned size)
{
    return LocalAlloc(LMEM_ZEROINIT, size);
}

void Release(void* block)
{
    if (block)
        LocalFree((UINT)block);
}

int IsLeadByte(unsigned byte)
{
    return IsDBCSLeadByte(byte);
}

#ifdef SFX_FULL
char* LoadStringCopy(unsigned id)
{
    return FormatMessageId(id, "");
}
#endif

char* FormatMessageId(unsigned id, const char* text)
{
    return FormatLiteral(LiteralMessage(id), text);
}
