#include "platform/os/Icon.h"

void os::FreeIcon(HICON) {}
