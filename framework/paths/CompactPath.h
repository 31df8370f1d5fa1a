#pragma once

#include "platform/String.h"

using TextMeasure = std::function<int(const CString& text)>;

// Fits a path into a width by putting "..." for the end of its folders, or for the end of a bare name. False
// when it is still too wide with all its folders gone.
bool CompactPath(const TextMeasure& measure, CString& path, int width);

// On Windows only. A null device context stands for the screen.
bool CompactPath(HDC dc, CString& path, int width);
void CompactPathInDialogItem(HWND dialog, int controlId, const CString& path);
