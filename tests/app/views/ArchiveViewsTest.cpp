/*
 * Drives the folder tree, the file list and its column header as a user would, with clicks, keys
 * and label edits, and checks that the panes agree with each other and with the archive. The
 * fixture opens a fresh zip in a document and links a tree and a pane to it inside a frame that
 * the suite shares. Questions to the user never wait: message boxes go to RecordMessage, and a
 * hook presses the buttons of real dialogs, both answering with g_answer. The last test prints
 * through a view that has no window.
 */
#include "app/documents/ArchiverDocument.h"
#include "app/views/ArchivePrintHandler.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileHeaderView.h"
#include "app/views/FileView.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/progress/ProgressManager.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PrintInfo.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/ViewDrawing.h"
#include "ui/views/ViewFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_messages;
// Shared by RecordMessage and AnswerDialogs. SetUp clears the messages but not this, so a test
// that changes it has to put IDOK back.
int g_answer = IDOK;

// Stands in for the message box while a fixture test runs, so that a refused action returns at
// once and its text can be checked.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return g_answer;
}

// Each test gets its own archive, document and views, so changes to the entries do not carry over.
// The frame window and the globals of this namespace do.
class ArchiveViews : public testing::Test
{
protected:
    void SetUp() override
    {
        m_directory.Write("in/alpha/one.txt", "one");
        m_directory.Write("in/alpha/inner/deep.txt", "deep");
        m_directory.Write("in/beta/two.txt", std::string(500, 't'));
        m_directory.Write("in/big.bin", std::string(3000, 'b'));
        m_directory.Write("in/small.txt", "s");
        m_directory.MustRun("cd in && zip -qr ../views.zip alpha beta big.bin small.txt");
        // TearDown deletes the document by hand after the views are gone, so it must not go away
        // together with its last view.
        m_document->m_bAutoDelete = false;
        m_document->SetArchiver(CreateObjectAs<CArchiver>(RUNTIME_CLASS(CZipArchiver)));
        ASSERT_TRUE(m_document->OpenArchive(m_directory.Path("views.zip"), 0, &m_progress));

        m_frame = s_frame.get();
        CCreateContext context;
        // The views find their document through this context while they are being created.
        context.m_pCurrentDoc = m_document;
        tree = new CDirectoryView;
        ASSERT_TRUE(tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                 RECT{0, 0, 150, 280}, &m_frame->Wnd(), 1, &context));
        pane = new CBiView;
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{152, 0, 540, 280}, &m_frame->Wnd(), 2,
                                 &context));
        // The list belongs to the pane, which is why TearDown destroys the pane and not the list.
        list = pane->GetFileView();
        // The two views are linked both ways before their first update: a selection in the tree
        // fills the list, and a folder opened in the list moves the tree's selection.
        tree->SetFileView(list);
        list->SetDirectoryView(tree);
        tree->OnInitialUpdate();
        list->OnInitialUpdate();
        list->SetViewMode(CNListView::kModeDetails);
        m_oldHandler = SetMessageBoxHandler(RecordMessage);
        g_messages.clear();
    }

    // The views go before the document that they show.
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldHandler);
        tree->DestroyWindow();
        pane->DestroyWindow();
        delete m_document;
    }

    // Closing a top-level window takes Wine a while: the suite shares one.
    static void SetUpTestSuite() { s_frame = std::make_unique<CTestFrame>("Archive", SIZE{560, 320}); }
    static void TearDownTestSuite() { s_frame.reset(); }
    static inline std::unique_ptr<CTestFrame> s_frame;

    // Joins the names in the order shown, with spaces between them, so the test entries must have
    // no spaces in their names. The cast relies on the list holding only CTessaryFile items.
    std::string ListNames() const
    {
        std::string names;
        for (int index = 0; index < list->GetItemCount(); ++index)
            names += std::string(names.empty() ? "" : " ") +
                     static_cast<CTessaryFile*>(list->GetItemObject(index))->GetName().GetString();
        return names;
    }
    // Gives only the rows that are showing: inner is missing while alpha is collapsed.
    std::string TreeRows() const
    {
        std::string rows;
        for (int row = 0; row < tree->GetRowCount(); ++row)
            rows += std::string(rows.empty() ? "" : " ") + tree->GetRow(row).item->GetText().GetString();
        return rows;
    }
    CArchiver* Archive() const { return m_document->GetArchiver(); }

    // Members are built in this order and destroyed in reverse, so the test registry is in place
    // before the document is created.
    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CProgressManager m_progress;
    CArchiverDocument* m_document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    CTestFrame* m_frame = nullptr;
    MessageBoxHandler m_oldHandler = nullptr;
    CDirectoryView* tree = nullptr;
    CBiView* pane = nullptr;
    CFileView* list = nullptr;
};

TEST_F(ArchiveViews, TreeShowsFoldersAndTheListShowsTheSelectedFolder)
{
    EXPECT_EQ(TreeRows(), "views.zip alpha beta");
    EXPECT_EQ(ListNames(), "alpha beta big.bin small.txt");
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ArchiveViewsRoot");

    // Selecting a folder inside a collapsed one opens its parent, so inner now has a row of its
    // own.
    tree->SelectFolder(GetEntry(Archive(), "alpha/inner").Get());
    EXPECT_EQ(TreeRows(), "views.zip alpha inner beta");
    EXPECT_EQ(ListNames(), "deep.txt");

    // Opening a folder in the list selects it in the tree.
    tree->SelectFolder(Archive());
    // The click lands 4 pixels inside the label, so that it hits the item and not the space around
    // it.
    const ListItemRects rects = list->GetItemRect(list->FindItem(GetEntry(Archive(), "beta").Get()));
    DoubleClick(*list, POINT{rects.label.left + 4, rects.label.top + 4});
    EXPECT_STREQ(tree->GetSelectedItem()->GetText(), "beta");
    EXPECT_EQ(ListNames(), "two.txt");
}

TEST_F(ArchiveViews, ColumnsSortAndTheHeaderShowsTheArrow)
{
    struct Case
    {
        int column;
        const char* order;
        bool descending;
    };
    // The cases build on one another: the second click on Size turns the order round. Descending,
    // big.bin (3000 bytes) comes before small.txt (1 byte) and the folders go last, but alpha
    // stays ahead of beta, since the direction applies to the size and not to the name that breaks
    // the tie.
    const Case cases[] = {
        {kColumnSize, "alpha beta small.txt big.bin", false},
        {kColumnSize, "big.bin small.txt alpha beta", true},
        {kColumnName, "alpha beta big.bin small.txt", false},
        {kColumnType, "alpha beta big.bin small.txt", false},
    };
    for (const Case& test : cases)
    {
        pane->OnColumnClick(test.column);
        EXPECT_EQ(ListNames(), test.order) << test.column;
        EXPECT_EQ(pane->GetHeader()->GetSortColumn(), test.column);
        EXPECT_EQ(pane->GetHeader()->IsSortDescending(), test.descending);
    }
    // Folders have no size: equal sizes fall to the next key, the name.
    pane->OnColumnClick(kColumnSize);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ArchiveViewsSorted");
}

int TextWidth(const LOGFONTA& description, const CString& text)
{
    CFont font;
    // An ASSERT macro returns without a value, so a function with a result can only use EXPECT.
    EXPECT_TRUE(font.CreateFontIndirect(description));
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font.GetSafeHandle());
    SIZE size{};
    GetTextExtentPoint32A(screen, text, text.GetLength(), &size);
    // The old font goes back first: a font must not be deleted while it is selected into a device
    // context, and CFont goes out of scope at the end.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// At their default widths the captions show whole beside the sort arrow, and so do the cells of the columns
// whose texts have a usual length: sizes, ratios, dates, checksums and attributes.
TEST_F(ArchiveViews, DefaultWidthsFitTheCaptionsAndTheCells)
{
    CFont headerFont;
    ASSERT_TRUE(MakeSettingsFont(headerFont));
    LOGFONTA header{};
    GetObjectA(headerFont.GetSafeHandle(), sizeof header, &header);
    // With an edge of 2 pixels the margin is 6, and a column has to be 3 * 6 + 16 = 34 pixels
    // wider than its caption.
    const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
    for (int column = 0; column < kEntryColumnCount; ++column)
        EXPECT_LE(TextWidth(header, GetEntryColumnTitle(column)) + 3 * margin + 16,
                  pane->GetHeader()->GetColumnWidth(column))
            << GetEntryColumnTitle(column).GetString();

    const LOGFONTA cells = MakeViewFont();
    pane->OnColumnClick(kColumnModified);
    // The root has four entries; without this check an empty list would pass the loop below.
    ASSERT_GT(list->GetItemCount(), 3);
    for (int index = 0; index < list->GetItemCount(); ++index)
    {
        const auto& entry = *static_cast<CTessaryFile*>(list->GetItemObject(index));
        for (const int column : {kColumnSize, kColumnPacked, kColumnRatio, kColumnModified, kColumnCrc,
                                 kColumnAttributes})
            EXPECT_LT(TextWidth(cells, GetEntryColumnText(entry, column).text), pane->GetColumnWidth(column))
                << entry.GetName().GetString() << " " << GetEntryColumnTitle(column).GetString();
    }
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ArchiveViewsDefaultWidths");
}

TEST_F(ArchiveViews, ClickedCaptionsReachTheNotifyWindowByAMessageOfTheirOwn)
{
    // Notes the two messages of interest and passes everything on. As 0x11A is recorded too, the
    // comparison with a single message fails if that one is sent as well, or if the click is
    // reported twice.
    struct CRecorder : CWnd
    {
        std::vector<UINT> messages;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == 0x11A || message == GetColumnClickMessage())
                messages.push_back(message);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } recorder;
    ASSERT_TRUE(recorder.CreateEx(0, nullptr, "notify", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    pane->SetNotifyWindow(&recorder);
    pane->OnColumnClick(3);
    EXPECT_EQ(recorder.messages, std::vector<UINT>{GetColumnClickMessage()});
    // RegisterWindowMessage gives numbers from 0xC000 up, which cannot clash with the system's own
    // messages or with a window class's private ones.
    EXPECT_GE(GetColumnClickMessage(), 0xC000u);
    // The recorder is a local, so the pane has to let go of it before it is destroyed.
    pane->SetNotifyWindow(nullptr);
    recorder.DestroyWindow();
}

TEST_F(ArchiveViews, HidingTheHeaderGivesTheListThePane)
{
    const RECT client = pane->GetClientRect();
    pane->ShowHeader(true);
    RECT shown = list->GetWindowRect();
    // Turns screen coordinates into the pane's. A RECT is laid out as two POINTs, hence the count
    // of 2.
    MapWindowPoints(nullptr, pane->m_hWnd, reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_GT(shown.top, 5);
    pane->ShowHeader(false);
    RECT hidden = list->GetWindowRect();
    MapWindowPoints(nullptr, pane->m_hWnd, reinterpret_cast<POINT*>(&hidden), 2);
    // Without the header the list reaches one pixel past the pane at the top and at the bottom.
    EXPECT_EQ(hidden.top, -1);
    EXPECT_EQ(hidden.bottom, client.bottom + 1);
    pane->ShowHeader(true);
    // A hidden column is left out of the rows and its space goes.
    pane->ShowColumn(kColumnPacked, false);
    EXPECT_EQ(pane->GetColumnWidth(kColumnPacked), 0);
    EXPECT_TRUE(pane->IsColumnHidden(kColumnPacked));
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ArchiveViewsNoPacked");
}

TEST_F(ArchiveViews, FollowsAddedRemovedAndRenamedEntries)
{
    tree->SelectFolder(GetEntry(Archive(), "alpha").Get());
    ASSERT_EQ(ListNames(), "inner one.txt");
    // Into the shown folder, and into a sibling folder that is not shown.
    AddEntry(Archive(), "alpha/middle.txt", "m");
    AddEntry(Archive(), "beta/elsewhere.txt", "e");
    EXPECT_EQ(ListNames(), "inner middle.txt one.txt");
    // A new folder goes after alpha's shown sub-folders.
    tree->Expand(tree->FindFolderItem(GetEntry(Archive(), "alpha").Get()), CNTreeView::kExpand);
    AddEntry(Archive(), "gamma/g.txt", "g");
    EXPECT_EQ(TreeRows(), "views.zip alpha inner beta gamma");

    GetEntry(Archive(), "alpha/one.txt")->Delete();
    EXPECT_EQ(ListNames(), "inner middle.txt");

    // Renaming in place, to a new name and to one that exists.
    const int index = list->FindItem(GetEntry(Archive(), "alpha/middle.txt").Get());
    list->EditLabel(index);
    ASSERT_NE(list->GetLabelEditor(), nullptr);
    list->GetLabelEditor()->SetWindowText("zeta.txt");
    // SendMessage returns only when the editor has handled Return, so the rename is complete when
    // the names are read.
    SendMessageA(list->GetLabelEditor()->m_hWnd, WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(ListNames(), "inner zeta.txt");
    list->EditLabel(list->FindItem(GetEntry(Archive(), "alpha/zeta.txt").Get()));
    // The name is taken by alpha's sub-folder. The rename is refused with one message, which
    // RecordMessage keeps, and the entry stays zeta.txt.
    list->GetLabelEditor()->SetWindowText("inner");
    SendMessageA(list->GetLabelEditor()->m_hWnd, WM_CHAR, VK_RETURN, 1);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("Cannot rename zeta.txt"), std::string::npos) << g_messages[0];
    EXPECT_EQ(ListNames(), "inner zeta.txt");

    // A folder renamed in the tree.
    tree->SelectFolder(GetEntry(Archive(), "beta").Get());
    tree->EditLabel(tree->GetSelectedItem());
    ASSERT_NE(tree->GetLabelEditor(), nullptr);
    tree->GetLabelEditor()->SetWindowText("aardvark");
    SendMessageA(tree->GetLabelEditor()->m_hWnd, WM_CHAR, VK_RETURN, 1);
    // The new name sorts before alpha, so the row moves as well as changing its text.
    EXPECT_EQ(TreeRows(), "views.zip aardvark alpha inner gamma");
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ArchiveViewsChanged");

    // Saving and listing with unzip proves that the changes reached the archive and not just the
    // views. The sort makes the result independent of the order in which entries are stored.
    SaveTestArchive(Archive(), m_directory, "saved.zip");
    const std::string listing = m_directory.MustRun("unzip -Z1 saved.zip | sort");
    EXPECT_EQ(listing, "aardvark/\naardvark/elsewhere.txt\naardvark/two.txt\nalpha/\nalpha/inner/\n"
                       "alpha/inner/deep.txt\nalpha/zeta.txt\nbig.bin\ngamma/\ngamma/g.txt\nsmall.txt\n");
}

// Answers each confirmation dialog that opens with the button of g_answer, and counts them.
int g_dialogs = 0;
// A hook procedure gets no pointer of the caller's, so the handle that CallNextHookEx is given
// lives in a global.
HHOOK g_dialogHook = nullptr;

// On HCBT_ACTIVATE, wParam is the window about to become active. Other windows are activated too,
// so the class name picks out the dialogs.
LRESULT CALLBACK AnswerDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
    {
        const HWND window = reinterpret_cast<HWND>(wParam);
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        // The system's window class for dialogs.
        if (std::string(name) == "#32770")
        {
            ++g_dialogs;
            // Posted, not sent: the dialog is still being activated, and the click waits in the
            // queue until its own message loop runs.
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(g_answer, BN_CLICKED), 0);
        }
    }
    return CallNextHookEx(g_dialogHook, code, wParam, lParam);
}

TEST_F(ArchiveViews, DeleteAsksAndTakesTheSelectionFromBothPanes)
{
    // Hooks this thread alone, the one on which the dialogs open.
    g_dialogHook = SetWindowsHookExA(WH_CBT, AnswerDialogs, nullptr, GetCurrentThreadId());
    // The hook is removed even when an ASSERT leaves the test early.
    CScopeExit unhook([] { UnhookWindowsHookEx(g_dialogHook); });
    g_dialogs = 0;
    ::SetFocus(list->m_hWnd);
    // Rows 2 and 3 are big.bin and small.txt.
    list->SelectRange(2, 3, 3);
    ASSERT_EQ(ListNames(), "alpha beta big.bin small.txt");
    g_answer = IDNO;
    PressKey(*list, VK_DELETE);
    // One question covers both files. The answer was No, so the list must be unchanged.
    EXPECT_EQ(g_dialogs, 1);
    EXPECT_EQ(ListNames(), "alpha beta big.bin small.txt");
    g_answer = IDYES;
    PressKey(*list, VK_DELETE);
    EXPECT_EQ(ListNames(), "alpha beta");

    // A folder's next sibling takes the selection, or the previous one when it was the last.
    tree->SelectFolder(GetEntry(Archive(), "alpha").Get());
    PressKey(*tree, VK_DELETE);
    EXPECT_EQ(TreeRows(), "views.zip beta");
    EXPECT_STREQ(tree->GetSelectedItem()->GetText(), "beta");
    AddEntry(Archive(), "gamma/g.txt", "g");
    // gamma is the last folder, so this is the case with no next sibling, and the selection falls
    // back to beta.
    tree->SelectFolder(GetEntry(Archive(), "gamma").Get());
    PressKey(*tree, VK_DELETE);
    EXPECT_STREQ(tree->GetSelectedItem()->GetText(), "beta");
    EXPECT_EQ(ListNames(), "two.txt");
    // The archive itself is not deleted.
    tree->SelectFolder(Archive());
    // The answer is still Yes here, so the rows remain because the top item is kept, not because a
    // question was declined.
    PressKey(*tree, VK_DELETE);
    EXPECT_EQ(TreeRows(), "views.zip beta");
    g_answer = IDOK;
}

// Whether a pop-up menu window was made while the hook was in place.
bool g_menuShown = false;
HHOOK g_menuHook = nullptr;

// HCBT_CREATEWND comes for every window made on the thread, with the new window in wParam. #32768
// is the system's class for pop-up menus.
LRESULT CALLBACK WatchMenus(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        char name[16] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (std::string(name) == "#32768")
            g_menuShown = true;
    }
    return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

TEST_F(ArchiveViews, RightClicksSelectWhatTheyHitAndOpenTheMenus)
{
    struct Case
    {
        CWnd* window;
        POINT client;
        const char* selected;
    };
    const ListItemRects small = list->GetItemRect(list->FindItem(GetEntry(Archive(), "small.txt").Get()));
    const TreeRowRects beta = tree->GetRowRects(tree->FindRow(tree->FindFolderItem(GetEntry(Archive(), "beta").Get())));
    // The header has nothing to select, so its case checks only that a menu opens.
    const Case cases[] = {
        {list, POINT{small.label.left + 3, small.label.top + 3}, "small.txt"},
        {tree, POINT{beta.label.left + 3, beta.label.top + 3}, "beta"},
        {pane->GetHeader(), POINT{20, 5}, nullptr},
    };
    for (const Case& test : cases)
    {
        g_menuShown = false;
        // WM_CONTEXTMENU carries its point in screen coordinates, while the cases hold client
        // ones.
        POINT screen = test.client;
        ClientToScreen(test.window->m_hWnd, &screen);
        g_menuHook = SetWindowsHookExA(WH_CBT, WatchMenus, nullptr, GetCurrentThreadId());
        // The menu's own loop reads the Escape that closes it.
        test.window->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        // This call does not return until the menu is closed, so the Escape must already be in the
        // queue.
        test.window->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(test.window->m_hWnd),
                                 MAKELPARAM(screen.x, screen.y));
        // Unhooked before the checks below, one of which can leave the test.
        UnhookWindowsHookEx(g_menuHook);
        EXPECT_TRUE(g_menuShown);
        if (test.window == list)
        {
            const FileListEntry* first = list->GetFirstSelected();
            ASSERT_NE(first, nullptr);
            EXPECT_STREQ(static_cast<CTessaryFile*>(first->item)->GetName(), test.selected);
        }
        else if (test.window == tree)
        {
            EXPECT_STREQ(tree->GetSelectedItem()->GetText(), test.selected);
        }
    }
}

// The top item stands for the archive itself, so asking to edit its label opens no editor.
TEST_F(ArchiveViews, TheTopItemKeepsItsName)
{
    tree->SelectFolder(Archive());
    tree->EditLabel(tree->GetSelectedItem());
    EXPECT_EQ(tree->GetLabelEditor(), nullptr);
}

// Does without the fixture, which would create the windows and show a folder.
TEST(ArchiveViewsPrinting, PrintsTheListingBeforeAnyFolderWasShown)
{
    CTestRegistry registry;
    CTestDirectory directory;
    directory.Write("in/sub/a.txt", "a");
    directory.Write("in/b.txt", "b");
    directory.MustRun("cd in && zip -qr ../print.zip sub b.txt");
    CProgressManager progress;
    auto* document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    document->m_bAutoDelete = false;
    document->SetArchiver(CreateObjectAs<CArchiver>(RUNTIME_CLASS(CZipArchiver)));
    ASSERT_TRUE(document->OpenArchive(directory.Path("print.zip"), 0, &progress));
    {
        // As printing from the command line or by DDE: no window shows the list, and no folder was shown.
        CFileView view;
        // The view is a local that no frame created, so it is joined to the document by hand.
        document->AddView(&view);
        ASSERT_EQ(view.GetShownFolder(), nullptr);
        HDC screen = GetDC(nullptr);
        CDC dc;
        dc.Attach(CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr));
        CPrintInfo info;
        // Sets the page count in info and has to come before OnPrint, as the framework would call
        // them.
        view.OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        view.OnPrint(&dc, &info);
        view.OnEndPrinting(&dc, &info);
        // The metafile can be read only once it is closed, and is deleted after its lines are
        // copied out.
        const HENHMETAFILE metafile = CloseEnhMetaFile(dc.Detach());
        const std::vector<std::string> lines = ReadMetafileLines(metafile);
        DeleteEnhMetaFile(metafile);
        ReleaseDC(nullptr, screen);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        EXPECT_NE(text.find("print.zip"), std::string::npos) << text;
        EXPECT_NE(text.find("sub\\\n"), std::string::npos) << text;
        EXPECT_NE(text.find("a.txt"), std::string::npos) << text;
        // The view goes out of scope before the document is deleted, so the link is cut on both
        // sides: the document forgets the view, and the view its document.
        document->RemoveView(&view);
        view.m_pDocument = nullptr;
    }
    delete document;
}

} // namespace
