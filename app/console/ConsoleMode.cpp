/*
 * Runs one console command and turns its outcome into an exit code. RunConsoleMode parses the
 * arguments, RunConsoleCommand lets through the letters that are supported, and CConsoleCommand
 * either adds files or opens the archive and then extracts, lists or tests it. Failures of single
 * items are collected in m_progress, which Finish reads at the end, while an exception outside an
 * attempt ends the run.
 */
#include "app/console/ConsoleMode.h"

#include "app/ExitCodes.h"
#include "app/console/ConsoleArguments.h"
#include "app/console/ConsoleCopier.h"
#include "app/console/ConsoleFiles.h"
#include "app/console/ConsoleOutput.h"
#include "archive/ArchiverLibrary.h"
#include "archive/FormatRegistry.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/CompressData.h"
#include "framework/paths/PathFunctions.h"
#include "framework/streams/IOStream.h"
#include "resources/strings/console.h"

namespace
{

// One run of a command. An exception ends it; the failure of a single item only marks the progress manager.
class CConsoleCommand
{
public:
    explicit CConsoleCommand(const ConsoleArguments& arguments) : m_arguments(arguments) {}

    int Run();

private:
    using ReadingCommand = void (CConsoleCommand::*)();
    int RunOnExistingArchive(ReadingCommand command);
    int Finish() const { return m_progress.Succeeded() ? kExitSuccess : ReportConsoleFailure(); }

    // False when the file cannot be read or is no archive, which has then been said.
    bool OpenConsoleArchive();
    CRefPtr<CIOStream> OpenArchiveStream();
    void CreateArchive(const CString& name);

    int Add();
    void AddNamedFiles();
    void Extract();
    void List();
    void Test();
    void TestFolder(CTessaryFile* folder);

    // Only a reference, so the parsed arguments must outlive the command; RunConsoleMode holds
    // them until it has run.
    const ConsoleArguments& m_arguments;
    CCLIProgressManager m_progress;
    // Null for a new archive.
    CRefPtr<CTessaryFile> m_archiveFile;
    IdentifiedFormat m_found;
    CRefPtr<CArchiver> m_archive;
};

int CConsoleCommand::Run()
{
    if (m_arguments.archiveName.IsEmpty())
    {
        ShowConsoleUsage();
        return kExitUsage;
    }
    switch (m_arguments.command)
    {
    case 'A':
        return Add();
    case 'E':
        return RunOnExistingArchive(&CConsoleCommand::Extract);
    case 'L':
        return RunOnExistingArchive(&CConsoleCommand::List);
    // This is 'T', since RunConsoleCommand admits only A, E, L and T. A letter added there needs
    // its own case here, or it would run the test.
    default:
        return RunOnExistingArchive(&CConsoleCommand::Test);
    }
}

int CConsoleCommand::RunOnExistingArchive(ReadingCommand command)
{
    if (!OpenConsoleArchive())
        return kExitNotOpened;
    (this->*command)();
    return Finish();
}

bool CConsoleCommand::OpenConsoleArchive()
{
    // A missing file throws here and ends the run, whereas a file that is unreadable or no archive
    // is reported and returns false.
    m_archiveFile = FindConsoleFile(m_arguments.archiveName);
    if (const CRefPtr<CIOStream> stream = OpenArchiveStream())
        m_found = IdentifyArchiveFormat(*stream, &m_progress);
    if (!m_found.format)
    {
        ConsolePrintLine("Can't open archive.");
        return false;
    }
    m_archive = CreateObjectAs<CArchiver>(m_found.format);
    m_archive->OpenArchive(m_archiveFile, m_found.offset, &m_progress);
    return true;
}

CRefPtr<CIOStream> CConsoleCommand::OpenArchiveStream()
{
    try
    {
        return m_archiveFile->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, &m_progress);
    }
    catch (CTessaryFileException*)
    {
        ConsolePrintLine(TakeCurrentExceptionText());
        return {};
    }
}

void CConsoleCommand::CreateArchive(const CString& name)
{
    const ArchiveType& type = m_arguments.archiveType
                                  ? *m_arguments.archiveType
                                  : GetArchiveTypeForExtension(name.Mid(FindExtension(name) + 1));
    // Without an archiver class m_archive stays null. Fail then makes Add skip both the adding and
    // the saving, which would use it.
    if (type.archiverClass)
        m_archive = CreateObjectAs<CArchiver>(type.archiverClass);
    else
        m_progress.Fail(FormatResourceString(IDS_CONSOLE_TYPE_UNAVAILABLE, type.name));
}

int CConsoleCommand::Add()
{
    const CString path = MakeFullPath(m_arguments.archiveName);
    // For "C:\data\a.zip" this is 8: the folder is "C:\data\" and the name "a.zip". The folder has
    // to exist, because FindConsoleFile throws otherwise.
    const int nameStart = path.ReverseFind('\\') + 1;
    const CString name = path.Mid(nameStart);
    const CRefPtr<CTessaryFile> folder = FindConsoleFile(path.Left(nameStart));

    // Saving would otherwise rename the members that are there, and adding one again would duplicate it.
    GetArchiverLibrary()->SetLowercaseNames(false);
    // A new archive leaves m_archiveFile null, which later decides whether to save and under which
    // name.
    if (!folder->FindChild(name))
        CreateArchive(name);
    else if (!OpenConsoleArchive())
        return kExitNotOpened;
    else if (m_found.HasLeadingData())
        m_progress.Fail(FormatResourceString(IDS_CONSOLE_EMBEDDED, path));

    if (m_progress.Succeeded())
        AddNamedFiles();

    // All or nothing: an archive that silently lacks a file would be trusted with it.
    if (!m_progress.Succeeded())
    {
        ConsolePrintMessage(IDS_CONSOLE_NOT_SAVED, path);
    }
    else if (!m_archiveFile || m_archive->IsModified())
    {
        // A new archive is written even when nothing was added to it, an existing one only when it
        // has changed. The latter is saved under the name of the file that was found, not as it
        // was typed.
        CDocumentOptionMap options;
        m_archive->SaveArchive(folder, m_archiveFile ? m_archiveFile->GetName() : name, &m_progress, false,
                               options);
    }
    return Finish();
}

void CConsoleCommand::AddNamedFiles()
{
    const CCompressData options({.targetMethod = m_archive->GetBestCompressMethod(),
                                 .addMode = true,
                                 .recursive = m_arguments.recurse});
    CConsoleCopier copier(options, m_progress, m_archiveFile);

    std::vector<CString> paths;
    for (const CString& pattern : m_arguments.names)
    {
        // A pattern that fails marks the run but does not stop the loop, so one run reports the
        // problems of all names.
        m_progress.Attempt(pattern, [&] {
            const std::vector<CString> matches = FindMatchingPaths(pattern);
            if (matches.empty())
                ConsolePrintMessage(IDS_CONSOLE_NO_MATCH, pattern);
            paths.insert(paths.end(), matches.begin(), matches.end());
        });
    }
    // One pattern without a match is only mentioned as long as another finds something. When none
    // does, the run fails and nothing is saved.
    if (paths.empty() && !m_arguments.names.empty())
        m_progress.Fail(LoadResourceString(IDS_FAILED_TO_ADD));

    for (const CString& path : paths)
        m_progress.Attempt(path, [&] { copier.CopyItem(FindConsoleFile(path), m_archive); });
}

void CConsoleCommand::Extract()
{
    const CRefPtr<CTessaryFile> destination = GetCurrentFolder();
    const CCompressData everything;
    // No archive file is passed, so nothing is skipped as being the archive. CopyItem deals with
    // the failure of each member itself, so the loop needs no Attempt.
    CConsoleCopier copier(everything, m_progress, nullptr);
    for (CTessaryFile* child : m_archive->GetChildren())
        copier.CopyItem(child, destination);
}

void CConsoleCommand::List()
{
    for (const CTessaryFile* child : m_archive->GetChildren())
    {
        // Output that cannot be written ends the command with an exception, so a list cut short
        // does not pass for a complete one.
        if (!ConsolePrintLine(child->GetName()))
            ThrowFileExceptionForName(os::kErrorGeneralFailure, child->GetName());
    }
}

void CConsoleCommand::Test()
{
    TestFolder(m_archive);
    if (m_progress.Succeeded())
        ConsolePrintLine("No errors encountered");
}

void CConsoleCommand::TestFolder(CTessaryFile* folder)
{
    const CCompressData options;
    for (CTessaryFile* child : folder->GetChildren())
    {
        // Only files are tested inside Attempt. An exception from walking a folder is not caught
        // here and ends the whole test.
        if (child->IsDirectory())
            TestFolder(child);
        else
            m_progress.Attempt(child->GetPath('\\'), [&] { child->Test(&options, &m_progress); });
    }
}

int RunConsoleCommand(const ConsoleArguments& arguments)
{
    // Letters such as 'D' or 'X' pass the parser but stop here, with a message of their own in
    // place of the usage text.
    if (CString("AELT").Find(arguments.command) >= 0)
        return CConsoleCommand(arguments).Run();
    // A script that goes on after it, as after an extraction, must not take it for done.
    ConsolePrintMessage(IDS_CONSOLE_COMMAND_UNAVAILABLE, CString(arguments.command));
    return kExitUsage;
}

} // namespace

int RunConsoleMode(std::span<const CString> arguments)
{
    const std::optional<ConsoleArguments> parsed = ParseConsoleCommand(arguments);
    // An empty result has already been explained on the console, so only the code is left to
    // return.
    return parsed ? RunConsoleCommand(*parsed) : kExitUsage;
}

// Shared by Finish and the handler for unhandled exceptions, so a failed command closes with the
// same line either way.
int ReportConsoleFailure()
{
    ConsolePrintLine("An error occurred");
    return kExitFailure;
}
