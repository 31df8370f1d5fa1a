#pragma once

// Each area of the windows keeps its resource ids in a header of its own beside its script; this one gathers them.
#include "resources/windows/operations_ids.h"
