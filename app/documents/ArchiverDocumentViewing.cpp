// The commands of an archive document that hand entries to other programs or other archives: viewing, the
// virus scan, installing through Program Manager, nested archives and converting to another type.

#include "app/documents/ArchiverDocument.h"

#include "app/QuorlenApplication.h"
#include "app/documents/EntryViewing.h"
#include "app/documents/WaitCursor.h"
#include "app/progress/GUIProgressManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "dialogs/add/ConvertDialog.h"
#include "dialogs/shell/ChildProcess.h"
#include "dialogs/shell/InstallDialog.h"
#include "dialogs/shell/ShellFunctions.h"
#include "dialogs/tips/SelectViewerDialog.h"
#include "framework/errors/TessaryException.h"
#include "framework/settings/Configuration.h"
#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DocManager.h"
#include "resources/strings/archive.h"
#include "resources/strings/errors.h"
#include "resources/strings/files.h"
#include "resources/strings/frames.h"
#include "resources/strings/operations.h"

#include <shellapi.h>

namespace
{

enum ViewerSetting
{
    // This value means asking each time. The other values of the setting are the choices of
    // CSelectViewerDialog, so ViewEntries can put the dialog's answer in the place of the setting.
    kViewerPromptAlways = 3
};

CWnd* MainWindow()
{
    return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
}

CQuorlenApplication* Application()
{
    // Null if there is no application object or it is of another class; the callers test for that
    // before they open a window.
    return dynamic_cast<CQuorlenApplication*>(AfxGetApp());
}

// The decoded entry on the disk, or the folder with its contents, where other programs find it.
CRefPtr<CTessaryFile> TemporaryCopy(CTessaryFile* entry, CProgressManager* progress)
{
    auto* archived = dynamic_cast<CArchiverFile*>(entry);
    // Something that is not an entry of an archive is returned as it is, with no copy made.
    return archived ? archived->GetTemporaryCopy(false, true, progress) : CRefPtr<CTessaryFile>(entry);
}

CString TemporaryCopyPath(CTessaryFile* entry, CProgressManager* progress)
{
    return TemporaryCopy(entry, progress)->GetPath('\\');
}

void ShowAndDelete(CTessaryException* exception, UINT fallbackId)
{
    // Takes over the exception and deletes it on return, so a handler must not touch its pointer
    // after this call.
    const CExceptionPtr owner(exception);
    exception->ShowError(fallbackId);
}

// What a program, a batch file or a read-me looks like by its name.
bool IsInstallable(const CTessaryFile& entry)
{
    const CString extension = entry.GetExtension();
    for (const char* kind : {"exe", "com", "bat", "doc"})
    {
        if (extension.CompareNoCase(kind) == 0)
            return true;
    }
    // Names are compared without regard to case. "SETUP.EXE" passes by its extension, and
    // "ReadMe.1st" by its first four letters.
    return entry.GetTitle().Left(4).CompareNoCase("read") == 0;
}

CString ProgmanGroupCommand(const char* verb, const CString& group)
{
    // The verb CreateGroup and the group Tools give [CreateGroup("Tools")], the bracketed form
    // that Program Manager takes as a command.
    return CString("[") + verb + "(\"" + group + "\")]";
}

} // namespace

// Viewing --------------------------------------------------------------------------------------------------

void CArchiverDocument::ViewEntries(const std::vector<CTessaryFile*>& entries)
{
    // Returning here keeps an empty selection from bringing up the viewer dialog.
    if (entries.empty())
        return;
    CGUIProgressManager progress(true, nullptr);
    try
    {
        // One choice serves all the entries; the dialog, if it is needed, comes up once before the
        // first of them is extracted.
        int choice = CConfiguration::GetViewerSettings();
        if (choice == kViewerPromptAlways)
        {
            CSelectViewerDialog dialog(MainWindow());
            dialog.SetEntries(entries);
            if (dialog.DoModal() != IDOK)
                return;
            choice = dialog.GetChoice();
        }
        switch (choice)
        {
        case CSelectViewerDialog::kAssociated:
            OpenInPrograms(entries, CString(), &progress);
            break;
        case CSelectViewerDialog::kQuickView:
            for (CTessaryFile* entry : entries)
                OpenInQuickView(TemporaryCopyPath(entry, &progress));
            break;
        case CSelectViewerDialog::kNamedProgram:
            OpenInPrograms(entries, CConfiguration::GetViewDlgName(), &progress);
            break;
        // Viewing as text also takes any value of the setting that has no case above.
        default:
            for (CTessaryFile* entry : entries)
                ViewAsText(entry, &progress);
            break;
        }
    }
    catch (CCancelException* cancel)
    {
        // Cancelling is the user's own act, so it ends the viewing without a message. Programs
        // started for earlier entries stay open.
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_FAILED_TO_EXTRACT);
    }
}

// Each copy is made just before its program starts. The first program that fails to start ends the
// loop, so one message appears and not one for each entry left.
void CArchiverDocument::OpenInPrograms(const std::vector<CTessaryFile*>& entries, const CString& program,
                                       CProgressManager* progress)
{
    const HWND owner = MainWindow() ? MainWindow()->m_hWnd : nullptr;
    for (CTessaryFile* entry : entries)
    {
        const CString copy = TemporaryCopyPath(entry, progress);
        // Without a program the copy opens with the one of its type; else that program gets it as its one
        // argument, quoted, as the temporary folder may have blanks in its path.
        const HINSTANCE started =
            program.IsEmpty() ? ShellExecuteA(owner, nullptr, copy, nullptr, nullptr, SW_SHOW)
                              : ShellExecuteA(owner, "open", program, "\"" + copy + "\"", nullptr, SW_SHOW);
        // ShellExecute returns a number in the type of a handle. Low values are error codes, such
        // as 2 for a file that was not found.
        const int result = static_cast<int>(reinterpret_cast<INT_PTR>(started));
        if (result < 32)
        {
            progress->ShowShellError(result);
            return;
        }
    }
}

// Reads just the start of the entry and shows it in a text window. Null means that no window was
// made, either for want of the application object or after a failure that the user has already
// been told about.
CDocument* CArchiverDocument::ViewAsText(CTessaryFile* entry, CProgressManager* progress)
{
    try
    {
        const CProgressTask task(progress, IDS_TASK_EXTRACTING, entry->GetName());
        const CRefPtr<CIOStream> input = entry->OpenStream(kModeSharedRead, nullptr, progress);
        progress->SetTotal(input->GetProgressLength());
        const std::string start = ReadTextViewStart(*input);
        input->CloseAndFinish();
        CQuorlenApplication* application = Application();
        // The length goes along with the data, as the start of a binary entry can hold zero bytes.
        return application ? application->ShowTextWindow(entry, CDataBuffer(start.data(), static_cast<int>(start.size())))
                           : nullptr;
    }
    catch (CCancelException*)
    {
        // Passed on so that the loop in ViewEntries stops. Other failures are shown below and
        // swallowed, so that the loop continues with the next entry.
        throw;
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_FAILED_TO_EXTRACT);
        return nullptr;
    }
}

// The virus scan ------------------------------------------------------------------------------------------

bool CArchiverDocument::VirusScanEntries(CTessaryFile* entry)
{
    CGUIProgressManager progress(true, nullptr);
    // Declared outside the try block, as its output is read after the handlers.
    CChildProcess child;
    // Becomes true by the answer of Run alone; a failure to extract the entry or to start the
    // scanner leaves it false.
    bool clean = false;
    try
    {
        // The reference is held until the scanner has ended, as the command line names this copy
        // by its path.
        const CRefPtr<CTessaryFile> copy = TemporaryCopy(entry, &progress);
        const CString path = copy->GetPath('\\');
        const CString commandLine =
            MakeVirusScanCommandLine(CConfiguration::GetVirusName(), CConfiguration::GetVirusCommandLine(), path);
        child.SetMinimized(CConfiguration::GetVirusMinimized());
        // A program cannot start in a file: the scan of one entry starts in the folder that holds its copy.
        const CRefPtr<CTessaryFile> folder = copy->IsDirectory() ? copy : copy->GetParent();
        // A copy without a parent folder falls back to its own path as the folder to start in.
        clean = child.Run(commandLine, folder ? folder->GetPath('\\') : path, &progress);
    }
    catch (CCancelException* cancel)
    {
        // The scan was stopped: there is no report to show.
        cancel->Delete();
        return false;
    }
    catch (CTessaryException* exception)
    {
        // The method goes on after the message, so output collected before the failure is still
        // shown, and the result is false.
        ShowAndDelete(exception, IDS_FAILED_TO_VIRUS_CHECK);
    }
    // What the scanner said is shown whatever came of it.
    if (CQuorlenApplication* application = Application())
        application->CreateTextWindow(LoadResourceString(IDS_VIRUS_SCAN_OUTPUT),
                                      CDataBuffer(child.GetOutput(), child.GetOutputLength()));
    return clean;
}

// Installing ----------------------------------------------------------------------------------------------

void CArchiverDocument::ExtractAndInstall(const std::vector<CTessaryFile*>& entries)
{
    CInstallDialog dialog(MainWindow());
    const CString title = GetTitle();
    // The name proposed is the title up to its first dot, so "tools.v2.abc" proposes "tools". A
    // title without a dot is taken whole.
    dialog.m_groupName = title.Find('.') >= 0 ? title.Left(title.Find('.')) : title;
    if (dialog.DoModal() != IDOK)
        return;

    // Program Manager's answers do not matter: a group it did not make is still offered for removal.
    ExecuteProgmanCommand(ProgmanGroupCommand("CreateGroup", dialog.m_groupName));
    // Noted before any entry is extracted, so that DeInstall can remove the group even if the
    // extraction fails. Installing twice under one name notes it twice.
    m_installedGroups.push_back(dialog.m_groupName);

    CGUIProgressManager progress(true, nullptr);
    int iconsLeft = dialog.m_maximumIcons;
    try
    {
        for (CTessaryFile* entry : entries)
        {
            // Checked before the copy is made, so nothing more is extracted once the limit is
            // reached. A limit of 0 leaves an empty group.
            if (iconsLeft <= 0)
                break;
            // The copy comes before the check of the kind, so an entry that gets no icon is still
            // put on the disk while icons remain.
            const CString copy = TemporaryCopyPath(entry, &progress);
            if (dialog.m_executablesOnly && !IsInstallable(*entry))
                continue;
            // The command line comes first and the icon's title second. Both are quoted, as a
            // blank or comma in either would otherwise split the arguments.
            ExecuteProgmanCommand("[AddItem(\"" + copy + "\",\"" + entry->GetTitle() + "\")]");
            // Counts icons and not entries: with a limit of 2, a picture between two programs does
            // not use up a place.
            --iconsLeft;
        }
    }
    catch (CCancelException* cancel)
    {
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_FAILED_TO_EXTRACT);
    }
}

void CArchiverDocument::DeInstall()
{
    for (const CString& group : m_installedGroups)
        ExecuteProgmanCommand(ProgmanGroupCommand("DeleteGroup", group));
    // Emptying the list disables the command again, through OnUpdateDeinstall, and keeps a second
    // call from deleting the same groups.
    m_installedGroups.clear();
}

// Nested archives and other types -------------------------------------------------------------------------

CRefPtr<CArchiverFile> CArchiverDocument::NewSubarchive(CArchiverFile* folder)
{
    // The folder's own methods are handed to the dialog, as the new entry is stored in this
    // archive, whatever its own type is.
    const std::optional<ArchiveTypeChoice> choice = ChooseArchiveType(folder->GetCompressMethods());
    if (!choice)
        return {};
    CArcDocTemplate* docTemplate = choice->docTemplate;
    const CRefPtr<CArchiver> nested = docTemplate->CreateArchiver();
    if (!nested)
        return {};
    nested->SetDocTemplate(docTemplate);
    // The nested archiver gets its template and this document before it is handed to the folder,
    // so the entry is never made with a half-prepared one.
    nested->SetDocument(this);
    const CRefPtr<CArchiverFile> entry = folder->CreateSubarchiveEntry(
        LoadResourceString(IDS_UNTITLED) + docTemplate->GetDefaultExtension(), nested);
    entry->SetCompressMethod(choice->compressMethod);
    return entry;
}

// Shared by NewSubarchive, which passes the methods of its folder, and ConvertArchive, which
// passes null. An empty result means there is nothing to do; the one case that needs a message,
// having no templates, has already shown it.
std::optional<CArchiverDocument::ArchiveTypeChoice> CArchiverDocument::ChooseArchiveType(
    CCompressMethodArray* fixedMethods)
{
    const CDocManager* manager = AfxGetApp() ? AfxGetApp()->GetDocManager() : nullptr;
    if (!manager || manager->GetTemplates().empty())
    {
        AfxMessageBox(LoadResourceString(IDS_FAILED_TO_CREATE_DOCUMENT));
        return std::nullopt;
    }
    CConvertDialog dialog(fixedMethods, MainWindow());
    dialog.SetTemplateList(manager);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The dialog's template may belong to another kind of document or be null; both end like a
    // cancel.
    auto* chosen = dynamic_cast<CArcDocTemplate*>(dialog.GetTemplate());
    if (!chosen)
        return std::nullopt;
    return ArchiveTypeChoice{.docTemplate = chosen,
                             .passwordsMatch = dialog.PasswordsMatch(),
                             .password = dialog.GetPassword(),
                             .compressMethod = dialog.GetCompressMethod(),
                             .level = dialog.GetCompressLevel(),
                             .encryptionMethod = dialog.GetEncryptionMethod()};
}

// Opens a new document of the chosen type and copies the contents of this archive into it. Null
// means that no new document is there to use; after a cancelled or failed copy the new document is
// still returned, with what had arrived.
CArchiverDocument* CArchiverDocument::ConvertArchive()
{
    CGUIProgressManager progress(true, nullptr);
    const CString title = GetTitle();
    const std::optional<ArchiveTypeChoice> choice = ChooseArchiveType(nullptr);
    if (!choice)
        return nullptr;
    CArcDocTemplate* docTemplate = choice->docTemplate;
    // The null path asks for a new, empty document and not for one read from a file.
    auto* converted =
        dynamic_cast<CArchiverDocument*>(docTemplate->OpenDocumentFile(nullptr, true, 0, nullptr, false, nullptr));
    if (!converted || !converted->GetArchiver())
        return nullptr;
    if (choice->passwordsMatch)
        converted->GetArchiver()->SetPassword(choice->password);

    const CCompressData options({.targetMethod = choice->compressMethod,
                                 .level = choice->level,
                                 .encryptionMethod = choice->encryptionMethod,
                                 .addMode = true,
                                 .ignoreFolders = false,
                                 .recursive = true,
                                 .password = choice->password,
                                 .operation = CopyOperation::All});
    try
    {
        // The children are copied one by one, not the root itself, so the new archive has the same
        // top level as this one. All of them share one set of options.
        for (const CRefPtr<CTessaryFile>& child : GetRootFolder()->GetChildren(&progress))
            child->CopyTo(converted->GetRootFolder(), CString(), &options, &progress);
    }
    catch (CCancelException* cancel)
    {
        // What was copied stays in the new archive.
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_FAILED_TO_CONVERT);
    }
    // The last dot counts here, so "data.v1.abc" keeps "data.v1" before the new extension. With no
    // dot the position is -1, and with a leading dot it is 0; the title is then kept whole.
    const int dot = title.ReverseFind('.');
    converted->SetTitle((dot > 0 ? title.Left(dot) : title) + docTemplate->GetDefaultExtension());
    return converted;
}

void CArchiverDocument::OnConvertArchive()
{
    ConvertArchive();
}
