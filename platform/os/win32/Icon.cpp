#include "platform/os/Icon.h"

#include "platform/os/win32/Win32.h"

void os::FreeIcon(HICON icon)
{
    DestroyIcon(icon);
}
