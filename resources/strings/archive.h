#pragma once

// Texts of the archive model.
#define IDS_UNTITLED 124
#define IDS_SFX_DEFAULT_HELP 197
#define IDS_SFX_DEFAULT_GREETING 198
#define IDS_SFX_DEFAULT_MAIN 199
#define IDS_TASK_IDENTIFYING 4128
