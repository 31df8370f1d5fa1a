#pragma once

// Texts of the icon editor.
#define IDS_ICON_SIZE_SMALL 357
#define IDS_ICON_SIZE_LARGE 358
#define IDS_ICON_SIZE_OTHER 359
