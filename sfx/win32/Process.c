/* Process, memory and message texts of the 32-bit stubs, which have no C run time. */
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Program.h"

#define MESSAGE_CAPACITY 1000

static char* SkipProgramName(char* commandLine)
{
    int quoted = 0;
    for (; *commandLine && (quoted || (U8)*commandLine > ' '); commandLine++)
        quoted ^= *commandLine == '"';
    while (*commandLine == ' ' || *commandLine == '\t')
        commandLine++;
    return commandLine;
}

void ProcessEntry(void)
{
    ExitProgram(WinMain(GetModuleHandle(NULL), NULL, SkipProgramName(GetCommandLine()), SW_SHOWDEFAULT));
}

void ExitProgram(int code)
{
    ExitProcess((UINT)code);
}

void* Allocate(unsigned size)
{
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

void Release(void* block)
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}

int IsLeadByte(unsigned byte)
{
    return IsDBCSLeadByte((BYTE)byte);
}

static char* CopyToHeap(const char* text)
{
    unsigned capacity = TextLength(text) + 1;
    char* copy = Allocate(capacity);
    if (copy)
        CopyText(copy, text, capacity);
    return copy;
}

static const char* LoadMessage(unsigned id, char* message)
{
    message[0] = 0;
    LoadString(g_instance, id, message, MESSAGE_CAPACITY);
    return message;
}

char* LoadStringCopy(unsigned id)
{
    char message[MESSAGE_CAPACITY];
    return CopyToHeap(LoadMessage(id, message));
}

char* FormatMessageId(unsigned id, const char* text)
{
    char format[MESSAGE_CAPACITY], message[MESSAGE_CAPACITY];
    if (!FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, LoadMessage(id, format), 0,
                       0, message, MESSAGE_CAPACITY, (va_list*)&text))
        return NULL;
    return CopyToHeap(message);
}

void FatalMessageId(unsigned id)
{
    char message[MESSAGE_CAPACITY];
    FatalMessage(LoadMessage(id, message));
}
