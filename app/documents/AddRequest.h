#pragma once

#include "framework/files/CompressData.h"

#include <vector>

// What the Add dialog asked for.
struct AddRequest
{
    // Full paths on the disk.
    std::vector<CString> paths;
    // "Add Wildcard": every item of this folder, and no paths.
    CString wildcardFolder;
    CCompressData options;
    // The folders of the files' path are made in the archive, and the files go into the last.
    bool saveFullPath = false;
};
