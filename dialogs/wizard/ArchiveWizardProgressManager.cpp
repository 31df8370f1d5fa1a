/*
 * Turns the progress and questions of a running extraction into updates of a status text and a
 * bar, and into dialogs. Tasks nest: beginning one saves the outer task, and ending it brings the
 * outer text and position back. A task's text appears with its first total. Refusing a question
 * leaves by exception, except that No to a replacement just returns false.
 */
#include "dialogs/wizard/ArchiveWizardProgressManager.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/confirm/ReplaceDialogs.h"
#include "dialogs/files/FindChunk.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/ArchiverException.h"
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "resources/strings/progress.h"

#include <commctrl.h>
#include <limits>
#include <string>

namespace
{

// A plain yes, 6, needs no constant: TakeReplaceAnswer lets it fall to the default case.
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYesToAll = 3;
constexpr int kAnswerNo = 7;

} // namespace

CArchiveWizardProgressManager::CArchiveWizardProgressManager(CWnd* status, CWnd* bar) : m_status(status), m_bar(bar)
{
    m_bar->SendMessage(PBM_SETRANGE32, 0, kBarRange);
}

// Multiplies before dividing, since the quotient alone would be cut to zero. Position 50 of 200
// gives 50 * 30000 / 200 = 7500. Positions outside the total are held to the ends of the bar.
int CArchiveWizardProgressManager::BarPosition(FileSize position, FileSize total)
{
    if (total <= 0 || position <= 0)
        return 0;
    if (position >= total)
        return kBarRange;
    // Below this the product fits; above it a double is as exact as a bar of 30000 steps can show.
    constexpr FileSize kExactLimit = std::numeric_limits<FileSize>::max() / kBarRange;
    if (position <= kExactLimit)
        return static_cast<int>(position * kBarRange / total);
    return static_cast<int>(static_cast<double>(position) / static_cast<double>(total) * kBarRange);
}

void CArchiveWizardProgressManager::BeginTask(UINT messageId, const CString& argument)
{
    // The first call saves the empty starting task, so the stack is as deep as the nesting.
    m_savedTasks.push_back(m_task);
    m_task = Task{0, 0, argument, messageId};
    m_messageShown = false;
}

void CArchiveWizardProgressManager::EndTask()
{
    // An EndTask without its BeginTask is ignored.
    if (m_savedTasks.empty())
        return;
    m_task = m_savedTasks.back();
    m_savedTasks.pop_back();
    // An empty stack means the starting task is back, which has nothing to show. With two tasks
    // begun, the first EndTask leaves one entry and redraws the outer task, and the second leaves
    // none and draws nothing.
    if (m_savedTasks.empty())
        return;
    ShowMessage();
    ShowPosition();
}

void CArchiveWizardProgressManager::SetTotal(FileSize units)
{
    m_task.total = units;
    m_task.position = 0;
    m_status->ShowWindow(SW_SHOW);
    m_bar->ShowWindow(SW_SHOW);
    m_bar->SendMessage(PBM_SETPOS, 0);
    // Further totals within one task restart the bar but keep the text.
    if (!m_messageShown)
        ShowMessage();
}

void CArchiveWizardProgressManager::SetPosition(FileSize units)
{
    m_task.position = units;
    ShowPosition();
}

void CArchiveWizardProgressManager::ShowMessage()
{
    if (m_task.messageId)
        m_status->SetWindowText(FormatResourceString(m_task.messageId, m_task.argument));
    m_messageShown = true;
}

void CArchiveWizardProgressManager::ShowPosition()
{
    m_bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(BarPosition(m_task.position, m_task.total)));
}

bool CArchiveWizardProgressManager::TakeReplaceAnswer(int answer)
{
    // The cancel case has no break because it relies on ThrowCancelException not returning.
    switch (answer)
    {
    case kAnswerYesToAll:
        m_replaceAll = true;
        return true;
    case kAnswerCancel:
        ThrowCancelException();
    case kAnswerNo:
        return false;
    default:
        return true;
    }
}

bool CArchiveWizardProgressManager::ConfirmReplace(CTessaryFile* newFile, CTessaryFile* existing)
{
    // A yes to all lasts as long as this object, which the destination page creates anew for an
    // extraction.
    if (m_replaceAll)
        return true;
    if (newFile->IsDirectory())
        return TakeReplaceAnswer(static_cast<int>(CReplaceFolderDialog(existing, Owner()).DoModal()));
    return TakeReplaceAnswer(static_cast<int>(CReplaceFileDialog(false, newFile, existing, Owner()).DoModal()));
}

bool CArchiveWizardProgressManager::SetReplaceAll(bool replaceAll)
{
    // The previous setting is returned so that a caller can put it back.
    const bool previous = m_replaceAll;
    m_replaceAll = replaceAll;
    return previous;
}

CString CArchiveWizardProgressManager::AskPassword(bool retry, CTessaryFile* file)
{
    const CString prompt =
        FormatResourceString(retry ? IDS_PASSWORD_RETRY : IDS_PASSWORD_PROMPT, file ? file->GetName() : CString());
    CPasswordDialog dialog(Owner());
    dialog.SetPrompt(prompt);
    // Cancelling throws, so it cannot be mistaken for an empty password.
    if (dialog.DoModal() != IDOK)
        ThrowCancelException();
    return dialog.GetPassword();
}

CRefPtr<CTessaryFile> CArchiveWizardProgressManager::AskForPart(int part)
{
    CFindChunk dialog(nullptr, part, Owner());
    // Giving up on a part counts as an archive that ends too early, not as a cancellation.
    if (dialog.DoModal() != IDOK)
        ThrowArchiverException(ArchiveError::PrematureEof);
    return g_dosFileSystem.FindByPath(dialog.GetChosenPath(), '\\', false);
}

void CArchiveWizardProgressManager::AskForDisk(int part)
{
    if (AfxMessageBox(FormatResourceString(IDS_INSERT_DISK, std::to_string(part).c_str()), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        ThrowCancelException();
}

CWnd* CArchiveWizardProgressManager::Owner() const
{
    // The page's sheet, so that the wizard waits for the answer.
    if (CWnd* page = m_status->GetParent())
        return page;
    return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
}
