#pragma once

// Texts of start-up, and about the program itself.
#define IDS_VERSION_UNAVAILABLE 174
