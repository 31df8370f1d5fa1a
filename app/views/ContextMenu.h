#pragma once

#include "platform/os/win32/Win32.h"

class CWnd;

// Tracks the first pop-up of a menu resource at a point of the screen, as the right button opens it; its
// commands go to the main window, else to the window's top-level parent.
void TrackContextMenu(UINT menuId, POINT screen, CWnd* window);

// The point of a WM_CONTEXTMENU in screen coordinates; from the keyboard (-1, -1) it is `fallback`.
POINT ContextMenuPoint(LPARAM lParam, POINT fallback);
