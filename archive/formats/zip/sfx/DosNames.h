#pragma once

#include "platform/String.h"

// Whether MS-DOS and 16-bit Windows can create a file of this name, whatever their code page.
bool IsValid83Name(const CString& name);
