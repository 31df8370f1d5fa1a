#pragma once

// The folder-customisation wizard.
#define IDS_WEB_WIZARD_CAPTION 26040
