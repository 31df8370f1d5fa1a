#pragma once

#include "framework/files/TessaryFile.h"

// One of the program's own icons.
IconLocation GetProgramIconLocation(const CString& displayName, int resourceId);

// The icon and the display name that the system's file types give a file of this name.
IconLocation GetFileIconLocation(const CString& name);
