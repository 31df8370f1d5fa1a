#pragma once

// The progress dialog and the questions of a running operation.
#define IDD_PROGRESS 105
#define IDC_PROGRESS_MESSAGE 1004
#define IDC_PROGRESS_BAR 1007
#define IDC_PROGRESS_LOG 1076

#define IDD_PASSWORD_PROMPT 22510
#define IDC_PASSWORD_PROMPT_TEXT 22511
#define IDC_PASSWORD_PROMPT_EDIT 22512
