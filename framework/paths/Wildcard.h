#pragma once

#include "platform/String.h"

// Whether the whole name matches one of the patterns of a list such as "*.txt; read??.*", ignoring case. A
// final "*.*" needs no dot in the name, and an empty list matches every name.
bool MatchesWildcardList(const CString& name, const CString& patterns);
