#pragma once

#include "platform/os/win32/Win32.h"

#include <string>

// Lets the window's queue run for a moment, so that the display has caught up, and keeps what the screen
// shows of it in the build folder's screenshots/NAME.bmp.
void SaveScreenshot(HWND window, const std::string& name);
// The same without letting the window repaint first, for what is drawn straight onto the screen.
void SaveScreenContents(HWND window, const std::string& name);

// Handles what is in the queue, and what it leads to, until it is empty for `milliseconds`.
void PumpMessages(int milliseconds = 200);
