#include "sfx/engine/NumberedPart.h"

#include "sfx/engine/Text.h"

/* Points at the file's name and at its extension (the last dot, or the end of the path). */
static void SplitPath(char* path, char** name, char** extension)
{
    char* at = FileNameOf(path);
    *name = at;
    *extension = at + TextLength(at);
    for (; *at; at++)
    {
        if (*at == '.')
            *extension = at;
    }
}

static int IsDigit(int character)
{
    return character >= '0' && character <= '9';
}

static unsigned ParseDecimal(const char* digits)
{
    unsigned value = 0;
    while (IsDigit(*digits))
        value = value * 10 + (unsigned)(*digits++ - '0');
    return value;
}

/* Replaces everything from `tail` on with the number and the extension. */
static SfxFile OpenCandidate(char* path, char* tail, const char* number, const char* extension)
{
    *tail = 0;
    if (AppendText(path, number, PATH_CAPACITY) && AppendText(path, extension, PATH_CAPACITY))
        return OpenForReading(path);
    return NO_FILE;
}

int OpenNumberedPart(SfxFile* part, char* path)
{
    char *name, *extension, *digits, *number;
    char decimal[DECIMAL_CAPACITY];
    char lastExtension[PATH_CAPACITY];

    SplitPath(path, &name, &extension);
    digits = extension;
    while (digits != name && IsDigit(digits[-1]))
        digits--;
    if (digits == extension)
        return 0;

    number = FormatDecimal(decimal, ParseDecimal(digits) + 1);
    CopyText(lastExtension, extension, PATH_CAPACITY);
    *part = OpenCandidate(path, digits, number, lastExtension);
    if (*part == NO_FILE)
        *part = OpenCandidate(path, digits, number, ".zip");
    return *part != NO_FILE;
}
