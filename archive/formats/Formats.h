#pragma once

#include "platform/Object.h"

#include <span>

// The formats that the program recognises, in alphabetical order, which settles a tie between two of them.
// Each is registered as its descriptor says, with its signatures and whether they count only at the start of
// a file; the engine's other handlers are never recognised.
std::span<const CRuntimeClass* const> GetArchiveFormats();

// Registers those formats. UnregisterArchiverClasses undoes it.
void RegisterArchiveFormats();
