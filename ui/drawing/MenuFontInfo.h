#pragma once

#include "platform/os/win32/Win32.h"

// The menu font of the system's metrics, ready to be made with the ANSI functions. Wine describes it with the
// Western character set whatever the code page, and a font made so draws double-byte menu texts as Western
// letters; such a font takes the system's own character set instead.
LOGFONTA GetMenuFontInfo();
