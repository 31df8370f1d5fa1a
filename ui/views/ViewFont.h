#pragma once

#include "platform/window/win32/GdiObject.h"

// The font that the settings "FontName" and "FontSize" (in points) choose for the archive window's views.
bool MakeSettingsFont(CFont& font);
