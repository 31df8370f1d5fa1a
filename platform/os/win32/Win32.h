#pragma once

// The one way to include the Windows API. It drops the macros that would rename members of our classes, so
// code calls those functions by their full names, such as CreateFileA.

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CreateFile
#undef GetFreeSpace
#undef GetObject
#undef LoadIcon
#undef LoadString
#undef SetVolumeLabel

// Members of the window layer's classes.
#undef AppendMenu
#undef CallWindowProc
#undef CreateDC
#undef CreateFont
#undef DefWindowProc
#undef DrawText
#undef ExtTextOut
#undef GetClassName
#undef GetMenuString
#undef GetTextMetrics
#undef GetWindowText
#undef InsertMenu
#undef LoadBitmap
#undef LoadMenu
#undef ModifyMenu
#undef PostMessage
#undef RegisterClass
#undef SendMessage
#undef SetWindowText
#undef TextOut
