/* The directory services that the setup step of the 16-bit Windows stubs needs. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Text.h"
#include "sfx/windows/SystemLayer.h"

#define ATTRIBUTE_DIRECTORY 0x10
/* Read-only, hidden, system, directory and archive. */
#define ALL_ENTRIES 0x37
#define DRIVE_LENGTH 2
#define SHORT_NAME_CAPACITY 13

/* What DOS keeps and reports while it lists a directory. */
typedef struct
{
    U8 searchState[21];
    U8 attributes;
    U8 timeAndSize[8];
    char name[SHORT_NAME_CAPACITY];
} DirectoryEntry;

/* The prefix is the variable's name with its "=". */
static int GetVariable(const char* prefix, char* value)
{
    FarPointer entry = GetDOSEnvironment();
    const char* rest;
    for (;; entry += (unsigned)lstrlen(entry) + 1)
    {
        lstrcpyn(value, entry, PATH_CAPACITY);
        if (!*value)
            return FALSE;
        rest = SkipPrefix(value, prefix);
        if (rest)
            return CopyText(value, rest, PATH_CAPACITY);
    }
}

void GetTempDirectory(char* path)
{
    if (!GetVariable("TEMP=", path))
        GetVariable("TMP=", path);
}

int ChangeDirectory(const char* directory)
{
    char* afterDrive;
    char* name;
    char path[DESTINATION_CAPACITY];

    afterDrive = path;
    CopyText(path, directory, DESTINATION_CAPACITY);
    if (path[0] && path[1] == ':')
        afterDrive += DRIVE_LENGTH;
    /* DOS refuses a trailing backslash, except the root's. */
    name = FileNameOf(path);
    if (!*name && name > afterDrive + 1)
        name[-1] = 0;
    if (CallDosWithPath(DOS_CHANGE_DIRECTORY, 0, path) == DOS_FAILED)
        return FALSE;
    if (afterDrive != path)
        SelectDrive(ToUpper(path[0]) - 'A' + 1);
    return TRUE;
}

/* Deletes the directory's files, and gives the name of the subdirectory that follows the first `skip` ones.
 * `name` points behind the backslash that ends the path. */
static int DeleteFiles(char* path, char* name, int skip, char* subdirectory)
{
    static DirectoryEntry entry;
    unsigned function;

    CallDos(DOS_SET_TRANSFER_AREA, 0, 0, (unsigned)&entry);
    CopyText(name, "*.*", SHORT_NAME_CAPACITY);
    for (function = DOS_FIND_FIRST; CallDosWithPath(function, ALL_ENTRIES, path) != DOS_FAILED;
         function = DOS_FIND_NEXT)
    {
        OemToAnsi(entry.name, name);
        if (!(entry.attributes & ATTRIBUTE_DIRECTORY))
            CallDosWithPath(DOS_DELETE, 0, path);
        else if (!IsDotEntry(name) && skip-- == 0)
            CopyText(subdirectory, name, SHORT_NAME_CAPACITY);
    }
    return skip < 0;
}

/* Every listing ends before the next one starts: Wine loses its place in a listing that was interrupted. */
int DeleteTree(char* directory)
{
    char subdirectory[SHORT_NAME_CAPACITY];
    int undeletable = 0;
    char* name;

    if (TextLength(directory) >= DESTINATION_CAPACITY - SHORT_NAME_CAPACITY)
        return FALSE;
    AppendSeparator(directory, DESTINATION_CAPACITY);
    name = FileNameOf(directory);
    while (DeleteFiles(directory, name, undeletable, subdirectory))
    {
        CopyText(name, subdirectory, SHORT_NAME_CAPACITY);
        undeletable += !DeleteTree(directory);
    }
    name[-1] = 0;
    return CallDosWithPath(DOS_REMOVE_DIRECTORY, 0, directory) != DOS_FAILED;
}
