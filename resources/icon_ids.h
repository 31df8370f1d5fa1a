#pragma once

#define IDI_PROGRAM_FILE 146
#define IDI_FOLDER 147
#define IDI_OPEN_FOLDER 148
#define IDI_UNKNOWN_FILE 149
#define IDI_ARCHIVE 163
// The pictures of the confirmations and of the tips.
#define IDI_RECYCLE_BIN_FOLDER 143
#define IDI_RECYCLE_BIN_FILE 142
#define IDI_WARNING_SHEET 161
#define IDI_TIP_OF_DAY 21087
