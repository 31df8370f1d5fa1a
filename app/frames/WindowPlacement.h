#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The main window's place as the "Window size" section keeps it: the normal rectangle as
// "left top right bottom", and whether it was minimised ("Icon") or maximised ("Max").
struct SavedPlacement
{
    CString rect;
    int icon = 0;
    int max = 0;
};

SavedPlacement DescribePlacement(const WINDOWPLACEMENT& placement);

// The placement to restore and, when the program was asked to show the window normally, the show state in its
// place. False when nothing was saved.
bool ChoosePlacement(const SavedPlacement& saved, int& showState, WINDOWPLACEMENT& placement);
