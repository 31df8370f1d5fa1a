/* The directory services that the setup step of the 16-bit Windows stubs needs. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Text.h"
#include "sfx/windows/SystemLayer.h"

#define ATTRIBUTE_DIRECTORY 0x10
/* Read-only, hidden, system, directory and archive. */
#define ALL_ENTRIES 0x37
#define DRIVE_LENGTH 2

/* What DOS keeps and reports while it lists a directory. */
typedef struct
{
    U8 searchState[21];
    U8 attributes;
    U8 timeAndSize[8];
    char name[14];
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
    char path[DESTINATION_CAPACITY];
    char* afterDrive = path;
    char* name;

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

/* `name` is the end of the path, which is the directory's with a backslash. */
static void DeleteEntry(char* path, char* name, DirectoryEntry* entry)
{
    *name = 0;
    OemToAnsi(entry->name, entry->name);
    if (IsDotEntry(entry->name) || !AppendText(path, entry->name, DESTINATION_CAPACITY))
        return;
    if (entry->attributes & ATTRIBUTE_DIRECTORY)
        DeleteTree(path);
    else
        CallDosWithPath(DOS_DELETE, 0, path);
}

void DeleteTree(char* directory)
{
    DirectoryEntry entry;
    unsigned function;
    char* name;

    AppendSeparator(directory, DESTINATION_CAPACITY);
    name = FileNameOf(directory);
    if (!AppendText(directory, "*.*", DESTINATION_CAPACITY))
        return;
    for (function = DOS_FIND_FIRST;; function = DOS_FIND_NEXT)
    {
        CallDos(DOS_SET_TRANSFER_AREA, 0, 0, (unsigned)&entry);
        if (CallDosWithPath(function, ALL_ENTRIES, directory) == DOS_FAILED)
            break;
        DeleteEntry(directory, name, &entry);
    }
    name[-1] = 0;
    CallDosWithPath(DOS_REMOVE_DIRECTORY, 0, directory);
}
