// The commands that need no open archive, and the shell extension's DDE commands.

#include "app/QuorlenApplication.h"

#include "app/documents/ArchiverDocument.h"
#include "app/frames/MyRecentFileList.h"
#include "app/manager/DdeCommandReader.h"
#include "app/manager/KelDocManager.h"
#include "app/manager/ShellCommand.h"
#include "app/progress/GUIProgressManager.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "dialogs/add/AddToArchiveDlg.h"
#include "framework/files/CompressData.h"
#include "framework/registry/Registry.h"
#include "framework/registry/RegistryDirectory.h"
#include "dialogs/tips/AboutDialog.h"
#include "dialogs/tips/TipOfDayDialog.h"
#include "resources/strings/operations.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "platform/window/win32/FrameWnd.h"
#include "app/templates/ArcDocTemplate.h"
#include "platform/window/win32/CmdUI.h"
#include "resources/strings/frames.h"
#include "resources/windows/frames_ids.h"

#include <algorithm>
#include <optional>
#include <commdlg.h>

// The range entries hand the chosen id to the handler, which subtracts the first id of the range
// to get an index. The recent files have an update entry for their first id only; that one call
// passes the menu to the list.
BEGIN_MESSAGE_MAP(CQuorlenApplication, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_CLOSE_ALL, OnCloseAll)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND(ID_ACTION_BATCH_EXTRACT, OnBatchExtract)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_OPTION_PREFERENCES, OnPreferences)
ON_COMMAND(ID_HELP_TIP_OF_THE_DAY, OnTipOfTheDay)
ON_COMMAND(ID_APP_FIND, OnFind)
ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FIRST, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_NEW_TYPE_FIRST, ID_FILE_NEW_TYPE_LAST, OnNewDocumentType)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_NEW_TYPE_FIRST, ID_FILE_NEW_TYPE_LAST, OnUpdateNewDocumentType)
ON_COMMAND_RANGE(kIdHelpFirst, kIdHelpLast, OnHelpCommand)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_ACTION_WIZARD, OnWizard)
END_MESSAGE_MAP()

void CQuorlenApplication::OnFileNew()
{
    GetKelDocManager()->NewDocument(true);
}

// Opens at most one file: the flags do not allow a multiple selection, and an empty result, with
// nothing chosen, does nothing.
void CQuorlenApplication::OnFileOpen()
{
    const std::vector<CString> chosen =
        GetKelDocManager()->PromptOpenFile(IDS_OPEN_TITLE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr);
    if (!chosen.empty())
        OpenDocumentFile(chosen.front(), true, nullptr);
}

// Each archive goes into the folder it lies in.
void CQuorlenApplication::OnBatchExtract()
{
    // One progress manager serves the whole batch, so it is made before the loop.
    CGUIProgressManager progress(true, nullptr);
    const std::vector<CString> archives =
        GetKelDocManager()->PromptOpenFile(IDS_BATCH_EXTRACT_TITLE, OFN_ALLOWMULTISELECT | OFN_EXPLORER, nullptr);
    // The try encloses the whole loop, so the first failure ends the batch. If the second of three
    // archives throws, the first stays extracted and the third is not touched.
    try
    {
        for (const CString& archive : archives)
        {
            // Cuts the name off at the last backslash: "C:\in\a.zip" gives "C:\in". The reference
            // keeps the folder object alive while ExtractArchiveTo works with the plain pointer.
            const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(archive.Left(archive.ReverseFind('\\')));
            ExtractArchiveTo(archive, folder.Get(), &progress);
        }
    }
    catch (CTessaryException* exception)
    {
        // Holds the caught exception until the block ends, so it is still there for ShowError.
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_EXTRACT);
    }
}

// An archive that cannot be opened is left out.
void CQuorlenApplication::ExtractArchiveTo(const CString& archive, CTessaryFile* destination,
                                           CProgressManager* progress)
{
    // Has to be taken before the open: afterwards a document that was already open could not be
    // told from one opened here.
    const std::vector<CDocument*> before = GetKelDocManager()->GetOpenDocuments();
    CDocument* document = OpenDocumentFile(archive, false, progress);
    // Runs on each way out, also when ExtractAllTo throws. It closes the document only if it is
    // missing from the earlier list, so an archive the user already had open keeps its window.
    const CScopeExit close([&] {
        if (document && std::find(before.begin(), before.end(), document) == before.end())
            document->OnCloseDocument();
    });
    // The cast gives null both for a failed open and for a document that is not an archive;
    // nothing is extracted then, but a newly opened document is still closed.
    if (auto* archiveDocument = dynamic_cast<CArchiverDocument*>(document))
        archiveDocument->ExtractAllTo(archiveDocument->GetRootFolder(), destination, progress);
}

void CQuorlenApplication::OnAppAbout()
{
    CAboutDialog dialog(m_pMainWnd);
    dialog.DoModal();
}

// Mode 0 shows the dialog whatever the user's setting is.
void CQuorlenApplication::OnTipOfTheDay()
{
    ShowTipOfTheDay(0);
}

// Mode 0 shows the tip in any case, mode 1 shows it while the setting is below kNever, and other
// modes show it only for kAlways. If the registry key cannot be opened, nothing is shown, even in
// mode 0.
void CQuorlenApplication::ShowTipOfTheDay(int mode)
{
    const CRefPtr<CRegistryDirectory> key = CRegistryDirectory::Open(os::kCurrentUser, g_registry.GetRoot() + "TipOfDay", true);
    if (!key)
        return;
    // Built before the decision, because the setting is read through the dialog object; building
    // it does not yet show it.
    CTipOfDayDialog dialog(mode, key.Get(), IDS_TIP_FIRST, IDS_TIP_LAST, nullptr);
    const int showTips = dialog.GetShowTips();
    if (mode == 0 || (mode == 1 && showTips < CTipOfDayDialog::kNever) || showTips == CTipOfDayDialog::kAlways)
        dialog.DoModal();
}

// Like the end of the program, Close All loses no changes that the user did not give up.
void CQuorlenApplication::OnCloseAll()
{
    // The order matters: a false result from SaveAllModified leaves the documents open.
    if (SaveAllModified())
        CloseAllDocuments(false);
}

void CQuorlenApplication::OnAppExit()
{
    // Posted rather than sent, so this handler returns before the window deals with the close.
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

// A file that no longer opens leaves the list.
void CQuorlenApplication::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    // The command range can be wider than the list, so an id with no entry behind it is ignored.
    if (index >= m_recentFiles->GetSize())
        return;
    // A string of its own, so the path does not depend on the list's entry while the document
    // opens.
    const CString path = (*m_recentFiles)[index];
    if (!OpenDocumentFile(path, true, nullptr))
        m_recentFiles->Remove(index);
}

// With a menu, the list fills in its items. Without one, as for a toolbar button, the command is
// enabled when the first entry holds a path.
void CQuorlenApplication::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (!m_recentFiles)
        return cmdUI->Enable(false);
    if (cmdUI->m_pMenu)
        m_recentFiles->UpdateMenu(cmdUI);
    else
        cmdUI->Enable(m_recentFiles->GetSize() > 0 && !(*m_recentFiles)[0].IsEmpty());
}

// The submenu's items and the customisation's commands carry the same ids, so both create the same type.
void CQuorlenApplication::OnNewDocumentType(UINT id)
{
    // This is the template's command index, not its place in the submenu. The Tar row has index
    // 21, so its id is ID_FILE_NEW_TYPE_FIRST + 21 wherever the item stands. An index without a
    // template does nothing.
    const int index = static_cast<int>(id - ID_FILE_NEW_TYPE_FIRST);
    if (CArcDocTemplate* docTemplate = GetKelDocManager()->FindTemplateByCommandIndex(index))
        GetKelDocManager()->NewDocumentOfType(docTemplate, true);
}

// Rebuilds the submenu on each update: it removes the old items, inserts one for each creatable
// template, and then corrects the update's counters, which still describe the menu as it was
// before.
void CQuorlenApplication::OnUpdateNewDocumentType(CCmdUI* cmdUI)
{
    const std::vector<CArcDocTemplate*> creatable = GetKelDocManager()->GetCreatableTemplates();
    const HMENU menu = cmdUI->m_pMenu;
    // No menu means that a single control is being updated, so only its own id is checked.
    if (!menu)
    {
        const int index = static_cast<int>(cmdUI->m_nID - ID_FILE_NEW_TYPE_FIRST);
        return cmdUI->Enable(GetKelDocManager()->FindTemplateByCommandIndex(index) != nullptr);
    }
    // The placeholder goes the first time, then what the previous update inserted.
    DeleteMenu(menu, ID_FILE_NEW_TYPE_FIRST, MF_BYCOMMAND);
    // The type with command index 0 shares the placeholder's id, so the call above may already
    // have removed its item; deleting it again finds nothing and changes nothing.
    for (const UINT previous : m_newMenuIds)
        DeleteMenu(menu, previous, MF_BYCOMMAND);
    m_newMenuIds.clear();
    // The new items start where the item being updated stood.
    UINT position = cmdUI->m_nIndex;
    for (size_t p = 0; p < creatable.size(); ++p)
    {
        // The first nine items get the digits 1 to 9 and the following ones letters: p = 0 gives
        // '1', p = 8 gives '9', p = 9 gives 'A'.
        const char mnemonic = p > 8 ? static_cast<char>('A' + (p - 9)) : static_cast<char>('0' + (p + 1) % 10);
        const CString text = FormatText("&%c %s", mnemonic,
                                        creatable[p]->GetDocString(CDocTemplate::fileNewName).GetString());
        const UINT id = NewTypeCommand(creatable[p]);
        InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, id, text);
        m_newMenuIds.push_back(id);
    }
    const UINT inserted = static_cast<UINT>(m_newMenuIds.size());
    // Moves on to the last inserted item, so that the update loop's own step goes past them all:
    // from index 0 with 15 items it becomes 14, and the next is 15. The test for zero keeps the
    // unsigned subtraction from wrapping round.
    cmdUI->m_nIndex += inserted > 0 ? inserted - 1 : 0;
    // The number of items has changed, and the update loop runs up to this limit.
    cmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    // Enable is not called on this path, so the flag is set by hand to mark the item as handled;
    // otherwise it could be greyed as a command without a handler.
    cmdUI->m_bEnableChanged = true;
}

// The document manager is asked first; only what it does not take is tried as a command of the
// shell extension.
bool CQuorlenApplication::OnDDECommand(const CString& command)
{
    if (GetKelDocManager() && GetKelDocManager()->ProcessDDECommand(command))
        return true;
    return OnShellDDECommand(command) != 0;
}

// Returns 0 only for text that is not a complete shell command, so that it counts as not handled.
// Once the work has begun the result is 1, even after an error or a cancel.
int CQuorlenApplication::OnShellDDECommand(const CString& text)
{
    const CShellCommand command = ParseShellCommand(text);
    if (command.kind == CShellCommand::None || !command.complete)
        return 0;
    TakePendingShowState();
    // Null when the command names no window; ChooseArchiveToAddTo then uses the main window.
    CWnd* owner = command.owner ? CWnd::FromHandle(command.owner) : nullptr;
    CGUIProgressManager progress(true, owner);
    const std::vector<CDocument*> before = GetKelDocManager()->GetOpenDocuments();
    CDocument* opened = nullptr;
    try
    {
        // Declared outside the branches because RunShellCommand gets a pointer to the options
        // inside it. It stays empty when the target was not chosen in the dialog.
        std::optional<ShellAddTarget> chosen;
        CArchiverDocument* target = nullptr;
        // Without an archive name the user picks one of the open archives, whatever the kind of
        // command.
        if (command.archive.IsEmpty())
        {
            chosen = ChooseArchiveToAddTo(owner, nullptr);
            target = chosen ? chosen->document : nullptr;
        }
        else
        {
            // The opened document and the target are kept apart: for an add the user may pick
            // another archive in the dialog, and the one opened here must still be closed at the
            // end.
            opened = OpenDocumentFile(command.archive, false, &progress);
            target = dynamic_cast<CArchiverDocument*>(opened);
            if (target && command.kind == CShellCommand::Add)
            {
                chosen = ChooseArchiveToAddTo(owner, target);
                target = chosen ? chosen->document : nullptr;
            }
        }
        // Null after a failed open, a cancelled dialog or a document that is not an archive.
        if (target)
            RunShellCommand(command, target, chosen ? &chosen->options : nullptr, &progress);
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr kept(exception);
        exception->ShowError(command.kind == CShellCommand::Add    ? IDS_FAILED_TO_ADD
                             : command.kind == CShellCommand::Test ? IDS_FAILED_TO_OPEN_DOCUMENT
                                                                   : IDS_FAILED_TO_EXTRACT);
    }
    catch (CException* exception)
    {
        // Ends the command without a message; the clean-up below still runs.
        exception->Delete();
    }
    // An archive that the user has open, perhaps with changes, stays open.
    if (opened && std::find(before.begin(), before.end(), opened) == before.end())
        opened->OnCloseDocument();
    return 1;
}

// Offers the open archives in the Add dialog and returns the chosen one with its settings. The
// result is empty if no archive is open, the dialog is cancelled or it names no document.
std::optional<CQuorlenApplication::ShellAddTarget> CQuorlenApplication::ChooseArchiveToAddTo(
    CWnd* owner, CArchiverDocument* preselect)
{
    // On the heap because the dialog takes the list over; it must not be used here after the move.
    auto documents = std::make_unique<std::vector<CDocument*>>();
    for (CDocument* document : GetKelDocManager()->GetOpenDocuments())
    {
        if (auto* archive = dynamic_cast<CArchiverDocument*>(document))
            documents->push_back(archive);
    }
    if (documents->empty())
    {
        AfxMessageBox(LoadResourceString(IDS_NO_OPEN_DOCUMENTS));
        return std::nullopt;
    }
    if (!preselect)
    {
        // Without a preselected archive the active window's is proposed; if that window shows
        // something else, such as text, the choice stays null.
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        preselect = frame ? dynamic_cast<CArchiverDocument*>(frame->GetActiveDocument()) : nullptr;
    }
    CAddToArchiveDlg dialog(owner ? owner : m_pMainWnd);
    dialog.SetDocuments(std::move(documents), preselect);
    if (dialog.DoModal() != IDOK || !dialog.GetDocument())
        return std::nullopt;
    CCompressData::Settings settings;
    settings.targetMethod = dialog.GetCompressMethod();
    settings.level = dialog.GetCompressLevel();
    settings.encryptionMethod = dialog.GetEncryptionMethod();
    settings.addMode = true;
    settings.recursive = true;
    settings.password = dialog.GetPassword();
    // The dialog's action number is taken over unchanged, so its numbering has to agree with
    // CopyOperation.
    settings.operation = static_cast<CopyOperation>(dialog.GetAction());
    // The dialog chose one of the archive documents it was given.
    return ShellAddTarget{static_cast<CArchiverDocument*>(dialog.GetDocument()), CCompressData(settings)};
}

// Any kind other than Test and Add leaves the switch and is treated as an extraction.
void CQuorlenApplication::RunShellCommand(const CShellCommand& command, CArchiverDocument* document,
                                          const CCompressData* addOptions, CProgressManager* progress)
{
    CArchiverFile* root = document->GetRootFolder();
    const CCompressData options;
    switch (command.kind)
    {
    case CShellCommand::Test:
        return root->Test(&options, progress);
    case CShellCommand::Add:
        if (!addOptions)
            return;
        for (const CString& name : command.files)
        {
            const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(name);
            file->CopyTo(root, {}, addOptions, progress);
        }
        // Saved once, after the last file. An exception from a copy skips the save.
        document->SaveInPlace();
        return;
    default:
        break;
    }
    // Without a destination the user is asked about each child of the root.
    if (command.destination.IsEmpty())
        return ExtractAllAsking(root, progress);
    const CRefPtr<CTessaryFile> destination = g_dosFileSystem.FindByPath(command.destination);
    // A destination that is not a directory ends the command without extracting.
    if (!destination->IsDirectory())
        return;
    document->ExtractAllTo(root, destination.Get(), progress);
}

// A cancel of any question ends the whole command.
void CQuorlenApplication::ExtractAllAsking(CTessaryFile* folder, CProgressManager* progress)
{
    const CCompressData options;
    for (const CRefPtr<CTessaryFile>& child : folder->GetChildren(progress))
    {
        CString name;
        // A null destination skips this child alone and the loop goes on; only an exception leaves
        // it early. The name starts out empty for each child and is filled in by the question.
        if (const CRefPtr<CTessaryFile> destination = progress->ChooseFileDestination(child.Get(), name))
            child->CopyTo(destination.Get(), name, &options, progress);
    }
}
