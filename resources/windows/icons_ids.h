#pragma once

// The choose-icon dialog.
#define IDD_CHOOSE_ICON 1060
#define IDC_ICON_BROWSE 12288
#define IDC_ICON_FILE_NAME 12290
#define IDC_ICON_LIST 12297
