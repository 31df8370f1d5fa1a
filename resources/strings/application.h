#pragma once

// Texts of start-up, and about the program itself.
#define IDS_VERSION_UNAVAILABLE 174
#define IDS_REGISTRATION_FAILED 7130
