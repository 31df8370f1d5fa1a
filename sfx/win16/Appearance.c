/* Icon, font and 3-D controls of the 16-bit Windows stubs. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Settings.h"
#include "sfx/engine/Text.h"
#include "sfx/windows/Program.h"
#include "sfx/windows/TempNames.h"

#define ICON_LENGTH_SIZE 2
#define NOT_AN_ICON_FILE 1

#define PROGRESS_FONT_POINTS 6
#define POINTS_PER_INCH 72

/* The settings hold a small library with the icon, which Windows reads only from a file. */
HICON LoadSettingsIcon(void)
{
    const U8* data = (const U8*)SettingsString(SFX_STR_ICON);
    unsigned size = SettingsIconSize();
    unsigned length;
    SfxFile file;
    HICON icon;
    char path[DESTINATION_CAPACITY];

    if (size <= ICON_LENGTH_SIZE)
        return 0;
    length = ReadU16(data);
    if (!length || length > size - ICON_LENGTH_SIZE || !MakeTempFileName(path) ||
        (file = CreateNewFile(path)) == NO_FILE)
        return 0;
    WriteBytes(file, data + ICON_LENGTH_SIZE, length);
    CloseFile(file);
    icon = ExtractIcon(g_instance, path, 0);
    CallDosWithPath(DOS_DELETE, 0, path);
    return icon == NOT_AN_ICON_FILE ? 0 : icon;
}

HFONT CreateProgressFont(void)
{
    static LOGFONT font;
    HDC display = CreateDC("DISPLAY", 0, 0, 0);
    font.lfHeight = -(GetDeviceCaps(display, LOGPIXELSY) / (POINTS_PER_INCH / PROGRESS_FONT_POINTS));
    DeleteDC(display);
    CopyText(font.lfFaceName, "Helv", sizeof font.lfFaceName);
    return CreateFontIndirect(&font);
}

static int AppendExistingFile(char* directory, const char* name)
{
    SfxFile file;
    AppendSeparator(directory, PATH_CAPACITY);
    AppendText(directory, name, PATH_CAPACITY);
    file = OpenForReading(directory);
    if (file != NO_FILE)
        CloseFile(file);
    return file != NO_FILE;
}

/* Looks for the file first, because Windows reports a missing library in a box of its own. */
static HINSTANCE LoadSystemLibrary(const char* name)
{
    HINSTANCE library;
    char path[PATH_CAPACITY];
    GetSystemDirectory(path, PATH_CAPACITY);
    if (!AppendExistingFile(path, name))
    {
        GetWindowsDirectory(path, PATH_CAPACITY);
        if (!AppendExistingFile(path, name))
            return 0;
    }
    library = LoadLibrary(path);
    return library < FIRST_INSTANCE_HANDLE ? 0 : library;
}

HINSTANCE LoadCtl3dLibrary(void)
{
    HINSTANCE library = LoadSystemLibrary("CTL3D.DLL");
    return library ? library : LoadSystemLibrary("CTL3DV2.DLL");
}

int CallCtl3d(HINSTANCE library, const char* function, int passInstance)
{
    FarPointer address = GetProcAddress(library, FarData(function));
    if (!address)
        return 0;
    return (int)CallPascal(address, passInstance ? 1 : 0, g_instance);
}
