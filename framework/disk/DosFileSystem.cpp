#include "framework/disk/DosFileSystem.h"

#include "framework/paths/PathFunctions.h"
#include "platform/os/Process.h"

IMPLEMENT_DYNAMIC(CDosFileSystem, CDosFile)

CDosFileSystem& g_dosFileSystem = *new CDosFileSystem;

CDosFileSystem::CDosFileSystem() : CDosFile({}, nullptr)
{
    AddRef();
}

CRefPtr<CTessaryFile> CDosFileSystem::GetTempDirectory()
{
    std::optional<CString> path = os::GetEnvironmentValue("TMP");
    if (!path)
        path = os::GetEnvironmentValue("TEMP");
    return FindByPath(path && FileExists(*path) ? os::GetFullPath(*path) : "C:\\");
}
