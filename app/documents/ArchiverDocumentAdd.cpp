// The Add command of an archive document.

#include "app/documents/AddRequest.h"
#include "app/documents/ArchiverDocument.h"

#include "app/progress/GUIProgressManager.h"
#include "dialogs/add/AddFilesExDlg.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/settings/Configuration.h"
#include "platform/app/win32/WinApp.h"

namespace
{

// "C:\Data\Sub" gives "Data\Sub"; a path of another form stays as it is.
CString WithoutDriveAndRoot(const CString& folder)
{
    // The length is tested first, so the indexing stays inside the string. "C:\" gives an empty
    // string, which the caller takes as no folder to make; "C:Data" and "\\server\share" fail the
    // test and come back whole.
    if (folder.GetLength() >= 3 && folder[1] == ':' && folder[2] == '\\')
        return folder.Mid(3);
    return folder;
}

// Null when there is no configuration, so callers test the result before each use.
CDirectoryController* GetAddDirectoryController()
{
    CConfiguration* configuration = GetConfiguration();
    return configuration ? configuration->GetAddDirectoryController() : nullptr;
}

} // namespace

void CArchiverDocument::AddFiles(CTessaryFile* target)
{
    const CRefPtr<CFileSystem> fileSystem = target->GetFileSystem();
    // A full archive takes nothing more, and there is nothing to ask.
    if (fileSystem && fileSystem->GetFileCount() >= fileSystem->GetMaxFileCount())
        return;
    // Without a file system no limit is known, so several files may be chosen; a limit of 1
    // restricts the dialog to one.
    const bool several = !fileSystem || fileSystem->GetMaxFileCount() > 1;

    CAddFilesExDlg dialog("*.*", several, AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    // Has to come before DoModal, so that the dialog starts from the directory the controller
    // holds.
    if (CDirectoryController* directory = GetAddDirectoryController())
        directory->ChangeToDirectory();
    if (const auto* folder = dynamic_cast<const CArchiverFile*>(target))
        dialog.SetMethodArray(folder->GetCompressMethods());
    const INT_PTR answer = dialog.DoModal();
    // Comes before the answer is looked at, so the directory is remembered after a cancel too.
    if (CDirectoryController* directory = GetAddDirectoryController())
        directory->RememberCurrentDirectory();
    // The wildcard button ends the dialog with a code of its own, which counts as a confirmation
    // just as IDOK does.
    if (answer != IDOK && answer != CAddFilesExDlg::kAddWildcard)
        return;

    AddRequest request{.paths = {},
                       .wildcardFolder = {},
                       .options = CCompressData({.targetMethod = dialog.GetCompressMethod(),
                                                 .level = dialog.GetCompressLevel(),
                                                 .encryptionMethod = dialog.GetEncryptionMethod(),
                                                 .addMode = true,
                                                 .ignoreFolders = dialog.GetFlattenTree(),
                                                 .recursive = dialog.GetRecurseSubdirectories(),
                                                 .password = dialog.GetPassword(),
                                                 .operation = static_cast<CopyOperation>(dialog.GetAction())}),
                       .saveFullPath = dialog.GetSaveFullPath()};
    request.options.SetUseShortNames(dialog.GetUse83Names());
    // Only one of the two is filled, and AddRequested tells the cases apart by whether
    // wildcardFolder is empty.
    if (answer == CAddFilesExDlg::kAddWildcard)
        request.wildcardFolder = dialog.GetFileBuffer();
    else
        request.paths = dialog.GetSelectedPaths();

    CGUIProgressManager progress;
    AddRequested(target, request, &progress);
}

void CArchiverDocument::AddRequested(CTessaryFile* target, const AddRequest& request, CProgressManager* progress)
{
    // The try also covers making the destination folders, so a CTessaryException from any step is
    // shown here and does not reach the caller.
    try
    {
        CRefPtr<CTessaryFile> destination = target;
        if (request.saveFullPath)
        {
            // The first path alone decides the folder for all of them: with "C:\Data\a.txt" first,
            // a later "D:\Other\b.txt" also goes below "Data".
            const CString folder = request.wildcardFolder.IsEmpty() && !request.paths.empty()
                                       ? CFileSystemPath(request.paths.front()).GetDirectory()
                                       : request.wildcardFolder;
            const CString relative = WithoutDriveAndRoot(folder);
            // Files from the root of a drive leave nothing here, and go straight into the target.
            if (!relative.IsEmpty())
                destination = target->FindByPath(relative, '\\', true);
        }

        if (!request.wildcardFolder.IsEmpty())
        {
            // Adds the folder's items themselves, so that no folder named after it appears.
            const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(request.wildcardFolder, '\\');
            for (const CRefPtr<CTessaryFile>& child : folder->GetChildren(progress))
            {
                // Without recursion the subfolders are left out and only the folder's own files
                // are added.
                if (!child->IsDirectory() || request.options.IsRecursive())
                    AddFile(child, destination, {}, request.options, progress);
            }
            return;
        }
        // An exception ends the loop, so the paths after the failing one are not tried.
        for (const CString& path : request.paths)
            AddFile(g_dosFileSystem.FindByPath(path, '\\'), destination, {}, request.options, progress);
    }
    catch (CTessaryException* exception)
    {
        // What was added before stays in the archive.
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_ADD);
    }
}
