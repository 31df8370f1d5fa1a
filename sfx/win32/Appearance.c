/* Icon and 3-D controls of the 32-bit stubs. */
#include "sfx/engine/Settings.h"
#include "sfx/windows/Program.h"

#define ICON_FORMAT_3_0 0x00030000

typedef BOOL(WINAPI* InstanceFunction)(HINSTANCE);
typedef BOOL(WINAPI* PlainFunction)(void);

HICON LoadSettingsIcon(void)
{
    unsigned size = SettingsIconSize();
    if (size < sizeof(BITMAPINFOHEADER))
        return NULL;
    return CreateIconFromResource((BYTE*)SettingsString(SFX_STR_ICON), size, TRUE, ICON_FORMAT_3_0);
}

HINSTANCE LoadCtl3dLibrary(void)
{
    return LoadLibrary("CTL3D32.DLL");
}

int CallCtl3d(HINSTANCE library, const char* function, int passInstance)
{
    void* address = (void*)GetProcAddress(library, function);
    if (!address)
        return 0;
    return passInstance ? ((InstanceFunction)address)(g_instance) : ((PlainFunction)address)();
}
