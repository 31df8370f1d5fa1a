#pragma once

// The folder picker and its Create Folder dialog.
#define IDD_BROWSE_FOLDER 1079
#define IDD_CREATE_FOLDER 164
#define IDC_BROWSE_PROMPT 1035
#define IDC_BROWSE_LABEL 14147
#define IDC_BROWSE_PATH 1001
#define IDC_BROWSE_TREE 14145
#define IDC_BROWSE_NEW 1067
#define IDC_CREATE_CURRENT 1065
#define IDC_CREATE_NAME 1066
