#pragma once

// Texts of the self-extractor setup.
#define IDS_SFX_TEXT_FILES 146
#define IDS_SFX_SETUP_CAPTION 147
#define IDS_SFX_NO_MULTIPART 175
// The kinds of stub, in the order of the option "SEExtractorType".
#define IDS_SFX_TYPE_DOS 24500
#define IDS_SFX_TYPE_COMPACT16 24501
#define IDS_SFX_TYPE_INSTALLER16 24502
#define IDS_SFX_TYPE_INSTALLER32 24503
// Where the stub extracts, in the order of the option "SEDirectoryOption".
#define IDS_SFX_DIRECTORY_TEMP 24504
#define IDS_SFX_DIRECTORY_OWN 24505
#define IDS_SFX_DIRECTORY_NEW_TEMP 24506
