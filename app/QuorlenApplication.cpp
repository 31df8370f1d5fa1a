#include "app/QuorlenApplication.h"

#include "app/ExitCodes.h"
#include "app/console/ConsoleMode.h"
#include "app/console/ConsoleOutput.h"
#include "archive/ArchiverLibrary.h"
#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/registry/Registry.h"
#include "framework/registry/RegistryNew.h"
#include "framework/settings/Configuration.h"
#include "framework/temp/TempFileSystem.h"
#include "platform/Messages.h"
#include "resources/program_ids.h"
#include "resources/strings/application.h"

#include <ole2.h>

CQuorlenApplication g_application;

namespace
{

// The program's name and "/term".
constexpr std::size_t kConsolePrefixLength = 2;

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
        CreateTempFileSystem(setting.option != 0 ? setting.directory : CString());
    }
    catch (CTessaryFileException* exception)
    {
        // A folder that has gone since it was chosen must not lock the user out of the program.
        exception->Delete();
        CreateTempFileSystem({});
    }
}

void ApplyArchiveSettings()
{
    CArchiverLibrary* library = GetArchiverLibrary();
    library->SetLowercaseNames(CConfiguration::GetLowercaseNames());
    library->SetAutoDetectASCII(CConfiguration::GetAutoDetectASCII());
    library->SetChunkSettings(CConfiguration::GetChunkSettings());
}

} // namespace

bool CQuorlenApplication::InitInstance()
{
    m_exitCode = kExitFailure;
    m_oleInitialized = SUCCEEDED(OleInitialize(nullptr));
    if (!m_oleInitialized)
    {
        ReportStartupFailure("OLE initialization failed");
        return false;
    }
    if (!StartComServer())
        return false;

    SetRegistryRoots();
    CreateTemporaryStore();
    RegisterArchiveFormats();
    ApplyArchiveSettings();

    if (!IsConsoleMode())
        return StartWindows();
    m_exitCode = RunConsoleMode(std::span(GetArguments()).subspan(kConsolePrefixLength));
    return false;
}

bool CQuorlenApplication::StartComServer()
{
    m_comModule.Init({}, GetInstance());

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
    m_comServerStarted = m_comModule.RegisterClassObjects();
    return m_comServerStarted;
}

void CQuorlenApplication::SetRegistryRoots()
{
    SetRegistryKey(IDS_REGISTRY_MAKER);
    g_registry.SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    CRegistryNew::SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
}

bool CQuorlenApplication::IsConsoleMode() const
{
    return GetArguments().size() >= kConsolePrefixLength && GetArguments()[1].CompareNoCase("/term") == 0;
}

// NOT BUILT YET: the window half of the start-up goes here. In order: the name of the sound events, the 3-D
// controls, the recent files, CreateConfiguration, the commands and their images, the main frame, the
// document templates, the file types, DDE, the command line, the window placement and the start-up action. It
// then sets the exit code to success and answers true.
bool CQuorlenApplication::StartWindows()
{
    ReportStartupFailure(LoadResourceString(IDS_NO_WINDOWS));
    m_exitCode = kExitUsage;
    return false;
}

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
    UnregisterArchiverClasses();
    DestroyTempFileSystem();
    if (m_oleInitialized)
        OleUninitialize();

    const int quitCode = CWinApp::ExitInstance();
    return quitCode != 0 ? quitCode : m_exitCode;
}

int CQuorlenApplication::ProcessUnhandledException() noexcept
{
    IgnoreErrors([this] {
        const CString text = TakeCurrentExceptionText();
        if (!IsConsoleMode())
            return ReportStartupFailure(text);
        ConsolePrintLine(text);
        ReportConsoleFailure();
    });
    return kExitFailure;
}
