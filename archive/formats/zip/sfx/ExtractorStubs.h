#pragma once

#include "platform/Types.h"
#include "resources/extracter_ids.h"

#include <span>

// The values of the option "SEExtractorType".
enum class ExtractorType
{
    Dos = 0,
    Compact16 = 1,
    Installer16 = 2,
    Installer32 = 3
};

// A full stub can decrypt, and read further parts.
UINT GetExtractorId(ExtractorType type, bool full, bool folderChoice);
ExtractorType GetExtractorType(UINT id);

inline bool IsInstaller(ExtractorType type)
{
    return type == ExtractorType::Installer16 || type == ExtractorType::Installer32;
}

// Throws when the stub is missing.
std::span<const BYTE> LoadExtractorStub(UINT id);

// Replaces the program's "EXTRACTER" resources, as the tests do. A source gives no bytes for a stub that it
// lacks. Returns the previous one.
using ExtractorStubSource = std::span<const BYTE> (*)(UINT id);
ExtractorStubSource SetExtractorStubSource(ExtractorStubSource source);
