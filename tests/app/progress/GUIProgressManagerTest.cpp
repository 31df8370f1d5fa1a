/*
 * Drives the progress manager and its dialog through real window messages, without a user. The
 * tests open tasks, set a total, report positions and then read back the dialog's controls. Cancel
 * clicks and timers are queued before the call that has to meet them, because the manager handles
 * messages while it reports and modal dialogs run their own loop. Cancellation comes back as an
 * exception thrown by pointer. Further tests cover error boxes, replace questions, the log, the
 * block bar, failing windows, event sounds and the choice of a destination.
 */
#include "app/progress/GUIProgressManager.h"
#include "app/QuorlenApplication.h"
#include "framework/errors/ArchiverException.h"
#include "framework/registry/Registry.h"
#include "platform/Messages.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/files.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/progress_ids.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/windows/EventSound.h"

#include <algorithm>
#include <commdlg.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The click is posted, not sent, so it stays in the queue until the manager next handles messages.
// That lets a test see how many further reports pass before the cancel takes effect.
void PressCancel(CProgressDialog* dialog)
{
    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(*dialog, IDCANCEL)));
}

// Reports the progress of a long copy until it is cancelled; returns how many reports that took.
int ReportUntilCancelled(CGUIProgressManager& progress, int limit)
{
    // Reports count from 1, so a return of 0 can only mean that the limit ran out without a
    // cancel.
    for (int report = 1; report <= limit; ++report)
    {
        try
        {
            progress.SetPosition(report);
        }
        catch (CCancelException* exception)
        {
            // The exception arrives as a pointer, so the catcher has to release it.
            exception->Delete();
            return report;
        }
    }
    return 0;
}

class GUIProgressManager : public testing::Test
{
protected:
    // As a fixture member it is built before the test body and destroyed after it, so it outlives
    // the managers that are locals there.
    CTestRegistry m_registry;
};

TEST_F(GUIProgressManager, CancelStopsAtTheNextPump)
{
    CGUIProgressManager progress;
    progress.BeginTask(IDS_TASK_EXTRACTING, "big.bin");
    progress.SetTotal(1000);
    progress.SetPosition(400);
    CProgressDialog* dialog = progress.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItem(IDC_PROGRESS_MESSAGE)->GetWindowText(), "Extracting big.bin");
    SaveScreenshot(*dialog, "ProgressDialog");

    PressCancel(dialog);
    const int reports = ReportUntilCancelled(progress, 100);
    EXPECT_GT(reports, 0);
    // The cancel need not be noticed by the very first report, but the third is the latest
    // allowed.
    EXPECT_LE(reports, 3);
    progress.EndTask();
}

TEST_F(GUIProgressManager, WithoutTheWindowNothingIsShownOrCancelled)
{
    CGUIProgressManager progress(false);
    progress.BeginTask(IDS_TASK_TESTING, "a");
    progress.SetTotal(10);
    for (int i = 0; i < 10; ++i)
        progress.Advance(1);
    progress.AppendLog("line", true);
    EXPECT_EQ(progress.GetDialog(), nullptr);
    progress.EndTask();
}

TEST_F(GUIProgressManager, APositionBeforeAnyTotalMakesTheWindow)
{
    CGUIProgressManager progress;
    progress.BeginTask(IDS_TASK_TESTING, "a");
    EXPECT_NO_THROW(progress.SetPosition(5));
    EXPECT_NE(progress.GetDialog(), nullptr);
    // A nested task ending before any total needs the window too.
    progress.BeginTask(IDS_TASK_COPYING, "b");
    progress.Advance(1);
    progress.EndTask();
    // Ending the inner task brings back the message of the outer one, which is still open.
    EXPECT_EQ(progress.GetDialog()->GetDlgItem(IDC_PROGRESS_MESSAGE)->GetWindowText(), "Testing a");
    progress.EndTask();
}

TEST_F(GUIProgressManager, LeavesOtherWindowsMessagesAndTheQuitForLater)
{
    // A command or DDE message for another window must not run in the middle of the operation.
    const HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Posted before the manager exists, so the message is already waiting during all thirty
    // reports. The filtered PeekMessage below finds it only if none of them took it out.
    PostMessageA(other, WM_APP + 7, 0, 0);

    CGUIProgressManager progress;
    progress.SetTotal(100);
    for (int i = 0; i < 30; ++i)
        progress.SetPosition(i);
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, other, WM_APP + 7, WM_APP + 7, PM_REMOVE));

    PostQuitMessage(3);
    // A quit request cancels the operation just as the button does, so the result must be a report
    // number and not 0.
    EXPECT_GT(ReportUntilCancelled(progress, 10), 0);
    // The main loop still gets to end the program.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code given to PostQuitMessage must survive the cancellation.
    EXPECT_EQ(message.wParam, 3u);
    DestroyWindow(other);
}

TEST_F(GUIProgressManager, ShowsEachErrorCodeOnceUnlessForced)
{
    CMessageBoxRecorder boxes;
    CGUIProgressManager progress(false);
    CArchiverException crc(ArchiveError::CrcMismatch, nullptr);
    CArchiverException eof(ArchiveError::PrematureEof, nullptr);
    struct Case
    {
        CArchiverException* error;
        bool force;
        size_t boxesAfter;
    };
    // The column boxesAfter is a running total. The first crc error shows a box (1), its repeat
    // does not (still 1), and forcing it does (2). The eof error has another code and gets its own
    // box (3), but its repeat does not.
    const Case cases[] = {{&crc, false, 1}, {&crc, false, 1}, {&crc, true, 2}, {&eof, false, 3}, {&eof, false, 3}};
    for (const Case& c : cases)
    {
        progress.ReportError(c.error, c.force);
        EXPECT_EQ(boxes.texts.size(), c.boxesAfter);
    }
    EXPECT_NE(boxes.texts.front().find("error code 29"), std::string::npos) << boxes.texts.front();
    EXPECT_FALSE(progress.Succeeded());
}

TEST_F(GUIProgressManager, ReplaceQuestions)
{
    CTestDirectory directory;
    directory.Write("a", "a");
    directory.Write("b", "b");
    const CRefPtr<CTessaryFile> a = DiskFile(directory, "a");
    const CRefPtr<CTessaryFile> b = DiskFile(directory, "b");

    CMessageBoxRecorder boxes;
    CGUIProgressManager progress(false);
    // The answer is arranged before the call, since ConfirmReplace does not return until its
    // dialog has been closed.
    AnswerNextDialog(IDNO, "ReplaceQuestion");
    EXPECT_FALSE(progress.ConfirmReplace(a, b));
    EXPECT_TRUE(WasDialogAnswered());

    // Yes to all holds until it is reset.
    EXPECT_TRUE(progress.TakeReplaceAnswer(3));
    EXPECT_TRUE(progress.ConfirmReplace(a, b));
    // The call gives true although it is passed false: it reports the setting that was in force
    // until now. The next question is asked again, which the cancel below proves.
    EXPECT_TRUE(progress.SetReplaceAll(false));
    AnswerNextDialog(IDCANCEL, "");
    EXPECT_THROW(progress.ConfirmReplace(a, b), CCancelException*);

    // A target chosen by name is not asked about again.
    progress.SkipNextReplacePrompt();
    // The skip covers a single question. The next ConfirmReplace asks again and needs an arranged
    // answer.
    EXPECT_TRUE(progress.ConfirmReplace(a, b));
    // Yes to all in the dialog itself.
    AnswerNextDialog(3, "");
    EXPECT_TRUE(progress.ConfirmReplace(a, b));
    EXPECT_TRUE(WasDialogAnswered());
    EXPECT_TRUE(progress.ConfirmReplace(a, b));
    EXPECT_TRUE(boxes.texts.empty());

    // Without the setting nobody is asked.
    g_registry.WriteInt("Settings", "ConfirmReplace", 0);
    // A new manager is needed here: the earlier one is still set to yes to all and would return
    // true whatever the setting says.
    CGUIProgressManager unasked(false);
    EXPECT_TRUE(unasked.ConfirmReplace(a, b));
}

TEST_F(GUIProgressManager, TheLogAppearsWithItsFirstLine)
{
    CGUIProgressManager progress;
    progress.SetTotal(10);
    CProgressDialog* dialog = progress.GetDialog();
    const RECT before = dialog->GetWindowRect();
    EXPECT_FALSE(dialog->IsLogShown());

    struct Case
    {
        const char* text;
        bool endLine;
    };
    // Every kind of line end counts as one break, so "four\r\n" with endLine set gives one break
    // and not two. The last entry ends the line "five", yet the expected text has no break after
    // it.
    const Case cases[] = {{"one\ntwo", true}, {"three\r", false}, {"four\r\n", true}, {"five", false}, {"", true}};
    for (const Case& c : cases)
        progress.AppendLog(c.text, c.endLine);
    EXPECT_EQ(dialog->GetLogText(), "one\r\ntwo\r\nthree\r\nfour\r\nfive");

    const RECT after = dialog->GetWindowRect();
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    progress.AppendLog("six", true);
    // Only the log's first appearance enlarges the window; a further line leaves the bottom edge
    // where it was.
    EXPECT_EQ(dialog->GetWindowRect().bottom, after.bottom);
    SaveScreenshot(*dialog, "ProgressDialogWithLog");
}

TEST_F(GUIProgressManager, TheResultWaitsForOk)
{
    CGUIProgressManager progress;
    progress.BeginTask(IDS_TASK_TESTING, "a");
    progress.SetTotal(10);
    CProgressDialog* dialog = progress.GetDialog();
    // The click must be queued first, because ShowResult waits for the button. The same IDCANCEL
    // button then reads "OK", so the waiting click closes the result instead of cancelling the
    // task.
    PressCancel(dialog);
    progress.ShowResult("No errors found in files.");
    EXPECT_EQ(dialog->GetDlgItem(IDC_PROGRESS_MESSAGE)->GetWindowText(), "No errors found in files.");
    EXPECT_EQ(dialog->GetDlgItem(IDCANCEL)->GetWindowText(), "OK");
    EXPECT_FALSE(dialog->GetBar().IsWindowVisible());
    SaveScreenshot(*dialog, "ProgressDialogResult");
    progress.EndTask();
}

TEST_F(GUIProgressManager, DisablesItsOwnerWhileItIsThere)
{
    const HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The inner scope destroys the manager before the owner is checked again, since it is the
    // manager's end that enables it.
    CWnd* ownerWindow = CWnd::FromHandle(owner);
    {
        CGUIProgressManager progress(true, ownerWindow);
        progress.SetTotal(10);
        EXPECT_FALSE(IsWindowEnabled(owner));
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(GUIProgressManager, TheBarCountsBlocksAndKeepsToItsRange)
{
    CProgressDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    // GetBar returns a const reference, while the test has to move the bar itself.
    CProgressView& bar = const_cast<CProgressView&>(dialog.GetBar());
    RECT inside = bar.GetClientRect();
    // One pixel on each side is left out of the area that the blocks fill.
    InflateRect(&inside, -1, -1);
    const int length = inside.right - inside.left;
    // A block is two thirds as wide as the inner height, but at least one pixel: a height of 12
    // gives 8. The literal is 1L because RECT holds LONG values and std::max needs both arguments
    // of one type.
    const int block = std::max(1L, 2 * (inside.bottom - inside.top) / 3);
    bar.SetRange(200);

    struct Case
    {
        int position;
        int expectedPosition;
        int expectedBlocks;
    };
    // Each block takes block + 2 pixels with its gap, and a partly reached block counts as whole.
    // With block 8 and length 100, position 100 of 200 fills 50 pixels: (8 + 50 + 1) / 10 = 5
    // blocks. The full bar has 109 / 10 = 10. Positions of 250 and -5 are held to 200 and 0.
    const Case cases[] = {{0, 0, 0},
                          {100, 100, (block + length / 2 + 1) / (block + 2)},
                          {200, 200, (block + length + 1) / (block + 2)},
                          {250, 200, (block + length + 1) / (block + 2)},
                          {-5, 0, 0}};
    for (const Case& c : cases)
    {
        bar.SetPos(c.position);
        EXPECT_EQ(bar.GetPos(), c.expectedPosition) << c.position;
        EXPECT_EQ(bar.GetBlockCount(), c.expectedBlocks) << c.position;
    }

    // Stepping past the end starts again from the bottom.
    bar.SetPos(190);
    EXPECT_EQ(bar.SetStep(30), 0);
    bar.StepIt();
    // 190 + 30 = 220, which is 20 past the end of 200.
    EXPECT_EQ(bar.GetPos(), 20);
    // A new range starts from nothing.
    bar.SetRange(50);
    // The old position 20 would still fit into the range of 50, so the 0 comes from the reset and
    // not from clamping.
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.GetBlockCount(), 0);
}

} // namespace

namespace
{

// Fails whenever it paints.
class CFailingWindow : public CWnd
{
protected:
    void OnPaint()
    {
        // The area is validated before the throw. Otherwise it would stay invalid and Windows
        // would keep producing paint messages for it.
        ValidateRect(m_hWnd, nullptr);
        throw new CMemoryException;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWindow, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

int g_reported = 0;

LRESULT CountReport(UINT) noexcept
{
    ++g_reported;
    return 0;
}

TEST_F(GUIProgressManager, AWindowThatFailsWhileTheOperationRunsDoesNotEndIt)
{
    CFailingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    // Creating a visible window leaves it needing a paint. Clearing that keeps a failure from
    // happening before the counting reporter is set.
    ValidateRect(window, nullptr);
    SetWindowExceptionReporter(&CountReport);
    g_reported = 0;
    {
        CGUIProgressManager progress;
        progress.SetTotal(100);
        for (int i = 0; i < 30; ++i)
        {
            // Each failed paint has validated the window, so it must be invalidated again to give
            // the next report something to fail on.
            window.Invalidate();
            EXPECT_NO_THROW(progress.SetPosition(i));
        }
    }
    // The reporter is global to the process and would otherwise stay in place for later tests.
    SetWindowExceptionReporter(nullptr);
    EXPECT_GT(g_reported, 0);
    window.DestroyWindow();
}

} // namespace

namespace
{

// The sound at the end of an operation is the one the user chose for this program's event in the system's
// sound settings, once start-up has named the program's events.
TEST(CompletionSound, IsLookedUpUnderTheProgramsOwnEvents)
{
    const CTestRegistry settings;
    CQuorlenApplication app;
    // This must come before the lookup, because it names the program's events.
    app.SetRegistryRoots();
    for (const char* event : {"VORNQLOperationCompleteSuccess", "VORNQLOperationCompleteFail"})
        EXPECT_EQ(GetEventSoundKey(event, false),
                  FormatText("AppEvents\\Schemes\\Apps\\VORNQuorlen32\\%s\\.current", event));
}

TEST(JapaneseProgressDialog, ShowsItsJapaneseTexts)
{
    CTestRegistry registry;
    CGUIProgressManager progress;
    progress.BeginTask(IDS_TASK_EXTRACTING, "big.bin");
    progress.SetTotal(100);
    progress.SetPosition(60);
    CProgressDialog* dialog = progress.GetDialog();
    ASSERT_NE(dialog, nullptr);
    // The translation is not spelled out here. The button must merely differ from the English
    // text, and the message must contain the file name at whatever place the translation puts it.
    EXPECT_NE(dialog->GetDlgItem(IDCANCEL)->GetWindowText(), "Cancel");
    EXPECT_NE(dialog->GetDlgItem(IDC_PROGRESS_MESSAGE)->GetWindowText().Find("big.bin"), -1);
    progress.AppendLog("big.bin", true);
    SaveScreenshot(*dialog, "JapaneseProgressDialog");
    progress.EndTask();
}

} // namespace

namespace
{

// A timer callback has no parameter for the caller's data, so the path and the outcome pass
// through globals.
CString g_destinationPath;
bool g_destinationChosen = false;

// Types the path into the extract dialog and ends it with "Save All".
void CALLBACK ChooseWithSaveAll(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND system = GetActiveWindow();
    HWND extra = nullptr;
    // The added controls sit in a child window of the dialog, recognised by the button it
    // contains.
    for (HWND child = FindWindowExA(system, nullptr, nullptr, nullptr); child && !extra;
         child = FindWindowExA(system, child, nullptr, nullptr))
    {
        if (GetDlgItem(child, IDC_EXTRACT_ALL_FILES))
            extra = child;
    }
    // The dialog is not ready yet. The timer is still running, so the next tick tries again.
    if (!extra)
        return;
    // Stopped before the slower work below, so that no later tick repeats the choice.
    KillTimer(nullptr, timer);
    g_destinationChosen = true;
    SaveScreenshot(system, "ExtractDestination");
    SendMessageA(system, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(g_destinationPath.GetString()));
    SendMessageA(system, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(g_destinationPath.GetString()));
    // Posted so that the callback can return before the dialog handles the click and closes.
    PostMessageA(extra, WM_COMMAND, MAKEWPARAM(IDC_EXTRACT_ALL_FILES, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(extra, IDC_EXTRACT_ALL_FILES)));
}

TEST_F(GUIProgressManager, SaveAllKeepsTheFolderForTheRestOfTheOperation)
{
    CTestDirectory directory;
    directory.Write("first.txt", "1");
    directory.Write("second.txt", "2");
    directory.Write("dest/", "");
    CGUIProgressManager progress(false);

    g_destinationPath = directory.Path("dest/renamed.txt");
    g_destinationPath.Replace('/', '\\');
    g_destinationChosen = false;
    // The timer fires inside the dialog's own message loop, so it has to be started before the
    // blocking call.
    SetTimer(nullptr, 0, 50, &ChooseWithSaveAll);
    CString name;
    const CRefPtr<CTessaryFile> folder = progress.ChooseFileDestination(DiskFile(directory, "first.txt"), name);
    ASSERT_TRUE(g_destinationChosen);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->IsSameFile(DiskFile(directory, "dest")));
    EXPECT_EQ(name, "renamed.txt");

    // No second dialog: a timer of a dialog would be left waiting.
    CString second;
    const CRefPtr<CTessaryFile> again = progress.ChooseFileDestination(DiskFile(directory, "second.txt"), second);
    // The very same folder object comes back, and the name is now the second file's own, not
    // "renamed.txt".
    EXPECT_EQ(again.Get(), folder.Get());
    EXPECT_EQ(second, "second.txt");
}

} // namespace
