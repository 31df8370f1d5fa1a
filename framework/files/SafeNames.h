#pragma once

#include "platform/String.h"

// Inserts an "X" where Windows would take the name for a device: "nul.txt" becomes "nulX.txt".
void AvoidReservedDeviceName(CString& name);

// Appends an "X" to the one name "aux", in any case, which is common in archives made under Unix.
void AvoidAuxName(CString& name);

// The nearest name that stands, on disk, for one item directly inside a folder: no path, no drive, no stream,
// no device, and nothing that Windows would shorten to "." or "..".
CString MakeSafeDiskName(CString name);

// The same inside an archive. Only what could be taken for a path changes, so that other names survive being
// saved again. At the top of the tree that includes a drive.
CString MakeSafeEntryName(const CString& name, bool topLevel);
