/*
 * Runs operations on a list of entries, with a progress window or a dialog around each. The
 * entries are held by counted references, so they outlive changes to the selection they came from.
 * Extract, test and compare first add up the data size for the progress bar and then hand the
 * entries one by one to the document. They differ in how far a failure reaches: testing goes on
 * with the next entry, while extracting and comparing stop. What a command does not catch goes to
 * its caller, and RunPaneCommand is the wrapper that turns it into a message.
 */
#include "app/views/PaneCommands.h"

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"
#include "archive/ArchiveAccumulator.h"
#include "archive/ArchiverFile.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/properties/ArchiveFilePropertySheet.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/files/FileSystem.h"
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "resources/strings/documents.h"
#include "resources/strings/files.h"
#include "resources/strings/frames.h"
#include "resources/strings/errors.h"
#include "resources/strings/panecommands.h"

namespace
{

// Null when there is no application object; the password dialog then gets no owner window.
CWnd* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

// A member that fails on its own, outside a folder's walk, is logged as the walk logs its members.
void LogTestFailure(CGUIProgressManager& progress, const CTessaryFile& entry, const CString& failure)
{
    progress.AppendLog(FormatResourceString(IDS_TEST_LOG_ITEM, entry.GetName()), false);
    progress.AppendLog(failure, true);
    progress.MarkFailed();
}

} // namespace

void RunPaneCommand(const std::function<void()>& command)
{
    try
    {
        // The specific handler stands before the general one because the first match wins; only a
        // CTessaryException can be asked whether it is a cancel.
        command();
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        if (!exception->IsCancel())
            exception->ShowError();
    }
    catch (CException* exception)
    {
        const CExceptionPtr owner(exception);
        AfxMessageBox(LoadResourceString(IDS_ERR_UNKNOWN_EXCEPTION), MB_ICONSTOP);
    }
}

FileSize TotalDataSize(const EntryList& entries)
{
    FileSize total = 0;
    for (const CRefPtr<CTessaryFile>& entry : entries)
        total += GetTreeDataSize(entry.Get());
    return total;
}

bool HasRoomForFiles(CTessaryFile* entry)
{
    const CRefPtr<CFileSystem> fileSystem = entry->GetFileSystem();
    // The count must be below the limit, not equal to it: with a limit of 100, 99 files leave room
    // and 100 do not. An entry without a file system has no limit to check.
    return !fileSystem || fileSystem->GetFileCount() < fileSystem->GetMaxFileCount();
}

void ExtractPaneEntries(CArchiverDocument& document, const EntryList& entries)
{
    if (entries.empty())
        return;
    CGUIProgressManager progress;
    try
    {
        progress.BeginTask(IDS_TASK_EXTRACTING, "");
        // The total covers the entries whose destination is later declined too, because it is set
        // before the first question.
        progress.SetTotal(TotalDataSize(entries));
        const CCompressData options;
        for (const CRefPtr<CTessaryFile>& entry : entries)
        {
            CString name;
            const CRefPtr<CTessaryFile> destination = progress.ChooseFileDestination(entry.Get(), name);
            // No destination skips this entry alone; the next one is still asked about.
            if (!destination)
                continue;
            document.ExtractEntries(entry.Get(), destination.Get(), name, options, &progress);
        }
        progress.EndTask();
    }
    catch (CArchiverException* exception)
    {
        const CExceptionPtr owner(exception);
        progress.ReportError(exception, true);
    }
}

void TestPaneEntries(CArchiverDocument& document, const EntryList& entries)
{
    if (entries.empty())
        return;
    CGUIProgressManager progress;
    // The password is read from the document once, before the loop, and serves every entry.
    const CCompressData options({.password = document.GetPassword()});
    progress.BeginTask(IDS_TASK_TESTING, "");
    progress.SetTotal(TotalDataSize(entries));
    for (const CRefPtr<CTessaryFile>& entry : entries)
    {
        // The try block is inside the loop, so each failure is logged against its own entry and
        // testing continues.
        try
        {
            document.TestEntries(entry.Get(), options, &progress);
        }
        catch (CTessaryException* exception)
        {
            const CExceptionPtr owner(exception);
            // A cancel leaves at once, without EndTask and without a summary.
            if (exception->IsCancel())
                return;
            LogTestFailure(progress, *entry, exception->Describe(IDS_TEST_LOG_FAILED));
        }
        catch (CException* exception)
        {
            exception->Delete();
            LogTestFailure(progress, *entry, LoadResourceString(IDS_TEST_LOG_FAILED));
        }
    }
    progress.EndTask();
    CString outcome;
    // Failure is checked first, so the message that names the entry appears only for a single
    // entry that passed.
    if (!progress.Succeeded())
        outcome = LoadResourceString(IDS_TEST_ERRORS_FOUND);
    else if (entries.size() == 1)
        outcome = FormatResourceString(IDS_TEST_ONE_OK, entries.front()->GetName());
    else
        outcome = LoadResourceString(IDS_TEST_NO_ERRORS);
    progress.ShowResult(outcome);
}

void ComparePaneEntries(CArchiverDocument& document, const EntryList& entries)
{
    if (entries.empty())
        return;
    CGUIProgressManager progress;
    progress.BeginTask(IDS_TASK_COMPARING, "");
    progress.SetTotal(TotalDataSize(entries));
    // The try block encloses the loop: a reported failure skips the remaining entries, yet the
    // task is still ended and a result shown.
    try
    {
        for (const CRefPtr<CTessaryFile>& entry : entries)
        {
            const CRefPtr<CTessaryFile> folder = progress.ChooseFolderDestination(entry.Get());
            if (folder)
                document.CompareEntries(entry.Get(), folder.Get(), "", 0, &progress);
        }
    }
    catch (CArchiverException* exception)
    {
        const CExceptionPtr owner(exception);
        progress.ReportError(exception, true);
    }
    progress.EndTask();
    progress.ShowResult(LoadResourceString(progress.Succeeded() ? IDS_COMPARE_SUCCEEDED : IDS_COMPARE_FAILED));
}

void ShowPaneProperties(const EntryList& entries)
{
    if (entries.empty())
        return;
    // With true, the contents of folders count in the totals. It is declared before the sheet,
    // which is given its address, so that it is destroyed after the sheet.
    CArchiveAccumulator accumulator(true);
    for (const CRefPtr<CTessaryFile>& entry : entries)
        accumulator.Add(entry.Get());
    CArchiveFilePropertySheet sheet;
    sheet.AddSelectionPages(&accumulator);
    sheet.DoModal();
}

void SetPanePasswords(const EntryList& entries)
{
    if (entries.empty())
        return;
    CPasswordDialog dialog(MainWindow());
    dialog.SetPrompt(LoadResourceString(IDS_SELECTION_PASSWORD_PROMPT));
    // A cancelled dialog leaves every password as it was.
    if (dialog.DoModal() != IDOK)
        return;
    for (const CRefPtr<CTessaryFile>& entry : entries)
    {
        // Entries of another type are passed over.
        if (auto* file = dynamic_cast<CArchiverFile*>(entry.Get()))
            file->SetPassword(dialog.GetPassword());
    }
}

void OpenPaneSubarchives(CArchiverDocument& document, const EntryList& entries)
{
    // Nothing is caught here: the first exception ends the loop and goes to the caller.
    CGUIProgressManager progress;
    for (const CRefPtr<CTessaryFile>& entry : entries)
    {
        // As from the file list: an entry that holds no archive we read is passed over without a word.
        if (auto* file = dynamic_cast<CArchiverFile*>(entry.Get()))
            document.OpenSubarchive(file, false, &progress);
    }
}
