#pragma once

// The progress dialog of a running operation.
#define IDD_PROGRESS 105
#define IDC_PROGRESS_MESSAGE 1004
#define IDC_PROGRESS_BAR 1007
#define IDC_PROGRESS_LOG 1076
