#include "sfx/engine/OutputPath.h"

#include "sfx/engine/Platform.h"
#include "sfx/engine/Text.h"

char g_outputPath[DESTINATION_CAPACITY + 1 + MAX_NAME_LENGTH];

static char* destinationEnd;

static void CreatePathDirectories(char* path)
{
    char* separator = path;
    while (*(separator = NextSeparator(separator)))
    {
        *separator = 0;
        MakeDirectory(path);
        *separator++ = '\\';
    }
}

void PrepareDestination(const char* destination)
{
    int letter = ToUpper(destination[0]);
    if (letter >= 'A' && letter <= 'Z' && destination[1] == ':')
        SelectDrive(letter - 'A' + 1);
    CopyText(g_outputPath, destination, DESTINATION_CAPACITY);
    AppendSeparator(g_outputPath, DESTINATION_CAPACITY + 1);
    destinationEnd = g_outputPath + TextLength(g_outputPath);
    CreatePathDirectories(g_outputPath);
}

static int IsSeparator(int character)
{
    return character == '/' || character == '\\';
}

/* Windows ignores trailing blanks, and some versions climb one level more for each further dot. */
static int StartsWithParentFolder(const char* name)
{
    unsigned dots = 0;
    for (; *name == '.' || *name == ' '; name++)
        dots += *name == '.';
    return dots > 1 && (!*name || IsSeparator(*name));
}

int PrepareOutputPath(const char* name)
{
    char* end = destinationEnd;
    int startsComponent = 1;

    while (IsSeparator(*name))
        name++;
    for (; *name; name++)
    {
        if (*name == ':' || (startsComponent && StartsWithParentFolder(name)))
            return 0;
        startsComponent = IsSeparator(*name);
        *end++ = startsComponent ? '\\' : *name;
    }
    *end = 0;
    if (*NextSeparator(destinationEnd))
        CreatePathDirectories(g_outputPath);
    return 1;
}
