#include "app/manager/DownloadCache.h"

#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/CompressData.h"
#include "framework/progress/ProgressManager.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/os/Registry.h"
#include "platform/os/win32/Win32.h"
#include "resources/strings/frames.h"

namespace
{

constexpr const char* kCachePathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Paths";

// At a folder's boundary only: the cache "C:\Temp" does not hold "C:\TempFiles\a.zip".
bool LiesIn(const CString& path, CString folder)
{
    while (folder.GetLength() > 1 && folder.Right(1) == "\\")
        folder = folder.Left(folder.GetLength() - 1);
    return !folder.IsEmpty() && path.GetLength() > folder.GetLength() &&
           path.Left(folder.GetLength()).CompareNoCase(folder) == 0 && path[folder.GetLength()] == '\\';
}

} // namespace

CString GetDownloadCacheDirectory()
{
    CString directory;
    if (CRegistry::ReadKeyString(os::kLocalMachine, kCachePathsKey, "Directory", directory) != 0)
        return {};
    return directory;
}

std::optional<CRefPtr<CTessaryFile>> TakeOutOfDownloadCache(const CString& fullPath, CProgressManager* progress)
{
    if (!CConfiguration::GetEnableIEAutoLoad() || !LiesIn(fullPath, GetDownloadCacheDirectory()))
        return std::nullopt;
    try
    {
        const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(fullPath);
        const CString autoLoad = CConfiguration::GetAutoLoadDirectory();
        if (autoLoad.IsEmpty())
            return file;
        const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(autoLoad);
        if (const CRefPtr<CTessaryFile> existing = folder->FindChild(file->GetName()))
        {
            switch (AfxMessageBox(LoadResourceString(IDS_AUTOLOAD_EXISTS), MB_YESNOCANCEL | MB_ICONQUESTION))
            {
            case IDCANCEL:
                return CRefPtr<CTessaryFile>();
            case IDNO:
                return file;
            default:
                existing->Delete();
                break;
            }
        }
        CProgressManager silent;
        const CCompressData options;
        file->MoveTo(folder, &options, progress ? progress : &silent);
        const CRefPtr<CTessaryFile> moved = folder->FindChild(file->GetName());
        return moved ? moved : file;
    }
    catch (CTessaryFileException* exception)
    {
        // A file or folder that is not there leaves the open to its usual course.
        if (exception->GetErrorClass() != FileErrorClass::NotFound)
            throw;
        exception->Delete();
        return std::nullopt;
    }
}
