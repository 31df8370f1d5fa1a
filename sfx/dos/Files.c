/* Files and directories through DOS, for the DOS stub and the 16-bit Windows stubs. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Platform.h"
#include "sfx/engine/Text.h"

#define MODE_READ_SHARED 0x40
#define MODE_UPDATE_EXCLUSIVE 0x12
#define NORMAL_ATTRIBUTES 0
#define INFO_IS_DEVICE 0x80
#define CURRENT_DRIVE 0

#ifdef SFX_WIN16
#include "sfx/win16/Api.h"

#define LAST_ASCII_CHARACTER 0x7F

int CallDosWithPath(unsigned ax, unsigned cx, const char* path)
{
    char* at;
    char oemPath[DESTINATION_CAPACITY];
    if (TextLength(path) >= sizeof oemPath)
        return DOS_FAILED;
    AnsiToOem(path, oemPath);
    /* A character that DOS lacks must not turn into a look-alike such as a dot. */
    for (at = oemPath; *at; at++, path++)
    {
        if ((U8)*at <= LAST_ASCII_CHARACTER)
            *at = *path;
    }
    return CallDos(ax, 0, cx, (unsigned)oemPath);
}
#else
int CallDosWithPath(unsigned ax, unsigned cx, const char* path)
{
    return CallDos(ax, 0, cx, (unsigned)path);
}
#endif

int IsDevice(int handle)
{
    return CallDos(DOS_GET_DEVICE_INFO, handle, 0, 0) != DOS_FAILED && (g_dosDx & INFO_IS_DEVICE);
}

static SfxFile Open(unsigned function, const char* path)
{
    SfxFile file = CallDosWithPath(function, NORMAL_ATTRIBUTES, path);
    if (file != NO_FILE && IsDevice(file))
    {
        CloseFile(file);
        return NO_FILE;
    }
    return file;
}

SfxFile OpenForReading(const char* path)
{
    return Open(DOS_OPEN | MODE_READ_SHARED, path);
}

SfxFile OpenForUpdate(const char* path)
{
    return Open(DOS_OPEN | MODE_UPDATE_EXCLUSIVE, path);
}

SfxFile CreateNewFile(const char* path)
{
    return Open(DOS_CREATE_NEW, path);
}

void CloseFile(SfxFile file)
{
    CallDos(DOS_CLOSE, file, 0, 0);
}

unsigned ReadBytes(SfxFile file, void* buffer, unsigned count)
{
    int received = CallDos(DOS_READ, file, count, (unsigned)buffer);
    return received == DOS_FAILED ? 0 : received;
}

int WriteBytes(SfxFile file, const void* bytes, unsigned count)
{
    return (unsigned)CallDos(DOS_WRITE, file, count, (unsigned)bytes) == count;
}

void SeekFile(SfxFile file, U32 offset)
{
    CallDos(DOS_SEEK_FROM_START, file, (unsigned)(offset >> 16), (unsigned)offset);
}

U32 MeasureFile(SfxFile file)
{
    unsigned low = CallDos(DOS_SEEK_FROM_END, file, 0, 0);
    if (g_dosFailed)
        return SIZE_UNKNOWN;
    return ((U32)g_dosDx << 16) | low;
}

void TruncateFile(SfxFile file)
{
    /* Writing no bytes ends the file at its position. */
    CallDos(DOS_WRITE, file, 0, 0);
}

void SetDosFileTime(SfxFile file, unsigned date, unsigned time)
{
    CallDos(DOS_SET_FILE_TIME, file, time, date);
}

int MakeDirectory(const char* path)
{
    return CallDosWithPath(DOS_MAKE_DIRECTORY, 0, path) != DOS_FAILED;
}

void SelectDrive(int drive)
{
    CallDos(DOS_SELECT_DRIVE, 0, 0, drive - 1);
}

#if defined(SFX_DOS) || defined(SFX_HAS_SETTINGS)
void GetCurrentPath(char* path)
{
    CopyText(path, "A:\\", PATH_CAPACITY);
    *path += (char)CallDos(DOS_GET_DRIVE, 0, 0, 0);
    CallDos(DOS_GET_DIRECTORY, 0, (unsigned)(path + TextLength(path)), CURRENT_DRIVE);
    if (g_dosFailed)
        *path = 0;
#ifdef SFX_WIN16
    OemToAnsi(path, path);
#endif
}
#endif
