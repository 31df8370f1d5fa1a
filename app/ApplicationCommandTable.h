#pragma once

#include "platform/RefPtr.h"

class CTsImageList;

// Registers the program's own commands with their images, after the framework's; the list holds the images
// and lives as long as the caller keeps it.
CRefPtr<CTsImageList> RegisterApplicationCommands();
