#pragma once

// The small controls' bitmaps, dialogs and cursors.
#define IDB_CHECK_BOXES 30996
// The font box's TrueType mark: combined with AND, then with OR.
#define IDB_TRUETYPE_MASK 146
#define IDB_TRUETYPE_MARK 131
// The image of every archive type in the list of new archives, on RGB(0,128,128).
#define IDB_DOCUMENT_TYPE 162
