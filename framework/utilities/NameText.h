#pragma once

#include "platform/String.h"

// Keeps the first run of printable ASCII characters, 60 at most.
void KeepPrintablePrefix(CString& text);

CString ToForwardSlashes(CString text);

// As with a name from MS-DOS.
bool HasNoLowercaseLetters(const CString& text);

// Puts '_' for the characters that Windows refuses in a name, and cuts the name at 255 bytes.
void MakeValidFileName(CString& name);

// Makes an upper-case 8.3 name.
void MakeDosName(CString& name);
