#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "app/manager/KelDocManager.h"
#include "app/progress/ProgressDialog.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "app/views/FloatingEdit.h"
#include "app/views/TreeViewItem.h"
#include "archive/ArchiverFile.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/find/FindDialog.h"
#include "dialogs/properties/ArchiveFilePropertySheet.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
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

#include <commdlg.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

// The windows that a command opens are played by steps, in order: each looks at a window of the thread and
// answers true when it was the one it waited for and has been answered. A window that no step takes while a
// command runs is closed with Cancel after a while and named in g_unexpected, so a test fails instead of hanging.
using Step = std::function<bool(HWND)>;
std::deque<Step> g_steps;
std::vector<std::string> g_unexpected;
std::map<HWND, int> g_idleTicks;
bool g_commandRunning = false;
HHOOK g_hook = nullptr;
constexpr UINT_PTR kStepTimer = 0x5A17;
constexpr int kTicksBeforeCancel = 60;

std::string ItemTextOf(HWND window, int id)
{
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

void CALLBACK PlayStep(HWND window, UINT, UINT_PTR, DWORD)
{
    // A screenshot lets the queue run, and with it this timer again.
    static bool playing = false;
    if (playing || !g_commandRunning || !IsWindowVisible(window))
        return;
    if (!g_steps.empty())
    {
        playing = true;
        const bool answered = g_steps.front()(window);
        playing = false;
        if (answered)
        {
            g_steps.pop_front();
            g_idleTicks.clear();
            return;
        }
    }
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && ++g_idleTicks[window] == kTicksBeforeCancel)
    {
        g_unexpected.push_back(TitleOf(window));
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK WatchWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        if (!(create->lpcs->style & WS_CHILD))
            SetTimer(reinterpret_cast<HWND>(wParam), kStepTimer, 50, &PlayStep);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// The template window of a system file dialog that holds this control, or null.
HWND TemplateWith(HWND window, int id)
{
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
    return [path, screenshot](HWND window) {
        const HWND extra = ExtractTemplateOf(window);
        if (!extra)
            return false;
        if (screenshot)
            SaveScreenshot(window, screenshot);
        SendMessageA(window, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(path.GetString()));
        SendMessageA(window, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(path.GetString()));
        PostMessageA(extra, WM_COMMAND, MAKEWPARAM(IDC_EXTRACT_ALL_FILES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(extra, IDC_EXTRACT_ALL_FILES)));
        return true;
    };
}

struct Outcome
{
    std::string message;
    std::string log;
};

// Reads the summary that the progress window shows at the end, and presses its OK.
Step ReadResult(Outcome& outcome, const char* screenshot)
{
    return [&outcome, screenshot](HWND window) {
        auto* dialog = dynamic_cast<CProgressDialog*>(CWnd::FromHandlePermanent(window));
        if (!dialog || ItemTextOf(window, IDCANCEL) != Text(IDS_PROGRESS_OK))
            return false;
        outcome.message = ItemTextOf(window, IDC_PROGRESS_MESSAGE);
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
    return [script](HWND window) {
        auto* dialog = dynamic_cast<T*>(CWnd::FromHandlePermanent(window));
        if (!dialog)
            return false;
        script(*dialog);
        return true;
    };
}

void PressButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The enabling that a menu item or a button gets for a command.
class CEnableState : public CCmdUI
{
public:
    void Enable(bool on) override
    {
        enabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int) override {}
    void SetText(const char*) override {}
    bool enabled = false;
};

// The program's windows in this process, with an archive open in its own window, as the user has it; commands
// go to the main window as its menus send them.
class PaneCommands : public testing::Test
{
protected:
    PaneCommands() : m_previousHandler(SetMessageBoxHandler(&RecordMessage))
    {
        g_messages.clear();
        g_unexpected.clear();
        g_steps.clear();
        g_idleTicks.clear();
        // Nested archives are opened by the command here.
        g_registry.WriteInt("Settings", "OpenSubarchives", 2);
        CConfiguration::SetAddOnNew(false);
        EXPECT_TRUE(m_app.CreateMainFrame());
        m_app.m_pMainWnd->ShowWindow(SW_SHOW);
        m_app.AddDocumentTemplates();
        m_app.GetKelDocManager()->BuildExtensionMap();
        g_hook = SetWindowsHookExA(WH_CBT, WatchWindows, nullptr, GetCurrentThreadId());
    }
    ~PaneCommands() override
    {
        UnhookWindowsHookEx(g_hook);
        g_steps.clear();
        m_app.CloseAllDocuments(false);
        if (CWnd* main = m_app.m_pMainWnd)
        {
            m_app.m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
        MSG message{};
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        SetMessageBoxHandler(m_previousHandler);
    }

    // Opens the archive of the scratch folder in its window, the file list active.
    void Open(const char* name)
    {
        m_document = dynamic_cast<CArchiverDocument*>(m_app.OpenDocumentFile(m_directory.Path(name), true, nullptr));
        ASSERT_TRUE(m_document);
        m_frame = dynamic_cast<CArchiveFrame*>(m_document->GetViews().front()->GetParentFrame());
        ASSERT_TRUE(m_frame);
        m_frame->MDIActivate();
        m_frame->ShowWindow(SW_SHOWMAXIMIZED);
        tree = m_frame->GetLeftView();
        list = m_frame->GetFileView();
        m_frame->SetActiveView(list);
        PumpMessages(50);
    }

    // Runs a command as its menu item does, with the steps for the windows it opens.
    void Command(UINT id, std::vector<Step> steps = {})
    {
        g_steps.assign(steps.begin(), steps.end());
        g_commandRunning = true;
        m_app.m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        g_commandRunning = false;
        EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " windows did not come for command " << id;
        EXPECT_EQ(g_unexpected, std::vector<std::string>{}) << "command " << id;
        g_steps.clear();
        g_unexpected.clear();
    }

    bool IsEnabled(UINT id)
    {
        CEnableState state;
        state.m_nID = id;
        state.DoUpdate(m_app.m_pMainWnd, true);
        return state.enabled;
    }

    // Selects the list's entries of these names only.
    void SelectInList(const std::vector<std::string>& names)
    {
        list->DeselectAllExcept(-1);
        for (const std::string& name : names)
        {
            const int index = list->FindItem(GetEntry(m_document->GetArchiver(), name.c_str()).Get());
            ASSERT_GE(index, 0) << name;
            list->SelectItem(index, true);
        }
    }

    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> names;
        for (auto iterator = list->NewSelectionIterator(); iterator->Next();)
            names.emplace_back(static_cast<CTessaryFile*>(iterator->Get())->GetName().GetString());
        return names;
    }

    CString WindowsPath(const std::string& relative) const
    {
        CString path = m_directory.Path(relative);
        path.Replace('/', '\\');
        return path;
    }

    void Save()
    {
        m_app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_FALSE(m_document->IsModified());
    }

    CTestRegistry m_registry;
    CQuorlenApplication m_app;
    MessageBoxHandler m_previousHandler;
    CTestDirectory m_directory;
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

class ArchivePaneCommands : public PaneCommands
{
protected:
    void SetUp() override
    {
        m_directory.MustRun(kMakeArchive);
        Open("a.zip");
    }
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
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("out/big.bin"), "PaneCommandsExtractDestination")});
    EXPECT_EQ(m_directory.List("out"),
              (std::vector<std::string>{"big.bin", "docs/", "docs/readme.txt", "docs/sub/", "docs/sub/deep.txt"}));
    EXPECT_EQ(m_directory.Read("out/big.bin"), ExpectedBig());
    EXPECT_EQ(m_directory.Read("out/docs/sub/deep.txt"), "deep");

    // A double click on a file extracts it too.
    const int small = list->FindItem(GetEntry(m_document->GetArchiver(), "small.txt").Get());
    list->EnsureItemVisible(small);
    const ListItemRects rects = list->GetItemRect(small);
    POINT point{rects.label.left + 2, rects.label.top + 2};
    point.x -= list->GetScrollPosition().x;
    point.y -= list->GetScrollPosition().y;
    g_steps.assign({ChooseDestination(WindowsPath("click/small.txt"))});
    g_commandRunning = true;
    // The press waits to see whether a drag begins: the release must already be queued, or it waits on
    // wherever earlier tests left the real pointer.
    list->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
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
    m_directory.Write("disk/docs/readme.txt", m_directory.MustRun("python3 -c \"print('read me ' * 200, end='')\""));
    struct Case
    {
        const char* smallOnDisk;
        UINT message;
    };
    for (const Case& test : {Case{"small", IDS_COMPARE_SUCCEEDED}, Case{"smell", IDS_COMPARE_FAILED}})
    {
        m_directory.Write("disk/small.txt", test.smallOnDisk);
        SelectInList({"docs", "small.txt"});
        Outcome outcome;
        // Only the folder of the path counts; a name that is there would be asked about.
        Command(ID_ACTION_COMPARE,
                {ChooseDestination(WindowsPath("disk/any.txt")), ReadResult(outcome, "PaneCommandsCompare")});
        EXPECT_EQ(outcome.message, Text(test.message)) << test.smallOnDisk;
        EXPECT_EQ(outcome.log.find("small.txt") != std::string::npos, test.message == IDS_COMPARE_FAILED) << outcome.log;
    }
}

TEST_F(ArchivePaneCommands, TheTreeExtractsTheArchivesContentsOrOneFolder)
{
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
    Command(ID_ACTION_EXTRACT, {ChooseDestination(WindowsPath("one/sub"))});
    EXPECT_EQ(m_directory.List("one"), (std::vector<std::string>{"sub/", "sub/deep.txt"}));

    Outcome outcome;
    Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsTreeTest")});
    EXPECT_EQ(outcome.message, FormatResourceString(IDS_TEST_ONE_OK, "sub").GetString());
    tree->SelectFolder(m_document->GetRootFolder());
    Command(ID_ACTION_TEST, {ReadResult(outcome, "PaneCommandsTreeTestAll")});
    EXPECT_EQ(outcome.message, Text(IDS_TEST_ERRORS_FOUND));
    EXPECT_NE(outcome.log.find("bad.txt"), std::string::npos);
}

TEST_F(ArchivePaneCommands, CommandsAreEnabledForWhatTheyCanActOn)
{
    auto check = [&](const char* where, std::initializer_list<std::pair<UINT, bool>> commands) {
        for (const auto& [command, enabled] : commands)
            EXPECT_EQ(IsEnabled(command), enabled) << where << ", command " << command;
    };
    list->DeselectAllExcept(-1);
    check("nothing selected in the list",
          {{ID_ACTION_EXTRACT, false}, {ID_ACTION_TEST, false}, {ID_ACTION_COMPARE, false},
           {ID_EDIT_PROPERTIES, false}, {ID_OPTION_SET_PASSWORD, false}, {ID_ACTION_OPEN_SUBARCHIVE, false},
           {ID_ACTION_CLOSE_SUBARCHIVE, false}, {ID_ACTION_ADD, true}, {ID_ACTION_NEW_DIRECTORY, true},
           {ID_EDIT_SELECT_ALL, true}, {ID_EDIT_SELECT_WILDCARD, true}});
    SelectInList({"small.txt"});
    check("a file selected in the list",
          {{ID_ACTION_EXTRACT, true}, {ID_ACTION_TEST, true}, {ID_ACTION_COMPARE, true}, {ID_EDIT_PROPERTIES, true},
           {ID_OPTION_SET_PASSWORD, true}, {ID_ACTION_OPEN_SUBARCHIVE, true}, {ID_ACTION_CLOSE_SUBARCHIVE, false},
           {ID_ACTION_ADD, true}});
    SelectInList({"small.txt", "docs"});
    check("a file and a folder selected in the list", {{ID_ACTION_OPEN_SUBARCHIVE, false}, {ID_ACTION_EXTRACT, true}});

    m_frame->SetActiveView(tree);
    tree->SelectFolder(m_document->GetRootFolder());
    check("the archive's top item",
          {{ID_SELECT_PARENT, false}, {ID_ACTION_RENAME, false}, {ID_EDIT_CLEAR, false}, {ID_ACTION_EXTRACT, true},
           {ID_ACTION_TEST, true}, {ID_ACTION_ADD, true}, {ID_ACTION_OPEN_SUBARCHIVE, false},
           {ID_ACTION_CLOSE_SUBARCHIVE, false}, {ID_EDIT_PROPERTIES, true}});
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "empty").Get());
    // Its only file is a level down: there is something to test.
    check("a folder", {{ID_SELECT_PARENT, true}, {ID_ACTION_RENAME, true}, {ID_ACTION_TEST, true}});
    GetEntry(m_document->GetArchiver(), "empty/inner/x.txt")->Delete();
    check("a folder of folders only", {{ID_ACTION_TEST, false}, {ID_ACTION_EXTRACT, true}});
}

TEST_F(ArchivePaneCommands, SelectParentGoesUpTheTree)
{
    m_frame->SetActiveView(tree);
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs/sub").Get());
    Command(ID_SELECT_PARENT);
    EXPECT_EQ(tree->GetSelectedFolder(), GetEntry(m_document->GetArchiver(), "docs").Get());
    Command(ID_SELECT_PARENT);
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetTopItem());
}

TEST_F(ArchivePaneCommands, SelectWildcardKeepsOnlyWhatMatches)
{
    SelectInList({"big.bin", "docs"});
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
    EXPECT_EQ(SelectedNames().size(), static_cast<size_t>(list->GetItemCount()));
    Command(ID_EDIT_DESELECT_ALL);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{});
}

TEST_F(ArchivePaneCommands, NewDirectoryIsNamedInPlaceAndSaved)
{
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs").Get());
    Command(ID_ACTION_NEW_DIRECTORY);
    CNListFloatingEdit* editor = list->GetLabelEditor();
    ASSERT_NE(editor, nullptr);
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsNewDirectory");
    editor->SetWindowText("made");
    SendMessageA(editor->m_hWnd, WM_CHAR, VK_RETURN, 1);
    EXPECT_TRUE(tree->FindFolderItem(GetEntry(m_document->GetArchiver(), "docs/made").Get()));
    Command(ID_FILE_SAVE);
    EXPECT_NE(m_directory.MustRun("unzip -Z1 a.zip").find("docs/made/\n"), std::string::npos);
}

TEST_F(ArchivePaneCommands, PropertiesWriteTheEntrysAndTheArchivesCommentsBack)
{
    SelectInList({"small.txt"});
    auto typeComment = [](const char* text, const char* screenshot) {
        return Play<CArchiveFilePropertySheet>([text, screenshot](CArchiveFilePropertySheet& sheet) {
            SaveScreenshot(sheet.m_hWnd, screenshot);
            sheet.SetActivePage(1);
            const HWND edit = GetDlgItem(sheet.GetCommentPage()->GetSafeHwnd(), IDC_PROP_COMMENT);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
            constexpr int kOk = 3;
            sheet.PressButton(kOk);
        });
    };
    Command(ID_EDIT_PROPERTIES, {typeComment("a small file", "PaneCommandsEntryProperties")});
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
    Command(ID_ACTION_OPEN_SUBARCHIVE);
    const CRefPtr<CArchiverFile> inner = GetEntry(archive, "inner.zip");
    EXPECT_TRUE(inner->IsFileSystemRoot());
    EXPECT_TRUE(tree->FindFolderItem(inner.Get()));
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
    Open("outer.tar.gz");
    const CTreeViewItem* top = tree->GetTopItem();
    ASSERT_EQ(ChildTexts(top), std::vector<std::string>{"outer.tar"});
    EXPECT_EQ(ChildTexts(top->GetChild(0)), std::vector<std::string>{"sub"});
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSubarchiveOpenedWithTheArchive");
    m_app.CloseAllDocuments(false);

    // Opened later by the command.
    g_registry.WriteInt("Settings", "OpenSubarchives", 2);
    Open("outer.zip");
    SelectInList({"inner.zip"});
    Command(ID_ACTION_OPEN_SUBARCHIVE);
    top = tree->GetTopItem();
    ASSERT_EQ(ChildTexts(top), std::vector<std::string>{"inner.zip"});
    EXPECT_EQ(ChildTexts(top->GetChild(0)), std::vector<std::string>{"sub"});
    SaveScreenshot(m_app.m_pMainWnd->m_hWnd, "PaneCommandsSubarchiveOpenedLater");
}

TEST_F(ArchivePaneCommands, AddPutsTheChosenFileIntoTheShownFolder)
{
    m_directory.Write("src/added.txt", "added text");
    tree->SelectFolder(GetEntry(m_document->GetArchiver(), "docs/sub").Get());
    list->DeselectAllExcept(-1);
    const CString path = WindowsPath("src/added.txt");
    Command(ID_ACTION_ADD, {[path](HWND window) {
                if (!TemplateWith(window, IDC_ADD_ACTION))
                    return false;
                SaveScreenshot(window, "PaneCommandsAdd");
                SendMessageA(window, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(path.GetString()));
                SendMessageA(window, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(path.GetString()));
                PostMessageA(window, WM_COMMAND, IDOK, 0);
                return true;
            }});
    EXPECT_TRUE(GetEntry(m_document->GetArchiver(), "docs/sub/added.txt"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_directory.MustRun("unzip -p a.zip docs/sub/added.txt"), "added text");
}

TEST_F(PaneCommands, FindShowsTheOneFindWindow)
{
    Command(ID_APP_FIND);
    CFindDialog* dialog = GetFindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    SaveScreenshot(dialog->m_hWnd, "PaneCommandsFind");
    dialog->ShowWindow(SW_HIDE);
    Command(ID_APP_FIND);
    EXPECT_EQ(GetFindDialog(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    // The one window of the program is not left to the tests that follow.
    dialog->DestroyWindow();
    delete dialog;
}

} // namespace
