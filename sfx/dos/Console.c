/* The DOS stub's entry and its dialogue with the user. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/Extraction.h"
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/resources/Maker.h"

#define STANDARD_INPUT 0
#define STANDARD_OUTPUT 1

/* Text mode: every line feed gets a carriage return. */
static void PrintCharacter(const char* character)
{
    if (*character == '\n')
        WriteBytes(STANDARD_OUTPUT, "\r", 1);
    WriteBytes(STANDARD_OUTPUT, character, 1);
}

/* The text takes the place of the format's "%s" or "%i". */
static void Print(const char* format, const char* text)
{
    for (; *format; format++)
    {
        if (*format != '%')
        {
            PrintCharacter(format);
            continue;
        }
        format++;
        while (*text)
            PrintCharacter(text++);
    }
}

/* Redirected input that has run out cancels, where DOS would wait for ever. */
static int ReadKey(void)
{
    char key = 'C';
    if (IsDevice(STANDARD_INPUT))
        key = (char)CallDos(DOS_READ_KEY, 0, 0, 0);
    else
        ReadBytes(STANDARD_INPUT, &key, 1);
    return ToUpper(key);
}

void FatalMessage(const char* text)
{
    if (text)
        Print("%s\n", text);
    ExitProgram(EXIT_FAILED);
}

void ShowMember(const char* namePart)
{
    Print("Extracting: %s\r\n", namePart);
}

int AskReplace(const char* name)
{
    int key;
    Print("Warning! %s already exists. Overwrite (y/n/c)?", name);
    do
        key = ReadKey();
    while (key != 'Y' && key != 'N' && key != 'C');
    Print("\n", "");
    if (key == 'C')
        FatalMessage(0);
    return key == 'Y';
}

void AskCreateFailed(const char* name)
{
    Print("Couldn't create %s.", name);
}

void WarnNotVerified(const char* name)
{
    Print("Couldn't verify %s.\r\n", name);
}

int ConsoleMain(int argumentCount, char** arguments)
{
    char destination[PATH_CAPACITY];
    char decimal[DECIMAL_CAPACITY];
    unsigned count;

    (void)argumentCount;
    Print("Quorlen self extractor Version 1.4 12-13-96\n", "");
    Print("%s\n", SFX_PRODUCT_LINE);
    Print("%s\n\n", SFX_WEB_ADDRESS);
    StartEngine(arguments[0]);
    GetCurrentPath(destination);
    count = ExtractAll(destination, 0);
    Print("Extracted %i files", FormatDecimal(decimal, count));
    return 0;
}
