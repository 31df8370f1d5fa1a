#pragma once

#include "platform/String.h"

CString GetProgramPath();
// The program's "FileVersion", or a text that says that there is none.
CString GetFileVersionText();

// A root such as "C:\". Without a fixed drive it is the first drive of all, or empty, as the caller asks.
CString GetFirstFixedDrive(bool fallBackToFirst);

// Replaces every %NAME% that is set.
CString ExpandEnvironmentText(const CString& text);

// The first path "BASE0.tmp", "BASE1.tmp" and so on that is free in the folder of the given file.
CString MakeUniqueTempName(const CString& path, const CString& baseName);
