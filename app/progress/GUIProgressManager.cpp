/*
 * Tracks the progress of an operation, shows it in a window made on first need, and puts questions
 * to the user. Reports change m_task and redraw the bar, and every third counted one pumps
 * messages; a cancel found there is thrown through the caller. Nested tasks are saved on a stack,
 * so an outer one gets its text and bar back. Answers such as "yes to all" and a remembered folder
 * are kept in members and spare the user later questions.
 */
#include "app/progress/GUIProgressManager.h"

#include "dialogs/confirm/DeleteDialogs.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/confirm/ReplaceDialogs.h"
#include "dialogs/files/ExtractFile32Dlg.h"
#include "dialogs/files/FindChunk.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/ArchiverException.h"
#include "framework/settings/Configuration.h"
#include "framework/utilities/NameText.h"
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "resources/strings/progress.h"
#include "ui/windows/EventSound.h"

#include <limits>

namespace
{

constexpr DWORD kBeepAfterMilliseconds = 5000;
constexpr int kReportsPerPump = 3;

// Yes, No and Cancel equal the Win32 values IDYES, IDNO and IDCANCEL.
enum Answer
{
    kAnswerYes = 6,
    kAnswerYesToAll = 3,
    kAnswerNo = 7,
    kAnswerCancel = 2
};

constexpr std::pair<int, UINT> kShellErrors[] = {
    {2, IDS_SHELL_FILE_NOT_FOUND},     {3, IDS_SHELL_PATH_NOT_FOUND},         {5, IDS_SHELL_ACCESS_DENIED},
    {8, IDS_SHELL_OUT_OF_MEMORY},      {26, IDS_SHELL_SHARING_VIOLATION},     {27, IDS_SHELL_INCOMPLETE_ASSOCIATION},
    {28, IDS_SHELL_DDE_TIMEOUT},       {29, IDS_SHELL_DDE_FAILED},            {30, IDS_SHELL_DDE_BUSY},
    {31, IDS_SHELL_NO_ASSOCIATION},    {32, IDS_SHELL_DLL_NOT_FOUND}};

CString ToDecimal(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

// The folder and the name of a full path.
std::pair<CString, CString> SplitPath(const CString& path)
{
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return {path.Left(slash + 1), path.Mid(slash + 1)};
}

} // namespace

CGUIProgressManager::CGUIProgressManager(bool showDialog, CWnd* owner)
    : m_showDialog(showDialog), m_startTime(GetTickCount()), m_owner(owner)
{
}

CGUIProgressManager::~CGUIProgressManager()
{
    // Unsigned subtraction stays right when the tick count wraps. PlayCompletionSound clears
    // m_started, so an operation that has played its sound does not beep as well.
    if (m_started && GetTickCount() - m_startTime > kBeepAfterMilliseconds)
        MessageBeep(0);
    m_destination = nullptr;
    m_savedTasks.clear();
    m_dialog.reset();
}

bool CGUIProgressManager::EnsureDialog()
{
    if (!m_showDialog)
        return false;
    if (!m_dialog)
    {
        // Stored only once created, so m_dialog never holds a window that failed, and the next
        // call tries again.
        auto dialog = std::make_unique<CProgressDialog>();
        if (!dialog->Create(m_owner))
            return false;
        m_dialog = std::move(dialog);
        m_messageShown = false;
    }
    return true;
}

void CGUIProgressManager::ShowMessageOnce()
{
    if (m_messageShown || !m_dialog)
        return;
    if (m_task.messageId)
        m_dialog->SetMessage(m_task.messageId, m_task.argument);
    m_messageShown = true;
}

// Halves the total until it fits an int: 3,000,000,000 is too large, so the shift becomes 1 and
// the range 1,500,000,000. Needs m_dialog to exist.
void CGUIProgressManager::ShowBarRange()
{
    m_barShift = 0;
    while ((m_task.total >> m_barShift) > std::numeric_limits<int>::max())
        ++m_barShift;
    m_dialog->SetBarRange(static_cast<int>(m_task.total >> m_barShift));
}

void CGUIProgressManager::ShowBarPosition()
{
    // Uses the shift chosen for the total, so both stay on one scale: 2,000,000,000 of
    // 3,000,000,000 shows as 1,000,000,000 of 1,500,000,000. Capping at the total keeps an
    // overshoot from passing the end of the bar.
    m_dialog->SetBarPosition(static_cast<int>(std::min(m_task.position, m_task.total) >> m_barShift));
}

// The new task keeps the total and position of the one around it until SetTotal is called, and
// nothing is shown before the next report. The clock is started only when no operation is under
// way.
void CGUIProgressManager::BeginTask(UINT messageId, const CString& argument)
{
    m_savedTasks.push_back(m_task);
    m_task.messageId = messageId;
    m_task.argument = argument;
    m_messageShown = false;
    if (!m_started)
    {
        m_started = true;
        m_startTime = GetTickCount();
    }
}

void CGUIProgressManager::EndTask()
{
    if (m_savedTasks.empty())
        return;
    m_task = m_savedTasks.back();
    m_savedTasks.pop_back();
    // A stack that is not empty means an outer task is still running and gets its display back.
    // After the outermost task the window keeps its last state.
    if (m_dialog && !m_savedTasks.empty())
    {
        if (m_task.messageId)
            m_dialog->SetMessage(m_task.messageId, m_task.argument);
        m_messageShown = true;
        ShowBarRange();
        ShowBarPosition();
    }
}

// Replaces the current task's text without saving the old one, so it needs no matching EndTask.
void CGUIProgressManager::SetTask(UINT messageId, const CString& argument)
{
    m_task.messageId = messageId;
    m_task.argument = argument;
    m_started = true;
    m_messageShown = false;
}

void CGUIProgressManager::SetTotal(FileSize units)
{
    m_task.total = units;
    m_task.position = 0;
    if (!EnsureDialog())
        return;
    ShowMessageOnce();
    ShowBarRange();
}

void CGUIProgressManager::SetPosition(FileSize units)
{
    m_task.position = units;
    // A report before any total still needs its window, which then shows an empty bar.
    if (!EnsureDialog())
        return;
    ShowBarPosition();
    CountReport();
}

void CGUIProgressManager::Advance(FileSize units)
{
    m_task.position += units;
    if (!EnsureDialog())
        return;
    ShowMessageOnce();
    ShowBarPosition();
    CountReport();
}

// Callers check EnsureDialog first, as m_dialog is used here without a test. The position is
// already stored and drawn when a cancel is thrown.
void CGUIProgressManager::CountReport()
{
    if (++m_pumpCounter < kReportsPerPump)
        return;
    m_pumpCounter = 0;
    if (m_dialog->PumpMessage())
        ThrowCancelException();
}

void CGUIProgressManager::ReportError(CArchiverException* error, bool force)
{
    // The remainder keeps the index inside the 640 bits; a code of 645 lands on bit 5. A repeated
    // error still marks the operation as failed, but shows no second box unless forced.
    const auto code = static_cast<size_t>(error->GetCode()) % m_shownErrors.size();
    m_succeeded = false;
    if (m_shownErrors.test(code) && !force)
        return;
    m_shownErrors.set(code);
    const CString text = error->Describe() +
                         FormatResourceString(IDS_PROGRESS_ERROR_CODE, ToDecimal(static_cast<int>(error->GetCode())));
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CGUIProgressManager::LogError(CTessaryException* error)
{
    CString text;
    if (error->GetMessageText(text))
        AppendLog(text, true);
    m_succeeded = false;
}

void CGUIProgressManager::ShowShellError(int result)
{
    CString text;
    for (const auto& [code, id] : kShellErrors)
    {
        if (code == result)
            text = LoadResourceString(id);
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

bool CGUIProgressManager::TakeReplaceAnswer(int answer)
{
    switch (answer)
    {
    case kAnswerYes:
        return true;
    case kAnswerYesToAll:
        m_replaceAll = true;
        return true;
    case kAnswerNo:
        return false;
    // Cancel, and whatever else closes the dialog, ends the operation.
    default:
        ThrowCancelException();
    }
}

bool CGUIProgressManager::ConfirmReplace(CTessaryFile* newFile, CTessaryFile* existing)
{
    if (!CConfiguration::GetConfirmReplace() || m_replaceAll)
        return true;
    // Used up by the first question it suppresses. The return above leaves it set.
    if (m_skipNextReplace)
    {
        m_skipNextReplace = false;
        return true;
    }
    CWnd* owner = GetOwnerForQuestions();
    if (newFile->IsDirectory())
        return TakeReplaceAnswer(static_cast<int>(CReplaceFolderDialog(existing, owner).DoModal()));
    return TakeReplaceAnswer(static_cast<int>(CReplaceFileDialog(false, newFile, existing, owner).DoModal()));
}

// Gives back the old value so that a caller can restore it.
bool CGUIProgressManager::SetReplaceAll(bool replaceAll)
{
    return std::exchange(m_replaceAll, replaceAll);
}

bool CGUIProgressManager::ConfirmDelete(CTessaryFile* file, bool oneOfSeveral)
{
    if (!CConfiguration::GetConfirmDeletes() || m_deleteAll)
        return true;
    CWnd* owner = GetOwnerForQuestions();
    const int answer = static_cast<int>(file->IsDirectory() ? CDeleteFolderDialog(file, oneOfSeveral, owner).DoModal()
                                                            : CDeleteFileDialog(file, oneOfSeveral, owner).DoModal());
    if (answer == kAnswerCancel)
        ThrowCancelException();
    if (answer == kAnswerYesToAll)
        m_deleteAll = true;
    return answer != kAnswerNo;
}

bool CGUIProgressManager::ConfirmDeleteMultiple(int count)
{
    if (!CConfiguration::GetConfirmDeletes() || m_deleteAll)
        return true;
    // Unlike in ConfirmDelete, Cancel is a plain false here and does not throw.
    return CDeleteMultipleDialog(count, GetOwnerForQuestions()).DoModal() == kAnswerYes;
}

void CGUIProgressManager::FixFileName(CString& name)
{
    MakeValidFileName(name);
}

void CGUIProgressManager::AddExtractedFile(CTessaryFile* file)
{
    m_extractedFiles.push_back(file->GetPath('\\'));
}

CWnd* CGUIProgressManager::GetOwnerForQuestions() const
{
    if (m_owner)
        return m_owner;
    return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
}

CRefPtr<CTessaryFile> CGUIProgressManager::ChooseDestination(CTessaryFile* source, CString& name, bool folder)
{
    if (m_destination && m_rememberDestination)
        return m_destination;
    m_destination = nullptr;
    // The user is about to pick the target by hand, so the next ConfirmReplace passes without
    // asking. A remembered folder returns above without setting this, and there the replace
    // question can still come.
    SkipNextReplacePrompt();

    CExtractFile32Dlg dialog(name, source->GetName(), false, GetOwnerForQuestions());
    if (dialog.DoModal() != IDOK)
        ThrowCancelException();
    const auto [directory, chosenName] = SplitPath(dialog.GetPathName());
    m_destination = g_dosFileSystem.FindByPath(directory, '\\', true);
    // "Save All": the same folder for every later file of this operation.
    m_rememberDestination = dialog.GetAllFiles();
    // For a folder only the chosen directory counts; the name from the dialog is ignored.
    if (!folder)
        name = chosenName;
    return m_destination;
}

CRefPtr<CTessaryFile> CGUIProgressManager::ChooseFileDestination(CTessaryFile* source, CString& name)
{
    if (name.IsEmpty())
        name = source->GetName();
    MakeValidFileName(name);
    return ChooseDestination(source, name, false);
}

CRefPtr<CTessaryFile> CGUIProgressManager::ChooseFolderDestination(CTessaryFile* source)
{
    CString name = source->GetName();
    MakeValidFileName(name);
    return ChooseDestination(source, name, true);
}

CString CGUIProgressManager::AskPassword(bool retry, CTessaryFile* file)
{
    const CString prompt =
        FormatResourceString(retry ? IDS_PASSWORD_RETRY : IDS_PASSWORD_PROMPT, file ? file->GetName() : CString());
    CPasswordDialog dialog(GetOwnerForQuestions());
    dialog.SetPrompt(prompt);
    if (dialog.DoModal() != IDOK)
        ThrowCancelException();
    return dialog.GetPassword();
}

CRefPtr<CTessaryFile> CGUIProgressManager::AskForPart(int part)
{
    CFindChunk dialog(nullptr, part, GetOwnerForQuestions());
    // Declining to find a part is reported as an archive that ended too early, not as a cancel.
    if (dialog.DoModal() != IDOK)
        ThrowArchiverException(ArchiveError::PrematureEof);
    return g_dosFileSystem.FindByPath(dialog.GetChosenPath(), '\\', false);
}

void CGUIProgressManager::AskForDisk(int part)
{
    if (AfxMessageBox(FormatResourceString(IDS_INSERT_DISK, ToDecimal(part)), MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        ThrowCancelException();
}

// Without a window the text is dropped.
void CGUIProgressManager::AppendLog(const CString& text, bool endLine)
{
    if (EnsureDialog())
        m_dialog->AppendLogText(text, endLine);
}

void CGUIProgressManager::ShowResult(const CString& text)
{
    const bool shown = EnsureDialog();
    PlayCompletionSound();
    if (!shown)
        return;
    m_dialog->ShowFinalMessage(text);
    // ShowFinalMessage has cleared any earlier cancel, so this runs until the user closes the
    // summary or the program quits. WaitMessage sleeps between pumps instead of spinning.
    while (!m_dialog->PumpMessage())
        WaitMessage();
}

// Clears m_started, so a second call stays silent until a task starts again.
void CGUIProgressManager::PlayCompletionSound()
{
    if (!m_started)
        return;
    PlayEventSound(m_succeeded ? "VORNQLOperationCompleteSuccess" : "VORNQLOperationCompleteFail", false);
    m_started = false;
}
