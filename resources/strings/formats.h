#pragma once

// Texts that the format handlers share.
#define IDS_ERR_NAME_TOO_LONG_FOR_FORMAT 9300
#define IDS_ERR_VALUE_OUT_OF_FORMAT_RANGE 9301
#define IDS_ERR_FORMAT_NOT_WRITABLE 9302
