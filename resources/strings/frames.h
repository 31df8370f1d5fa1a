#pragma once

// The names of the document types and the texts of the main window, the opening of files and the shell's commands.
// The document types' strings hold, between newlines: the window title (empty), the name of a new document, the
// type's name, the open dialog's filter name and extensions, and the registry's file type id and name.
#define IDR_ARJ_TYPE 13
#define IDR_BINHEX_TYPE 11
#define IDR_BTOA_TYPE 117
#define IDR_COMPRESS_TYPE 9
#define IDR_FREEZE_TYPE 20
#define IDR_GZIP_TYPE 7
#define IDR_LHARC_TYPE 12
#define IDR_MIME_TYPE 17
#define IDR_MSCOMPRESS_TYPE 120
#define IDR_QUAKEPACK_TYPE 118
#define IDR_RAR_TYPE 121
#define IDR_STUFFIT_TYPE 5
#define IDR_TAR_TYPE 8
#define IDR_UUENCODE_TYPE 10
#define IDR_XXENCODE_TYPE 154
#define IDR_ZIP_TYPE 3
#define IDR_ZOO_TYPE 19
#define IDR_TEXT_TYPE 18
#define IDR_MAINFRAME_TITLE 2
#define IDS_UNKNOWN_FORMAT 168
#define IDS_NO_OPEN_DOCUMENTS 204
#define IDS_TEMP_FILES_LEFT 356
#define IDS_AUTOLOAD_EXISTS 371
#define IDS_NEW_DOCUMENT_OF_TYPE 377
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139
#define IDS_ALL_FORMATS 61216
#define IDS_OPEN_TITLE 61440
#define IDS_UNTITLED_DOCUMENT 61443
#define IDS_FAILED_TO_CREATE_DOCUMENT 61700
#define IDS_UNEXPECTED_FORMAT 61728
#define IDS_FILE_NOT_FOUND 61729
#define IDS_DISK_FULL 61730
#define IDS_READ_SHARING 61731
#define IDS_WRITE_SHARING 61732
#define IDS_READ_ERROR 61733
#define IDS_WRITE_ERROR 61734
// The shell extension that the program registers: its class id and its library's file name.
#define IDS_SHELL_EXTENSION_CLASS 4146
#define IDS_SHELL_EXTENSION_LIBRARY 4150
#define IDS_BATCH_EXTRACT_TITLE 116
