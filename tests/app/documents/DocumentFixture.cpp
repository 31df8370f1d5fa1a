/*
 * Lets document tests run unattended by answering message boxes and dialogs in place of a user.
 * Message boxes go to a replaced handler that records the text, while real dialogs get a posted
 * button press, either from a timer or at a chosen progress report. The recorder and the pending
 * answer live in static state, because the callbacks receive no pointer to their owner.
 */
#include "tests/app/documents/DocumentFixture.h"

#include "archive/FormatRegistry.h"
#include "framework/streams/IOStream.h"
#include "tests/support/Files.h"
#include "tests/window/Screenshot.h"

CMessageBoxRecorder* CMessageBoxRecorder::s_current = nullptr;

CMessageBoxRecorder::CMessageBoxRecorder(int answer) : m_answer(answer), m_outer(s_current)
{
    // Recorders may nest: the newest one hears the boxes, and its destructor puts back the outer
    // one. They must therefore end in reverse order of creation.
    s_current = this;
    m_previous = SetMessageBoxHandler(&Record);
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    SetMessageBoxHandler(m_previous);
    s_current = m_outer;
}

int CMessageBoxRecorder::Record(const char* text, UINT, UINT)
{
    s_current->texts.emplace_back(text);
    return s_current->m_answer;
}

void DocumentDeleter::operator()(CArchiverDocument* document) const
{
    delete document;
}

DocumentPtr MakeDocument(const CRuntimeClass* archiverClass)
{
    DocumentPtr document(static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject()));
    // The smart pointer owns the document, so it must not delete itself.
    document->m_bAutoDelete = false;
    const CRefPtr<CArchiver> archiver = CreateObjectAs<CArchiver>(archiverClass);
    document->SetArchiver(archiver);
    archiver->SetDocument(document.get());
    return document;
}

DocumentPtr OpenDocument(const CTestDirectory& directory, const std::string& relative, CProgressManager* progress)
{
    const CRefPtr<CTessaryFile> file = DiskFile(directory, relative);
    const IdentifiedFormat found =
        IdentifyArchiveFormat(*file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress), progress);
    if (!found.format)
        return {};
    DocumentPtr document = MakeDocument(found.format);
    if (!document->OpenArchive(directory.Path(relative), found.offset, progress))
        return {};
    return document;
}

void PressButton(CWnd* dialog, int id)
{
    // Posting leaves the press to the message loop, so the handler does not run inside the caller,
    // which may be in the middle of a progress report.
    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(*dialog, id)));
}

void CCancellingProgress::SetPosition(FileSize units)
{
    Count();
    CGUIProgressManager::SetPosition(units);
}

void CCancellingProgress::Advance(FileSize units)
{
    Count();
    CGUIProgressManager::Advance(units);
}

void CCancellingProgress::Count()
{
    // Equality gives a single press: with 3, only the third report cancels. If no dialog exists at
    // that report, none follows later.
    if (++m_reports != m_cancelAt || !GetDialog())
        return;
    SaveScreenshot(*GetDialog(), "ProgressDialogBeforeCancel");
    PressButton(GetDialog(), IDCANCEL);
}

namespace
{

int g_answerButton = 0;
std::string g_answerScreenshot;
UINT_PTR g_answerTimer = 0;

void CALLBACK AnswerActiveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A modal dialog's own message loop dispatches the timer, so this runs on the dialog's thread,
    // where GetActiveWindow can see it.
    const HWND dialog = GetActiveWindow();
    // The dialog may not be up yet; the timer comes again.
    if (!dialog || !GetDlgItem(dialog, g_answerButton))
        return;
    KillTimer(nullptr, timer);
    // Zero marks the answer as given; WasDialogAnswered reads it.
    g_answerTimer = 0;
    if (!g_answerScreenshot.empty())
        SaveScreenshot(dialog, g_answerScreenshot);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_answerButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, g_answerButton)));
}

} // namespace

void AnswerNextDialog(int buttonId, const std::string& screenshotName)
{
    g_answerButton = buttonId;
    g_answerScreenshot = screenshotName;
    // Without a window SetTimer picks the timer id itself, so the returned one must be kept for
    // KillTimer.
    g_answerTimer = SetTimer(nullptr, 0, 50, &AnswerActiveDialog);
}

bool WasDialogAnswered()
{
    if (!g_answerTimer)
        return true;
    // A timer left running would press a button in some later dialog.
    KillTimer(nullptr, g_answerTimer);
    g_answerTimer = 0;
    return false;
}
