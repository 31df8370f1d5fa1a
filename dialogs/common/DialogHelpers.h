#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

class CPixelIcon;

// What the small dialogs of the operations share.

// Places the window in the middle of its owner's window, or of the screen's work area when it has none.
void CenterOnOwner(HWND window);
void CenterOnDesktop(HWND window);

// The text with its first "%1" replaced: the wordings of the templates carry one each.
CString ReplacePlaceholder(const CString& text, const CString& value);
// Fills "%1" of a control's own text.
void FillDlgItemPlaceholder(HWND dialog, int id, const CString& value);

// Puts a picture on an icon static; the static keeps the handle, which its dialog frees when it ends.
void SetDlgItemIcon(HWND dialog, int id, const CPixelIcon* icon);
// One of the program's icon resources, at the standard size.
void SetDlgItemProgramIcon(HWND dialog, int id, UINT iconId);
// Frees the icons that SetDlgItemIcon and SetDlgItemProgramIcon gave the statics.
void FreeDlgItemIcon(HWND dialog, int id);

// Checks one button of a radio group and clears the others. The group's ids need not be a range, which
// CheckRadioButton would need.
void CheckRadioOf(HWND dialog, const int* ids, int count, int chosenId);
