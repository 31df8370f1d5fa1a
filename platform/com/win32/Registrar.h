#pragma once

#include "platform/String.h"

// Writes or removes the registry entries that a script describes:
//
//   HKCR { NoRemove CLSID { ForceRemove {...} = s 'Text' { val Flags = d '1' LocalServer32 = s '%MODULE%' } }
//   }
//
// Tokens are separated by white space, and two quotes inside quotes stand for one. Registering empties a
// ForceRemove key first. Unregistering removes the script's values and then its keys, except those that are
// marked NoRemove or still have subkeys of someone else's; a ForceRemove key goes with all it holds.
// False when the registry refuses, or when the script is malformed, which changes nothing.
bool ApplyRegistryScript(const CString& script, const CString& modulePath, bool registering);
