#pragma once

// Texts of the user-interface framework's controls.
#define IDS_ELLIPSIS 166
#define IDS_KEY_ALT 360
#define IDS_KEY_CTRL 361
#define IDS_KEY_SHIFT 362
// The data exchange's refusals of what was typed.
#define IDS_PARSE_INTEGER 61712
#define IDS_PARSE_INTEGER_RANGE 61713
#define IDS_PARSE_STRING_SIZE 61714
// Before a modified document goes.
#define IDS_ASK_TO_SAVE 61699
