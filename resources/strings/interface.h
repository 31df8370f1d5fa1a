#pragma once

// Texts of the user-interface framework's controls.
#define IDS_ELLIPSIS 166
#define IDS_KEY_ALT 360
#define IDS_KEY_CTRL 361
#define IDS_KEY_SHIFT 362
