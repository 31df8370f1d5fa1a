#pragma once

#include "bench/Options.h"

// Measures creating and extracting whole archives beside Debian's tools. Throws when a result is wrong.
void PrintArchiveTable(const Options& options);
