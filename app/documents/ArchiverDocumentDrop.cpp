// Files dropped on an archive window.

#include "app/documents/ArchiverDocument.h"

#include "app/dragdrop/ShellItemsIterator.h"
#include "app/progress/GUIProgressManager.h"
#include "dialogs/add/AddToArchiveDlg.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/files/CompressData.h"
#include "framework/errors/TessaryException.h"
#include "framework/settings/Configuration.h"
#include "platform/app/win32/WinApp.h"

namespace
{

// The values of the preferences' "Drag and Drop Compress".
enum DragDropCompress
{
    kAlwaysPrompt = 0,
    kUseMaximum = 1,
    kUseMinimum = 2,
    kStore = 3
};

} // namespace

// The preference decides whether the user is asked or the settings follow from the archive alone.
// A dialog that is not confirmed leaves by the cancel exception, so a returned value is always one
// to go ahead with.
CCompressData CArchiverDocument::ChooseDropOptions(CTessaryFile* target)
{
    CCompressData::Settings settings{.addMode = true, .ignoreFolders = false, .recursive = true};
    const auto* folder = dynamic_cast<const CArchiverFile*>(target);
    // An entry of an archive names its own archive, which for a nested one is not the document's;
    // the methods offered below must come from the archive that receives the files.
    const CArchiver* archive = folder ? &folder->GetArchive() : GetArchiver();
    switch (CConfiguration::GetDragDropCompress())
    {
    case kAlwaysPrompt:
    {
        CDragDropAddDlg dialog(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
        dialog.SetDocument(this);
        if (dialog.DoModal() != IDOK)
            ThrowCancelException();
        settings.targetMethod = dialog.GetCompressMethod();
        settings.level = dialog.GetCompressLevel();
        settings.encryptionMethod = dialog.GetEncryptionMethod();
        settings.password = dialog.GetPassword();
        settings.operation = static_cast<CopyOperation>(dialog.GetAction());
        break;
    }
    case kUseMaximum:
    case kUseMinimum:
        settings.targetMethod = archive->GetBestCompressMethod();
        // Level 0 stands for the maximum and 1 for the minimum, so the preference value 1 gives
        // level 0 and the value 2 gives level 1.
        settings.level = CConfiguration::GetDragDropCompress() == kUseMaximum ? 0 : 1;
        break;
    case kStore:
        settings.targetMethod = archive->GetDefaultCompressMethod();
        settings.level = 0;
        break;
    // A stored value outside the four named ones keeps the method that the settings start with.
    default:
        settings.level = 0;
        break;
    }
    return CCompressData(settings);
}

void CArchiverDocument::AddDroppedFiles(CTessaryFile* target, COleDataObject* data)
{
    CGUIProgressManager progress(true);
    // Chosen once before the loop, so one answer serves the whole drop, and a cancelled dialog
    // ends the method before any item is added.
    const CCompressData options = ChooseDropOptions(target);
    const std::unique_ptr<CShellItemsIterator> items = CreateShellItemsIterator(data);
    while (items->Next())
    {
        // A name that no code page of this system spells, and that has no short name, cannot be read.
        if (items->GetPath().IsEmpty())
            continue;
        const CRefPtr<CTessaryFile> source = g_dosFileSystem.FindByPath(items->GetPath(), '\\');
        AddFile(source, target, items->GetMappedName(), options, &progress);
    }
}
