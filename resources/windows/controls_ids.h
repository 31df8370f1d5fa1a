#pragma once

// The small controls' bitmaps, dialogs and cursors.
#define IDB_CHECK_BOXES 30996
