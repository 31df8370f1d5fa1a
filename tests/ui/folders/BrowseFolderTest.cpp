/*
 * Runs the folder browsing dialog for real and works its controls from inside its modal loop.
 * CTestBrowse posts itself a message once the dialog is set up and takes one queued step from
 * m_steps for each such message, so DoModal returns when a step presses OK or Cancel. The nested
 * Create Folder dialog is reached through a thread timer that must be armed before the button that
 * opens it is pressed. The fixture builds a small folder tree under the temp directory and records
 * message boxes instead of showing them. The last test leaves the dialog aside and checks the item
 * ID list helpers.
 */
#include "platform/Messages.h"
#include "resources/windows/folders_ids.h"
#include "ui/folders/BrowseFolder.h"
#include "ui/folders/ItemIdList.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <cstring>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr UINT kScript = WM_APP + 9;

class CTestBrowse : public CBrowseFolder
{
public:
    using Step = std::function<void(CTestBrowse&)>;
    using CBrowseFolder::CBrowseFolder;

    // Steps run in order, one for each kScript message. The last one has to close the dialog, or
    // DoModal never returns.
    std::deque<Step> m_steps;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND Tree() const { return Item(IDC_BROWSE_TREE); }
    // Sent, not posted, so the button's handler has finished when this returns. For a button that
    // opens a modal dialog, that means after the dialog has closed.
    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    CString PathText() const { return CWnd::FromHandle(Item(IDC_BROWSE_PATH))->GetWindowText(); }
    HTREEITEM Selected() const
    {
        return reinterpret_cast<HTREEITEM>(::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
    }
    HTREEITEM Parent(HTREEITEM item) const
    {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    }
    std::string Text(HTREEITEM item) const
    {
        char text[300] = {};
        TVITEMA data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = sizeof text;
        ::SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        return text;
    }
    UINT State(HTREEITEM item) const
    {
        return static_cast<UINT>(::SendMessageA(Tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFFFF));
    }

    // The base class sets up the dialog first, since the steps look at its finished tree. The
    // message is posted so that the first step runs from the modal loop and not in the middle of
    // initialisation.
    bool OnInitDialog() override
    {
        CBrowseFolder::OnInitDialog();
        ShowWindow(SW_SHOW);
        PostMessage(kScript);
        return true;
    }

private:
    // The next message is posted after the step has returned, so a nested modal loop inside a step
    // can't start the following one early.
    LRESULT OnScript(WPARAM, LPARAM)
    {
        if (m_steps.empty())
            return 0;
        // A copy is needed because pop_front destroys the queued function before it is called.
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(*this);
        // The step may have destroyed the window, and then there is nothing left to post to.
        if (m_hWnd)
            PostMessage(kScript);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestBrowse, CBrowseFolder)
ON_MESSAGE(kScript, OnScript)
END_MESSAGE_MAP()

// Drives the Create Folder dialog, which runs its own modal loop: a thread timer reaches it there.
std::function<void(HWND)> g_createFolderAction;

// Enumeration callback: found points to the HWND to fill in, and returning FALSE ends the search
// at the first window with this exact caption.
BOOL CALLBACK FindCreateFolder(HWND window, LPARAM found)
{
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(caption) == "Create Folder")
    {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs at each timer tick and does nothing until the dialog exists, so the exact moment it opens
// doesn't matter.
void CALLBACK DriveCreateFolder(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindCreateFolder, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !g_createFolderAction)
        return;
    // The timer is stopped and the action taken out of the global before it runs. If the action
    // pumps messages, another tick could otherwise start it a second time.
    KillTimer(nullptr, timer);
    const auto action = std::move(g_createFolderAction);
    g_createFolderAction = nullptr;
    action(dialog);
}

void WhenCreateFolderOpens(std::function<void(HWND)> action)
{
    g_createFolderAction = std::move(action);
    // Without a window the requested timer id is ignored and the system picks one. The callback
    // receives that id as its third argument and uses it to stop the timer.
    SetTimer(nullptr, 0, 50, &DriveCreateFolder);
}

void TypeAndPress(HWND dialog, const char* name, int button)
{
    SetDlgItemTextA(dialog, IDC_CREATE_NAME, name);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

std::vector<std::string> g_messages;

// Answers in place of a message box, which would otherwise wait for a user and hang the test.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class BrowseFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        // The shell's folder objects are COM objects, so COM is started for each test and closed
        // again in TearDown.
        CoInitialize(nullptr);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_base = std::string(temp) + "Quorlen browse";
        // Clears what an interrupted run may have left behind, so that creating \three can succeed
        // again.
        RemoveTree(m_base);
        m_deep = m_base + "\\one\\two";
        CreateDirectoryA(m_base.c_str(), nullptr);
        // CreateDirectoryA makes one level at a time, so the parents come first.
        CreateDirectoryA((m_base + "\\one").c_str(), nullptr);
        CreateDirectoryA(m_deep.c_str(), nullptr);
        g_messages.clear();
        m_previous = SetMessageBoxHandler(&RecordMessage);
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_previous);
        RemoveTree(m_base);
        CoUninitialize();
    }
    static void RemoveTree(const std::string& path)
    {
        // Goes from the deepest folder up because RemoveDirectoryA removes empty folders only.
        // Folders that don't exist simply fail and are passed over.
        for (const char* tail : {"\\one\\two\\three", "\\one\\two", "\\one"})
            RemoveDirectoryA((path + tail).c_str());
        RemoveDirectoryA(path.c_str());
    }

    std::string m_base;
    std::string m_deep;
    MessageBoxHandler m_previous = nullptr;
};

// The start path has to be opened level by level: its last folder is selected, its parent is
// expanded, and the path box shows the full path.
TEST_F(BrowseFolder, OpensDownToADeepFolder)
{
    CTestBrowse browse(m_deep.c_str());
    browse.m_steps.push_back([&](CTestBrowse& dialog) {
        const HTREEITEM selected = dialog.Selected();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(dialog.Text(selected), "two");
        EXPECT_EQ(dialog.Text(dialog.Parent(selected)), "one");
        EXPECT_EQ(dialog.Text(dialog.Parent(dialog.Parent(selected))), "Quorlen browse");
        EXPECT_TRUE(dialog.State(dialog.Parent(selected)) & TVIS_EXPANDED);
        EXPECT_EQ(dialog.PathText(), m_deep.c_str());
        EXPECT_EQ(CWnd::FromHandle(dialog.Item(IDC_BROWSE_PROMPT))->GetWindowText(), "Please select folder.");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        SaveScreenshot(dialog.m_hWnd, "BrowseFolder.Deep");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(browse.DoModal(), IDOK);
    EXPECT_EQ(browse.GetPath(), m_deep.c_str());
}

TEST_F(BrowseFolder, AnEmptyPathOpensTheFirstBranch)
{
    CTestBrowse browse("");
    browse.m_steps.push_back([&](CTestBrowse& dialog) {
        // With no path to follow, the first root item is expanded and its first child becomes the
        // selection.
        const auto first = reinterpret_cast<HTREEITEM>(::SendMessageA(dialog.Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(dialog.State(first) & TVIS_EXPANDED);
        const HTREEITEM selected = dialog.Selected();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(dialog.Parent(selected), first);
        EXPECT_EQ(selected, reinterpret_cast<HTREEITEM>(::SendMessageA(dialog.Tree(), TVM_GETNEXTITEM, TVGN_CHILD,
                                                                        reinterpret_cast<LPARAM>(first))));
        SaveScreenshot(dialog.m_hWnd, "BrowseFolder.Empty");

        // OK needs a path; a typed one is taken as it is, folder or not.
        SetDlgItemTextA(dialog.m_hWnd, IDC_BROWSE_PATH, "");
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDOK)));
        SetDlgItemTextA(dialog.m_hWnd, IDC_BROWSE_PATH, "C:\\No such\\folder");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        dialog.Press(IDOK);
    });
    EXPECT_EQ(browse.DoModal(), IDOK);
    EXPECT_EQ(browse.GetPath(), "C:\\No such\\folder");
}

TEST_F(BrowseFolder, NewFoldersAreMadeShownAndChosen)
{
    const std::string made = m_deep + "\\three";
    CTestBrowse browse(m_deep.c_str());
    browse.m_steps.push_back([&](CTestBrowse& dialog) {
        // Armed before the button is pressed, because Press doesn't return until the Create Folder
        // dialog has closed. That also keeps the captured references valid while the action runs.
        WhenCreateFolderOpens([&](HWND create) {
            EXPECT_EQ(CWnd::FromHandle(GetDlgItem(create, IDC_CREATE_CURRENT))->GetWindowText(), m_deep.c_str());
            SetDlgItemTextA(create, IDC_CREATE_NAME, "three");
            SaveScreenshot(create, "BrowseFolder.CreateFolder");
            TypeAndPress(create, "three", IDOK);
        });
        dialog.Press(IDC_BROWSE_NEW);
        EXPECT_EQ(GetFileAttributesA(made.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(dialog.PathText(), made.c_str());
        EXPECT_EQ(dialog.Text(dialog.Selected()), "three");
        EXPECT_EQ(dialog.Text(dialog.Parent(dialog.Selected())), "two");
        SaveScreenshot(dialog.m_hWnd, "BrowseFolder.Made");

        // The same name again fails, and the dialog stays open for another.
        SetDlgItemTextA(dialog.m_hWnd, IDC_BROWSE_PATH, m_deep.c_str());
        bool stayed = false;
        WhenCreateFolderOpens([&](HWND create) {
            TypeAndPress(create, "three", IDOK);
            // Checked between the failed OK and the Cancel, while the action still runs; after
            // Press returns the dialog is gone in either case.
            stayed = IsWindow(create) && IsWindowVisible(create);
            // Cancel is needed to end the nested modal loop, since the failed OK left the dialog
            // open.
            TypeAndPress(create, "", IDCANCEL);
        });
        dialog.Press(IDC_BROWSE_NEW);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(g_messages, std::vector<std::string>{"Could not create folder. Please press F1 for help"});
        EXPECT_EQ(dialog.PathText(), m_deep.c_str());
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(browse.DoModal(), IDCANCEL);
}

TEST(ItemIdList, ListsAreJoinedAndCopiedWithTheirTerminators)
{
    IShellFolder* desktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(&desktop)));
    LPITEMIDLIST drive = nullptr;
    // An array and not a literal pointer, because ParseDisplayName takes a writable string.
    wchar_t name[] = L"C:\\windows";
    ASSERT_TRUE(SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, name, nullptr, &drive, nullptr)));
    // The size includes the two byte terminator, so a list with at least one item is larger than
    // 2; a null list counts as 0.
    const UINT size = GetItemIdListSize(drive);
    EXPECT_GT(size, 2u);
    EXPECT_EQ(GetItemIdListSize(nullptr), 0u);

    LPITEMIDLIST first = CopyFirstItemId(drive);
    // An item's cb covers its own size field, and the copy adds a terminator of 2 bytes.
    EXPECT_EQ(GetItemIdListSize(first), drive->mkid.cb + 2u);
    // Splitting after the first item and joining again has to restore the original bytes. The
    // parts take cb + 2 and size - cb bytes, and one of the two terminators is dropped, which
    // leaves size.
    LPITEMIDLIST joined = ConcatItemIdLists(first, NextItemId(drive));
    ASSERT_EQ(GetItemIdListSize(joined), size);
    EXPECT_EQ(std::memcmp(joined, drive, size), 0);
    LPITEMIDLIST deep = CopyItemIdListDeep(drive);
    EXPECT_EQ(std::memcmp(deep, drive, size), 0);
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDListA(joined, path));
    EXPECT_STRCASEEQ(path, "C:\\windows");
    // A null first list counts as empty, so the result is as long as the second list alone.
    LPITEMIDLIST alone = ConcatItemIdLists(nullptr, drive);
    EXPECT_EQ(GetItemIdListSize(alone), size);

    std::string display;
    EXPECT_TRUE(GetShellDisplayName(desktop, drive, SHGDN_FORPARSING, display));
    EXPECT_STRCASEEQ(display.c_str(), "C:\\windows");
    int normal = -1;
    int open = -1;
    GetSystemIconIndexes(drive, normal, open);
    EXPECT_GE(normal, 0);
    EXPECT_GE(open, 0);
    // The lists come from the shell's allocator, both the one ParseDisplayName returned and those
    // the helpers made, so they go back to it and not to delete.
    for (void* block : {static_cast<void*>(drive), static_cast<void*>(first), static_cast<void*>(joined),
                        static_cast<void*>(deep), static_cast<void*>(alone)})
        GetShellMalloc()->Free(block);
    desktop->Release();
}

} // namespace
