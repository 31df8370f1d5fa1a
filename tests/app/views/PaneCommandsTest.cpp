/*
 * Drives the archive window's commands from end to end: the fixture builds the real application in
 * the test process, opens an archive made in a scratch folder, and sends menu commands to the main
 * window. A command that opens windows does not return until they are closed, so they are answered
 * from inside it: a thread hook gives new top-level windows a timer, and that timer offers the
 * window to the first waiting step. Steps, recorded messages and the flag for a running command
 * are globals shared by hook, timer and fixture, so the fixture resets them before a test. Results
 * are then checked in the views, in the document, on the disk, and with outside tools such as
 * unzip. The last part opens the main menu's pop-ups in code and compares the greyed items with
 * lists of allowed ones.
 */
#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "app/manager/KelDocManager.h"
#include "app/progress/ProgressDialog.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileHeaderView.h"
#include "app/views/FileView.h"
#include "archive/ArchiverFile.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/find/FindDialog.h"
#include "dialogs/properties/ArchiveFilePropertySheet.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "platform/window/win32/CmdUI.h"
#include "resources/strings/commands.h"
#include "resources/strings/documents.h"
#include "resources/strings/frames.h"
#include "resources/strings/panecommands.h"
#include "resources/strings/progress.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/progress_ids.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/TreeViewItem.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// Texts of the message boxes raised since the fixture was made. They are collected over the whole
// test and not per command, so a count covers everything run so far.
std::vector<std::string> g_messages;

// Stands in for the message box: it keeps the text and answers OK at once, so no box opens and no
// step is needed for one. The type and help arguments are ignored, so a question is answered with
// OK as well.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

// The windows that a command opens are played by steps, in order: each looks at a window of the thread and
// answers true when it was the one it waited for and has been answered. A window that no step takes while a
// command runs is closed with Cancel after a while and named in g_unexpected, so a test fails instead of hanging.
using Step = std::function<bool(HWND)>;
// Only the front step is offered a window, and it leaves the queue when it answers true. The order
// given to Command must therefore be the order in which the windows come.
std::deque<Step> g_steps;
std::vector<std::string> g_unexpected;
// Ticks a dialog has gone unanswered, by window. Clearing it whenever a step succeeds gives the
// dialogs still open a fresh wait; clearing it before a test matters because the system can reuse
// window handles.
std::map<HWND, int> g_idleTicks;
// True only while a command or simulated click is being sent. At other times the timers still fire
// but take no step and count no tick, so a window may stay open between commands.
bool g_commandRunning = false;
HHOOK g_hook = nullptr;
constexpr UINT_PTR kStepTimer = 0x5A17;
// With the 50 ms timer set in WatchWindows this is at least 60 * 50 = 3000 ms without an answer.
// Timer messages come after other queued ones, so a busy thread stretches the wait.
constexpr int kTicksBeforeCancel = 60;

std::string ItemTextOf(HWND window, int id)
{
    // Longer text is cut to 2047 characters, and a missing control gives an empty string.
    char text[2048] = {};
    GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

std::string Text(UINT id)
{
    return LoadResourceString(id).GetString();
}

std::string TitleOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Called by whichever message loop is running, usually the modal loop of a dialog the command has
// opened. That is how a test acts while its own SendMessage has not yet returned.
void CALLBACK PlayStep(HWND window, UINT, UINT_PTR, DWORD)
{
    // A screenshot lets the queue run, and with it this timer again.
    static bool playing = false;
    // The hook sees a window before it is shown, so early ticks pass by until it is visible; a
    // step can then read and photograph a finished dialog.
    if (playing || !g_commandRunning || !IsWindowVisible(window))
        return;
    if (!g_steps.empty())
    {
        playing = true;
        // The window may be the wrong one, or the right one not ready yet. In both cases the step
        // answers false and is tried again on a later tick, of this window or another.
        const bool answered = g_steps.front()(window);
        playing = false;
        if (answered)
        {
            // Removed only after it has returned, because popping destroys the function object
            // that was running.
            g_steps.pop_front();
            g_idleTicks.clear();
            return;
        }
    }
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // "#32770" is the system's class for dialog boxes, so the program's other top-level windows
    // are never counted or cancelled. Comparing with == and not >= posts the Cancel once, although
    // the count goes on if the dialog stays.
    if (std::string(name) == "#32770" && ++g_idleTicks[window] == kTicksBeforeCancel)
    {
        g_unexpected.push_back(TitleOf(window));
        // Posted, so the timer callback ends before the dialog begins to close.
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK WatchWindows(int code, WPARAM wParam, LPARAM lParam)
{
    // This notice comes while the window is being created, before it can be seen. Setting the
    // timer here catches modal dialogs that the test never gets a handle to.
    if (code == HCBT_CREATEWND)
    {
        const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        // Child windows are passed over: controls and panes are reached through the top-level
        // window that holds them. The timer belongs to the window and goes when the window is
        // destroyed.
        if (!(create->lpcs->style & WS_CHILD))
            SetTimer(reinterpret_cast<HWND>(wParam), kStepTimer, 50, &PlayStep);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// The template window of a system file dialog that holds this control, or null.
HWND TemplateWith(HWND window, int id)
{
    // Walks the direct children only, and GetDlgItem likewise looks only among a child's own
    // direct controls. The first child that has the id wins.
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr))
    {
        if (GetDlgItem(child, id))
            return child;
    }
    return nullptr;
}

// The extract-destination dialog has "Save All"; the add dialog, which shares the id, has its action list.
HWND ExtractTemplateOf(HWND window)
{
    const HWND extra = TemplateWith(window, IDC_EXTRACT_ALL_FILES);
    return extra && !GetDlgItem(extra, IDC_ADD_ACTION) ? extra : nullptr;
}

// Chooses the path in the destination dialog with "Save All", which keeps its folder for the operation.
Step ChooseDestination(const CString& path, const char* screenshot = nullptr)
{
    // The path is captured by value because the step runs later than this call. The screenshot
    // name is kept as a bare pointer, so it must outlive the command, as a string literal does.
    return [path, screenshot](HWND window) {
        const HWND extra = ExtractTemplateOf(window);
        if (!extra)
            return false;
        if (screenshot)
            SaveScreenshot(window, screenshot);
        // The dialog itself gets the message and finds the control by its id. The path goes to
        // both ids, here and in the add step, so the step need not know which of the two controls
        // the dialog has.
        SendMessageA(window, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(path.GetString()));
        SendMessageA(window, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(path.GetString()));
        // Posted and not sent: the step must return before the click is handled. Sent, the click
        // could start the operation inside the step, with the timer still marked as playing, and
        // no later step could answer the windows that follow.
        PostMessageA(extra, WM_COMMAND, MAKEWPARAM(IDC_EXTRACT_ALL_FILES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(extra, IDC_EXTRACT_ALL_FILES)));
        return true;
    };
}

// What ReadResult found. The step writes into the caller's object, so it must live until Command
// has returned.
struct Outcome
{
    std::string message;
    std::string log;
};

// Reads the summary that the progress window shows at the end, and presses its OK.
Step ReadResult(Outcome& outcome, const char* screenshot)
{
    return [&outcome, screenshot](HWND window) {
        // The lookup gives only handles that already have an object of the program; for others it
        // is null, and the cast of null is null, so foreign windows are simply declined.
        auto* dialog = dynamic_cast<CProgressDialog*>(CWnd::FromHandlePermanent(window));
        // The Cancel button reading OK marks the end of the work. Until then the step declines and
        // looks again at the next tick, so a half-finished summary is never read.
        if (!dialog || ItemTextOf(window, IDCANCEL) != Text(IDS_PROGRESS_OK))
            return false;
        outcome.message = ItemTextOf(window, IDC_PROGRESS_MESSAGE);
        // Read before the button is pressed, while the dialog object still exists.
        outcome.log = dialog->GetLogText().GetString();
        SaveScreenshot(window, screenshot);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
        return true;
    };
}

// A dialog of the class library, played by a script that ends it.
template <class T>
Step Play(std::function<void(T&)> script)
{
    // Takes the first visible window whose object is a T. The step is used up once the script
    // returns, so a script that does not end its dialog leaves it to the next step or to the timed
    // Cancel.
    return [script](HWND window) {
        auto* dialog = dynamic_cast<T*>(CWnd::FromHandlePermanent(window));
        if (!dialog)
            return false;
        script(*dialog);
        return true;
    };
}

// Posted for the same reason as in the steps above: the script finishes while the dialog is still
// whole.
void PressButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The enabling that a menu item or a button gets for a command.
class CEnableState : public CCmdUI
{
public:
    // Replaces the base's Enable, so nothing is drawn or greyed and the answer is only kept. The
    // mark that the enabling was given has to be set here too, since the base version does not
    // run.
    void Enable(bool on) override
    {
        enabled = on;
        m_bEnableChanged = true;
    }
    // Check marks and texts are dropped, because no real menu item or button stands behind this
    // object.
    void SetCheck(int) override {}
    void SetText(const char*) override {}
    // Starts as false, so a command for which nobody calls Enable counts as disabled.
    bool enabled = false;
};

// The program's windows in this process, with an archive open in its own window, as the user has it; commands
// go to the main window as its menus send them.
class PaneCommands : public testing::Test
{
protected:
    PaneCommands() : m_previousHandler(SetMessageBoxHandler(&RecordMessage))
    {
        // The globals outlive a fixture; whatever an earlier test left must not be played or
        // counted in this one.
        g_messages.clear();
        g_unexpected.clear();
        g_steps.clear();
        g_idleTicks.clear();
        // Nested archives are opened by the command here.
        g_registry.WriteInt("Settings", "OpenSubarchives", 2);
        CConfiguration::SetAddOnNew(false);
        // EXPECT and not ASSERT, since an ASSERT returns from its function and cannot be used in a
        // constructor.
        EXPECT_TRUE(m_app.CreateMainFrame());
        m_app.m_pMainWnd->ShowWindow(SW_SHOW);
        m_app.AddDocumentTemplates();
        m_app.GetKelDocManager()->BuildExtensionMap();
        // Set after the main window exists, so that window gets no timer and is never offered to a
        // step. The hook covers this thread alone.
        g_hook = SetWindowsHookExA(WH_CBT, WatchWindows, nullptr, GetCurrentThreadId());
    }
    ~PaneCommands() override
    {
        // First of all, so that windows made during the teardown get no timers. The documents are
        // closed next, while the main window that holds their frames is still there.
        UnhookWindowsHookEx(g_hook);
        g_steps.clear();
        m_app.CloseAllDocuments(false);
        if (CWnd* main = m_app.m_pMainWnd)
        {
            // Taken from the application before the window goes, so code that runs during its
            // destruction no longer finds a main window there.
            m_app.m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
        MSG message{};
        // A quit message left in the queue would end the first message loop of the next test. The
        // filter takes that message and leaves the others where they are.
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        // Last, so that a message box raised while the documents or the main window close is still
        // recorded and not shown.
        SetMessageBoxHandler(m_previousHandler);
    }

    // Opens the archive of the scratch folder in its window, the file list active.
    void Open(const char* name)
    {
        // The name is relative to the scratch folder. A test may call Open again after closing its
        // documents; the pointers below then move to the new window.
        m_document = dynamic_cast<CArchiverDocument*>(m_app.OpenDocumentFile(m_directory.Path(name), true, nullptr));
        // The ASSERT lines return from Open alone, which is why it has to be a void function.
        ASSERT_TRUE(m_document);
        m_frame = dynamic_cast<CArchiveFrame*>(m_document->GetViews().front()->GetParentFrame());
        ASSERT_TRUE(m_frame);
        m_frame->MDIActivate();
        m_frame->ShowWindow(SW_SHOWMAXIMIZED);
        tree = m_frame->GetLeftView();
        list = m_frame->GetFileView();
        // Commands are routed through the active view, so this decides whether the list's or the
        // tree's selection is acted on. Tests of the tree activate it themselves.
        m_frame->SetActiveView(list);
        // Lets posted messages and painting happen before a test looks at the views or takes a
        // picture.
        PumpMessages(50);
    }

    // Runs a command as its menu item does, with the steps for the windows it opens.
    void Command(UINT id, std::vector<Step> steps = {})
    {
        // Replaces whatever was queued. The steps must be in place before the message is sent,
        // because the windows come while it is being handled.
        g_steps.assign(steps.begin(), steps.end());
        g_commandRunning = true;
        // Returns when the command is over, including the modal windows it opened, so the checks
        // below see the final state.
        m_app.m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        g_commandRunning = false;
        // A step left over means that its window never came, or came and was never accepted. The
        // opposite case, a window with no step, shows up in g_unexpected.
        EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " windows did not come for command " << id;
        EXPECT_EQ(g_unexpected, std::vector<std::string>{}) << "command " << id;
        // Emptied even after a failure, so one missing window is not reported again by the next
        // command.
        g_steps.clear();
        g_unexpected.clear();
    }

    bool IsEnabled(UINT id)
    {
        CEnableState state;
        state.m_nID = id;
        // Asks from the main window, where Command also starts, so the answer depends on the
        // active view and its selection just as the command would.
        state.DoUpdate(m_app.m_pMainWnd, true);
        return state.enabled;
    }

    // Selects the list's entries of these names only.
    void SelectInList(const std::vector<std::string>& names)
    {
        // No item has the index -1, so nothing is spared and the selection becomes empty.
        list->DeselectAllExcept(-1);
        for (const std::string& name : names)
        {
            // Entries are looked up by their path in the archive but found only if the list shows
            // them now. For "docs/readme.txt" the list would have to be showing docs.
            const int index = list->FindItem(GetEntry(m_document->GetArchiver(), name.c_str()).Get());
            ASSERT_GE(index, 0) << name;
            list->SelectItem(index, true);
        }
    }

    std::vector<std::string> SelectedNames() const
    {
        // Names come in the list's own order, not in the order of selection, and comparisons in
        // the tests rely on that.
        std::vector<std::string> names;
        for (auto iterator = list->NewSelectionIterator(); iterator->Next();)
            names.emplace_back(static_cast<CTessaryFile*>(iterator->Get())->GetName().GetString());
        return names;
    }

    CString WindowsPath(const std::string& relative) const
    {
        // Scratch paths may hold forward slashes, as in "out/big.bin"; the system's file dialogs
        // are given backslashes.
        CString path = m_directory.Path(relative);
        path.Replace('/', '\\');
        return path;
    }

    void Save()
    {
        m_app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_FALSE(m_document->IsModified());
    }

    // Members are built in this order and destroyed in reverse: the test registry is there before
    // the application object is made and goes after it.
    CTestRegistry m_registry;
    CQuorlenApplication m_app;
    MessageBoxHandler m_previousHandler;
    CTestDirectory m_directory;
    // This pointer and the three below are null until Open and are not owned. Closing the
    // documents leaves them dangling until Open is called again.
    CArchiverDocument* m_document = nullptr;
    CArchiveFrame* m_frame = nullptr;
    CDirectoryView* tree = nullptr;
    CFileView* list = nullptr;
};

// An archive of files and folders made by Python's zipfile, with one stored member whose data was damaged
// after its checksum was written.
constexpr const char* kMakeArchive =
    "python3 -c \"import zipfile\n"
    "with zipfile.ZipFile('a.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
    "    z.writestr('docs/readme.txt', 'read me ' * 200)\n"
    "    z.writestr('docs/sub/deep.txt', 'deep')\n"
    "    z.writestr('big.bin', bytes(range(256)) * 12)\n"
    "    z.writestr('small.txt', 'small')\n"
    "    z.writestr('notes.txt', 'notes')\n"
    "    z.writestr('empty/inner/', '')\n"
    "    z.writestr('empty/inner/x.txt', 'x')\n"
    "    z.writestr(zipfile.ZipInfo('bad.txt'), 'hello damaged world', zipfile.ZIP_STORED)\n"
    "data = open('a.zip', 'rb').read().replace(b'hello damaged', b'jello damaged')\n"
    "open('a.zip', 'wb').write(data)\"";

// Starts with a.zip already open. Tests that need another archive, or a look at the program before
// one is open, use PaneCommands directly.
class ArchivePaneCommands : public PaneCommands
{
protected:
    void SetUp() override
    {
        // The damage swaps one letter, "hello" for "jello", so sizes and offsets in the zip still
        // hold and only the checksum of bad.txt fails. It works because that member is stored:
        // compressed, its text would not be found in the file.
        m_directory.MustRun(kMakeArchive);
        Open("a.zip");
    }
    // Repeats the pattern that kMakeArchive gives big.bin: 12 rounds of 256 values, 3072 bytes. It
    // holds every byte value, zero and line ends included, so a text-mode conversion or a stop at
    // a zero byte would show.
    std::string ExpectedBig() const
    {
        std::string bytes;
        for (int round = 0; round < 12; ++round)
            for (int value = 0; value < 256; ++value)
                bytes += static_cast<char>(value);
        return bytes;
    }
};

// The window's views are made before the archive is read: they must still show all of it.
TEST_F(ArchivePaneCommands, AnArchiveOpensWithItsFoldersAndFilesShown)
{
    // The list shows the top level: the folders docs and empty, and the files big.bin, small.txt,
    // notes.txt and bad.txt. The tree shows only the two folders there.
    EXPECT_EQ(list->GetItemCount(), 6);
    CTreeViewItem* top = tree->GetTopItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetChildCount(), 2);
    EXPECT_TRUE(tree->FindFolderItem(GetEntry(m_document->GetArchiver(), "docs/sub").Get()));
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsOpened");
}

TEST_F(ArchivePaneCommands, ExtractPutsTheListsSelectionWhereTheUserChooses)
{
    SelectInList({"big.bin", "docs"});
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSelection");
    EXPECT_TRUE(IsEnabled(ID_ACTION_EXTRACT));
    // One step for two entries: the folder chosen with "Save All" must serve for docs as well. A
    // second dialog would find no step and be reported.
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("out/big.bin"), "PaneCommandsExtractDestination")});
    EXPECT_EQ(m_directory.List("out"),
              (std::vector<std::string>{"big.bin", "docs/", "docs/readme.txt", "docs/sub/", "docs/sub/deep.txt"}));
    EXPECT_EQ(m_directory.Read("out/big.bin"), ExpectedBig());
    EXPECT_EQ(m_directory.Read("out/docs/sub/deep.txt"), "deep");

    // A double click on a file extracts it too.
    const int small = list->FindItem(GetEntry(m_document->GetArchiver(), "small.txt").Get());
    // Scrolls first, so that the rectangle read next belongs to a row that can be clicked.
    list->EnsureItemVisible(small);
    const ListItemRects rects = list->GetItemRect(small);
    POINT point{rects.label.left + 2, rects.label.top + 2};
    // The rectangle is measured in the list's whole contents, while mouse messages carry client
    // coordinates, so the scroll offset is taken off.
    point.x -= list->GetScrollPosition().x;
    point.y -= list->GetScrollPosition().y;
    // Mouse messages go to the list and not through Command, so the steps and the running flag are
    // set by hand here.
    g_steps.assign({ChooseDestination(WindowsPath("click/small.txt"))});
    g_commandRunning = true;
    // The press waits to see whether a drag begins: the release must already be queued, or it waits on
    // wherever earlier tests left the real pointer.
    list->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    // A real double click is press, release, double click, release. The first release is the one
    // queued above.
    list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    g_commandRunning = false;
    EXPECT_TRUE(g_steps.empty());
    EXPECT_EQ(m_directory.Read("click/small.txt"), "small");
}

TEST_F(ArchivePaneCommands, TestSaysWhatItFoundForOneOrSeveralEntries)
{
    struct Case
    {
        std::vector<std::string> selection;
        std::string message;
        std::string logged;
    };
    // A single entry is answered with its name, several with a general text. In the last case
    // small.txt is intact, so one damaged member must be enough to change the answer.
    const Case cases[] = {
        {{"small.txt"}, FormatResourceString(IDS_TEST_ONE_OK, "small.txt").GetString(), ""},
        {{"big.bin", "docs", "small.txt"}, Text(IDS_TEST_NO_ERRORS), ""},
        {{"bad.txt", "small.txt"}, Text(IDS_TEST_ERRORS_FOUND),
         FormatResourceString(IDS_TEST_LOG_ITEM, "bad.txt").GetString()},
    };
    for (const Case& test : cases)
    {
        SelectInList(test.selection);
        Outcome outcome;
        Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsTestResult")});
        EXPECT_EQ(outcome.message, test.message) << test.selection.front();
        // An empty expectation is found at position 0 of any text, so this proves nothing for the
        // intact cases; the check below demands that their log is empty.
        EXPECT_NE(outcome.log.find(test.logged), std::string::npos) << outcome.log;
        if (test.logged.empty())
        {
            EXPECT_EQ(outcome.log, "");
        }
    }
}

TEST_F(ArchivePaneCommands, CompareFindsWhatDiffersOnTheDisk)
{
    m_directory.Write("disk/small.txt", "small");
    // The text is made by the same Python expression as in the archive, 1600 bytes, and end=''
    // keeps print from adding a line end that would count as a difference.
    m_directory.Write("disk/docs/readme.txt", m_directory.MustRun("python3 -c \"print('read me ' * 200, end='')\""));
    struct Case
    {
        const char* smallOnDisk;
        UINT message;
    };
    // "small" and "smell" have the same length, so only a comparison of the contents can tell them
    // apart. docs/sub/deep.txt has no counterpart on the disk and the first case still expects
    // success: a file that is missing there does not count as a difference.
    for (const Case& test : {Case{"small", IDS_COMPARE_SUCCEEDED}, Case{"smell", IDS_COMPARE_FAILED}})
    {
        m_directory.Write("disk/small.txt", test.smallOnDisk);
        SelectInList({"docs", "small.txt"});
        Outcome outcome;
        // Only the folder of the path counts; a name that is there would be asked about.
        Command(ID_ACTION_COMPARE,
                {ChooseDestination(WindowsPath("disk/any.txt")), ReadResult(outcome, "PaneCommandsCompare")});
        EXPECT_EQ(outcome.message, Text(test.message)) << test.smallOnDisk;
        // Checks both ways: the log names small.txt when it differs and does not mention it when
        // it is equal.
        EXPECT_EQ(outcome.log.find("small.txt") != std::string::npos, test.message == IDS_COMPARE_FAILED) << outcome.log;
    }
}

TEST_F(ArchivePaneCommands, TheTreeExtractsTheArchivesContentsOrOneFolder)
{
    // From here on the commands act on the folder selected in the tree, whatever the list has
    // selected.
    m_frame->SetActiveView(tree);
    tree->SelectFolder(m_document->GetRootFolder());
    // The first child gets the name typed; "Save All" sends the others to the same folder.
    const CString first = m_document->GetRootFolder()->GetChildren().front()->GetName();
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("all/" + std::string(first.GetString())))});
    // The damaged member is the last: it is said, and leaves nothing behind.
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(m_directory.List("all"),
              (std::vector<std::string>{"big.bin", "docs/", "docs/readme.txt", "docs/sub/",
                                        "docs/sub/deep.txt", "empty/", "empty/inner/", "empty/inner/x.txt",
                                        "notes.txt", "small.txt"}));

    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs/sub").Get());
    // The typed name is the folder's own this time: its contents land in one/sub.
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("one/sub"))});
    EXPECT_EQ(m_directory.List("one"), (std::vector<std::string>{"sub/", "sub/deep.txt"}));

    Outcome outcome;
    Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsTreeTest")});
    // A folder counts as one entry: the answer carries its name and not that of deep.txt inside
    // it.
    EXPECT_EQ(outcome.message, FormatResourceString(IDS_TEST_ONE_OK, "sub").GetString());
    tree->SelectFolder(m_document->GetRootFolder());
    // The same outcome object serves again, since ReadResult overwrites both of its fields.
    Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsTreeTestAll")});
    EXPECT_EQ(outcome.message, Text(IDS_TEST_ERRORS_FOUND));
    EXPECT_NE(outcome.log.find("bad.txt"), std::string::npos);
}

TEST_F(ArchivePaneCommands, CommandsAreEnabledForWhatTheyCanActOn)
{
    // The text names the state being checked, so a failure tells which selection gave the wrong
    // answer.
    auto check = [&](const char* where, std::initializer_list<std::pair<UINT, bool>> commands) {
        for (const auto& [command, enabled] : commands)
            EXPECT_EQ(IsEnabled(command), enabled) << where << ", command " << command;
    };
    // With nothing selected, the commands that work on entries are off; adding, making a folder
    // and selecting need only the folder that is shown.
    list->DeselectAllExcept(-1);
    check("nothing selected in the list",
          {{ID_ACTION_EXTRACT, false}, {ID_ACTION_TEST, false}, {ID_ACTION_COMPARE, false},
           {ID_EDIT_PROPERTIES, false}, {ID_OPTION_SET_PASSWORD, false}, {ID_ACTION_OPEN_SUBARCHIVE, false},
           {ID_ACTION_CLOSE_SUBARCHIVE, false}, {ID_ACTION_ADD, true}, {ID_ACTION_NEW_DIRECTORY, true},
           {ID_EDIT_SELECT_ALL, true}, {ID_EDIT_SELECT_WILDCARD, true}});
    // Opening as a subarchive is expected to be on even for a text file: the enabling does not
    // depend on whether the file really is an archive. With two entries selected it is off.
    SelectInList({"small.txt"});
    check("a file selected in the list",
          {{ID_ACTION_EXTRACT, true}, {ID_ACTION_TEST, true}, {ID_ACTION_COMPARE, true}, {ID_EDIT_PROPERTIES, true},
           {ID_OPTION_SET_PASSWORD, true}, {ID_ACTION_OPEN_SUBARCHIVE, true}, {ID_ACTION_CLOSE_SUBARCHIVE, false},
           {ID_ACTION_ADD, true}});
    SelectInList({"small.txt", "docs"});
    check("a file and a folder selected in the list", {{ID_ACTION_OPEN_SUBARCHIVE, false}, {ID_ACTION_EXTRACT, true}});

    m_frame->SetActiveView(tree);
    // The top item stands for the archive itself, so it has no parent and can be neither renamed
    // nor deleted, but it can be extracted, tested and given properties.
    tree->SelectFolder(m_document->GetRootFolder());
    check("the archive's top item",
          {{ID_SELECT_PARENT, false}, {ID_ACTION_RENAME, false}, {ID_EDIT_CLEAR, false}, {ID_ACTION_EXTRACT, true},
           {ID_ACTION_TEST, true}, {ID_ACTION_ADD, true}, {ID_ACTION_OPEN_SUBARCHIVE, false},
           {ID_ACTION_CLOSE_SUBARCHIVE, false}, {ID_EDIT_PROPERTIES, true}});
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "empty").Get());
    // Its only file is a level down: there is something to test.
    check("a folder", {{ID_SELECT_PARENT, true}, {ID_ACTION_RENAME, true}, {ID_ACTION_TEST, true}});
    // Leaves empty holding nothing but the folder inner. Without a file there is nothing to test,
    // while a bare folder can still be extracted.
    GetEntry(m_document->GetArchiver(), "empty/inner/x.txt")->Delete();
    check("a folder of folders only", {{ID_ACTION_TEST, false}, {ID_ACTION_EXTRACT, true}});
}

// F6 and Shift+F6 go through the main window's keys from one pane to the other, and the keyboard follows.
TEST_F(ArchivePaneCommands, F6AndShiftF6GoToTheOtherPane)
{
    EXPECT_TRUE(IsEnabled(ID_NEXT_PANE));
    EXPECT_TRUE(IsEnabled(ID_PREV_PANE));
    const struct
    {
        bool shift;
        CView* from;
        CView* to;
    } cases[] = {{false, list, tree}, {false, tree, list}, {true, list, tree}, {true, tree, list}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shift ? "Shift+F6" : "F6");
        m_frame->SetActiveView(c.from);
        // Nothing below would mean much if the keyboard did not start in the pane the case names.
        ASSERT_EQ(GetFocus(), c.from->m_hWnd);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // A key message does not say whether Shift is down; that is read from the thread's key
        // table. The high bit, 0x80, marks a key as held.
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG key{GetFocus(), WM_KEYDOWN, VK_F6, 0x00400001, 0, {}};
        EXPECT_TRUE(m_app.PreTranslateMessage(&key));
        // Released before the checks, so neither the next case nor a later test runs with Shift
        // held.
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(m_frame->GetActiveView(), c.to);
        EXPECT_EQ(GetFocus(), c.to->m_hWnd);
    }
}

// A new window colour shows in the open archive's views at once, without a restart.
TEST_F(ArchivePaneCommands, TheViewsTakeANewWindowColourAtOnce)
{
    const int element = COLOR_WINDOW;
    const COLORREF before = GetSysColor(COLOR_WINDOW);
    // SetSysColors changes the colour for the whole desktop, not just for this program. The
    // restore therefore runs however the test ends, and sends the message again so the views give
    // up the test colour too.
    const CScopeExit restore([&] {
        SetSysColors(1, &element, &before);
        m_app.m_pMainWnd->SendMessage(WM_SYSCOLORCHANGE);
    });
    const COLORREF chosen = RGB(250, 236, 190);
    SetSysColors(1, &element, &chosen);
    m_app.m_pMainWnd->SendMessage(WM_SYSCOLORCHANGE);
    PumpMessages(200);
    EXPECT_EQ(CTessaryEnvironment::Get().GetWindowColor(), chosen);
    // Below its few rows the list is bare window.
    const RECT client = list->GetClientRect();
    const HDC dc = GetDC(list->m_hWnd);
    EXPECT_EQ(GetPixel(dc, client.right / 2, client.bottom - 30), chosen);
    ReleaseDC(list->m_hWnd, dc);
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommands.NewWindowColour");
}

// A change of the system's settings or of the screen lays the panes out again at once.
TEST_F(ArchivePaneCommands, SettingAndDisplayChangesLayThePanesOutAgain)
{
    const HWND header = m_frame->GetRightPane()->GetHeader()->m_hWnd;
    // Screen coordinates, so a window that ends up at the wrong spot is noticed as well as one of
    // the wrong size.
    const auto place = [](HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    };
    const RECT headerPlace = place(header);
    const RECT listPlace = place(list->m_hWnd);
    const struct
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {{WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0},
                 {WM_DISPLAYCHANGE, 32, MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Squeezes the header, then the list, to 10 by 3 pixels in the corner behind the frame's
        // back. Only a new layout can return them to the places noted, so a message that is
        // ignored fails the check.
        SetWindowPos(header, nullptr, 0, 0, 10, 3, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(list->m_hWnd, nullptr, 0, 0, 10, 3, SWP_NOZORDER | SWP_NOACTIVATE);
        m_app.m_pMainWnd->SendMessage(c.message, c.wParam, c.lParam);
        // Measured straight after SendMessage with no pumping between: the layout has to happen
        // while the message is handled.
        const RECT headerNow = place(header);
        const RECT listNow = place(list->m_hWnd);
        EXPECT_TRUE(EqualRect(&headerPlace, &headerNow));
        EXPECT_TRUE(EqualRect(&listPlace, &listNow));
    }
}

TEST_F(ArchivePaneCommands, SelectParentGoesUpTheTree)
{
    m_frame->SetActiveView(tree);
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs/sub").Get());
    Command(ID_SELECT_PARENT);
    EXPECT_EQ(tree->GetSelectedFolder(), GetEntry(m_document->GetArchiver(), "docs").Get());
    Command(ID_SELECT_PARENT);
    // From docs the next step up is the archive's top item, so this compares tree items and not
    // folders.
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetTopItem());
}

TEST_F(ArchivePaneCommands, SelectWildcardKeepsOnlyWhatMatches)
{
    SelectInList({"big.bin", "docs"});
    // The two patterns are separated by a semicolon: s*.txt takes small.txt and *.bin takes
    // big.bin, while notes.txt and bad.txt match neither. The folder docs was selected before and
    // drops out, so the match replaces the selection and does not add to it.
    Command(ID_EDIT_SELECT_WILDCARD, {Play<CGetWildcardText>([](CGetWildcardText& dialog) {
                SaveScreenshot(dialog.m_hWnd, "PaneCommandsSelectWildcard");
                SetDlgItemTextA(dialog.m_hWnd, IDC_WILDCARD_EDIT, "s*.txt;*.bin");
                PressButton(dialog.m_hWnd, IDOK);
            })});
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"big.bin", "small.txt"}));
    // Cancel changes nothing.
    Command(ID_EDIT_SELECT_WILDCARD,
            {Play<CGetWildcardText>([](CGetWildcardText& dialog) { PressButton(dialog.m_hWnd, IDCANCEL); })});
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"big.bin", "small.txt"}));
    Command(ID_EDIT_SELECT_ALL);
    // Select All takes the folders too, so the number equals that of all items in the list.
    EXPECT_EQ(SelectedNames().size(), static_cast<size_t>(list->GetItemCount()));
    Command(ID_EDIT_DESELECT_ALL);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{});
}

TEST_F(ArchivePaneCommands, NewDirectoryIsNamedInPlaceAndSaved)
{
    // The list follows the folder selected in the tree, and the new folder is made in the one
    // shown.
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs").Get());
    Command(ID_ACTION_NEW_DIRECTORY);
    // The command has already returned while the name is still being edited. The editor is a
    // control in the list and not a dialog, so no step is needed.
    CNListFloatingEdit* editor = list->GetLabelEditor();
    ASSERT_NE(editor, nullptr);
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsNewDirectory");
    editor->SetWindowText("made");
    // Enter ends the editing and takes the name. Only then does the folder exist as docs/made.
    SendMessageA(editor->m_hWnd, WM_CHAR, VK_RETURN, 1);
    EXPECT_TRUE(tree->FindFolderItem(GetEntry(m_document->GetArchiver(), "docs/made").Get()));
    Command(ID_FILE_SAVE);
    // Read from the saved file by another program. The listing has one name to a line and ends
    // folders with a slash, so the match needs the folder entry itself and not just a path through
    // it.
    EXPECT_NE(m_directory.MustRun("unzip -Z1 a.zip").find("docs/made/\n"), std::string::npos);
}

TEST_F(ArchivePaneCommands, PropertiesWriteTheEntrysAndTheArchivesCommentsBack)
{
    SelectInList({"small.txt"});
    auto typeComment = [](const char* text, const char* screenshot) {
        return Play<CArchiveFilePropertySheet>([text, screenshot](CArchiveFilePropertySheet& sheet) {
            SaveScreenshot(sheet.m_hWnd, screenshot);
            // Property sheet pages are created when first shown, so the comment field can be
            // reached only after switching to its page.
            sheet.SetActivePage(1);
            const HWND edit = GetDlgItem(sheet.GetCommentPage()->GetSafeHwnd(), IDC_PROP_COMMENT);
            // Selects the old text first, so the new comment replaces it and is not inserted into
            // it.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
            constexpr int kOk = 3;
            // The number is that of the sheet's own button and not a control id such as IDOK.
            sheet.PressButton(kOk);
        });
    };
    Command(ID_EDIT_PROPERTIES, {typeComment("a small file", "PaneCommandsEntryProperties")});
    // The same command on the tree's top item edits the archive's comment, not an entry's. Both
    // edits are then written by one save.
    m_frame->SetActiveView(tree);
    tree->SelectFolder(m_document->GetRootFolder());
    Command(ID_EDIT_PROPERTIES, {typeComment("the whole archive", "PaneCommandsArchiveProperties")});
    Command(ID_FILE_SAVE);
    EXPECT_NE(m_directory.MustRun("zipinfo -v a.zip small.txt").find("a small file"), std::string::npos);
    EXPECT_NE(m_directory.MustRun("unzip -z a.zip").find("the whole archive"), std::string::npos);
}

TEST_F(PaneCommands, APasswordGivenToTheSelectionIsNotAskedAgain)
{
    m_directory.Write("secret.txt", "hidden words");
    // The unencrypted copy is removed, so the text can only come out of the encrypted archive.
    m_directory.MustRun("zip -q -P opensesame enc.zip secret.txt && rm secret.txt");
    Open("enc.zip");
    SelectInList({"secret.txt"});
    Command(ID_OPTION_SET_PASSWORD, {Play<CPasswordDialog>([](CPasswordDialog& dialog) {
                EXPECT_EQ(ItemTextOf(dialog.m_hWnd, IDC_PASSWORD_PROMPT), Text(IDS_SELECTION_PASSWORD_PROMPT));
                SaveScreenshot(dialog.m_hWnd, "PaneCommandsPassword");
                SetDlgItemTextA(dialog.m_hWnd, IDC_PASSWORD_EDIT, "opensesame");
                PressButton(dialog.m_hWnd, IDOK);
            })});
    // No password prompt comes: it would be named as unexpected.
    Outcome outcome;
    Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsPasswordTest")});
    EXPECT_EQ(outcome.message, FormatResourceString(IDS_TEST_ONE_OK, "secret.txt").GetString());
    // Testing and extracting must both find the password given above; extracting also proves that
    // it decrypts to the right text.
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("out/secret.txt"))});
    EXPECT_EQ(m_directory.Read("out/secret.txt"), "hidden words");
}

TEST_F(PaneCommands, NestedArchivesOpenAndCloseFromTheList)
{
    m_directory.Write("x.txt", "inside");
    m_directory.Write("plain.txt", "not an archive");
    m_directory.MustRun("zip -q inner.zip x.txt && zip -q outer.zip inner.zip plain.txt");
    Open("outer.zip");
    CArchiver* archive = m_document->GetArchiver();
    SelectInList({"inner.zip"});
    EXPECT_TRUE(IsEnabled(ID_ACTION_OPEN_SUBARCHIVE));
    EXPECT_FALSE(IsEnabled(ID_ACTION_CLOSE_SUBARCHIVE));
    // No steps are given, so opening the nested archive must not ask anything.
    Command(ID_ACTION_OPEN_SUBARCHIVE);
    // Holds a reference of its own, so the entry can still be questioned after the subarchive has
    // been closed.
    const CRefPtr<CArchiverFile> inner = GetEntry(archive, "inner.zip");
    EXPECT_TRUE(inner->IsFileSystemRoot());
    EXPECT_TRUE(tree->FindFolderItem(inner.Get()));
    // The same entry stays selected and the two commands change places: what is open can be closed
    // but not opened again.
    EXPECT_FALSE(IsEnabled(ID_ACTION_OPEN_SUBARCHIVE));
    EXPECT_TRUE(IsEnabled(ID_ACTION_CLOSE_SUBARCHIVE));
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSubarchiveOpen");

    Command(ID_ACTION_CLOSE_SUBARCHIVE);
    EXPECT_FALSE(inner->IsFileSystemRoot());
    EXPECT_FALSE(tree->FindFolderItem(inner.Get()));

}

// The names of an item's children in the folder tree.
std::vector<std::string> ChildTexts(const CTreeViewItem* item)
{
    std::vector<std::string> texts;
    // Null gives an empty list, so a comparison fails plainly instead of crashing. Only direct
    // children are listed.
    for (int index = 0; item && index < item->GetChildCount(); ++index)
        texts.emplace_back(item->GetChild(index)->GetText().GetString());
    return texts;
}

TEST_F(PaneCommands, ANestedArchiveHasOneFolderInTheTreeWithItsOwnFolders)
{
    m_directory.Write("in/sub/x.txt", "inside");
    m_directory.MustRun("cd in && tar czf ../outer.tar.gz sub && zip -qr ../inner.zip sub && cd .. && "
                        "zip -q outer.zip inner.zip");

    // Opened with the archive, as "OpenSubarchives" asks.
    g_registry.WriteInt("Settings", "OpenSubarchives", 1);
    // The setting must be written before this call, as the nested archive is opened along with its
    // container.
    Open("outer.tar.gz");
    const CTreeViewItem* top = tree->GetTopItem();
    // Comparing the whole list catches a second item for the same archive. It is an ASSERT because
    // the next line reads the child at index 0.
    ASSERT_EQ(ChildTexts(top), std::vector<std::string>{"outer.tar"});
    EXPECT_EQ(ChildTexts(top->GetChild(0)), std::vector<std::string>{"sub"});
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSubarchiveOpenedWithTheArchive");
    m_app.CloseAllDocuments(false);

    // Opened later by the command.
    g_registry.WriteInt("Settings", "OpenSubarchives", 2);
    Open("outer.zip");
    SelectInList({"inner.zip"});
    Command(ID_ACTION_OPEN_SUBARCHIVE);
    // Fetched again, because the tree that the old pointer came from was closed with the first
    // archive.
    top = tree->GetTopItem();
    ASSERT_EQ(ChildTexts(top), std::vector<std::string>{"inner.zip"});
    EXPECT_EQ(ChildTexts(top->GetChild(0)), std::vector<std::string>{"sub"});
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSubarchiveOpenedLater");
}

TEST_F(ArchivePaneCommands, AddPutsTheChosenFileIntoTheShownFolder)
{
    m_directory.Write("src/added.txt", "added text");
    // The target is the folder shown in the list, and nothing is selected there, so no entry can
    // influence where the file goes.
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs/sub").Get());
    list->DeselectAllExcept(-1);
    const CString path = WindowsPath("src/added.txt");
    // Recognised by its action list, the very control that makes ChooseDestination decline this
    // dialog.
    Command(ID_ACTION_ADD, {[path](HWND window) {
                if (!TemplateWith(window, IDC_ADD_ACTION))
                    return false;
                SaveScreenshot(window, "PaneCommandsAdd");
                SendMessageA(window, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(path.GetString()));
                SendMessageA(window, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(path.GetString()));
                // Sent to the file dialog itself as its OK, whereas "Save All" in the extract
                // dialog is a button of the template window.
                PostMessageA(window, WM_COMMAND, IDOK, 0);
                return true;
            }});
    // The entry is in the open document before anything is written; the saved file is checked
    // after the save.
    EXPECT_TRUE(GetEntry(m_document->GetArchiver(), "docs/sub/added.txt"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_directory.MustRun("unzip -p a.zip docs/sub/added.txt"), "added text");
}

TEST_F(PaneCommands, FindShowsTheOneFindWindow)
{
    // Find does not block: the command returns with the window still open, so no step is given for
    // it.
    Command(ID_APP_FIND);
    CFindDialog* dialog = GetFindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    SaveScreenshot(dialog->m_hWnd, "PaneCommandsFind");
    // Hides the window without destroying it; the second command must bring back the same object
    // and not make another.
    dialog->ShowWindow(SW_HIDE);
    Command(ID_APP_FIND);
    EXPECT_EQ(GetFindDialog(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    // The one window of the program is not left to the tests that follow.
    dialog->DestroyWindow();
    // Destroying the window does not free the object here, so the test does.
    delete dialog;
}

// The menu walk ------------------------------------------------------------------------------------------------

// An item of the main menu as it shows once its pop-up has opened.
struct SeenItem
{
    UINT id;
    bool greyed;
};

// Lists the items of one pop-up and, by calling itself, those of the pop-ups inside it, depth
// first. A pop-up's own entry is not recorded.
void WalkMenu(CWnd* frame, HMENU menu, int index, std::vector<SeenItem>& seen)
{
    // The system sends this just before a pop-up is shown, and the program sets the greying in
    // answer. Without it the states read below would be those the menu last had.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
    // The count is read anew on each pass, after the message above, since answering it may add or
    // remove items.
    for (int item = 0; item < GetMenuItemCount(menu); ++item)
    {
        if (const HMENU popup = GetSubMenu(menu, item))
        {
            WalkMenu(frame, popup, item, seen);
            continue;
        }
        const UINT id = GetMenuItemID(menu, item);
        // Separators; the system's commands and the list of windows, which the system keeps.
        if (id == 0 || id >= 0xF000)
            continue;
        // Asked by position, so an id that appears more than once in the menu still gives the
        // state of this very item.
        const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
        // Either flag makes an item impossible to choose, so both count as greyed.
        seen.push_back({id, (state & (MF_GRAYED | MF_DISABLED)) != 0});
    }
}

std::vector<SeenItem> WalkMainMenu(CWnd* frame)
{
    std::vector<SeenItem> seen;
    const HMENU bar = ::GetMenu(frame->m_hWnd);
    for (int index = 0; index < GetMenuItemCount(bar); ++index)
    {
        // Entries of the bar that open no pop-up are passed over.
        if (const HMENU popup = GetSubMenu(bar, index))
            WalkMenu(frame, popup, index, seen);
    }
    return seen;
}

// The items that may be greyed, each with the reason it is.
using GreyedItems = std::map<UINT, const char*>;

// Being listed allows an item to be greyed but does not require it. The reasons are for the
// reader: the check looks only at the ids.
const GreyedItems& AlwaysGreyable()
{
    static const GreyedItems items = {
        {ID_EDIT_UNDO, "nothing has been done that could be undone"},
        {ID_EDIT_CUT, "the clipboard's commands work on a name while it is being renamed"},
        {ID_EDIT_COPY, "the clipboard's commands work on a name while it is being renamed"},
        {ID_EDIT_PASTE, "the clipboard's commands work on a name while it is being renamed"},
        {ID_WINDOW_NEW, "an archive has one window"},
        {ID_FILE_MRU_FIRST, "no archive has been opened yet: the recent-file list is empty"},
    };
    return items;
}

GreyedItems GreyableWithoutArchive()
{
    // Works on a copy, so the shared list stays as it is for the other state.
    GreyedItems items = AlwaysGreyable();
    for (const UINT id :
         {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_EDIT_CLEAR,
          ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_WILDCARD, ID_EDIT_DESELECT_ALL, ID_EDIT_PROPERTIES, ID_ACTION_ADD,
          ID_ACTION_EXTRACT, ID_ACTION_EXTRACT_AND_INSTALL, ID_ACTION_DEINSTALL, ID_ACTION_TEST, ID_ACTION_VIEW,
          ID_ACTION_RENAME, ID_ACTION_VIRUS_SCAN, ID_ACTION_COMPARE, ID_ACTION_NEW_DIRECTORY,
          ID_ACTION_CONVERT_ARCHIVE, ID_ACTION_OPEN_SUBARCHIVE, ID_ACTION_CLOSE_SUBARCHIVE,
          ID_ACTION_NEW_SUBARCHIVE, ID_OPTION_SET_PASSWORD, ID_TREE_EXPAND_ONE_LEVEL, ID_TREE_EXPAND_BRANCH,
          ID_TREE_EXPAND_ALL, ID_TREE_COLLAPSE_BRANCH, ID_VIEW_LIST, ID_VIEW_DETAILS, ID_VIEW_SORT_BY_NAME,
          ID_VIEW_SORT_BY_TYPE, ID_VIEW_SORT_BY_SIZE, ID_VIEW_SORT_BY_DATE, ID_VIEW_SORT_BY_RATIO,
          ID_VIEW_SORT_BY_PACKED_SIZE, ID_VIEW_SORT_BY_CRC, ID_VIEW_SORT_BY_ATTRIBUTES, ID_VIEW_SORT_BY_COMMENT,
          ID_WINDOW_CASCADE_CHILDREN, ID_WINDOW_TILE_CHILDREN, ID_WINDOW_ARRANGE_ICONS})
        items.emplace(id, "no archive is open");
    return items;
}

GreyedItems GreyableWithSelection()
{
    GreyedItems items = AlwaysGreyable();
    items.emplace(ID_ACTION_CLOSE_SUBARCHIVE, "the archive is no subarchive");
    items.emplace(ID_ACTION_DEINSTALL, "Extract && Install has made no program groups to remove");
    items.emplace(ID_TREE_EXPAND_ONE_LEVEL, "the folder selected in the tree is expanded already");
    return items;
}

// Every item that is greyed must be one of these; the message names the others.
void ExpectOnlyGreyable(const std::vector<SeenItem>& seen, const GreyedItems& greyable, const char* state)
{
    // Guards against an empty pass: a menu that was missing or barely walked would have no greyed
    // items and seem to be in order.
    ASSERT_GT(seen.size(), 60u) << state;
    std::vector<UINT> unexpected;
    for (const SeenItem& item : seen)
    {
        if (item.greyed && !greyable.contains(item.id))
            unexpected.push_back(item.id);
    }
    // Comparing with an empty list makes the failure print the ids of the items at fault.
    EXPECT_EQ(unexpected, std::vector<UINT>{}) << state << ": greyed with no reason";
}

// Each item of the main menu is offered unless it stands in the lists above: a command without a handler
// anywhere would show greyed.
class MenuWalk : public PaneCommands
{
protected:
    // The order matters: the first walk needs the program with no archive open. That is why the
    // class builds on PaneCommands, and the archive is made and opened only between the two walks.
    void WalkBothStates()
    {
        CWnd* main = m_app.m_pMainWnd;
        const std::vector<SeenItem> idle = WalkMainMenu(main);
        ExpectOnlyGreyable(idle, GreyableWithoutArchive(), "no archive open");
        SaveScreenshot(main->m_hWnd, ScreenshotName("NoArchive"));

        m_directory.MustRun(kMakeArchive);
        Open("a.zip");
        SelectInList({"small.txt"});
        const std::vector<SeenItem> open = WalkMainMenu(main);
        ExpectOnlyGreyable(open, GreyableWithSelection(), "an archive open, a member selected");
        SaveScreenshot(main->m_hWnd, ScreenshotName("MemberSelected"));
    }
    std::string ScreenshotName(const char* state) const
    {
        // Begins with the suite's name, so the two suites sharing this walk do not overwrite each
        // other's pictures: "MenuWalk.NoArchive" and "JapaneseMenuWalk.NoArchive".
        return std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) + "." + state;
    }
};

TEST_F(MenuWalk, EveryItemIsOfferedUnlessItHasAReason)
{
    WalkBothStates();
}

// Adds only a suite name of its own. It does not choose the language itself, so its test first
// looks at the menu to see which one it got.
class JapaneseMenuWalk : public MenuWalk
{
};

// The same menu in Japanese: the same commands, so the same reasons.
TEST_F(JapaneseMenuWalk, EveryItemIsOfferedUnlessItHasAReason)
{
    const HMENU bar = ::GetMenu(m_app.m_pMainWnd->m_hWnd);
    char title[64] = {};
    GetMenuStringA(bar, 0, title, sizeof title, MF_BYPOSITION);
    // Looks for a byte above 127 in the first title. English titles are plain ASCII, so without
    // this the walk could pass on an English menu and say nothing about the Japanese one.
    EXPECT_TRUE(std::any_of(title, title + std::strlen(title), [](char c) { return (c & 0x80) != 0; })) << title;
    WalkBothStates();
}

} // namespace
