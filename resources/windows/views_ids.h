#pragma once

// The context menus of the archive window's panes.
#define IDR_FILE_CONTEXT 149
#define IDR_HEADER_CONTEXT 175

// The header's menu shows and hides its columns.
#define ID_HEADER_SHOW_NAME 32839
#define ID_HEADER_SHOW_SIZE 32840
#define ID_HEADER_SHOW_PACKED_SIZE 32841
#define ID_HEADER_SHOW_COMPRESSION_RATIO 32842
#define ID_HEADER_SHOW_TYPE 32843
#define ID_HEADER_SHOW_DATE 32844
#define ID_HEADER_SHOW_CRC 32845
#define ID_HEADER_SHOW_ATTRIBUTES 32846
#define ID_HEADER_SHOW_COMMENT 32847
