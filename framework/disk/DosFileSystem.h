#pragma once

#include "framework/disk/DosFile.h"
#include "framework/files/FileSystem.h"

// The local disk. Its children are the drives and servers, and the items of the current folder.
class CDosFileSystem : public CFileSystem, public CDosFile
{
    DECLARE_DYNAMIC(CDosFileSystem)

public:
    CDosFileSystem();

    CString GetName() const override { return "CDosFileSystem"; }
    bool IsDirectory() const override { return true; }

    // The system's folder for temporary files.
    CRefPtr<CTessaryFile> GetTempDirectory();
};

// Never destroyed, so that files in static objects can outlive everything else.
extern CDosFileSystem& g_dosFileSystem;
