/*
 * Opens the real main frame in a private registry and drives it with window messages and direct
 * calls, checking its toolbar, status bar, menus and Customize sheet. The fixture registers the
 * commands, and Open builds and shows a frame that Close destroys. A restart is therefore a close
 * followed by Open: the old frame writes its bars' state to the registry and the new one reads it.
 * After a WM_CLOSE the test must clear the frame pointers itself, or the next Open would close a
 * frame that is already gone.
 */
#include "app/ApplicationCommandTable.h"
#include "app/frames/MainFrame.h"
#include "framework/registry/Registry.h"
#include "platform/app/win32/WinApp.h"
#include "platform/os/Registry.h"
#include "resources/strings/commands.h"
#include "resources/windows/frames_ids.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/customize/CustomizePropertySheet.h"
#include "ui/drawing/TsImageList.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <gtest/gtest.h>

namespace
{

// WS_VISIBLE is not among these bits, so Open shows the frame with a call of its own.
constexpr DWORD kMainFrameStyle = 0xCF8000;
// Compared for equality, so adding or removing a main toolbar cell means changing this number too.
constexpr int kMainToolbarCells = 22;
// Appended straight to the registry root, with no separator put between; the bar records lie below
// it as "\Bar0", "\Bar1" and so on.
constexpr const char* kBarSection = "Window size";

// Stands in for the program's application object: it starts nothing, and the fixture points its
// m_pMainWnd at the open frame.
class CFrameTestApp : public CWinApp
{
protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

// The program's main frame, made as the application makes it, in a registry of its own.
class MainFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any frame is opened, so the toolbar is laid out with small buttons; TearDown
        // sets large ones again for the tests that follow.
        SetLargeToolbarButtons(false);
        RegisterFrameworkCommands();
        // The returned image list is held for the whole test and let go only after the frame is
        // closed.
        m_images = RegisterApplicationCommands();
    }
    void TearDown() override
    {
        // The frame goes first, while the images and the command registry it was opened with still
        // exist.
        Close();
        m_images = nullptr;
        FreeCommandRegistry();
        SetLargeToolbarButtons(true);
    }

    // Returns null when the window can't be made, which is why callers assert on the result before
    // using it.
    CMainFrame* Open()
    {
        // Closing any earlier frame first saves its state, so a second Open in one test acts as a
        // restart.
        Close();
        // No delete matches this new, here or in Close: the fixture ends a frame only through its
        // window.
        m_frame = new CMainFrame;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
        {
            m_frame = nullptr;
            return nullptr;
        }
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        // Lets queued messages be handled before the test looks at the frame.
        PumpMessages(100);
        return m_frame;
    }
    // The frame saves its bars as it goes.
    void Close()
    {
        // With no frame this does nothing, so TearDown can call Close after a test that has
        // already closed its frame or failed to open one.
        if (m_frame)
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_app.m_pMainWnd = nullptr;
    }

    // Declared first, so it is constructed before the application object and the images and
    // destroyed after them.
    CTestRegistry m_settings;
    CFrameTestApp m_app;
    CRefPtr<CTsImageList> m_images;
    CMainFrame* m_frame = nullptr;
};

// Looks one level deep and returns the first pop-up holding the command, or null. A nested pop-up
// reports the ID -1, so its own items are not searched.
HMENU FindPopup(HMENU menu, UINT commandId)
{
    for (int index = 0; index < GetMenuItemCount(menu); ++index)
    {
        const HMENU popup = GetSubMenu(menu, index);
        if (!popup)
            continue;
        for (int item = 0; item < GetMenuItemCount(popup); ++item)
            if (GetMenuItemID(popup, item) == commandId)
                return popup;
    }
    return nullptr;
}

// The item's state as the menu shows it when its pop-up opens: MF_GRAYED, MF_CHECKED.
UINT MenuItemState(CFrameWnd* frame, UINT commandId)
{
    const HMENU popup = FindPopup(::GetMenu(frame->m_hWnd), commandId);
    // This value matches none of the expected states, so a command that is in no menu fails the
    // test instead of passing for an unchecked item.
    if (!popup)
        return static_cast<UINT>(-1);
    // No menu is really opened; sending the message makes the frame bring the items up to date
    // before they are read.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // The mask drops unrelated flags: 0 means enabled and unchecked, and MF_CHECKED alone means
    // enabled and checked.
    return GetMenuState(popup, commandId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

// Reads the bar's own style bit. IsWindowVisible would also depend on its parents being visible.
bool IsShown(const CWnd& window)
{
    return (window.GetStyle() & WS_VISIBLE) != 0;
}

TEST_F(MainFrame, ShowsTheMainToolbarDockedAtTheTopAndCustomizeInTheViewMenu)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTessaryToolBar& bar = frame->m_toolBar;
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(bar.GetCellCount(), kMainToolbarCells);
    EXPECT_EQ(bar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    const RECT rect = bar.GetWindowRect();
    EXPECT_GT(rect.right - rect.left, 400);
    EXPECT_GE(rect.bottom - rect.top, 22);

    // The View menu ends with Customize, after a separator.
    const HMENU view = FindPopup(::GetMenu(frame->m_hWnd), ID_VIEW_LIST);
    ASSERT_NE(view, nullptr);
    const int count = GetMenuItemCount(view);
    // Guards the two positions read below, count - 1 for the last item and count - 2 for the
    // separator before it.
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(view, count - 1), static_cast<UINT>(ID_VIEW_CUSTOMIZE));
    EXPECT_EQ(GetMenuState(view, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    char text[64] = {};
    GetMenuStringA(view, ID_VIEW_CUSTOMIZE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Customize...");
    SaveScreenshot(frame->m_hWnd, "MainFrame.Toolbar");
}

// Carries what the timer callback saw back to the test, which is still inside SendMessage while
// the sheet is open.
struct SheetVisit
{
    bool opened = false;
    bool customizing = false;
    CMainFrame* frame = nullptr;
};
// A global because a timer procedure gets no pointer of the caller's; the test resets it before
// each use.
SheetVisit g_visit;

// Runs from the message loop while the sheet is open, notes the toolbar's state, takes the picture
// and then asks the sheet to close.
void CALLBACK VisitSheet(HWND, UINT, UINT_PTR timer, DWORD)
{
    CCustomizePropertySheet* sheet = CCustomizePropertySheet::GetOpenSheet();
    // The sheet may not be up yet; the timer is left running and tries again after another 50 ms.
    if (!sheet || !sheet->m_hWnd)
        return;
    // Stopped before the slower work below, so the sheet is visited once.
    KillTimer(nullptr, timer);
    g_visit.opened = true;
    g_visit.customizing = g_visit.frame->m_toolBar.IsCustomizing();
    sheet->ShowWindow(SW_SHOW);
    SaveScreenshot(sheet->m_hWnd, "MainFrame.Customize");
    // Posted, not sent, so this callback returns before the sheet acts on OK.
    sheet->PostMessage(WM_COMMAND, IDOK);
}

TEST_F(MainFrame, CustomizeRunsTheSheetOverTheFramesBars)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    g_visit = SheetVisit{};
    g_visit.frame = frame;
    // Must be set before the command is sent, since the test gets control back only once the sheet
    // has closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, VisitSheet);
    frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    // The callback has normally stopped the timer already; this covers a sheet that never opened,
    // where it would go on firing into later tests.
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_visit.opened);
    EXPECT_TRUE(g_visit.customizing);
    // Customizing has to end with the sheet: true while it was open, false now.
    EXPECT_FALSE(frame->m_toolBar.IsCustomizing());
    EXPECT_TRUE(frame->IsBarWindow(frame->m_toolBar.m_hWnd));
    EXPECT_FALSE(frame->IsBarWindow(frame->m_hWnd));
}

TEST_F(MainFrame, ABarsStateSavedUnderWindowSizeIsReadBack)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowControlBar(&frame->m_toolBar, false);
    Close();
    std::uint32_t summary = 0;
    // A return of 0 is success. Summary is the number of bar records, so the check below asks for
    // at least one.
    ASSERT_EQ(CRegistry::ReadKeyDword(os::kCurrentUser, g_registry.GetRoot() + kBarSection, "Summary", summary), 0);
    EXPECT_GT(summary, 0u);

    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->m_toolBar.GetStyle() & WS_VISIBLE);
    SaveScreenshot(frame->m_hWnd, "MainFrame.ToolbarHidden");
    // Shown and saved once more, so the last restart proves that a hidden state is replaced and
    // doesn't stick.
    frame->ShowControlBar(&frame->m_toolBar, true);
    Close();

    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->m_toolBar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->m_toolBar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
}

// Options > Toolbar and Options > Status Bar: each is checked while its bar shows, and hides and shows it.
TEST_F(MainFrame, TheOptionsMenuTogglesTheToolbarAndTheStatusBar)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const struct
    {
        UINT command;
        CControlBar* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, &frame->m_toolBar}, {ID_VIEW_STATUS_BAR, &frame->m_statusBar}};
    // The client area includes the room the bars take, so its height serves as the measure for the
    // MDI client with and without them.
    const RECT client = frame->GetClientRect();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(IsShown(*c.bar));
        EXPECT_EQ(MenuItemState(frame, c.command), static_cast<UINT>(MF_CHECKED));
        frame->SendMessage(WM_COMMAND, c.command);
        EXPECT_FALSE(IsShown(*c.bar));
        EXPECT_EQ(MenuItemState(frame, c.command), 0u);
        frame->SendMessage(WM_COMMAND, c.command);
        EXPECT_TRUE(IsShown(*c.bar));
        EXPECT_EQ(MenuItemState(frame, c.command), static_cast<UINT>(MF_CHECKED));
    }
    // Without both bars the MDI client has all the frame's room.
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    PumpMessages(100);
    // Measures afresh at each call, as the MDI client is resized between the two checks.
    const auto mdiHeight = [frame] {
        RECT mdi{};
        GetWindowRect(frame->m_hWndMDIClient, &mdi);
        return mdi.bottom - mdi.top;
    };
    // A client rectangle starts at 0, so its bottom is its height.
    EXPECT_EQ(mdiHeight(), client.bottom);
    SaveScreenshot(frame->m_hWnd, "MainFrame.BarsHidden");
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    PumpMessages(100);
    // Shown again, the two bars together must take more than 40 pixels of height.
    EXPECT_LT(mdiHeight(), client.bottom - 40);
    SaveScreenshot(frame->m_hWnd, "MainFrame.BarsShownAgain");
}

// Hidden and shown again, the toolbar is where it was: docked on the left, or floating at its place.
TEST_F(MainFrame, TheToolbarComesBackWhereItWasHidden)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTessaryToolBar& bar = frame->m_toolBar;
    frame->DockControlBarById(&bar, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(bar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(IsShown(bar));
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(IsShown(bar));
    EXPECT_EQ(bar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
    const RECT left = bar.GetWindowRect();
    const RECT frameRect = frame->GetWindowRect();
    EXPECT_LT(left.left - frameRect.left, 40);
    // Taller than wide, so the bar is really laid out vertically and not just moved to the left.
    EXPECT_GT(left.bottom - left.top, left.right - left.left);

    frame->FloatControlBar(&bar, {150, 180});
    ASSERT_TRUE(frame->IsFloating(&bar));
    // The root window of a floating bar is its small floating frame, not the main frame.
    const HWND floating = GetAncestor(bar.m_hWnd, GA_ROOT);
    RECT before{};
    GetWindowRect(floating, &before);
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(IsWindowVisible(floating));
    EXPECT_EQ(MenuItemState(frame, ID_VIEW_TOOLBAR), 0u);
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    ASSERT_TRUE(frame->IsFloating(&bar));
    // The same window handle as before: the floating frame was only hidden, not destroyed and made
    // anew.
    EXPECT_EQ(GetAncestor(bar.m_hWnd, GA_ROOT), floating);
    EXPECT_TRUE(IsWindowVisible(floating));
    RECT after{};
    GetWindowRect(floating, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    SaveScreenshot(floating, "MainFrame.FloatingToolbarShownAgain");
}

// A toolbar hidden where it was, docked on the left or floating, is there again after a restart once shown.
TEST_F(MainFrame, AHiddenToolbarKeepsItsPlaceAcrossARestart)
{
    for (const bool floating : {false, true})
    {
        SCOPED_TRACE(floating ? "floating" : "docked on the left");
        CMainFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        if (floating)
            frame->FloatControlBar(&frame->m_toolBar, {160, 210});
        else
            frame->DockControlBarById(&frame->m_toolBar, AFX_IDW_DOCKBAR_LEFT);
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        ASSERT_FALSE(IsShown(frame->m_toolBar));
        // Takes the frame's own closing path instead of the fixture's DestroyWindow. The pointers
        // are then cleared so that Open doesn't destroy the frame again.
        m_frame->SendMessage(WM_CLOSE);
        m_frame = nullptr;
        m_app.m_pMainWnd = nullptr;

        frame = Open();
        ASSERT_NE(frame, nullptr);
        CTessaryToolBar& bar = frame->m_toolBar;
        EXPECT_FALSE(IsShown(bar));
        EXPECT_EQ(MenuItemState(frame, ID_VIEW_TOOLBAR), 0u);
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_TRUE(IsShown(bar));
        if (floating)
        {
            ASSERT_TRUE(frame->IsFloating(&bar));
            RECT place{};
            GetWindowRect(GetAncestor(bar.m_hWnd, GA_ROOT), &place);
            // The point given to FloatControlBar is the floating frame's top left corner on the
            // screen, so 160 and 210 come back unchanged.
            EXPECT_EQ(place.left, 160);
            EXPECT_EQ(place.top, 210);
            EXPECT_TRUE(IsWindowVisible(GetAncestor(bar.m_hWnd, GA_ROOT)));
        }
        else
        {
            EXPECT_EQ(bar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
        }
        SaveScreenshot(frame->m_hWnd, floating ? "MainFrame.HiddenFloatingToolbarShown"
                                               : "MainFrame.HiddenLeftToolbarShown");
        // The next case, and other tests, start from the top again.
        frame->DockControlBarById(&bar, AFX_IDW_DOCKBAR_TOP);
        Close();
    }
}

// The bars' saved state has the status bar too: hidden, it stays hidden after a restart; shown again, it
// shows.
TEST_F(MainFrame, TheSavedBarStateKeepsTheStatusBarHidden)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    ASSERT_FALSE(IsShown(frame->m_statusBar));
    Close();
    std::uint32_t summary = 0;
    const CString key = g_registry.GetRoot() + kBarSection;
    ASSERT_EQ(CRegistry::ReadKeyDword(os::kCurrentUser, key, "Summary", summary), 0);
    bool recorded = false;
    // With a Summary of 3, for example, this reads the records \Bar0, \Bar1 and \Bar2.
    for (std::uint32_t index = 0; index < summary; ++index)
    {
        const CString record = key + FormatText("\\Bar%u", index);
        std::uint32_t id = 0;
        // Starts at 1, the opposite of what is expected, so a value left untouched by the read
        // can't pass for a hidden bar.
        std::uint32_t visible = 1;
        CRegistry::ReadKeyDword(os::kCurrentUser, record, "BarID", id);
        CRegistry::ReadKeyDword(os::kCurrentUser, record, "Visible", visible);
        if (id == AFX_IDW_STATUS_BAR)
        {
            recorded = true;
            EXPECT_EQ(visible, 0u);
        }
    }
    // Without this the test would pass the loop even if no record belonged to the status bar.
    EXPECT_TRUE(recorded);

    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsShown(frame->m_statusBar));
    EXPECT_EQ(MenuItemState(frame, ID_VIEW_STATUS_BAR), 0u);
    // Only the status bar was hidden, so the toolbar's state must not have followed it.
    EXPECT_TRUE(IsShown(frame->m_toolBar));
    SaveScreenshot(frame->m_hWnd, "MainFrame.StatusBarHiddenAfterRestart");
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    Close();

    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsShown(frame->m_statusBar));
    EXPECT_EQ(MenuItemState(frame, ID_VIEW_STATUS_BAR), static_cast<UINT>(MF_CHECKED));
}

// A toolbar made in the Customize sheet floats, and the mouse docks it like the main toolbar.
TEST_F(MainFrame, ANewToolbarFloatsAndDocksByDoubleClick)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* bar = new CTessaryToolBar;
    ASSERT_TRUE(bar->CreateWithTitle(frame, "Custom 1", CMenuTrackInterface::kToolbar,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, 59396));
    frame->AddToolBar(bar, {100, 100});
    ASSERT_TRUE(frame->IsFloating(bar));
    ASSERT_NE(bar->GetDockContext(), nullptr);
    const HWND floating = GetAncestor(bar->m_hWnd, GA_ROOT);
    // Sent straight to the floating frame as a double click on its caption, so the real pointer
    // isn't needed.
    SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(frame->IsFloating(bar));
    EXPECT_NE(bar->m_pDockBar, nullptr);
    SaveScreenshot(frame->m_hWnd, "MainFrame.NewToolbarDocked");
}

// A new toolbar has no cells yet: its floating frame shows the bar's face at the size of one button, and its
// caption is the bar's name, also once the bar is renamed.
TEST_F(MainFrame, AnEmptyNewToolbarFloatsAsAButtonsFaceUnderItsName)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* bar = new CTessaryToolBar;
    ASSERT_TRUE(bar->CreateWithTitle(frame, "Custom 1", CMenuTrackInterface::kToolbar,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 59396));
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_ANY);
    frame->AddToolBar(bar, {100, 100});
    ASSERT_TRUE(frame->IsFloating(bar));
    const HWND floating = GetAncestor(bar->m_hWnd, GA_ROOT);
    char title[64] = {};
    GetWindowTextA(floating, title, sizeof title);
    EXPECT_STREQ(title, "Custom 1");

    // As tall as the bar's one line of its sizing button, and the frame's client is all the bar's.
    const SIZE line = bar->CalcFixedLayout(false, true);
    const RECT barRect = bar->GetClientRect();
    EXPECT_EQ(barRect.bottom, line.cy);
    EXPECT_GE(line.cy, 16);
    RECT client{};
    GetClientRect(floating, &client);
    EXPECT_EQ(client.bottom, line.cy);
    // Gives the floating frame time to paint before its pixels are read.
    PumpMessages(200);
    const HDC dc = GetDC(floating);
    // Two opposite corners, each 2 pixels in, and the middle: an unpainted strip at an edge would
    // show up as another colour.
    for (const POINT at : {POINT{2, 2}, POINT{client.right / 2, client.bottom / 2},
                           POINT{client.right - 2, client.bottom - 2}})
        EXPECT_EQ(GetPixel(dc, at.x, at.y), GetSysColor(COLOR_BTNFACE)) << at.x << "," << at.y;
    ReleaseDC(floating, dc);
    SaveScreenshot(floating, "MainFrame.EmptyNewToolbar");

    bar->SetWindowText("Archive tools");
    GetWindowTextA(floating, title, sizeof title);
    EXPECT_STREQ(title, "Archive tools");
}

// The main toolbar keeps the width it last floated with: docked and floated again, and after a restart,
// which reads it back from its record's "MRUWidth". (It never floats narrower than its one line of cells.)
TEST_F(MainFrame, TheMainToolbarKeepsTheWidthItLastFloatedWith)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTessaryToolBar& bar = frame->m_toolBar;
    frame->FloatControlBar(&bar, {120, 200});
    ASSERT_TRUE(frame->IsFloating(&bar));
    // The value before any floating width has been committed, which the later checks must no
    // longer find.
    EXPECT_EQ(bar.m_nMRUWidth, 32767);
    // As a drag of the floating frame's edge ends: a third of the width, committed.
    const LONG oneLine = bar.GetWindowRect().right - bar.GetWindowRect().left;
    // LM_COMMIT makes the bar keep the width. If one line is 600 wide, 200 is asked for; the
    // result depends on how the cells wrap, so it is read back and not computed.
    bar.CalcDynamicLayout(oneLine / 3, LM_HORZ | LM_COMMIT);
    const int committed = bar.m_nMRUWidth;
    ASSERT_LT(committed, oneLine);

    // The first double click docks the bar from its caption, and the second, at client point (5,
    // 8), floats it again.
    SendMessageA(GetAncestor(bar.m_hWnd, GA_ROOT), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ASSERT_FALSE(frame->IsFloating(&bar));
    // On the docked bar's gripper, where it has no button.
    SendMessageA(bar.m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 8));
    ASSERT_TRUE(frame->IsFloating(&bar));
    EXPECT_EQ(bar.m_nMRUWidth, committed);
    // Closed as the user closes it: the state is saved while the floating frame still stands.
    m_frame->SendMessage(WM_CLOSE);
    m_frame = nullptr;
    m_app.m_pMainWnd = nullptr;

    frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->IsFloating(&frame->m_toolBar));
    EXPECT_EQ(frame->m_toolBar.m_nMRUWidth, committed);
    SaveScreenshot(GetAncestor(frame->m_toolBar.m_hWnd, GA_ROOT), "MainFrame.FloatingToolbarRestored");
}

} // namespace
