#pragma once

#include "platform/Object.h"
#include "platform/String.h"

// A kind of archive that can be asked for by name when a new one is made.
struct ArchiveType
{
    // Also its extension.
    const char* name;
    // Null while the program has no handler for the format.
    const CRuntimeClass* archiverClass;
    const char* otherExtension = nullptr;
};

// Ignores case; null for an unknown name.
const ArchiveType* FindArchiveType(const CString& name);

// The extension has no dot. An unknown one gives Zip.
const ArchiveType& GetArchiveTypeForExtension(const CString& extension);
