/*
 * Finds an unused numbered name in the temporary directory, or in the root when there is none.
 * ClaimTempName writes each number into the path and lets the claim function decide whether the
 * name is taken.
 */
#include "sfx/windows/TempNames.h"

#include "sfx/engine/Text.h"
#include "sfx/windows/SystemLayer.h"

#define LAST_TEMP_NUMBER 99

typedef int (*ClaimName)(const char* path);

/* The pattern ends in the zeros that the number replaces. */
static int ClaimTempName(char* path, const char* pattern, ClaimName claim)
{
    char decimal[DECIMAL_CAPACITY];
    const char* digits;
    unsigned number;

    GetTempDirectory(path);
    if (!*path)
        CopyText(path, "\\", DESTINATION_CAPACITY);
    AppendSeparator(path, DESTINATION_CAPACITY);
    AppendText(path, pattern, DESTINATION_CAPACITY);
    for (number = 1;; number++)
    {
        digits = FormatDecimal(decimal, number);
        /* Overwrites only the last digits, so the length never changes: 9 makes TS00009 and 10
           then makes TS00010. */
        CopyText(path + TextLength(path) - TextLength(digits), digits, DECIMAL_CAPACITY);
        if (number > LAST_TEMP_NUMBER)
            return 0;
        if ((*claim)(path))
            return 1;
    }
}

int CreateTempDirectory(char* path)
{
    return ClaimTempName(path, "TS00000", MakeDirectory);
}

#ifdef SFX_WIN16
static int IsFreeFileName(const char* path)
{
    SfxFile file = OpenForUpdate(path);
    if (file != NO_FILE)
        CloseFile(file);
    return file == NO_FILE;
}

int MakeTempFileName(char* path)
{
    return ClaimTempName(path, "PF00000", IsFreeFileName);
}
#endif
