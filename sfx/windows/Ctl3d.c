#include "sfx/windows/Ctl3d.h"

#include "sfx/windows/SystemLayer.h"

static HINSTANCE library;
static int registered;

void Ctl3dLoad(void)
{
    library = LoadCtl3dLibrary();
    if (library && CallCtl3d(library, "Ctl3dRegister", TRUE))
        registered = CallCtl3d(library, "Ctl3dAutoSubclass", TRUE);
}

void Ctl3dUnload(void)
{
    if (registered)
        CallCtl3d(library, "Ctl3dUnregister", TRUE);
    if (library)
        FreeLibrary(library);
}

void Ctl3dColorChanged(void)
{
    if (registered)
        CallCtl3d(library, "Ctl3dColorChange", FALSE);
}
