#pragma once

// Each area of the windows keeps its resource ids in a header of its own beside its script; this one gathers them.
#include "resources/windows/sheets_ids.h"
#include "resources/windows/commands_ids.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/progress_ids.h"
#include "resources/windows/operations_ids.h"
