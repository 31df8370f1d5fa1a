#pragma once

#include "bench/Options.h"

// Measures every codec beside its reference on every input. Throws when a result is wrong.
void PrintCodecTable(const Options& options);
