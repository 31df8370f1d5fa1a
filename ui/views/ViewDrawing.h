#pragma once

#include "platform/os/win32/Win32.h"

class CDC;
class CEdit;
class CPixelIcon;

// What the list and the tree draw and handle alike.

// The item font that both start with.
LOGFONTA MakeViewFont();

// The icon's 16-pixel image at (x, y), blended with the highlight colour when the item is highlighted.
void DrawViewIcon(CDC& dc, const CPixelIcon& icon, int x, int y, bool highlighted);

// The frame's Undo, Cut, Copy, Paste and Clear act on an open label editor and are disabled without one.
// True when the command was one of them.
bool RouteLabelEditCommand(CEdit* edit, UINT id, int code, void* extra);
