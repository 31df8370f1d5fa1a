#pragma once

#include "bench/Coder.h"

// Put raw coded data into a one-member archive of LHarc or ARJ, named "x", for the tools to unpack.
Wrapper InLharcArchive(const char* method);
Wrapper InArjArchive(int method);
