// Saving an archive document, and the commands that work on the whole archive.

#include "app/documents/ArchiverDocument.h"

#include "app/documents/DocumentCommands.h"
#include "app/documents/SaveNames.h"
#include "app/documents/WaitCursor.h"
#include "app/progress/GUIProgressManager.h"
#include "archive/ArchiveFiles.h"
#include "dialogs/files/SaveDialog.h"
#include "dialogs/sfxsetup/SetupSelfExtractorDialog.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/options/DocumentOptionMap.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/settings/Configuration.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DocTemplate.h"
#include "resources/strings/documents.h"

BEGIN_MESSAGE_MAP(CArchiverDocument, CDocument)
ON_COMMAND(kIdFileSave, OnFileSave)
ON_COMMAND(kIdFileSaveAs, OnFileSaveAs)
ON_UPDATE_COMMAND_UI(kIdFileSave, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(kIdFileSaveAs, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(kIdEditUndo, OnUpdateNever)
ON_UPDATE_COMMAND_UI(kIdEditRedo, OnUpdateNever)
ON_UPDATE_COMMAND_UI(kIdDeinstall, OnUpdateDeinstall)
ON_COMMAND(kIdDeinstall, DeInstall)
ON_COMMAND(kIdConvertArchive, OnConvertArchive)
ON_COMMAND(kIdSetupSelfExtractor, OnSetupSelfExtractor)
ON_UPDATE_COMMAND_UI(kIdSetupSelfExtractor, OnUpdateSetupSelfExtractor)
END_MESSAGE_MAP()

namespace
{

// The extension part (index 4) of the document string of the template.
CString GetFilterExtension(const CDocTemplate* docTemplate)
{
    // Without a template the result is empty, which PromptSaveName takes as having no filter of
    // its own to offer.
    return docTemplate ? docTemplate->GetDocString(CDocTemplate::filterExt) : CString();
}

} // namespace

void CArchiverDocument::OnFileSave()
{
    DoFileSave();
}

bool CArchiverDocument::DoFileSave()
{
    // A file that is gone, or cannot be written, is saved under a name the user chooses.
    const CRefPtr<CTessaryFile> file = FindDocumentFile();
    return DoSave(file && !file->IsReadOnly() ? GetPathName() : CString(), true);
}

void CArchiverDocument::OnFileSaveAs()
{
    // The empty name makes DoSave ask for one, even if the document already has a path.
    DoSave({}, true);
}

// Null stands both for a document that was never saved and for a path whose lookup failed.
// DoFileSave treats the two alike and asks for a name, so the error is dropped without a message.
CRefPtr<CTessaryFile> CArchiverDocument::FindDocumentFile() const
{
    if (GetPathName().IsEmpty())
        return {};
    try
    {
        return g_dosFileSystem.FindByPath(GetPathName(), '\\', false);
    }
    catch (CTessaryException* exception)
    {
        exception->Delete();
        return {};
    }
}

void CArchiverDocument::OnUpdateFileSave(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsReadOnly());
}

void CArchiverDocument::OnUpdateNever(CCmdUI* cmdUI)
{
    cmdUI->Enable(false);
}

void CArchiverDocument::OnUpdateDeinstall(CCmdUI* cmdUI)
{
    // The list is filled by ExtractAndInstall and emptied by DeInstall, so the command is open
    // just while there are groups to remove.
    cmdUI->Enable(!m_installedGroups.empty());
}

void CArchiverDocument::OnSetupSelfExtractor()
{
    RunSelfExtractorSetup(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr, false);
}

void CArchiverDocument::OnUpdateSetupSelfExtractor(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanMakeExtractor());
}

// Reached in two ways: from the menu command, with the main window as parent, and from inside the
// save dialog, which passes its own window and whether the archive is to be spanned. True means
// that the user confirmed.
bool CArchiverDocument::RunSelfExtractorSetup(CWnd* parent, bool spanning)
{
    CSetupSelfExtractorDialog setup(parent);
    setup.SetOptions(GetArchiver());
    if (spanning)
        setup.SetSpanning();
    return setup.DoModal() == IDOK;
}

bool CArchiverDocument::SaveInPlace()
{
    // Goes straight to the document's path, without the check for a missing or read-only file that
    // DoFileSave makes. A document without a path still ends up in the save dialog.
    return DoSave(GetPathName(), true);
}

// Every save command ends here. An empty requestedName opens the dialog. With replace the document
// moves on to the file written; without it a copy is written and the document keeps its path.
// False means cancelled or failed, and in both cases path and recent list are unchanged.
bool CArchiverDocument::DoSave(const CString& requestedName, bool replace)
{
    CDocumentOptionMap options;
    // These values hold when a name was given, as PromptSaveName, which overwrites all three, is
    // then not called.
    options.SetBool("MakeExtractor", false);
    options.SetInt("MaximumSize", 0);
    options.SetInt("FormatOperation", 0);

    CString name = requestedName;
    if (name.IsEmpty())
    {
        name = GetPathName();
        // A proposal is made from the title only for a document that has no path yet; otherwise
        // the dialog starts with the present path.
        if (name.IsEmpty() && replace)
            name = ProposeSaveName(GetTitle(), GetDefaultExtension(GetFilterExtension(GetDocTemplate())));
        if (!PromptSaveName(name, replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_TITLE, options))
            return false;
    }

    const CWaitCursor wait;
    const CFileSystemPath path(name);
    CRefPtr<CTessaryFile> folder;
    try
    {
        // The folder has to be found before the engine is called. A failure here is shown at once,
        // and nothing has been written yet.
        folder = g_dosFileSystem.FindByPath(path.GetDirectory(), '\\', false);
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_SAVE_DOCUMENT);
        return false;
    }
    // The parts of a self-extractor get names that its stub can open: 8.3 names for MS-DOS and 16-bit Windows.
    if (options.GetBool("MakeExtractor"))
        options.SetInt(kExtractorTypeOption, GetArchiver()->GetIntOption("SEExtractorType"));
    // Passed by reference: it goes in as the wish and comes back as what the engine did. Even with
    // replace the engine can answer true, and then the document stays with its old path.
    bool keepsOldFile = !replace;
    if (!SaveArchive(folder, path.GetFileName(), keepsOldFile, options))
        return false;
    if (!keepsOldFile)
    {
        SetPathName(name);
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(name);
    }
    return true;
}

// The name is both the proposal and the result, and it changes only on confirmation. The three
// options are written after a cancel too, but DoSave then returns without using them.
bool CArchiverDocument::PromptSaveName(CString& name, UINT titleId, CDocumentOptionMap& options)
{
    const CString filterExtension = GetFilterExtension(GetDocTemplate());
    const CString defaultExtension = GetDefaultExtension(filterExtension);
    CString filter;
    if (!filterExtension.IsEmpty())
        filter = GetDocTemplate()->GetDocString(CDocTemplate::filterName) + "|" + MakeFilterPatterns(filterExtension) +
                 "|";
    // Windows expects pairs of description and pattern, each ended by a null character, and one
    // more null after the last pair. The doubled bar at the end turns into those two nulls.
    filter += LoadResourceString(IDS_ALL_FILES_FILTER) + "|*.*||";
    // The dialog keeps pointers into these until it has ended.
    filter.Replace('|', '\0');
    // The default extension is handed to Windows without its dot, so ".abc" becomes "abc".
    const CString shownExtension = defaultExtension.IsEmpty() ? CString() : defaultExtension.Mid(1);
    const CString title = LoadResourceString(titleId);

    CSaveDialog dialog(name, &options, AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    dialog.m_ofn.Flags |= OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    dialog.m_ofn.lpstrFilter = filter;
    dialog.m_ofn.lpstrDefExt = shownExtension.IsEmpty() ? nullptr : shownExtension.GetString();
    dialog.m_ofn.lpstrTitle = title;
    dialog.EnableSelfExtracting(CanMakeExtractor());
    if (CanMakeExtractor())
        dialog.SetSetupExtractor([this](CWnd* parent, bool spanning) { return RunSelfExtractorSetup(parent, spanning); });
    dialog.EnableSpanning(CanSpan());
    CConfiguration* configuration = GetConfiguration();
    if (configuration)
    {
        configuration->GetOpenDirectoryController()->ChangeToDirectory();
        // Windows counts filters from 1 and the setting from 0: a stored 0 is shown as 1, and the
        // line after the dialog takes 1 off again.
        dialog.m_ofn.nFilterIndex = static_cast<DWORD>(CConfiguration::GetFilter()) + 1;
    }
    const bool confirmed = dialog.DoModal() == IDOK;

    if (confirmed)
        name = CompleteSaveName(dialog.GetPathName(), defaultExtension, dialog.GetSelfExtracting());
    // Folder and filter are remembered after a cancel as well.
    if (configuration)
    {
        configuration->GetOpenDirectoryController()->RememberCurrentDirectory();
        CConfiguration::SetFilter(static_cast<int>(dialog.m_ofn.nFilterIndex) - 1);
    }
    options.SetInt("MaximumSize", dialog.GetMaximumSize());
    options.SetInt("FormatOperation", dialog.GetSpanningMode());
    options.SetBool("MakeExtractor", dialog.GetSelfExtracting());
    return confirmed;
}

bool CArchiverDocument::SaveArchive(CTessaryFile* folder, const CString& name, bool& keepsOldFile,
                                    CDocumentOptionMap& options)
{
    const CWaitCursor wait;
    CGUIProgressManager progress;
    try
    {
        // If this throws, the assignment does not happen, and the false returned below keeps
        // DoSave from touching the path.
        keepsOldFile = GetArchiver()->SaveArchive(folder, name, &progress, keepsOldFile, options);
        return true;
    }
    catch (CTessaryException* exception)
    {
        // The engine has removed what it wrote; the document keeps its name and its changes.
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_SAVE_DOCUMENT);
        return false;
    }
}
