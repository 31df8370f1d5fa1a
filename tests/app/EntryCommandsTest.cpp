// The archive window's commands that hand entries to other programs and archives, and printing, sent to the
// real main window as the menus send them.

#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/frames/MainFrame.h"
#include "app/manager/KelDocManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "app/views/ListingPrint.h"
#include "archive/ArchiverFile.h"
#include "framework/registry/Registry.h"
#include "framework/registry/RegistryValue.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "platform/os/Registry.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/PreviewBar.h"
#include "platform/window/win32/PreviewView.h"
#include "platform/window/win32/PrintInfo.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/operations_ids.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/app/views/TestPrinter.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"

#include <ddeml.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Texts of the message boxes raised so far, oldest first. The list outlives a test, so the
// fixture's constructor clears it, and tests that count messages per case clear it again before
// each case.
std::vector<std::string> g_messages;
// The button that RecordMessage reports as pressed. It stays in force for every later message
// until it is set again, so a test sets it before the command that asks.
int g_answer = IDOK;

void WriteSetting(const char* name, const CString& text)
{
    g_registry.WriteString(CConfiguration::kSection, name, text);
}

// Stands in for the message box while the fixture is alive: it returns at once without a window,
// so a message never stops a test to wait for a click.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return g_answer;
}

// Plays the user in the next modal dialog that holds the control, on this thread, once the dialog is active.
std::function<void(HWND)> g_script;
// Id of a control that only the expected dialog holds; it is how the dialog is recognised, since
// the script knows neither its title nor its handle.
int g_scriptControl = 0;
// Nonzero exactly while a script waits for its dialog. RunScript sets it back to 0 when the dialog
// is found, and DialogWasDriven reads it as the answer.
UINT_PTR g_scriptTimer = 0;

// Called for each top-level window of the thread; `found` is the address of the caller's HWND,
// which stays null when no window matches. GetDlgItem looks at direct children only, so a frame
// that merely contains such a dialog does not match.
BOOL CALLBACK FindScriptDialog(HWND window, LPARAM found)
{
    if (IsWindowVisible(window) && GetDlgItem(window, g_scriptControl))
    {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

// Runs from whichever message loop is active on the thread, which is the dialog's own loop while a
// modal dialog is up. Until the dialog is visible it does nothing and the timer simply fires
// again.
void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD)
{
    // Looked for among this thread's windows: another program may have taken the activation.
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindScriptDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    // Stopped before the script runs: a script that lets messages through would otherwise be
    // started a second time by the next tick.
    KillTimer(nullptr, g_scriptTimer);
    g_scriptTimer = 0;
    // Moved into a local first, so the script may itself call DriveNextDialog for a dialog that
    // follows without overwriting the function being executed.
    const std::function<void(HWND)> script = std::move(g_script);
    script(dialog);
}

// Call it before the command that opens the dialog, because that command does not return until the
// dialog is closed. One script can wait at a time. The script runs later, so whatever it captures
// by reference must still be alive when the dialog comes; the tests keep such variables in the
// scope that sends the command.
void DriveNextDialog(int control, std::function<void(HWND)> script)
{
    g_script = std::move(script);
    g_scriptControl = control;
    // With no window the id argument is ignored and Windows makes up a new one, so the returned
    // value has to be kept to stop the timer. It fires about every 50 ms.
    g_scriptTimer = SetTimer(nullptr, 0, 50, &RunScript);
}

// False when no dialog came; the script is then withdrawn.
bool DialogWasDriven()
{
    // The timer is already gone when the script has started. The result is also true when no
    // script was ever set, so it means something only after DriveNextDialog.
    if (!g_scriptTimer)
        return true;
    KillTimer(nullptr, g_scriptTimer);
    g_scriptTimer = 0;
    return false;
}

// Posted, not sent: the script returns first and the dialog then handles the button from its own
// loop, instead of being closed while the script is still using it.
void ClickButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Picks the archive type by its name in the Convert (or New Subarchive) dialog and presses OK.
void ChooseTypeAndConfirm(const char* typeName, const std::string& screenshot)
{
    // The type name is captured as a bare pointer, so its text must last until the dialog has
    // come; the callers pass string literals. The screenshot name is captured as a copy.
    DriveNextDialog(IDC_CONVERT_TYPES, [typeName, screenshot](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_CONVERT_TYPES);
        // A start index of -1 searches the whole list from the top, and the match must cover the
        // entire item, not just its beginning.
        const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(typeName));
        // An EXPECT, so that the script goes on to press OK even when the type is not listed.
        // Leaving early would keep the modal dialog open and the command would never return.
        EXPECT_NE(index, LB_ERR) << typeName;
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL sends no notification to the dialog, so the selection change a user's click
        // would cause is reported by hand.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONVERT_TYPES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        if (!screenshot.empty())
            SaveScreenshot(dialog, screenshot);
        ClickButton(dialog, IDOK);
    });
}

// Whether a command is offered, as a menu asks before it opens.
class CEnableRecorder : public CCmdUI
{
public:
    // Replaces the base behaviour, which would act on a menu or control; there is none here, so
    // the state is only remembered.
    void Enable(bool on) override
    {
        enabled = on;
        // In MFC this flag tells DoUpdate that a handler has decided, so that it does not go on to
        // disable the command for want of one.
        m_bEnableChanged = true;
    }
    // Starts false, so a command for which Enable is never called counts as not offered.
    bool enabled = false;
};

// A Program Manager of the test's own: the program's transactions run this thread's messages.
std::vector<std::string> g_progman;

// Accepts a conversation on any topic, keeps the text of each execute request in g_progman in
// order of arrival, and acknowledges it so that the client sees success. Every other transaction
// is refused with null.
HDDEDATA CALLBACK ServeProgman(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_CONNECT)
        return reinterpret_cast<HDDEDATA>(TRUE);
    if (type == XTYP_EXECUTE)
    {
        char text[1024] = {};
        // At most 1023 bytes are copied into a zeroed buffer of 1024, so the text is always
        // terminated; a longer command would be cut there.
        DdeGetData(data, reinterpret_cast<BYTE*>(text), sizeof text - 1, 0);
        g_progman.emplace_back(text);
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    return nullptr;
}

// Owns the DDE service name PROGMAN for as long as the object lives. It must exist before the
// program sends its first command, and until after the last one. Copying is forbidden because the
// destructor releases the instance and the name, which must happen once.
class CProgmanServer
{
public:
    CProgmanServer()
    {
        // The filter keeps notifications such as registrations and disconnects away from the
        // callback, leaving the connections and execute requests it deals with.
        DdeInitializeA(&m_instance, &ServeProgman, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0);
        m_name = DdeCreateStringHandleA(m_instance, "PROGMAN", CP_WINANSI);
        DdeNameService(m_instance, m_name, nullptr, DNS_REGISTER);
        g_progman.clear();
    }
    CProgmanServer(const CProgmanServer&) = delete;
    CProgmanServer& operator=(const CProgmanServer&) = delete;
    ~CProgmanServer()
    {
        // Taken down in reverse order: the string handle belongs to the DDE instance and is used
        // to withdraw the name, so the instance goes last.
        DdeNameService(m_instance, m_name, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(m_instance, m_name);
        DdeUninitialize(m_instance);
    }

private:
    DWORD m_instance = 0;
    HSZ m_name = nullptr;
};

// The windows' half of the program in this process, with its archive types, as the real start-up makes them.
class EntryCommands : public testing::Test
{
protected:
    // Message boxes are recorded from here on, before the main window is made, so a message raised
    // during start-up does not block. The handler that was in place is kept for the destructor to
    // restore.
    EntryCommands() : m_previousHandler(SetMessageBoxHandler(&RecordMessage))
    {
        g_messages.clear();
        g_answer = IDOK;
        CConfiguration::SetAddOnNew(false);
        // The window must exist before the lines below show it through m_pMainWnd and before any
        // command can be sent to it.
        EXPECT_TRUE(m_app.CreateMainFrame());
        m_app.m_pMainWnd->ShowWindow(SW_SHOW);
        m_app.AddDocumentTemplates();
        Manager()->BuildExtensionMap();
    }
    ~EntryCommands() override
    {
        // Used here for its side effect: a test that stopped early may have left a script waiting,
        // and its timer would fire into the next test.
        DialogWasDriven();
        m_app.CloseAllDocuments(false);
        if (CWnd* main = m_app.m_pMainWnd)
        {
            // Cleared before the window is destroyed, so nothing that runs during the destruction
            // can reach the dying window through the application.
            m_app.m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
        MSG message{};
        // Takes any WM_QUIT off the thread's queue. Left there, it would end the first message
        // loop of the next test in this process, a modal dialog's included.
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        // Restored last, so a message raised while the documents and the window go down is still
        // recorded and not shown.
        SetMessageBoxHandler(m_previousHandler);
    }

    CKelDocManager* Manager() const { return m_app.GetKelDocManager(); }
    // The cast is unchecked: it holds because CreateMainFrame made the window. After the
    // destructor has cleared m_pMainWnd the result is null.
    CMainFrame* MainFrame() const { return static_cast<CMainFrame*>(m_app.m_pMainWnd); }

    // Opens a file of the test's directory through the application. Null when nothing opened or
    // when the document is not an archive, so callers assert the result before using it. Messages
    // are pumped afterwards so that posted work is done before the test looks at the windows.
    CArchiverDocument* Open(const char* name, bool visible = true)
    {
        auto* document = dynamic_cast<CArchiverDocument*>(m_app.OpenDocumentFile(m_directory.Path(name), visible, nullptr));
        PumpMessages(50);
        return document;
    }

    // The list is not found among the document's views themselves: it sits inside a CBiView, which
    // is asked for it. Null when the document has no such view.
    static CFileView* ListOf(CArchiverDocument* document)
    {
        for (CView* view : document->GetViews())
        {
            if (auto* pane = dynamic_cast<CBiView*>(view))
                return pane->GetFileView();
        }
        return nullptr;
    }
    // Unlike the list, the tree is itself one of the document's views, so the first one of that
    // class is the answer; null if there is none.
    static CDirectoryView* TreeOf(CArchiverDocument* document)
    {
        for (CView* view : document->GetViews())
        {
            if (auto* tree = dynamic_cast<CDirectoryView*>(view))
                return tree;
        }
        return nullptr;
    }

    // Selects exactly the entries of these names in the list.
    static void Select(CFileView* list, const std::vector<std::string>& names)
    {
        // No item has the index -1, so this clears the whole selection. With an empty list of
        // names nothing is selected afterwards, which some tests rely on.
        list->DeselectAllExcept(-1);
        for (int index = 0; index < list->GetItemCount(); ++index)
        {
            // Relies on each item of the list standing for a CTessaryFile. Names are compared
            // exactly, case included, and a name that is not in the list is passed over without an
            // error.
            const std::string name = static_cast<CTessaryFile*>(list->GetItemObject(index))->GetName().GetString();
            if (std::find(names.begin(), names.end(), name) != names.end())
                list->SelectItem(index, true);
        }
    }

    // As a menu item: the view becomes the active one of its window, and the main window gets the command.
    // The view's window becomes the active one, as a click into it makes it.
    static void Activate(CView* view)
    {
        // A view whose frame is not an MDI child skips this step and is only made active in its
        // frame.
        if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()))
            child->MDIActivate();
        view->GetParentFrame()->SetActiveView(view);
    }
    // SendMessage returns when the command is finished, including any modal dialog it opened, so a
    // script for that dialog has to be set beforehand. Pumping afterwards lets what the command
    // posted take effect before the checks.
    void Command(CView* view, UINT id)
    {
        Activate(view);
        MainFrame()->SendMessage(WM_COMMAND, id);
        PumpMessages(50);
    }
    // Goes the way of a menu about to open: the frame routes the update to the active view, hence
    // Activate first.
    bool IsEnabled(CView* view, UINT id)
    {
        Activate(view);
        CEnableRecorder state;
        state.m_nID = id;
        // The second argument asks for a command without a handler to be disabled, so such a
        // command is reported as not offered too.
        state.DoUpdate(MainFrame(), true);
        return state.enabled;
    }

    // The text windows that are open, by title.
    std::vector<std::pair<std::string, std::string>> TextWindows() const
    {
        // Pairs of title and text, in the order of GetOpenDocuments. Text documents that have no
        // view are left out, and one whose first view is not an edit view appears with empty text.
        std::vector<std::pair<std::string, std::string>> windows;
        for (CDocument* document : Manager()->GetOpenDocuments())
        {
            if (document->GetDocTemplate() != m_app.GetTextTemplate() || document->GetViews().empty())
                continue;
            auto* view = dynamic_cast<CEditView*>(document->GetViews().front());
            windows.emplace_back(document->GetTitle().GetString(), view ? view->GetText().GetString() : "");
        }
        return windows;
    }

    // Declared before the application, so it is constructed first and destroyed last: the
    // application lives entirely within its lifetime. The order of these members also puts the
    // message handler in place after the application is constructed.
    CTestRegistry m_registry;
    CQuorlenApplication m_app;
    MessageBoxHandler m_previousHandler;
    CTestDirectory m_directory;
};

// Each converted archive is what the target type's own tool extracts: the same files as went in.
TEST_F(EntryCommands, ConvertMakesAnArchiveOfTheChosenTypeThatItsToolReads)
{
    m_directory.Write("in/one.txt", "first file\n");
    // A long run of one character inside a subfolder, with a different ending, so the extraction
    // checks folder paths and compressed data up to the last byte.
    m_directory.Write("in/dir/two.txt", std::string(20000, 'x') + "end\n");
    // Both sources hold the same two files, so the checks after extraction are the same for every
    // case.
    m_directory.MustRun("cd in && zip -qr ../data.zip one.txt dir && tar cf ../pack.tar one.txt dir");
    const struct
    {
        const char* source;
        const char* type;
        const char* title;
        // Runs inside a fresh output folder, which is why the archive is named one level up.
        const char* extract;
    } cases[] = {
        {"data.zip", "LHarc Archive", "data.lzh", "lhasa xq ../data.lzh"},
        {"pack.tar", "Zip Archive", "pack.zip", "unzip -q ../pack.zip"},
        {"data.zip", "Tar Archive", "data.tar", "tar xf ../data.tar"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.title);
        CArchiverDocument* source = Open(test.source);
        ASSERT_TRUE(source);
        // The source document is already counted here, so a conversion must add exactly one more.
        const size_t before = Manager()->GetOpenDocuments().size();
        ChooseTypeAndConfirm(test.type, std::string("ConvertTo") + test.type);
        Command(TreeOf(source), ID_ACTION_CONVERT_ARCHIVE);
        ASSERT_TRUE(DialogWasDriven());
        const std::vector<CDocument*> documents = Manager()->GetOpenDocuments();
        ASSERT_EQ(documents.size(), before + 1);
        auto* converted = dynamic_cast<CArchiverDocument*>(
            *std::find_if(documents.begin(), documents.end(), [&](CDocument* document) {
                return document->GetTitle() == test.title;
            }));
        ASSERT_TRUE(converted);
        // New and unsaved; the source is as it was.
        EXPECT_TRUE(converted->IsModified());
        // Together with the check above this shows that converting makes a second document and
        // does not alter the one it came from.
        EXPECT_FALSE(source->IsModified());
        SaveScreenshot(MainFrame()->m_hWnd, std::string("Converted_") + test.title);

        const std::string out = std::string("out_") + test.title;
        // Saved under the expected title in the test's directory, where the extract command looks
        // for it.
        ASSERT_TRUE(converted->DoSave(m_directory.Path(test.title), true));
        // The folder is emptied first, so the files read below can only come from this extraction.
        m_directory.MustRun("rm -rf " + out + " && mkdir " + out + " && cd " + out + " && " + test.extract);
        EXPECT_EQ(m_directory.Read(out + "/one.txt"), "first file\n");
        EXPECT_EQ(m_directory.Read(out + "/dir/two.txt"), std::string(20000, 'x') + "end\n");
        // Closes both documents without leaving anything for the next case: data.zip is opened
        // again by the last one.
        m_app.CloseAllDocuments(false);
    }
}

// The built-in viewer shows the start of the entry; a named program gets the temporary copy's path.
TEST_F(EntryCommands, ViewShowsTheEntryInTheChosenViewer)
{
    std::string big;
    for (int line = 0; big.size() < 100000; ++line)
        big += "line " + std::to_string(line) + "\r\n";
    // The loop stops at or past 100000 characters, and this cuts the text to exactly that, well
    // beyond what the viewer shows. Numbered lines make every position in the text distinct.
    big.resize(100000);
    m_directory.Write("in/big.txt", big);
    m_directory.Write("in/notes.txt", "short notes\r\n");
    m_directory.Write("in/data.qzqz", "unknown kind");
    m_directory.MustRun("cd in && zip -q ../view.zip big.txt notes.txt data.qzqz");
    CArchiverDocument* document = Open("view.zip");
    ASSERT_TRUE(document);
    CFileView* list = ListOf(document);

    // Nothing selected: nothing to view.
    Select(list, {});
    EXPECT_FALSE(IsEnabled(list, ID_ACTION_VIEW));
    Select(list, {"big.txt"});
    EXPECT_TRUE(IsEnabled(list, ID_ACTION_VIEW));
    Command(list, ID_ACTION_VIEW);
    auto windows = TextWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, "big.txt");
    // The window holds the first 32000 bytes and not the whole entry of 100000.
    EXPECT_EQ(windows[0].second, big.substr(0, 32000));
    SaveScreenshot(MainFrame()->m_hWnd, "ViewBuiltIn");

    // Asked each time: a program of the user's gets the copy, quoted.
    g_registry.WriteInt(CConfiguration::kSection, "ViewerSettings", 3);
    // The batch file writes its complete command line, quotes included, to arguments.txt and then
    // copies the file named by its first argument to seen.txt. The order matters: the test waits
    // for seen.txt, and by then arguments.txt has been written.
    m_directory.Write("viewer.bat", "@echo %*> \"" + std::string(m_directory.Path("arguments.txt")) +
                                        "\"\r\n@copy %1 \"" + std::string(m_directory.Path("seen.txt")) + "\" >nul\r\n");
    DriveNextDialog(IDC_VIEWER_PROGRAM_TEXT, [&](HWND dialog) {
        CheckRadioButton(dialog, IDC_VIEWER_BUILT_IN, IDC_VIEWER_PROGRAM, IDC_VIEWER_PROGRAM);
        // CheckRadioButton changes the buttons without telling the dialog, so the click is sent by
        // hand before the program's path is filled in.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_VIEWER_PROGRAM, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_VIEWER_PROGRAM)));
        SetDlgItemTextA(dialog, IDC_VIEWER_PROGRAM_TEXT, m_directory.Path("viewer.bat"));
        SaveScreenshot(dialog, "ViewChooseProgram");
        ClickButton(dialog, IDOK);
    });
    Select(list, {"notes.txt"});
    Command(list, ID_ACTION_VIEW);
    ASSERT_TRUE(DialogWasDriven());
    // The viewer is another process, which may still be running when the command returns.
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("seen.txt"); }));
    EXPECT_EQ(m_directory.Read("seen.txt"), "short notes\r\n");
    const std::string arguments = m_directory.Read("arguments.txt");
    EXPECT_EQ(arguments.front(), '"');
    // The copy keeps the entry's own name, and the closing quote follows directly, so the path is
    // quoted as a whole.
    EXPECT_NE(arguments.find("\\notes.txt\"", 1), std::string::npos) << arguments;
    // The program typed into the dialog is kept in the configuration.
    EXPECT_EQ(CConfiguration::GetViewDlgName(), m_directory.Path("viewer.bat"));
    // Still only the window of big.txt: with a program chosen, the built-in viewer is not used.
    EXPECT_EQ(TextWindows().size(), 1u);

    // Cancelled: nothing opens.
    DriveNextDialog(IDC_VIEWER_PROGRAM_TEXT, [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    // Removed so that a viewer started in spite of the cancel would show itself by making the file
    // again.
    m_directory.MustRun("rm seen.txt");
    Command(list, ID_ACTION_VIEW);
    ASSERT_TRUE(DialogWasDriven());
    // A wrongly started program would need some time to write its file, so its absence is checked
    // only after a wait.
    PumpMessages(500);
    EXPECT_FALSE(m_directory.Exists("seen.txt"));
    // The streamed front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();

    // The type's own program: a type that nothing opens is said.
    g_registry.WriteInt(CConfiguration::kSection, "ViewerSettings", 1);
    // The extension is an invented one, so no program is expected to be registered for it.
    Select(list, {"data.qzqz"});
    Command(list, ID_ACTION_VIEW);
    EXPECT_EQ(g_messages.size(), 1u);
}

// The scanner runs on the temporary copy and its report opens in a window, whatever the scanner found.
TEST_F(EntryCommands, VirusScanRunsTheScannerOnTheCopyAndShowsItsReport)
{
    m_directory.Write("in/a.txt", "a");
    m_directory.Write("in/sub/b.txt", "b");
    m_directory.MustRun("cd in && zip -qr ../scan.zip a.txt sub");
    CArchiverDocument* document = Open("scan.zip");
    ASSERT_TRUE(document);
    CFileView* list = ListOf(document);
    // The command interpreter plays the scanner: its dir, cd and echo print the folder and file it
    // was given, so the report shows what the program passed on.
    WriteSetting("VirusName", "cmd.exe");

    const struct
    {
        const char* arguments;
        std::vector<std::string> selection;
        // Pieces separated by '|', each of which must occur somewhere in the report, in any order.
        const char* report;
        // False when the scanner's exit code is not zero, as with "exit 3" in the last case.
        bool clean;
    } cases[] = {
        // The shown folder: its copy holds every entry.
        {"/c dir /b /s %d", {}, "a.txt|b.txt|sub", true},
        // One file alone; the scanner starts in the folder of its copy.
        {"/c \"dir /b %d & cd\"", {"a.txt"}, "a.txt", true},
        // Something found: the report still shows.
        {"/c \"echo infected %f & exit 3\"", {"a.txt"}, "infected|\\a.txt\\*.*", false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.arguments);
        WriteSetting("VirusCommandLine", test.arguments);
        Select(list, test.selection);
        if (test.clean)
            Command(list, ID_ACTION_VIRUS_SCAN);
        else
        {
            // Called directly because the command gives no result to check. The selection of the
            // one case that is not clean names an entry of the archive, so there is a first
            // selected item.
            CTessaryFile* entry = static_cast<CTessaryFile*>(list->GetFirstSelected()->item);
            EXPECT_FALSE(document->VirusScanEntries(entry));
        }
        const auto windows = TextWindows();
        ASSERT_FALSE(windows.empty());
        // The newest window is the last in the list, so this is the report of the current case
        // even though earlier ones stay open.
        EXPECT_EQ(windows.back().first, "Virus Scan Output");
        const std::string& report = windows.back().second;
        std::string expected = test.report;
        // For "a.txt|b.txt|sub", 15 characters long, the pieces start at 0, 6 and 12; after the
        // last, bar is 15 and from becomes 16, which ends the loop. The minimum matters: without
        // it a failed find would give npos, and adding 1 would wrap from back to 0 for ever.
        for (size_t from = 0, bar; from <= expected.size(); from = bar + 1)
        {
            bar = std::min(expected.find('|', from), expected.size());
            EXPECT_NE(report.find(expected.substr(from, bar - from)), std::string::npos) << report;
        }
        // Holds for the nonzero exit code as well: a finding is reported in the window, not by a
        // message box.
        EXPECT_TRUE(g_messages.empty());
    }
    SaveScreenshot(MainFrame()->m_hWnd, "VirusScanOutput");

    // A scanner that is not there: said, and the (empty) report window still opens.
    WriteSetting("VirusName", m_directory.Path("missing.exe"));
    // Counted just before the command, since the windows of the cases above are still open.
    const size_t before = TextWindows().size();
    Command(TreeOf(document), ID_ACTION_VIRUS_SCAN);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(TextWindows().size(), before + 1);
}

// Extract && Install makes a group with an item for each program and read-me, as many as asked; De-Install
// removes every group made, once.
TEST_F(EntryCommands, InstallAddsProgramItemsAndDeInstallRemovesTheGroups)
{
    // Each file contains its own name, so a copy found later can be matched to its entry by its
    // data alone.
    for (const char* name : {"setup.exe", "tool.com", "run.bat", "guide.doc", "extra.EXE", "Readme.txt", "notes.txt"})
        m_directory.Write(std::string("in/") + name, name);
    // The name has two dots so that the proposed group name, "tools", shows that the title is cut
    // at the first one and not at the last.
    m_directory.MustRun("cd in && zip -q ../tools.1.zip *");
    CArchiverDocument* document = Open("tools.1.zip");
    ASSERT_TRUE(document);
    CFileView* list = ListOf(document);
    const CProgmanServer progman;
    // Nothing has been installed yet, so there is no group to remove.
    EXPECT_FALSE(IsEnabled(list, ID_ACTION_DEINSTALL));

    const struct
    {
        // Empty keeps the name the dialog proposes.
        const char* group;
        int icons;
        bool executablesOnly;
        // With a limit of 3 the limit decides. With 20, six of the seven files pass the
        // restriction, notes.txt being the one left out, and without the restriction all seven get
        // an item.
        size_t items;
    } cases[] = {{"three", 3, true, 3}, {"", 20, true, 6}, {"all", 20, false, 7}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.group);
        g_progman.clear();
        list->SelectAll();
        DriveNextDialog(IDC_INSTALL_GROUP, [&](HWND dialog) {
            // The script fills in the dialog as one user action: it first checks the proposal,
            // then changes the name only if the case has one, and always sets the limit and the
            // check box so that no value from the previous round counts.
            char proposed[64] = {};
            GetDlgItemTextA(dialog, IDC_INSTALL_GROUP, proposed, sizeof proposed);
            // The title up to its first dot.
            EXPECT_STREQ(proposed, "tools");
            if (*test.group)
                SetDlgItemTextA(dialog, IDC_INSTALL_GROUP, test.group);
            SetDlgItemInt(dialog, IDC_INSTALL_MAX_ICONS, static_cast<UINT>(test.icons), FALSE);
            CheckDlgButton(dialog, IDC_INSTALL_EXECUTABLES_ONLY, test.executablesOnly ? BST_CHECKED : BST_UNCHECKED);
            SaveScreenshot(dialog, "InstallDialog");
            ClickButton(dialog, IDOK);
        });
        Command(list, ID_ACTION_EXTRACT_AND_INSTALL);
        ASSERT_TRUE(DialogWasDriven());
        // One command creates the group and one follows for each item, so the first case sends 4
        // commands.
        ASSERT_EQ(g_progman.size(), test.items + 1);
        EXPECT_EQ(g_progman[0], std::string("[CreateGroup(\"") + (*test.group ? test.group : "tools") + "\")]");
        // An item's title is the file name without its extension and stands last in the command,
        // so this ending belongs to notes.txt alone.
        const bool notesInstalled = std::any_of(g_progman.begin(), g_progman.end(), [](const std::string& command) {
            return command.find("\"notes\")]") != std::string::npos;
        });
        EXPECT_EQ(notesInstalled, !test.executablesOnly);
        // Each item names the copy, which is there with the entry's data.
        const std::string& item = g_progman[1];
        ASSERT_EQ(item.rfind("[AddItem(\"", 0), 0u) << item;
        // The prefix checked above is 10 characters long, so the path starts at index 10 and runs
        // to the next quote.
        const std::string path = item.substr(10, item.find('"', 10) - 10);
        // The title lies between the first comma followed by a quote and the last quote. From
        // [AddItem("C:\x\setup.exe","setup")] the path is C:\x\setup.exe and the title is setup.
        const std::string title = item.substr(item.find(",\"") + 2, item.rfind('"') - item.find(",\"") - 2);
        // Sharing for both reading and writing lets the open succeed even while another handle
        // holds the copy open for writing.
        const HANDLE copy = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(copy, INVALID_HANDLE_VALUE) << path;
        char data[32] = {};
        DWORD read = 0;
        ReadFile(copy, data, sizeof data, &read, nullptr);
        CloseHandle(copy);
        // The file's data is its own name, so it must equal the last part of the path; the next
        // check asks only that the title is the beginning of that name.
        EXPECT_EQ(path.substr(path.rfind('\\') + 1), std::string(data, read)) << title;
        EXPECT_EQ(std::string(data, read).rfind(title, 0), 0u) << title;
    }

    EXPECT_TRUE(IsEnabled(list, ID_ACTION_DEINSTALL));
    g_progman.clear();
    Command(list, ID_ACTION_DEINSTALL);
    // The groups are removed in the order in which they were made, each by a single command. The
    // list of groups is then empty, so the command is no longer offered.
    EXPECT_EQ(g_progman, (std::vector<std::string>{"[DeleteGroup(\"three\")]", "[DeleteGroup(\"tools\")]",
                                                   "[DeleteGroup(\"all\")]"}));
    EXPECT_FALSE(IsEnabled(list, ID_ACTION_DEINSTALL));
}

// A nested archive opens on request and closes again; a new one is made of the type chosen and saved with its
// parent, where unzip finds it.
TEST_F(EntryCommands, NestedArchivesOpenCloseAndAreCreated)
{
    m_directory.Write("in/inner.txt", "inside");
    m_directory.Write("in/plain.dat", "no archive");
    // The inner archive is a real zip under a name that does not say so, and plain.dat is no
    // archive at all: one file to open on request and one that cannot be opened.
    m_directory.MustRun("cd in && zip -q inner.dat inner.txt && zip -q ../outer.zip inner.dat plain.dat");
    CArchiverDocument* document = Open("outer.zip");
    ASSERT_TRUE(document);
    CFileView* list = ListOf(document);
    CDirectoryView* tree = TreeOf(document);

    // Not named as an archive, so not opened by itself.
    EXPECT_EQ(document->GetArchivers().size(), 1u);
    Select(list, {"plain.dat"});
    // The command is offered before the contents are looked at. Trying it on a file that is no
    // archive leaves the count at 1 and raises no message.
    EXPECT_TRUE(IsEnabled(list, ID_ACTION_OPEN_SUBARCHIVE));
    EXPECT_FALSE(IsEnabled(list, ID_ACTION_CLOSE_SUBARCHIVE));
    Command(list, ID_ACTION_OPEN_SUBARCHIVE);
    EXPECT_EQ(document->GetArchivers().size(), 1u);
    EXPECT_TRUE(g_messages.empty());

    Select(list, {"inner.dat"});
    // The entry is held across opening and closing, so the same object can be asked whether it is
    // the root of a nested archive in both states.
    auto* inner = dynamic_cast<CArchiverFile*>(list->GetFirstSelected()->item);
    ASSERT_TRUE(inner);
    Command(list, ID_ACTION_OPEN_SUBARCHIVE);
    ASSERT_EQ(document->GetArchivers().size(), 2u);
    EXPECT_TRUE(inner->IsSubarchiveRoot());
    tree->SelectFolder(inner);
    PumpMessages(50);
    SaveScreenshot(MainFrame()->m_hWnd, "SubarchiveOpened");
    // The list now shows the nested archive's contents, which is inner.txt alone.
    EXPECT_EQ(list->GetItemCount(), 1);
    // Closed from the tree, where the nested archive is the selected folder.
    EXPECT_TRUE(IsEnabled(tree, ID_ACTION_CLOSE_SUBARCHIVE));
    Command(tree, ID_ACTION_CLOSE_SUBARCHIVE);
    EXPECT_FALSE(inner->IsSubarchiveRoot());
    EXPECT_EQ(document->GetArchivers().size(), 1u);
    // Back to the outer archive's root, since the folder selected here is where the new archive
    // goes: it is later extracted from the top level by name.
    tree->SelectFolder(document->GetRootFolder());
    PumpMessages(50);

    ChooseTypeAndConfirm("Tar Archive", "NewSubarchive");
    Command(list, ID_ACTION_NEW_SUBARCHIVE);
    ASSERT_TRUE(DialogWasDriven());
    EXPECT_TRUE(document->IsModified());
    // Only the parent is saved; the new archive inside has to be written along with it for the
    // listing below to show it.
    ASSERT_TRUE(document->DoSave(m_directory.Path("outer.zip"), true));
    const std::string listing = m_directory.MustRun("unzip -l outer.zip");
    EXPECT_NE(listing.find("Untitled.tar"), std::string::npos) << listing;
    // Beyond being listed, the new archive must be one that tar can read.
    m_directory.MustRun("unzip -q outer.zip Untitled.tar -d new && tar tf new/Untitled.tar");
}

// Print Setup chooses the printer of every later print. The listing prints on it without the dialog, from a
// window that was never shown, and through the print dialog, which offers it first: the pages read back from
// the PostScript.
TEST_F(EntryCommands, FilePrintPrintsTheListingOnThePrinterChosen)
{
    m_directory.Write("in/a.txt", "one");
    m_directory.Write("in/sub/b.txt", "two");
    m_directory.MustRun("cd in && zip -qr0 ../listing.zip a.txt sub");
    // Installed before Print Setup opens, so that the printer is among those the dialog lists.
    // What is printed goes to the named file.
    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));

    // cmb1 is the printer box of the common Print Setup dialog.
    DriveNextDialog(cmb1, [](HWND dialog) {
        const HWND printers = GetDlgItem(dialog, cmb1);
        SendMessageA(printers, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kPrinter));
        // CB_SELECTSTRING does not notify the dialog, so without this message it would go on with
        // the printer it had before.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(printers));
        SaveScreenshot(dialog, "PrintSetupDialog");
        ClickButton(dialog, IDOK);
    });
    // Sent straight to the main window, with no document open: choosing a printer does not depend
    // on one.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(DialogWasDriven());

    CArchiverDocument* hidden = Open("listing.zip", false);
    ASSERT_TRUE(hidden);
    PrintListingDirect(hidden, CString());
    // The output may reach the file only after the printing call has returned, so the test waits
    // for it.
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("printed.ps"); }));
    auto pages = ReadPostScriptPages(m_directory.Read("printed.ps"));
    // The pages are lists of text lines: the first index is the page, the second the line. The
    // first line is the heading with the archive's name and the page number.
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_GE(pages[0].size(), 4u);
    EXPECT_NE(pages[0][0].find("listing.zip"), std::string::npos) << pages[0][0];
    EXPECT_NE(pages[0][0].find("Page 1"), std::string::npos) << pages[0][0];
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "sub\\"), pages[0].end());
    m_app.CloseAllDocuments(false);
    // Removed so that the next wait cannot be satisfied by the output of this print.
    m_directory.MustRun("rm printed.ps");

    CArchiverDocument* shown = Open("listing.zip");
    ASSERT_TRUE(shown);
    std::string offered;
    DriveNextDialog(cmb4, [&](HWND dialog) {
        char name[256] = {};
        // cmb4 is the printer box of the common Print dialog. It is read before OK is pressed and
        // nothing is changed in it, so the name is what the program offered of its own accord.
        GetDlgItemTextA(dialog, cmb4, name, sizeof name);
        offered = name;
        SaveScreenshot(dialog, "FilePrintDialog");
        ClickButton(dialog, IDOK);
    });
    Command(ListOf(shown), ID_FILE_PRINT);
    ASSERT_TRUE(DialogWasDriven());
    EXPECT_EQ(offered, kPrinter);
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("printed.ps"); }));
    pages = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0][0].find("listing.zip"), std::string::npos) << pages[0][0];
}

// An archive opened from the browser's download cache moves to the auto-load folder first, unless the user
// keeps it where it is; one of its name there is replaced only when the user says so.
TEST_F(EntryCommands, ArchivesOpenedFromTheDownloadCacheMoveToTheAutoLoadFolder)
{
    const char* const cachePaths = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Paths";
    os::KeyHandle key;
    // Asserted before the guard below is made, so the guard only ever works on an open key.
    ASSERT_EQ(os::OpenKey(os::kLocalMachine, cachePaths, true, key), os::kSuccess);
    os::RegistryValue saved;
    const bool hadDirectory = os::QueryValue(key.get(), "Directory", saved) == os::kSuccess;
    // Puts the value back on every way out of the test, a failed ASSERT included; where there was
    // none, it deletes the one the test wrote. The key is declared earlier and so is still open
    // when this runs.
    const CScopeExit restore([&] {
        if (hadDirectory)
            os::SetValue(key.get(), "Directory", saved);
        else
            os::DeleteValue(key.get(), "Directory");
    });
    os::SetValue(key.get(), "Directory", MakeRegistryValue(m_directory.Path("cache")));
    WriteSetting("AutoLoadDirectory", m_directory.Path("autoload"));
    // The two archives hold different entries, so comparing bytes tells which of them ended up in
    // the folder.
    m_directory.MustRun("echo new >a.txt && zip -q new.zip a.txt && echo old >b.txt && zip -q old.zip b.txt");

    const struct
    {
        // "cache2" begins with the cache's name, so comparing the start of the path without regard
        // to the folder's end would wrongly take it for the cache.
        const char* folder;
        bool existing;
        // Yes replaces the archive in the auto-load folder, No opens the one in the cache and
        // leaves both alone, Cancel opens nothing. Where `asked` is false the answer is never
        // used.
        int answer;
        bool autoLoadOn;
        const char* openedIn; // null: nothing opens
        bool asked;
        bool cacheKept;
        const char* autoLoadHolds;
    } cases[] = {
        {"cache", false, IDOK, true, "autoload", false, false, "new.zip"},
        {"cache", true, IDYES, true, "autoload", true, false, "new.zip"},
        {"cache", true, IDNO, true, "cache", true, true, "old.zip"},
        {"cache", true, IDCANCEL, true, nullptr, true, true, "old.zip"},
        // Not in the cache, only beside it; or the setting is off.
        {"cache2", true, IDYES, true, "cache2", false, true, "old.zip"},
        {"cache", true, IDYES, false, "cache", false, true, "old.zip"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.folder << " " << test.answer << " " << test.autoLoadOn);
        // Builds the folders anew for each case, as the previous one may have moved files. The
        // third case runs: mkdir autoload cache, cp new.zip cache/a.zip, cp old.zip
        // autoload/a.zip.
        m_directory.MustRun(std::string("rm -rf cache cache2 autoload && mkdir autoload ") + test.folder +
                            " && cp new.zip " + test.folder + "/a.zip" +
                            (test.existing ? " && cp old.zip autoload/a.zip" : ""));
        g_registry.WriteInt(CConfiguration::kSection, "EnableIEAutoLoad", test.autoLoadOn);
        g_messages.clear();
        g_answer = test.answer;
        CDocument* document = m_app.OpenDocumentFile(m_directory.Path(std::string(test.folder) + "/a.zip"), true, nullptr);
        EXPECT_EQ(g_messages.size(), test.asked ? 1u : 0u);
        if (test.openedIn)
        {
            ASSERT_TRUE(document);
            // The document must carry the path it has after the move, not the one it was asked to
            // open.
            EXPECT_EQ(document->GetPathName(), m_directory.Path(std::string(test.openedIn) + "/a.zip"));
        }
        else
            EXPECT_FALSE(document);
        // A moved archive is gone from its first folder; in every other case it must still be
        // there.
        EXPECT_EQ(m_directory.Exists(std::string(test.folder) + "/a.zip"), test.cacheKept);
        EXPECT_EQ(m_directory.Read("autoload/a.zip"), m_directory.Read(test.autoLoadHolds));
        m_app.CloseAllDocuments(false);
    }
}

TEST_F(EntryCommands, HelpSaysWhenItsFileIsMissing)
{
    for (const UINT id : {ID_HELP_CONTENTS, ID_HELP_USING, ID_HELP_TOPICS})
    {
        g_messages.clear();
        MainFrame()->SendMessage(WM_COMMAND, id);
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0].rfind("Cannot find the help file ", 0), 0u) << g_messages[0];
        // The name is followed by the full stop that ends the message.
        EXPECT_NE(g_messages[0].find("app_tests.hlp."), std::string::npos) << g_messages[0];
    }
}

// The shell's print-to command line: the program prints the listing without showing a window, and ends.
class PrintFromTheCommandLine : public CProgramTest
{
};

TEST_F(PrintFromTheCommandLine, PrintsTheListingOnTheNamedPrinterAndEnds)
{
    m_directory.MustRun("echo one >a.txt && zip -q0 shell.zip a.txt");
    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
    // The arguments after /pt are the file, the printer, its driver and its port, and the port
    // here is the output file. This runs the program as a process of its own, so its exit status
    // can be checked.
    const ProgramResult result =
        Run(std::string("/pt shell.zip \"") + kPrinter + "\" \"" + kDriver + "\" \"" + m_directory.UnixPath("printed.ps") + "\"");
    EXPECT_EQ(result.status, 0) << result.output;
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("printed.ps"); }));
    const auto pages = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0][0].find("shell.zip"), std::string::npos) << pages[0][0];
    // "one" and its line end make 4 bytes, and -0 stores them without compression, so both sizes
    // are 4B and the saving is 0%.
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "1 file(s) | 4B | 4B | 0%"), pages[0].end());
}

// Print preview of the listing ------------------------------------------------------------------------------

// The preview that has the main window's place, or null.
CPreviewView* PreviewIn(CFrameWnd* frame)
{
    const HWND pane = GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
    // Finds only window objects that already exist and never wraps a handle in a temporary one.
    // The class check then tells a preview from the pane that normally has this id.
    return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(pane));
}

// Chooses the tests' printer in Print Setup, as a user would before printing.
void ChooseTestPrinter(CMainFrame* frame)
{
    DriveNextDialog(cmb1, [](HWND dialog) {
        const HWND printers = GetDlgItem(dialog, cmb1);
        SendMessageA(printers, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kPrinter));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(printers));
        ClickButton(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
}

// The listing's preview shows, one page at a time, the pages that printing it puts on the printer; closing it
// gives the main window back its menu, bars and panes.
TEST_F(EntryCommands, PrintPreviewShowsTheListingsPagesAsTheyPrint)
{
    // 150 entries are enough to need more than one page, which the page count below confirms; a
    // single page would not test stepping through them.
    m_directory.MustRun("mkdir -p in/many && for i in $(seq 1 150); do echo $i > in/many/file$i.txt; done && "
                        "cd in && zip -qr0 ../long.zip many");
    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
    ChooseTestPrinter(MainFrame());
    ASSERT_TRUE(DialogWasDriven());
    CArchiverDocument* document = Open("long.zip");
    ASSERT_TRUE(document);
    CFileView* list = ListOf(document);
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsEnabled(list, ID_FILE_PRINT_PREVIEW));

    CMainFrame* frame = MainFrame();
    const HMENU menu = GetMenu(frame->m_hWnd);
    // Kept as a handle because the preview takes over the pane's id while it is open, so looking
    // the id up again would find the preview.
    const HWND pane = GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(frame->m_toolBar.IsWindowVisible());
    // The list asks for one page at a time, whatever the application remembers.
    m_app.m_nNumPreviewPages = 2;
    Command(list, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = PreviewIn(frame);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(preview->GetPagesShown(), 1u);
    EXPECT_EQ(GetMenu(frame->m_hWnd), nullptr);
    EXPECT_FALSE(frame->m_toolBar.IsWindowVisible());
    EXPECT_FALSE(IsWindowVisible(pane));
    const UINT pageCount = preview->GetPrintInfo()->GetMaxPage();
    ASSERT_GE(pageCount, 2u);
    std::vector<std::vector<std::string>> previewed;
    // Pages count from 1. Their text is collected while the preview is open and compared with the
    // printed pages at the end.
    for (UINT page = 1; page <= pageCount; ++page)
        previewed.push_back(ReadMetafileLines(preview->GetPageMetafile(page)));
    SaveScreenshot(frame->m_hWnd, "ListingPreview");
    preview->OnPreviewCommand(AFX_ID_PREVIEW_NEXT);
    preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    SaveScreenshot(frame->m_hWnd, "ListingPreviewZoomed");
    // The preview leaves its frame here, so the pointer is not used any more.
    preview->Close();
    PumpMessages(50);
    EXPECT_EQ(PreviewIn(frame), nullptr);
    // The same menu handle as before, and below the same pane: they are put back, not made anew.
    EXPECT_EQ(GetMenu(frame->m_hWnd), menu);
    EXPECT_TRUE(frame->m_toolBar.IsWindowVisible());
    EXPECT_EQ(GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST), pane);
    EXPECT_TRUE(IsWindowVisible(pane));

    DriveNextDialog(cmb4, [](HWND dialog) { ClickButton(dialog, IDOK); });
    Command(list, ID_FILE_PRINT);
    ASSERT_TRUE(DialogWasDriven());
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("printed.ps"); }));
    const auto printed = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(printed.size(), pageCount);
    // The same pages line by line, but for the time of printing at the head of each.
    const auto withoutTime = [](std::vector<std::vector<std::string>> pages) {
        for (auto& page : pages)
        {
            if (!page.empty())
                page[0] = page[0].substr(page[0].find(" | "));
        }
        return pages;
    };
    EXPECT_EQ(withoutTime(previewed), withoutTime(printed));
    EXPECT_NE(previewed[0][0].find("long.zip"), std::string::npos) << previewed[0][0];
}

// Print from the preview closes it and prints through the print dialog.
TEST_F(EntryCommands, PrintFromThePreviewPrintsTheListing)
{
    m_directory.Write("in/a.txt", "a\n");
    m_directory.MustRun("cd in && zip -q0 ../one.zip a.txt");
    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
    ChooseTestPrinter(MainFrame());
    ASSERT_TRUE(DialogWasDriven());
    CArchiverDocument* document = Open("one.zip");
    ASSERT_TRUE(document);
    Command(ListOf(document), ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = PreviewIn(MainFrame());
    ASSERT_TRUE(preview);
    // Set before the command is posted, as the print dialog opens while the messages are being
    // pumped below.
    DriveNextDialog(cmb4, [](HWND dialog) { ClickButton(dialog, IDOK); });
    // Posted like a click on the preview's bar, so it is carried out inside PumpMessages. The
    // command closes the preview, so the pointer must not be used after that.
    preview->PostCommand(AFX_ID_PREVIEW_PRINT);
    PumpMessages(100);
    ASSERT_TRUE(DialogWasDriven());
    EXPECT_EQ(PreviewIn(MainFrame()), nullptr);
    ASSERT_TRUE(WaitFor([&] { return m_directory.Exists("printed.ps"); }));
    const auto printed = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0][0].find("one.zip"), std::string::npos) << printed[0][0];
}

// The number of preview pages comes from "Settings" at start, the list or not.
TEST_F(EntryCommands, TheNumberOfPreviewPagesIsReadFromTheSettings)
{
    // Zero is included to show that it is taken as stored and not replaced by a default.
    for (int stored : {2, 1, 0})
    {
        m_app.WriteProfileInt("Settings", "PreviewPages", stored);
        // A value that none of the cases stores, so a setting that was not read would be noticed.
        m_app.m_nNumPreviewPages = 7;
        // Called with 0 recent files, and the preview setting must be read all the same.
        m_app.LoadRecentFileList(0);
        EXPECT_EQ(m_app.m_nNumPreviewPages, static_cast<UINT>(stored));
    }
}

using JapaneseEntryCommands = EntryCommands;

// The alias gives the same fixture a second suite name, which a test filter can pick out by
// itself. The test records pictures of the preview at both sizes and checks that it opens and
// closes.
TEST_F(JapaneseEntryCommands, PrintPreviewOfTheListing)
{
    m_directory.Write("in/a.txt", "a\n");
    m_directory.MustRun("cd in && zip -q0 ../one.zip a.txt");
    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
    ChooseTestPrinter(MainFrame());
    ASSERT_TRUE(DialogWasDriven());
    CArchiverDocument* document = Open("one.zip");
    ASSERT_TRUE(document);
    Command(ListOf(document), ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = PreviewIn(MainFrame());
    ASSERT_TRUE(preview);
    SaveScreenshot(MainFrame()->m_hWnd, "ListingPreviewJapanese");
    preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    SaveScreenshot(MainFrame()->m_hWnd, "ListingPreviewZoomedJapanese");
    preview->Close();
    PumpMessages(50);
    EXPECT_EQ(PreviewIn(MainFrame()), nullptr);
}

} // namespace
