#pragma once

// Messages of CMimeFilterException.
#define IDS_MIME_ILLEGAL_CHARACTER 142
#define IDS_MIME_NO_TERMINATION 143
#define IDS_MIME_INCOMPLETE_ESCAPE 144
#define IDS_MIME_ILLEGAL_HEX 145

// The message of CBinHexFilterException.
#define IDS_BINHEX_ILLEGAL_CHARACTER 130
