#pragma once

#include "platform/os/win32/Win32.h"

// Conveniences for dialogs and controls.

// Shows and enables, or hides and disables, a control; nothing when the dialog has none of that id.
void ShowDlgItem(HWND dialog, int id);
void HideDlgItem(HWND dialog, int id);
// Focuses an edit control with all its text selected.
void FocusAndSelectAll(HWND dialog, int id);
// A bold copy of the window's font; the window keeps it.
void MakeWindowFontBold(HWND window);
void MakeDlgItemFontBold(HWND dialog, int id);
// Handles the thread's queued WM_PAINT messages and returns when none is left.
void PumpPaintMessages();
bool IsForegroundOrChild(HWND window);
// Asks for WM_MOUSELEAVE.
void TrackMouseLeave(HWND window);
// Holds the mouse until it leaves the drag rectangle round the point (screen coordinates): true, or a button
// changes first: false.
bool DragDetect(HWND window, int x, int y);
