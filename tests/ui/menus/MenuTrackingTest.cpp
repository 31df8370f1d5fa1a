#include "platform/window/win32/FrameWnd.h"
#include "resources/strings/commands.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/menus/MenuItemView.h"
#include "ui/menus/MenuTrackManager.h"
#include "ui/menus/MyMenu.h"
#include "ui/toolbar/TessaryToolBar.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr UINT kStep = WM_APP + 7;
// Handled after the keys before it, it posts the step: so the characters that the keys made come first.
constexpr UINT kAfterKeys = WM_APP + 8;

// A window that takes Save and Open, and runs a script of steps while a tracking runs: each step may look
// at the menus and post the keys of the next.
class COwnerFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;
    std::vector<UINT> m_notices;
    int m_characters = 0;
    std::vector<std::function<void()>> m_script;
    size_t m_next = 0;

    void Start() { PostMessage(kStep); }
    void PostKey(UINT key)
    {
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16 | 1;
        PostMessage(WM_KEYDOWN, key, scan);
        PostMessage(WM_KEYUP, key, scan | 0xC0000000);
    }
    void PostKeys(std::initializer_list<UINT> keys)
    {
        for (const UINT key : keys)
            PostKey(key);
        PostMessage(kAfterKeys);
    }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        if (id == ID_FILE_SAVE || id == ID_FILE_OPEN || id == ID_FILE_NEW)
        {
            m_commands.push_back(id);
            return true;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (m_next < m_script.size())
            m_script[m_next++]();
        return 0;
    }
    LRESULT OnAfterKeys(WPARAM, LPARAM)
    {
        PostMessage(kStep);
        return 0;
    }
    LRESULT OnNotice(WPARAM wParam, LPARAM)
    {
        const MSG& message = GetCurrentMessage();
        m_notices.push_back(message.message == WM_MENUSELECT ? (HIWORD(wParam) == 0xFFFF ? 0xFFFF : 0)
                                                             : message.message);
        return 0;
    }
    LRESULT OnCharacter(WPARAM, LPARAM)
    {
        ++m_characters;
        return 0;
    }
    LRESULT OnClick(WPARAM, LPARAM)
    {
        ++m_clicks;
        return 0;
    }

public:
    int m_clicks = 0;

protected:
    void OnUpdateSave(CCmdUI* cmdUI) { cmdUI->Enable(true); }
    void OnUpdateOpen(CCmdUI* cmdUI) { cmdUI->Enable(true); }
    void OnUpdateNew(CCmdUI* cmdUI) { cmdUI->Enable(true); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerFrame, CFrameWnd)
ON_MESSAGE(kStep, OnStep)
ON_MESSAGE(kAfterKeys, OnAfterKeys)
ON_MESSAGE(WM_ENTERMENULOOP, OnNotice)
ON_MESSAGE(WM_EXITMENULOOP, OnNotice)
ON_MESSAGE(WM_MENUSELECT, OnNotice)
ON_MESSAGE(WM_CHAR, OnCharacter)
ON_MESSAGE(WM_LBUTTONDOWN, OnClick)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateSave)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateOpen)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateNew)
END_MESSAGE_MAP()

// A cell of a fixed size, for the window's arithmetic.
class CFixedRender : public CButtonRender
{
    DECLARE_DYNCREATE(CFixedRender)

public:
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override { size = SIZE{50, 20}; }
};
IMPLEMENT_DYNCREATE(CFixedRender, CButtonRender)

class MenuTracking : public testing::Test
{
protected:
    void SetUp() override
    {
        SetLargeToolbarButtons(false);
        RegisterFrameworkCommands();
        // The pointer rests away from where the menus open, so that only the keys move the hot cell.
        SetCursorPos(5, 5);
        m_owner = new COwnerFrame;
        ASSERT_TRUE(m_owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    RECT{30, 30, 430, 330}, nullptr, nullptr));
        PumpMessages(50);
    }
    void TearDown() override
    {
        m_owner->DestroyWindow();
        FreeCommandRegistry();
        SetLargeToolbarButtons(true);
    }

    // Save, Open, a separator, a submenu of New, and Save as again with its own mnemonic.
    CRefPtr<CMyMenu> MakeMenu()
    {
        CRefPtr<CMyMenu> menu(new CMyMenu);
        auto add = [&](UINT id, const char* text) {
            CCommandInfo* command = FindCommandInfo(id);
            AFX_TBBUTTONX* cell = command->CreateButton();
            cell->SetRenderer(command->CreatePopupRenderer());
            cell->SetText(text);
            menu->AddCell(cell);
            return cell;
        };
        add(ID_FILE_SAVE, "&Save");
        add(ID_FILE_OPEN, "&Open");
        menu->AddCell(AFX_TBBUTTONX::CreateSeparator());
        CRefPtr<CMyMenu> inner(new CMyMenu);
        AFX_TBBUTTONX* newCell = FindCommandInfo(ID_FILE_NEW)->CreateButton();
        newCell->SetRenderer(new CTextMenuCell);
        inner->AddCell(newCell);
        AFX_TBBUTTONX* more = add(ID_FILE_PRINT, "&More");
        more->SetRenderer(new CPopupMenuCell);
        more->SetSubmenu(inner);
        add(ID_FILE_SAVE_AS, "&Second save");
        return menu;
    }

    static int OpenMenus()
    {
        CMenuTrackManager* tracker = CMenuTrackManager::GetRunningTracker();
        return tracker ? tracker->GetOpenMenuCount() : -1;
    }
    static CMenuItemView* Innermost()
    {
        CMenuTrackManager* tracker = CMenuTrackManager::GetRunningTracker();
        return static_cast<CMenuItemView*>(
            CWnd::FromHandlePermanent(tracker->GetMenuWindow(tracker->GetOpenMenuCount() - 1)));
    }

    COwnerFrame* m_owner = nullptr;
};

TEST_F(MenuTracking, SizesTheWindowToItsCells)
{
    CMyMenu empty;
    CMyMenu one;
    AFX_TBBUTTONX* cell = new AFX_TBBUTTONX;
    cell->SetRenderer(new CFixedRender);
    one.AddCell(cell);
    struct Case
    {
        CMyMenu* menu;
        SIZE size;
    };
    for (const Case& c : {Case{&empty, SIZE{14, 14}}, Case{&one, SIZE{56, 24}}})
    {
        auto* view = new CMenuItemView;
        ASSERT_TRUE(view->CreateView());
        view->SetMenu(c.menu);
        const SIZE size = LayoutMenuView(view);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
        view->DestroyWindow();
    }
    EXPECT_EQ(cell->GetRect().left, 3);
    EXPECT_EQ(cell->GetRect().top, 3);
    EXPECT_EQ(cell->GetRect().right, 53);
}

TEST_F(MenuTracking, SlidesOpenInHalfItsHeightInMilliseconds)
{
    CMyMenu menu;
    for (int row = 0; row < 15; ++row)
    {
        AFX_TBBUTTONX* cell = new AFX_TBBUTTONX;
        cell->SetRenderer(new CFixedRender);
        menu.AddCell(cell);
    }
    auto* view = new CMenuItemView;
    ASSERT_TRUE(view->CreateView());
    view->SetMenu(&menu);
    const SIZE size = LayoutMenuView(view);
    ASSERT_EQ(size.cy, 304);
    view->ShowSliding(2, 100, 100, 100 + size.cx, 100 + size.cy);
    EXPECT_EQ(view->GetWindowRect().bottom - view->GetWindowRect().top, 0);
    EXPECT_TRUE(view->SlideTo(76));
    EXPECT_EQ(view->GetWindowRect().bottom - view->GetWindowRect().top, 304 / 2);
    EXPECT_FALSE(view->SlideTo(152));
    EXPECT_EQ(view->GetWindowRect().bottom - view->GetWindowRect().top, 304);
    EXPECT_FALSE(view->IsSliding());
    view->DestroyWindow();
}

// Return chooses the hot item once: the key that ended the tracking is not handed to the owner again.
TEST_F(MenuTracking, ChoosesWithReturnOnceAndEndsTheMenuLoop)
{
    CRefPtr<CMyMenu> menu = MakeMenu();
    m_owner->m_script = {
        [&] {
            m_owner->PostKeys({VK_DOWN, VK_DOWN});
        },
        [&] {
            SaveScreenshot(CMenuTrackManager::GetRunningTracker()->GetMenuWindow(0), "OwnMenuOpenHot");
            int state = 0;
            AFX_TBBUTTONX* hot = Innermost()->GetHotCell(&state);
            ASSERT_NE(hot, nullptr);
            EXPECT_EQ(hot->GetCommandId(), ID_FILE_OPEN);
            EXPECT_EQ(state, AFX_TBBUTTONX::kStateHot);
            m_owner->PostKeys({VK_RETURN});
        },
    };
    m_owner->Start();
    menu->TrackPopupMenu(0, 60, 60, m_owner);
    PumpMessages(100);
    EXPECT_EQ(m_owner->m_commands, std::vector<UINT>{ID_FILE_OPEN});
    EXPECT_EQ(m_owner->m_characters, 0);
    EXPECT_EQ(m_owner->m_notices, (std::vector<UINT>{WM_ENTERMENULOOP, 0xFFFF, WM_EXITMENULOOP}));
    EXPECT_EQ(CMenuTrackManager::GetRunningTracker(), nullptr);
}

TEST_F(MenuTracking, ChoosesTheFirstItemOfAMnemonicAndNothingWithoutAHotItem)
{
    struct Case
    {
        std::vector<UINT> keys;
        std::vector<UINT> commands;
    };
    // "&Save" and "&Second save" share S: the first is chosen. Up from nothing goes to the last item, and on
    // past the separator: Second save, More, Open.
    const Case cases[] = {
        {{'S'}, {ID_FILE_SAVE}}, {{VK_RETURN}, {}}, {{VK_UP, VK_UP, VK_UP, VK_RETURN}, {ID_FILE_OPEN}}};
    for (const Case& c : cases)
    {
        CRefPtr<CMyMenu> menu = MakeMenu();
        m_owner->m_commands.clear();
        m_owner->m_next = 0;
        m_owner->m_script = {[&] {
                                 for (const UINT key : c.keys)
                                     m_owner->PostKey(key);
                                 m_owner->PostMessage(kAfterKeys);
                             },
                             [&] {
                                 // Still tracking: end without a command.
                                 if (CMenuTrackManager::GetRunningTracker())
                                     m_owner->PostMessage(WM_CHAR, 23, 0);
                             }};
        m_owner->Start();
        menu->TrackPopupMenu(0, 60, 60, m_owner);
        PumpMessages(50);
        EXPECT_EQ(m_owner->m_commands, c.commands) << c.keys.size();
        EXPECT_EQ(m_owner->m_characters, 0);
    }
}

// Escape closes one level: a submenu, then the menu itself, and nothing is chosen.
// A menu bar is the first entry of its tracking: its cell's menu opens below it, takes the keys, and the bar
// stays when the choice is made.
TEST_F(MenuTracking, ChoosesFromAMenuOpenedOnAMenuBar)
{
    CTessaryToolBar bar;
    ASSERT_TRUE(bar.CreateWithTitle(m_owner, "Menu", CMenuTrackInterface::kMenuBar,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE900));
    CCommandInfo* command = FindCommandInfo(ID_FILE_PRINT);
    AFX_TBBUTTONX* file = command->CreateButton();
    file->SetRenderer(command->CreateMenuBarRenderer());
    file->SetText("&File");
    file->SetSubmenu(MakeMenu());
    bar.InsertCell(file, 0);
    bar.RecalcCells();
    m_owner->RecalcLayout();
    PumpMessages(50);

    POINT opened{};
    int openMenus = 0;
    int barState = -1;
    m_owner->m_script = {
        [&] {
            CMenuTrackManager* tracker = CMenuTrackManager::GetRunningTracker();
            ASSERT_NE(tracker, nullptr);
            openMenus = tracker->GetOpenMenuCount();
            const RECT menu = CWnd::FromHandle(tracker->GetMenuWindow(openMenus - 1))->GetWindowRect();
            opened = POINT{menu.left, menu.top};
            bar.GetHotCell(&barState);
            SaveScreenshot(m_owner->m_hWnd, "MenuBarTrackingOpen");
            m_owner->PostKeys({VK_DOWN, VK_DOWN, VK_RETURN});
        },
    };
    m_owner->Start();
    CMenuTrackManager tracker(&bar, m_owner, nullptr);
    tracker.TrackFromBar(file, 0);
    PumpMessages(100);

    EXPECT_EQ(openMenus, 2);
    RECT cell = bar.GetItemRect(0);
    MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    EXPECT_EQ(opened.x, cell.left);
    EXPECT_EQ(opened.y, cell.bottom);
    EXPECT_EQ(barState, AFX_TBBUTTONX::kStateExpanded);
    EXPECT_EQ(m_owner->m_commands, std::vector<UINT>{ID_FILE_OPEN});
    EXPECT_EQ(m_owner->m_notices, (std::vector<UINT>{WM_ENTERMENULOOP, 0xFFFF, WM_EXITMENULOOP}));
    EXPECT_EQ(CMenuTrackManager::GetRunningTracker(), nullptr);
    // The bar outlives its tracking, its cell no longer expanded.
    EXPECT_TRUE(IsWindow(bar.m_hWnd));
    EXPECT_EQ(bar.GetExpandedCell(), nullptr);
    bar.DestroyWindow();
}

TEST_F(MenuTracking, ClosesOneLevelWithEscape)
{
    CRefPtr<CMyMenu> menu = MakeMenu();
    std::vector<int> open;
    m_owner->m_script = {
        [&] { m_owner->PostKeys({'M'}); },
        [&] {
            open.push_back(OpenMenus());
            SaveScreenshot(m_owner->m_hWnd, "OwnMenuWithSubmenu");
            m_owner->PostKeys({VK_ESCAPE});
        },
        [&] {
            open.push_back(OpenMenus());
            m_owner->PostKeys({VK_LEFT});
        },
        [&] {
            // Left in the top menu does nothing.
            open.push_back(OpenMenus());
            m_owner->PostKeys({VK_ESCAPE});
        },
    };
    m_owner->Start();
    menu->TrackPopupMenu(0, 60, 60, m_owner);
    PumpMessages(50);
    EXPECT_EQ(open, (std::vector<int>{2, 1, 1}));
    EXPECT_TRUE(m_owner->m_commands.empty());
    EXPECT_EQ(m_owner->m_characters, 0);
}

void MouseAt(POINT point, DWORD buttons)
{
    SetCursorPos(point.x, point.y);
    mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
    if (buttons)
        mouse_event(buttons, 0, 0, 0, 0);
}

// Moving and releasing outside the menus keeps them; a press outside ends the tracking, and the window under
// the mouse gets the press.
TEST_F(MenuTracking, EndsWhenPressedOutsideEveryMenu)
{
    CRefPtr<CMyMenu> menu = MakeMenu();
    const POINT outside{360, 280};
    std::vector<int> open;
    m_owner->m_script = {
        [&] {
            MouseAt(outside, MOUSEEVENTF_LEFTUP);
            m_owner->PostKeys({});
        },
        [&] {
            PumpMessages(0);
            open.push_back(OpenMenus());
            MouseAt(outside, MOUSEEVENTF_LEFTDOWN);
            MouseAt(outside, MOUSEEVENTF_LEFTUP);
            // Should the press not end the tracking, the menu's own key ends it.
            m_owner->PostKeys({VK_ESCAPE});
        },
    };
    m_owner->Start();
    menu->TrackPopupMenu(0, 60, 60, m_owner);
    PumpMessages(100);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], 1);
    EXPECT_EQ(m_owner->m_clicks, 1);
    EXPECT_TRUE(m_owner->m_commands.empty());
    EXPECT_EQ(m_owner->m_notices, (std::vector<UINT>{WM_ENTERMENULOOP, 0xFFFF, WM_EXITMENULOOP}));
}

// The customisation menu opens its grid of 42 button images.
TEST_F(MenuTracking, OpensTheGridOfButtonImages)
{
    CRefPtr<CMyMenu> context = FindCommandInfo(ID_POPUP_CELL_CONTEXT)->GetSubmenu();
    int cells = -1;
    m_owner->m_script = {
        [&] { m_owner->PostKeys({'B'}); },
        [&] {
            auto* grid = dynamic_cast<CIconMenuView*>(Innermost());
            ASSERT_NE(grid, nullptr);
            cells = grid->GetExtraCellCount();
            EXPECT_TRUE(grid->GetGridCell(0)->GetIcon());
            SaveScreenshot(CMenuTrackManager::GetRunningTracker()->GetMenuWindow(1), "ChangeButtonImageGrid");
            // Down from nothing starts in the grid; down again goes a row lower.
            m_owner->PostKeys({VK_DOWN, VK_DOWN, VK_RIGHT});
        },
        [&] {
            auto* grid = dynamic_cast<CIconMenuView*>(Innermost());
            int state = 0;
            EXPECT_EQ(grid->GetHotCell(&state), grid->GetGridCell(7));
            m_owner->PostKeys({VK_ESCAPE, VK_ESCAPE});
        },
    };
    m_owner->Start();
    context->TrackPopupMenu(2, 60, 60, m_owner);
    PumpMessages(50);
    EXPECT_EQ(cells, 42);
}

TEST_F(MenuTracking, UncheckingLeavesTheCommandsOwnPicture)
{
    struct Case
    {
        UINT id;
        bool ownPicture;
    };
    for (const Case& c : {Case{ID_FILE_SAVE, true}, Case{ID_FILE_SAVE_AS, false}})
    {
        std::unique_ptr<AFX_TBBUTTONX> cell(FindCommandInfo(c.id)->CreateButton());
        CRefPtr<CIcon> own = cell->GetIcon();
        EXPECT_EQ(bool(own), c.ownPicture);
        CMenuCmdUI update;
        update.m_cell = cell.get();
        update.SetCheck(1);
        EXPECT_TRUE(cell->IsChecked());
        EXPECT_TRUE(cell->GetIcon()) << c.id;
        update.SetCheck(0);
        EXPECT_FALSE(cell->IsChecked());
        // The command's picture stays; the check mark goes.
        EXPECT_EQ(cell->GetIcon().Get(), own.Get()) << c.id;
    }
}


// A bar whose question about its windows fails, as a cell's code may.
class CFailingMenuBar : public CTessaryToolBar
{
public:
    int m_failures = 0;
    bool ContainsWindow(HWND) override
    {
        ++m_failures;
        throw std::runtime_error("the bar failed");
    }
};

int g_reports = 0;
LRESULT CountReport(UINT) noexcept
{
    ++g_reports;
    return 0;
}

// The tracking's mouse hook runs inside the system's input: what a bar throws there is reported as a window
// procedure's exception is, and the menu stays usable.
TEST_F(MenuTracking, AnExceptionInTheMouseHookIsReportedAndTheMenuGoesOn)
{
    CFailingMenuBar bar;
    ASSERT_TRUE(bar.CreateWithTitle(m_owner, "Menu", CMenuTrackInterface::kMenuBar,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE900));
    CCommandInfo* command = FindCommandInfo(ID_FILE_PRINT);
    AFX_TBBUTTONX* file = command->CreateButton();
    file->SetRenderer(command->CreateMenuBarRenderer());
    file->SetText("&File");
    file->SetSubmenu(MakeMenu());
    bar.InsertCell(file, 0);
    bar.RecalcCells();
    m_owner->RecalcLayout();
    // The owner lays no bars out: the bar takes a row at the top, and the rest of the owner is no menu's.
    SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 400, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(50);

    const WindowExceptionReporter saved = GetWindowExceptionReporter();
    SetWindowExceptionReporter(&CountReport);
    g_reports = 0;
    // Off the owner: no window of the menus is there.
    const POINT outside{360, 280};
    m_owner->m_script = {
        [&] {
            MouseAt(outside, MOUSEEVENTF_LEFTUP);
            m_owner->PostKeys({});
        },
        [&] {
            // A move outside the menus asks the bar whether the window under the pointer is one of the menu's.
            PumpMessages(0);
            SetCursorPos(outside.x, outside.y);
            mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
            mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-1), 0, 0, 0);
            PumpMessages(200);
            m_owner->PostKeys({});
        },
        [&] {
            PumpMessages(0);
            m_owner->PostKeys({VK_DOWN, VK_DOWN, VK_RETURN});
        },
    };
    m_owner->Start();
    CMenuTrackManager tracker(&bar, m_owner, nullptr);
    tracker.TrackFromBar(file, 0);
    PumpMessages(100);
    SetWindowExceptionReporter(saved);

    EXPECT_GT(bar.m_failures, 0);
    EXPECT_EQ(g_reports, bar.m_failures);
    EXPECT_EQ(m_owner->m_commands, std::vector<UINT>{ID_FILE_OPEN});
    EXPECT_EQ(CMenuTrackManager::GetRunningTracker(), nullptr);
    bar.DestroyWindow();
}

} // namespace
