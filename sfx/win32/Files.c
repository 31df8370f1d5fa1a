/* Files and directories of the 32-bit stubs. */
#include "sfx/engine/Text.h"
#include "sfx/windows/SystemLayer.h"

static SfxFile Open(const char* path, DWORD access, DWORD sharing, DWORD disposition)
{
    HANDLE file = CreateFile(path, access, sharing, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK)
    {
        CloseHandle(file);
        return NO_FILE;
    }
    return (SfxFile)file;
}

SfxFile OpenForReading(const char* path)
{
    return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

SfxFile OpenForUpdate(const char* path)
{
    return Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
}

SfxFile CreateNewFile(const char* path)
{
    return Open(path, GENERIC_WRITE, 0, CREATE_NEW);
}

void CloseFile(SfxFile file)
{
    CloseHandle((HANDLE)file);
}

unsigned ReadBytes(SfxFile file, void* buffer, unsigned count)
{
    DWORD received;
    return ReadFile((HANDLE)file, buffer, count, &received, NULL) ? received : 0;
}

int WriteBytes(SfxFile file, const void* bytes, unsigned count)
{
    DWORD written;
    return WriteFile((HANDLE)file, bytes, count, &written, NULL) && written == count;
}

void SeekFile(SfxFile file, U32 offset)
{
    LONG high = 0;
    SetFilePointer((HANDLE)file, (LONG)offset, &high, FILE_BEGIN);
}

U32 MeasureFile(SfxFile file)
{
    return GetFileSize((HANDLE)file, NULL);
}

void TruncateFile(SfxFile file)
{
    SetEndOfFile((HANDLE)file);
}

void SetDosFileTime(SfxFile file, unsigned date, unsigned time)
{
    FILETIME stamp;
    if (DosDateTimeToFileTime((WORD)date, (WORD)time, &stamp))
        SetFileTime((HANDLE)file, &stamp, &stamp, &stamp);
}

int MakeDirectory(const char* path)
{
    return CreateDirectory(path, NULL);
}

int ChangeDirectory(const char* path)
{
    return SetCurrentDirectory(path);
}

void SelectDrive(int drive)
{
    char path[] = {(char)('A' + drive - 1), ':', 0};
    ChangeDirectory(path);
}

void GetCurrentPath(char* path)
{
    *path = 0;
    GetCurrentDirectory(PATH_CAPACITY, path);
}

void GetTempDirectory(char* path)
{
    *path = 0;
    GetTempPath(PATH_CAPACITY, path);
}

static void DeleteEntry(char* path, DWORD attributes)
{
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFile(path);
    else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        RemoveDirectory(path); /* The link only: what it leads to is not ours. */
    else
        DeleteTree(path);
}

int DeleteTree(char* directory)
{
    WIN32_FIND_DATA entry;
    HANDLE listing = INVALID_HANDLE_VALUE;
    char* name;

    AppendSeparator(directory, DESTINATION_CAPACITY);
    name = FileNameOf(directory);
    if (*name)
        return FALSE;
    if (AppendText(directory, "*.*", DESTINATION_CAPACITY))
        listing = FindFirstFile(directory, &entry);
    if (listing != INVALID_HANDLE_VALUE)
    {
        do
        {
            *name = 0;
            if (!IsDotEntry(entry.cFileName) && AppendText(directory, entry.cFileName, DESTINATION_CAPACITY))
                DeleteEntry(directory, entry.dwFileAttributes);
        } while (FindNextFile(listing, &entry));
        FindClose(listing);
    }
    name[-1] = 0;
    return RemoveDirectory(directory);
}
