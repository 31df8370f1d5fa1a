#pragma once

// Each area of the windows keeps its resource ids in a header of its own beside its script; this one gathers them.
#include "resources/windows/sheets_ids.h"
#include "resources/windows/controls_ids.h"
#include "resources/windows/folders_ids.h"
#include "resources/windows/commands_ids.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/progress_ids.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/icons_ids.h"
#include "resources/windows/sfxsetup_ids.h"
#include "resources/windows/customize_ids.h"
#include "resources/windows/views_ids.h"
#include "resources/windows/iconeditor_ids.h"
#include "resources/windows/wizard_ids.h"
#include "resources/windows/newpage_ids.h"
#include "resources/windows/webwizard_ids.h"
