#pragma once

// Texts of the property sheets, the folder picker and the small controls.
#define IDS_SHEET_CLOSE 177
#define IDS_SHEET_PROPERTIES 178
#define IDS_SELECT_FOLDER 347
#define IDS_CREATE_FOLDER_FAILED 364
// The colour box's first item.
#define IDS_COLOR_AUTO 20500
