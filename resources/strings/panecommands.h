#pragma once

// Texts of the archive window's pane commands and of the undo list.
#define IDS_TEST_ONE_OK 80
#define IDS_TEST_NO_ERRORS 81
#define IDS_TEST_ERRORS_FOUND 203
#define IDS_SELECTION_PASSWORD_PROMPT 344
#define IDS_UNDO_ONE_ACTION 5040
#define IDS_UNDO_ACTIONS 5041
#define IDS_REDO_ONE_ACTION 5042
#define IDS_REDO_ACTIONS 5043
#define IDS_UNDO_LIST_CANCEL 5046
