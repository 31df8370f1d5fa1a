#pragma once

// Texts of the RAR handler.
#define IDS_RAR_DECOMPRESSING_SOLID 176
#define IDS_ERR_RAR_READ_ONLY 7200
