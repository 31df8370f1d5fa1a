#pragma once

// The columns of an archive's listing, on the screen and on paper.
#define IDS_COLUMN_NAME 158
#define IDS_COLUMN_SIZE 159
#define IDS_COLUMN_PACKED 160
#define IDS_COLUMN_RATIO 161
#define IDS_COLUMN_TYPE 162
#define IDS_COLUMN_MODIFIED 163
#define IDS_COLUMN_CRC 189
#define IDS_COLUMN_ATTRIBUTES 190
#define IDS_COLUMN_COMMENT 191
// The printed listing's page number and a folder's totals.
#define IDS_PRINT_PAGE 351
#define IDS_PRINT_FILE_COUNT 352
#define IDS_NOT_AVAILABLE 156
#define IDS_RENAME_NAME_EXISTS 107
