#pragma once

// Printing without a printer, and help without its file.
#define IDS_NO_PRINTER 25800
#define IDS_HELP_FILE_MISSING 25801
