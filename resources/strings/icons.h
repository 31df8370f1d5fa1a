#pragma once

// Texts of the choose-icon dialog.
#define IDS_NO_ICONS_IN_FILE 131
#define IDS_ICON_FILES 133
#define IDS_PROGRAM_FILES 134
#define IDS_LIBRARY_FILES 135
#define IDS_ICON_ONLY_FILES 136
#define IDS_ALL_ICON_SOURCES 137
