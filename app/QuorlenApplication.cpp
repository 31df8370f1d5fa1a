/*
 * Brings the program up, runs it as a console command or with windows, and takes it down again.
 * InitInstance sets up OLE, the COM server, the registry roots, the temporary store and the
 * archive formats in that order. It then either runs the console command to its end and returns
 * false, or passes on to StartWindows, which builds the main frame and carries out the command
 * line's request. The outcome travels in m_exitCode, which InitInstance sets to failure first and
 * ExitInstance reads last. Members such as m_oleInitialized and m_comServerStarted tell
 * ExitInstance how far start-up came.
 */
#include "app/QuorlenApplication.h"

#include "app/ApplicationCommandTable.h"
#include "app/ExitCodes.h"
#include "app/console/ConsoleMode.h"
#include "app/console/ConsoleOutput.h"
#include "app/dragdrop/ShellClipboardFormats.h"
#include "app/frames/MainFrame.h"
#include "app/frames/MyRecentFileList.h"
#include "app/manager/KelDocManager.h"
#include "app/progress/GUIProgressManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "archive/ArchiverLibrary.h"
#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "framework/errors/TessaryException.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/executables/ObjectFileX.h"
#include "framework/registry/Registry.h"
#include "framework/registry/RegistryNew.h"
#include "framework/settings/Configuration.h"
#include "framework/temp/TempFileSystem.h"
#include "platform/Messages.h"
#include "app/views/ListingPrint.h"
#include "resources/program_ids.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/windows/EventSound.h"
#include "ui/drawing/TsImageList.h"
#include "resources/strings/application.h"
#include "resources/strings/frames.h"
#include "resources/windows/frames_ids.h"

#include <ole2.h>

namespace
{

// The program's name and "/term".
constexpr std::size_t kConsolePrefixLength = 2;
constexpr int kRecentFileCount = 4;
constexpr int kRecentFileDisplayLength = 30;
// An overlapped window whose title names the active document.
constexpr DWORD kMainFrameStyle = 0xCF8000;

// Takes either prefix and compares the whole rest without regard to case: "/regserver" matches
// "RegServer", while "-RegServer2" does not.
bool IsSwitch(const CString& argument, const char* name)
{
    return (argument[0] == '-' || argument[0] == '/') && argument.Mid(1).CompareNoCase(name) == 0;
}

// A script that started the program has nobody to close a message box.
void ReportStartupFailure(const CString& text)
{
    if (HasStandardOutput())
        ConsolePrintLine(text);
    else
        AfxMessageBox(text);
}

void CreateTemporaryStore()
{
    const TempDirectorySetting setting = CConfiguration::GetTempDirectory();
    try
    {
        // With option 0 the stored directory is ignored, and the call gets the same empty argument
        // as the retry below.
        CreateTempFileSystem(setting.option != 0 ? setting.directory : CString());
    }
    catch (CTessaryFileException* exception)
    {
        // A folder that has gone since it was chosen must not lock the user out of the program.
        exception->Delete();
        // A failure of this second attempt is not caught here and goes on to the caller.
        CreateTempFileSystem({});
    }
}

// Copies the user's settings into the library that both modes use. It reads the configuration, so
// it has to follow SetRegistryRoots. The console's Add turns lowercase names off again for its own
// run.
void ApplyArchiveSettings()
{
    CArchiverLibrary* library = GetArchiverLibrary();
    library->SetLowercaseNames(CConfiguration::GetLowercaseNames());
    library->SetAutoDetectASCII(CConfiguration::GetAutoDetectASCII());
    library->SetChunkSettings(CConfiguration::GetChunkSettings());
}

} // namespace

CQuorlenApplication::CQuorlenApplication()
{
    m_pDocManager = std::make_unique<CKelDocManager>();
}

CQuorlenApplication::~CQuorlenApplication() = default;

CKelDocManager* CQuorlenApplication::GetKelDocManager() const
{
    // The cast is unchecked and relies on the constructor having stored a CKelDocManager. The
    // result is null once ExitInstance has reset the pointer.
    return static_cast<CKelDocManager*>(m_pDocManager.get());
}

bool CQuorlenApplication::InitInstance()
{
    // Failure is the starting point, so an early return needs no code of its own; only a path that
    // got through overwrites it.
    m_exitCode = kExitFailure;
    // S_FALSE, which means that OLE was already initialized on this thread, counts as success too
    // and needs its OleUninitialize just the same.
    m_oleInitialized = SUCCEEDED(OleInitialize(nullptr));
    if (!m_oleInitialized)
    {
        ReportStartupFailure("OLE initialization failed");
        return false;
    }
    if (!StartComServer())
        return false;
    RegisterShellClipboardFormats();

    // The roots come first because the next steps read settings: the temporary directory here, the
    // library's options in ApplyArchiveSettings.
    SetRegistryRoots();
    CreateTemporaryStore();
    RegisterArchiveFormats();
    RegisterObjectFileFilters();
    ApplyArchiveSettings();

    if (!IsConsoleMode())
        return StartWindows();
    m_consoleMode = true;
    // IsConsoleMode has made sure of at least two arguments, so the subspan is valid. With "/term"
    // alone it is empty, and the parser answers with the usage text.
    m_exitCode = RunConsoleMode(std::span(GetArguments()).subspan(kConsolePrefixLength));
    return false;
}

// Only a whole argument is a switch: a file whose name ends in "-RegServer" is opened like any other.
bool CQuorlenApplication::StartComServer()
{
    m_comModule.Init({}, GetInstance());

    // Only the last argument counts, and the size check keeps the program's own name from being
    // taken for it.
    const CString last = GetArguments().size() > 1 ? GetArguments().back() : CString();
    const bool registering = IsSwitch(last, "RegServer");
    if (registering || IsSwitch(last, "UnregServer"))
    {
        if (m_comModule.UpdateRegistryFromResource(IDR_COM_SERVER, registering))
            m_exitCode = kExitSuccess;
        else
            ReportStartupFailure(LoadResourceString(IDS_REGISTRATION_FAILED));
        return false;
    }
    // The flag is kept because ExitInstance may revoke only what was registered. When it is false,
    // start-up ends with the failure code that InitInstance has set.
    m_comServerStarted = m_comModule.RegisterClassObjects();
    return m_comServerStarted;
}

void CQuorlenApplication::SetRegistryRoots()
{
    SetRegistryKey(IDS_REGISTRY_MAKER);
    g_registry.SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    CRegistryNew::SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    // The completion sounds are the ones the user chose for this program in the system's sound settings.
    SetAppEventsName(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
}

bool CQuorlenApplication::IsConsoleMode() const
{
    // Only the first argument after the program's name selects the console. The size is tested
    // first, so the index is valid.
    return GetArguments().size() >= kConsolePrefixLength && GetArguments()[1].CompareNoCase("/term") == 0;
}

bool CQuorlenApplication::StartWindows()
{
    LoadRecentFileList(kRecentFileCount);
    CreateConfiguration();
    if (!CreateMainFrame())
        return false;
    AddDocumentTemplates();
    GetKelDocManager()->BuildExtensionMap();
    GetKelDocManager()->RegisterDocumentTypeKeys(CConfiguration::GetEnableIEAutoLoad());
    // ExitInstance deletes both atoms; one that could not be added stays 0 and is passed over
    // there.
    m_applicationAtom = GlobalAddAtomA(kDdeApplication);
    m_topicAtom = GlobalAddAtomA(kDdeTopic);

    const CCommandLineInfo info = ParseCommandLine(GetArguments());
    m_showState = ReadStartupShowState();
    auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
    frame->RestorePlacement(m_showState);
    frame->ShowWindow(m_showState);
    frame->UpdateWindow();

    // From here on the run counts as a success, even when ProcessShellCommand returns false
    // because a print is finished.
    m_exitCode = kExitSuccess;
    return ProcessShellCommand(info);
}

int CQuorlenApplication::ReadStartupShowState() const
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    // wShowWindow has a meaning only with this flag. Without the test, the zeroed structure would
    // give SW_HIDE and the window would stay invisible.
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

void CQuorlenApplication::LoadRecentFileList(int count)
{
    // A count of 0 leaves m_recentFiles null, which AddToRecentFileList and ExitInstance both
    // check for.
    if (count != 0)
    {
        m_recentFiles = std::make_unique<CMyRecentFileList>(ID_FILE_MRU_FIRST, "Recent File List", "File%d",
                                                            count, kRecentFileDisplayLength);
        m_recentFiles->ReadList();
    }
    // A stored number that is no count of pages is left to the preview, which shows one or two.
    m_nNumPreviewPages = static_cast<UINT>(GetProfileInt("Settings", "PreviewPages", 0));
}

void CQuorlenApplication::AddToRecentFileList(const char* path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CQuorlenApplication::RegisterCommands()
{
    // The image list doubles as the mark that registration is done, so a second call changes
    // nothing until ExitInstance clears it.
    if (m_commandImages)
        return;
    RegisterFrameworkCommands();
    m_commandImages = RegisterApplicationCommands();
}

bool CQuorlenApplication::CreateMainFrame()
{
    RegisterCommands();
    auto* frame = new CMainFrame;
    // A frame that fails deletes itself with its window.
    if (!frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
        return false;
    // Set only after LoadFrame has succeeded, so m_pMainWnd never points to a frame that has
    // deleted itself.
    m_pMainWnd = frame;
    return true;
}

// Carries out what the command line asks for; false ends the program. The window cases hand
// control to the user, while the print and DDE cases leave m_userControl false.
bool CQuorlenApplication::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        ShowTipOfTheDay(1);
        // Options 1 to 3 send the matching menu command; any other value leaves the main window
        // empty.
        switch (CConfiguration::GetStartupOptions())
        {
        case 1:
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
            break;
        case 2:
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);
            break;
        case 3:
            m_pMainWnd->SendMessage(WM_COMMAND, ID_ACTION_WIZARD);
            break;
        default:
            break;
        }
        m_showState = SW_SHOWNORMAL;
        m_userControl = true;
        // SendMessage returns only after the command has been handled, so a command that leaves
        // the program without a main window ends start-up here.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // A file that does not open leaves the show state alone, and the program still stays up
        // for the user.
        if (OpenDocumentFile(info.m_strFileName, true, nullptr))
            m_showState = SW_SHOWNORMAL;
        ShowTipOfTheDay(2);
        m_userControl = true;
        return true;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_showState = SW_HIDE;
        // Printed through the document's own window, which is not shown and so not the active one.
        if (CDocument* document = OpenDocumentFile(info.m_strFileName, false, nullptr))
            PrintListingDirect(document, info.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                             ? info.m_strPrinterName
                                             : CString());
        return false;
    case CCommandLineInfo::FileDDE:
        // A normal start, for example, keeps 1 as pending and goes on minimized;
        // TakePendingShowState brings the 1 back.
        m_pendingShowState = m_showState;
        m_showState = SW_SHOWMINNOACTIVE;
        return true;
    default:
        return true;
    }
}

void CQuorlenApplication::TakePendingShowState()
{
    // Zero could not stand for "none", because it is SW_HIDE. Once taken, the state is gone, so a
    // second call does not overwrite a later SetShowState.
    if (m_pendingShowState == -2)
        return;
    m_showState = m_pendingShowState;
    m_pendingShowState = -2;
}

CDocument* CQuorlenApplication::OpenDocumentFile(const CString& name, bool makeVisible, CProgressManager* progress)
{
    if (progress)
        return GetKelDocManager()->OpenDocumentFile(name, makeVisible, progress);
    // The local manager is destroyed when this method returns, so the document manager must not
    // keep the pointer beyond the call.
    CGUIProgressManager own(true, nullptr);
    return GetKelDocManager()->OpenDocumentFile(name, makeVisible, &own);
}

// Also copes with a start that stopped early: the COM registration, the recent files, the atoms
// and OLE are each undone only if they were set up.
int CQuorlenApplication::ExitInstance()
{
    // Only the windows have one.
    if (const CConfiguration* configuration = GetConfiguration())
    {
        configuration->SaveDirectories();
        DestroyConfiguration();
    }
    if (m_comServerStarted)
        m_comModule.RevokeClassObjects();
    if (m_recentFiles)
        m_recentFiles->WriteList();
    m_commandImages = nullptr;
    FreeCommandRegistry();
    // The templates go before the formats that their archivers belong to.
    m_pDocManager.reset();
    m_sampleTemplate.reset();
    UnregisterArchiverClasses();
    DestroyTempFileSystem();
    for (ATOM atom : {m_applicationAtom, m_topicAtom})
    {
        if (atom)
            GlobalDeleteAtom(atom);
    }
    // Comes after the class objects are revoked and the documents are gone, because COM objects
    // must not be used once OLE is closed.
    if (m_oleInitialized)
        OleUninitialize();

    const int quitCode = CWinApp::ExitInstance();
    // A nonzero code from the base class wins; otherwise the code that InitInstance or the console
    // command left is returned.
    return quitCode != 0 ? quitCode : m_exitCode;
}

int CQuorlenApplication::ProcessUnhandledException() noexcept
{
    // The method is noexcept, so an exception thrown while reporting would terminate the process
    // if it got out; IgnoreErrors encloses the whole report for that reason.
    IgnoreErrors([this] {
        const CString text = TakeCurrentExceptionText();
        // Asks the command line and not m_consoleMode, which is still false when an exception
        // comes early in start-up.
        if (!IsConsoleMode())
            return ReportStartupFailure(text);
        ConsolePrintLine(text);
        ReportConsoleFailure();
    });
    return kExitFailure;
}

// A failure that reached a window procedure is shown, and the program goes on.
LRESULT CQuorlenApplication::ProcessWndProcException(UINT message) noexcept
{
    try
    {
        // Rethrows the exception being handled to sort it by type. The method must therefore be
        // called from within a catch block; anywhere else this line terminates the program.
        throw;
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        IgnoreErrors([&] { exception->ShowError(IDS_INTERNAL_FAILURE); });
        return 1;
    }
    catch (...)
    {
        // The exception is still the current one here, so the base class can examine it in turn.
        return CWinApp::ProcessWndProcException(message);
    }
}

// Picks the message from the cause of a file error: cause 5 gives IDS_WRITE_SHARING while saving
// and IDS_READ_SHARING while reading. Other causes, other exception types and a null exception
// keep defaultId. The exception is not deleted and stays the caller's.
void CQuorlenApplication::ReportFileError(const CString& path, CException* exception, bool saving, UINT defaultId)
{
    UINT id = defaultId;
    if (auto* fileError = dynamic_cast<CFileException*>(exception))
    {
        switch (fileError->m_cause)
        {
        case 1: // generic
        case 4: // too many open files
        case 6: // invalid file
        case 8: // directory full
        case 9: // bad seek
        case 10: // hardware
            id = saving ? IDS_WRITE_ERROR : IDS_READ_ERROR;
            break;
        case kFileNotFound:
        case 3: // bad path
            id = IDS_FILE_NOT_FOUND;
            break;
        case 5: // access denied
            id = saving ? IDS_WRITE_SHARING : IDS_READ_SHARING;
            break;
        case 13: // disk full
            id = IDS_DISK_FULL;
            break;
        default:
            break;
        }
    }
    AfxMessageBox(FormatResourceString(id, path), MB_ICONEXCLAMATION);
}
