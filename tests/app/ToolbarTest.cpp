/*
 * Tests the toolbar and the Customize sheet in real windows. A fixture builds a frame with the
 * main bar docked in it, and the tests send mouse messages straight to the bar or call its layout
 * and drag methods, then read the cells back. A second fixture adds the sheet. Tests that open it
 * modally queue steps in the frame's script beforehand, because DoModal returns only after the
 * sheet has closed. The last of these uses the real pointer and keyboard, and spaces its steps
 * with a timer.
 */
#include "app/ApplicationCommandTable.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "resources/strings/commands.h"
#include "resources/windows/commands_ids.h"
#include "resources/windows/customize_ids.h"
#include "tests/support/TestDirectory.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandManager.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/customize/AcceleratorOwner.h"
#include "ui/customize/CustomizePropertySheet.h"
#include "ui/drawing/TsImageList.h"
#include "ui/toolbar/CustomizeInterface.h"
#include "ui/toolbar/TessaryToolBar.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The expected cells in order, with 0 for a separator. There are 22 entries, and separators stand
// at 1, 6, 12 and 18, which leaves 18 buttons. The indexes used in the tests below count from this
// table.
constexpr UINT kMainToolbarItems[] = {32500, 0,     31456, 57600, 57601, 57603, 0,     32821,
                                      32771, 32772, 32799, 32797, 0,     57635, 57634, 57637,
                                      57632, 32774, 0,     57607, 57664, 57669};

// A frame like the program's, with the "Main" bar docked at its top. It takes Add and Extract, and Extract
// shows as checked; the other commands have no handler.
class CToolbarFrame : public CMDIFrameWnd, public CCustomizeFrame
{
public:
    CTessaryToolBar m_toolBar;
    CFrameAccelerators m_keys{this, 0};
    // Steps for a modal loop, run one for each WM_APP + 3 message. A test fills this in before it
    // posts the message.
    std::vector<std::function<void()>> m_script;
    size_t m_next = 0;

    void SetCustomizeSheet(CCustomizeInterface* sheet) override { m_toolBar.SetCustomizeInterface(sheet); }
    CAcceleratorOwner* GetAccelerators() override { return &m_keys; }
    bool IsBarWindow(HWND window) override { return window == m_toolBar.m_hWnd; }
    std::vector<CTessaryToolBar*> GetToolBars() override { return {&m_toolBar}; }
    CWnd* GetFrameWindow() override { return this; }
    void ShowToolBar(CTessaryToolBar* bar, bool show) override { bar->ShowWindow(show ? SW_SHOW : SW_HIDE); }
    // The frame has room for its one bar only, so a bar handed over is owned here and deleted at
    // once.
    void AddToolBar(CTessaryToolBar* bar, POINT) override { delete bar; }
    // The one bar is a member of the frame, so it must not be deleted here.
    void DeleteToolBar(CTessaryToolBar* bar) override { (void)bar; }
    bool IsToolBarFloating(CTessaryToolBar*) override { return false; }
    void RecalcBarLayout() override { RecalcLayout(); }
    void SetToolbarButtonSize(int) override {}
    LRESULT OnStep(WPARAM, LPARAM)
    {
        // The index moves on before the step runs, so a step that handles messages itself cannot
        // start itself again. Messages beyond the end of the script do nothing.
        if (m_next < m_script.size())
            m_script[m_next++]();
        return 0;
    }
    int m_adds = 0;
    int m_customizes = 0;

protected:
    int OnCreate(CREATESTRUCTA* create)
    {
        // The base class goes first, as the bar needs a finished parent. Returning -1 makes the
        // creation of the window fail, which SetUp then sees.
        if (CMDIFrameWnd::OnCreate(create) == -1)
            return -1;
        if (!m_toolBar.CreateBar(this, IDS_TOOLBAR_MAIN, CMenuTrackInterface::kToolbar,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
            !m_toolBar.LoadToolBar(IDR_MAIN_TOOLBAR))
            return -1;
        return 0;
    }
    void OnAdd() { ++m_adds; }
    void OnCustomize() { ++m_customizes; }
    // Does nothing, but its entry in the message map is what keeps Extract enabled.
    void OnExtract() {}
    void OnUpdateExtract(CCmdUI* cmdUI) { cmdUI->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolbarFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_APP + 3, OnStep)
ON_COMMAND(ID_ACTION_ADD, OnAdd)
ON_COMMAND(ID_VIEW_CUSTOMIZE, OnCustomize)
ON_COMMAND(ID_ACTION_EXTRACT, OnExtract)
ON_UPDATE_COMMAND_UI(ID_ACTION_EXTRACT, OnUpdateExtract)
END_MESSAGE_MAP()

class CToolbarApp : public CWinApp
{
protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

// Builds a new frame, bar and command registry for each test, so a test may remove or restyle
// cells without putting them back.
class Toolbar : public testing::Test
{
protected:
    void SetUp() override
    {
        // The button size is a setting outside the frame, so it is chosen before the bar exists.
        // The layout numbers in the tests are those of small buttons.
        SetLargeToolbarButtons(false);
        RegisterFrameworkCommands();
        m_images = RegisterApplicationCommands();
        m_frame = new CToolbarFrame;
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_frame->Create(nullptr, "Toolbar", WS_OVERLAPPEDWINDOW, RECT{10, 10, 650, 330}, nullptr,
                                    nullptr));
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        SetForegroundWindow(m_frame->m_hWnd);
        m_frame->RecalcLayout();
        PumpMessages(100);
    }
    void TearDown() override
    {
        // The window and its bar go first, then the images and the command registry, so no cell is
        // left on screen when the commands disappear.
        if (m_frame)
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_images = nullptr;
        FreeCommandRegistry();
        SetLargeToolbarButtons(true);
    }

    CTessaryToolBar& Bar() { return m_frame->m_toolBar; }
    // Gives the first cell with this command, or -1. Adding or removing cells shifts the indexes,
    // so look a cell up again after each change.
    int IndexOf(UINT id)
    {
        for (int index = 0; index < Bar().GetCellCount(); ++index)
            if (Bar().GetCell(index)->GetCommandId() == static_cast<int>(id))
                return index;
        return -1;
    }
    // The point is in the bar's client coordinates, which is what Mouse passes on.
    POINT CentreOf(int index)
    {
        const RECT rect = Bar().GetItemRect(index);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Sent and not posted, so the bar has finished with the message when this returns and the next
    // line can check the result.
    void Mouse(UINT message, POINT point) { Bar().SendMessage(message, 0, MAKELPARAM(point.x, point.y)); }

    CToolbarApp m_app;
    CRefPtr<CTsImageList> m_images;
    CToolbarFrame* m_frame = nullptr;
};

TEST_F(Toolbar, LaysTheMainResourceOutInOneDockedLine)
{
    // Fatal, because the loop below uses the cell index on the table as well.
    ASSERT_EQ(Bar().GetCellCount(), static_cast<int>(std::size(kMainToolbarItems)));
    EXPECT_EQ(Bar().GetButtonSize().cx, 22);
    EXPECT_EQ(Bar().GetImageSize().cy, 15);
    const RECT client = Bar().GetClientRect();
    // The first cell starts 11 pixels in. Each following cell must start exactly where the
    // previous one ended, so a gap or an overlap fails at its own index.
    int x = 11;
    for (int index = 0; index < Bar().GetCellCount(); ++index)
    {
        AFX_TBBUTTONX* cell = Bar().GetCell(index);
        // A separator has no command and reports -1, not the 0 of the resource.
        EXPECT_EQ(cell->GetCommandId(),
                  kMainToolbarItems[index] ? static_cast<int>(kMainToolbarItems[index]) : -1);
        EXPECT_EQ(cell->GetOwner(), &Bar());
        const RECT rect = cell->GetRect();
        EXPECT_EQ(rect.left, x) << index;
        EXPECT_EQ(rect.right - rect.left, kMainToolbarItems[index] ? 23 : 6) << index;
        EXPECT_EQ(rect.top, 2) << index;
        EXPECT_EQ(rect.bottom - rect.top, 22) << index;
        x = rect.right;
    }
    // The bar is as high as a button and its insets, and as wide as its line, gripper and insets.
    EXPECT_EQ(client.bottom, 26);
    // With 18 buttons of 23 pixels and 4 separators of 6, x ends at 11 + 414 + 24 = 449, so the
    // bar asks for 452.
    EXPECT_EQ(Bar().CalcFixedLayout(false, true).cx, x + 2 + 1);
    EXPECT_EQ(Bar().GetWindowText(), "Main");
    SaveScreenshot(m_frame->m_hWnd, "ToolbarDocked");

    SetLargeToolbarButtons(true);
    // Changing the setting does not move existing cells, so the bar is told to measure again.
    Bar().RecalcCells();
    EXPECT_EQ(Bar().GetItemRect(0).right - Bar().GetItemRect(0).left, 39);
    // The same 4 pixels of insets as with small buttons, where 22 + 4 gave 26.
    EXPECT_EQ(Bar().GetClientRect().bottom, 38 + 4);
    SaveScreenshot(m_frame->m_hWnd, "ToolbarLargeButtons");
}

TEST_F(Toolbar, RunsACommandOnlyWhenReleasedOverThePressedCell)
{
    // No idle loop runs here, so the test asks for the update that enables, disables and checks
    // the cells. Without it the states below would not be settled.
    m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    Bar().OnUpdateCmdUI(m_frame, true);
    const int add = IndexOf(ID_ACTION_ADD);
    const int view = IndexOf(ID_ACTION_VIEW);
    const int extract = IndexOf(ID_ACTION_EXTRACT);
    // Commands that nobody takes are disabled; a command whose handler checks it shows as checked.
    EXPECT_FALSE(Bar().GetCell(add)->IsDisabled());
    EXPECT_TRUE(Bar().GetCell(view)->IsDisabled());
    EXPECT_TRUE(Bar().GetCell(extract)->IsChecked());
    EXPECT_TRUE(Bar().GetCell(extract)->GetStyle() & AFX_TBBUTTONX::kCheckBoxStyle);

    // First round: press on Add, release elsewhere. While the pointer is away, the pressed cell
    // drops back to hot but remains the pressed one.
    Mouse(WM_LBUTTONDOWN, CentreOf(add));
    EXPECT_EQ(Bar().GetPressedIndex(), add);
    EXPECT_EQ(Bar().GetCell(add)->GetState(), AFX_TBBUTTONX::kStatePressed);
    Mouse(WM_MOUSEMOVE, CentreOf(view));
    EXPECT_EQ(Bar().GetCell(add)->GetState(), AFX_TBBUTTONX::kStateHot);
    Mouse(WM_LBUTTONUP, CentreOf(view));
    EXPECT_EQ(m_frame->m_adds, 0);
    EXPECT_EQ(Bar().GetPressedIndex(), -1);

    // Second round: leaving and coming back shows the cell as pressed again, and the release then
    // runs the command exactly once.
    Mouse(WM_LBUTTONDOWN, CentreOf(add));
    Mouse(WM_MOUSEMOVE, CentreOf(view));
    Mouse(WM_MOUSEMOVE, CentreOf(add));
    EXPECT_EQ(Bar().GetCell(add)->GetState(), AFX_TBBUTTONX::kStatePressed);
    Mouse(WM_LBUTTONUP, CentreOf(add));
    EXPECT_EQ(m_frame->m_adds, 1);
    // The pointer is still over the cell, but the cell stays normal until the next mouse move.
    EXPECT_EQ(Bar().GetCell(add)->GetState(), AFX_TBBUTTONX::kStateNormal);

    // A disabled cell neither becomes hot nor runs.
    Mouse(WM_MOUSEMOVE, CentreOf(view));
    EXPECT_NE(Bar().GetHotIndex(), view);
    Mouse(WM_LBUTTONDOWN, CentreOf(view));
    // The press on the disabled cell is ignored, so the next move finds nothing pressed and Add
    // can become hot.
    EXPECT_EQ(Bar().GetPressedIndex(), -1);
    Mouse(WM_MOUSEMOVE, CentreOf(add));
    EXPECT_EQ(Bar().GetHotIndex(), add);
    EXPECT_EQ(Bar().GetCell(add)->GetState(), AFX_TBBUTTONX::kStateHot);
    SaveScreenshot(m_frame->m_hWnd, "ToolbarHotAndChecked");
}

TEST_F(Toolbar, WrapsOnlyWhenFloating)
{
    CTessaryToolBar& bar = Bar();
    // The docked size on one line, 452 wide, is kept as the measure for the floating bar.
    const SIZE line = bar.CalcFixedLayout(false, true);
    // Docked, wrap flags are ignored and a menu bar asks for its whole row.
    bar.GetCell(7)->SetFlags(bar.GetCell(7)->GetFlags() | AFX_TBBUTTONX::kWrap);
    bar.RecalcCells();
    // Cell 8 follows the cell with the wrap flag, so an equal top means that no new line began.
    EXPECT_EQ(bar.GetItemRect(8).top, bar.GetItemRect(0).top);
    bar.SetBarKind(CMenuTrackInterface::kMenuBar);
    EXPECT_EQ(bar.CalcFixedLayout(false, true).cx, 5000);
    bar.SetBarKind(CMenuTrackInterface::kToolbar);

    // From here on the bar counts as floating, and the wrap flags take effect.
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLOATING | CBRS_SIZE_DYNAMIC);
    // Sized to a height, the cells wrap into lines; a bar is never narrower than its one line.
    const SIZE tall = bar.CalcDynamicLayout(120, LM_HORZ | LM_LENGTHY | LM_COMMIT);
    EXPECT_GT(bar.GetLines().size(), 1u);
    // The bound is 452 - 9 = 443.
    EXPECT_GE(tall.cx, line.cx - 9);
    // Without LM_LENGTHY the 100 is a wanted width. It is far less than the one line needs, so the
    // request is not met.
    const SIZE narrow = bar.CalcDynamicLayout(100, LM_HORZ | LM_COMMIT);
    EXPECT_GE(narrow.cx, line.cx - 9);

    // Wrapping at a cell starts the next line under it; a wrapping separator becomes a line across.
    for (int index = 0; index < bar.GetCellCount(); ++index)
        bar.GetCell(index)->SetFlags(bar.GetCell(index)->GetFlags() & ~AFX_TBBUTTONX::kWrap);
    // Cell 5 is the last button before the separator at 6. A flag on both puts cells 0 to 5 on the
    // first line, the separator across below them, and cell 7 at the start of the next line.
    bar.GetCell(5)->SetFlags(bar.GetCell(5)->GetFlags() | AFX_TBBUTTONX::kWrap);
    bar.GetCell(6)->SetFlags(bar.GetCell(6)->GetFlags() | AFX_TBBUTTONX::kWrap);
    bar.MoveWindow(RECT{0, 0, 300, 120});
    const RECT inside = bar.GetInsideRect();
    EXPECT_EQ(bar.GetItemRect(0).left, inside.left);
    const RECT separator = bar.GetItemRect(6);
    EXPECT_EQ(separator.top, bar.GetItemRect(5).bottom);
    EXPECT_EQ(separator.bottom - separator.top, 6);
    EXPECT_EQ(separator.left, inside.left);
    EXPECT_EQ(bar.GetItemRect(7).top, separator.bottom);
    EXPECT_EQ(bar.GetItemRect(7).left, inside.left);
    // The full-width line ends with the widest line of cells.
    int widest = 0;
    // The separator is left out of the search, or its own right edge would be compared with
    // itself. The explicit int is needed because the rectangle's fields are LONG.
    for (int index = 0; index < bar.GetCellCount(); ++index)
        if (index != 6)
            widest = std::max<int>(widest, bar.GetItemRect(index).right);
    EXPECT_EQ(separator.right, widest);
    // Three rows are visible, but the separator's row does not count as a line of its own. Cells 7
    // to 21 take 13 * 23 + 2 * 6 = 311 pixels, more than the window's 300, and still stay on one
    // line: the flags decide, not the width.
    EXPECT_EQ(bar.GetLines().size(), 2u);
}

TEST_F(Toolbar, DropsADraggedCellAsItsPositionSays)
{
    CTessaryToolBar& bar = Bar();
    // Index 4, with a button on its left, so this cell starts no group.
    const int open = IndexOf(57601);
    // One drag of the cell by dx pixels. The action is what GetDropIndex writes into the record: 0
    // for nothing, 1 to start a group, 2 to give up the separator, 3 to insert. The answer is the
    // index to insert at, or -1 when the cell stays where it is.
    struct Case
    {
        int dx;
        int action;
        int answer;
    };
    // On its own place: past 5 pixels on, a cell that starts no group starts one.
    for (const Case& c : {Case{6, 1, -1}, Case{5, 0, -1}, Case{-6, 0, -1}})
    {
        // A new record for each case, so the action of the case before cannot pass for this one's.
        CCellDragRecord record;
        record.cell = bar.GetCell(open);
        record.source = &bar;
        record.sourceIndex = open;
        record.start = CentreOf(open);
        EXPECT_EQ(bar.GetDropIndex(record.start.x + c.dx, record.start.y, &record), c.answer) << c.dx;
        EXPECT_EQ(record.action, c.action) << c.dx;
    }
    // A cell that starts a group and moves back gives up its separator; elsewhere it is inserted.
    const int up = IndexOf(31456);
    CCellDragRecord record;
    record.cell = bar.GetCell(up);
    record.source = &bar;
    record.sourceIndex = up;
    record.start = CentreOf(up);
    // This cell has the separator at index 1 on its left, so the 6 pixels back that did nothing
    // for the other cell now mean action 2.
    EXPECT_EQ(bar.GetDropIndex(record.start.x - 6, record.start.y, &record), -1);
    EXPECT_EQ(record.action, 2);
    // The pointer is over the middle of the separator at index 6, and the answer is 7: the cell
    // goes behind the separator. The record is used again, so the action must really change from 2
    // to 3.
    EXPECT_EQ(bar.GetDropIndex(CentreOf(open + 2).x, record.start.y, &record), open + 3);
    EXPECT_EQ(record.action, 3);
    EXPECT_EQ(record.target, &bar);
}

TEST_F(Toolbar, KeepsSeparatorsSoundWhenCellsGo)
{
    CTessaryToolBar& bar = Bar();
    // A cell that starts a group, with a separator after it: one separator stays.
    for (const UINT id : {57600, 57601, 57603})
        bar.RemoveCell(bar.GetCell(IndexOf(id)));
    // With its three neighbours gone, this cell stands alone at index 2 between the separators at
    // 1 and 3.
    const int up = IndexOf(31456);
    ASSERT_TRUE(bar.GetCell(up - 1)->IsSeparator());
    ASSERT_TRUE(bar.GetCell(up + 1)->IsSeparator());
    const int count = bar.GetCellCount();
    bar.RemoveCell(bar.GetCell(up));
    // The cell and one of its two separators go together, or two separators would stand side by
    // side.
    EXPECT_EQ(bar.GetCellCount(), count - 2);
    EXPECT_TRUE(bar.GetCell(1)->IsSeparator());
    EXPECT_EQ(bar.GetCell(2)->GetCommandId(), 32821);
    // A cell that starts a group before another cell leaves the separator to it.
    bar.RemoveCell(bar.GetCell(IndexOf(32821)));
    EXPECT_TRUE(bar.GetCell(1)->IsSeparator());
    EXPECT_EQ(bar.GetCell(2)->GetCommandId(), 32771);

    // The last cells, after a separator: the separator goes with the last of them.
    while (bar.GetCellCount() > 0 && !bar.GetCell(bar.GetCellCount() - 2)->IsSeparator())
        bar.RemoveCell(bar.GetCell(bar.GetCellCount() - 1));
    // The loop has stopped with one button behind the last separator.
    const int before = bar.GetCellCount();
    // Removing that button takes the separator along, so the bar ends with a button and not with a
    // separator.
    bar.RemoveCell(bar.GetCell(before - 1));
    EXPECT_EQ(bar.GetCellCount(), before - 2);
    EXPECT_FALSE(bar.GetCell(bar.GetCellCount() - 1)->IsSeparator());

    // Group starts go in and out as asked, and never before the first cell.
    ASSERT_GT(IndexOf(32772), 0);
    // Held as a pointer, because SetGroupStart adds or removes a separator in front of the cell
    // and so shifts its index.
    AFX_TBBUTTONX* save = bar.GetCell(IndexOf(32772));
    EXPECT_FALSE(bar.IsGroupStart(save));
    bar.SetGroupStart(save, true);
    EXPECT_TRUE(bar.IsGroupStart(save));
    bar.SetGroupStart(save, false);
    EXPECT_FALSE(bar.IsGroupStart(save));
    // The request for the first cell is ignored. Otherwise the bar would begin with a separator,
    // and cell 0 would be that separator.
    bar.SetGroupStart(bar.GetCell(0), true);
    EXPECT_FALSE(bar.GetCell(0)->IsSeparator());
    SaveScreenshot(m_frame->m_hWnd, "ToolbarAfterRemovals");
}

// The sheet as the bars see it: it remembers what they say is selected.
class CFakeSheet : public CCustomizeInterface
{
public:
    void SelectCell(AFX_TBBUTTONX* cell, CMenuTrackInterface*) override { m_selected = cell; }
    // Returns at once where a real sheet would follow the pointer, so a single button-down message
    // is enough for the test.
    void DragCell(POINT, AFX_TBBUTTONX*, CMenuTrackInterface*, int, int, UINT) override { ++m_drags; }
    int ShowContextMenu(int, int, const RECT*) override { return 0; }
    CWnd* GetOwnerSheet() override { return nullptr; }

    AFX_TBBUTTONX* m_selected = nullptr;
    int m_drags = 0;
};

// A cell that goes, by Delete or by being dragged off every bar, is no longer the sheet's selection.
TEST_F(Toolbar, TellsTheSheetWhenTheSelectedCellGoes)
{
    CFakeSheet sheet;
    // Set before the update below, because being in customisation is what keeps commands without a
    // handler enabled.
    Bar().SetCustomizeInterface(&sheet);
    // During customisation every cell is drawn enabled.
    Bar().OnUpdateCmdUI(m_frame, true);
    for (int index = 0; index < Bar().GetCellCount(); ++index)
        EXPECT_FALSE(Bar().GetCell(index)->IsDisabled()) << index;

    const int add = IndexOf(ID_ACTION_ADD);
    // In customisation a press selects the cell and starts a drag through the sheet. It must not
    // run the command, so the count of adds stays 0.
    Mouse(WM_LBUTTONDOWN, CentreOf(add));
    EXPECT_EQ(sheet.m_selected, Bar().GetCell(add));
    EXPECT_EQ(sheet.m_drags, 1);
    EXPECT_EQ(m_frame->m_adds, 0);
    SaveScreenshot(m_frame->m_hWnd, "ToolbarCustomizeSelection");
    Bar().RemoveCell(Bar().GetCell(add));
    EXPECT_EQ(sheet.m_selected, nullptr);
    EXPECT_EQ(Bar().GetSelectedCell(), nullptr);

    AFX_TBBUTTONX* extract = Bar().GetCell(IndexOf(ID_ACTION_EXTRACT));
    Bar().SelectCell(extract);
    EXPECT_EQ(sheet.m_selected, extract);
    // DetachCell takes the cell off the bar without destroying it. The caller owns it from then
    // on, hence the delete.
    Bar().DetachCell(extract);
    EXPECT_EQ(sheet.m_selected, nullptr);
    delete extract;
    // The sheet is a local variable, so the bar must let go of it before the test returns.
    // TearDown destroys the bar only later.
    Bar().SetCustomizeInterface(nullptr);
}

TEST_F(Toolbar, GivesEachButtonATipOfItsCommand)
{
    const HWND tip = Bar().GetToolTip();
    ASSERT_NE(tip, nullptr);
    // One for each cell but the four separators.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 18);
    struct Case
    {
        UINT id;
        const char* text;
    };
    for (const Case& c : {Case{ID_ACTION_ADD, "Add Files"}, Case{57603, "Save"}, Case{31456, "Up One Level"}})
    {
        // Builds by hand the notification with which the tip control asks for its text, so the
        // test need not wait for a tip to appear.
        NMTTDISPINFOA display{};
        display.hdr.hwndFrom = tip;
        display.hdr.idFrom = c.id;
        display.hdr.code = TTN_GETDISPINFOA;
        Bar().SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&display));
        // The structure started as zeros, so a null text means that nobody answered.
        ASSERT_NE(display.lpszText, nullptr);
        EXPECT_STREQ(display.lpszText, c.text);
    }
}

// The borders that centre a 22-pixel button: the bar's border lines take their room first, the odd pixel goes
// to the top, and a bar too low for the button keeps no negative top border.
TEST_F(Toolbar, SetHeightCentresTheButtons)
{
    const int line = CTessaryToolBar::GetBorderLineSize();
    EXPECT_EQ(line, 2);
    // The border lines drawn, the height asked for, and the top and bottom borders expected from
    // them.
    struct Case
    {
        DWORD borders;
        int height;
        int top;
        int bottom;
    };
    // For height 31 there are 31 - 22 = 9 pixels to share. Without border lines they split into 5
    // and 4. One line of 2 leaves 7, split into 4 and 3, and two lines leave 5, split into 3 and
    // 2. At 21 and 19 the button does not fit, so the top stays 0 and the bottom takes the whole
    // shortage, -1 or -3.
    const Case cases[] = {
        {0, 30, 4, 4},
        {0, 31, 5, 4},
        {CBRS_BORDER_TOP, 31, 4, 3},
        {CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, 31, 3, 2},
        {0, 21, 0, -1},
        {0, 19, 0, -3},
    };
    const DWORD style = Bar().GetBarStyle();
    const SIZE button = Bar().GetButtonSize();
    const SIZE image = Bar().GetImageSize();
    // Fixes the button height at 22, on which the table rests. The old sizes come back at the end.
    Bar().SetSizes(23, 22, 16, 16);
    for (const Case& c : cases)
    {
        // Both border flags are cleared first, so each case has just the lines it names.
        Bar().SetBarStyle((style & ~(CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM)) | c.borders);
        Bar().SetHeight(c.height);
        EXPECT_EQ(Bar().GetTopBorder(), c.top) << c.height << " " << c.borders;
        EXPECT_EQ(Bar().GetBottomBorder(), c.bottom) << c.height << " " << c.borders;
    }
    Bar().SetBarStyle(style);
    Bar().SetSizes(button.cx, button.cy, image.cx, image.cy);
}

// Adds the real sheet to the frame and bar of the base fixture. The bar is in customisation from
// the start although the sheet is not shown, so tests can call the sheet's methods directly
// without a modal loop.
class CustomizeSheet : public Toolbar
{
protected:
    void SetUp() override
    {
        Toolbar::SetUp();
        // The sheet works from this manager's commands, so the manager is filled before the sheet
        // is made.
        FillCommandManager(g_customizeCommandTable, g_customizeCommandRowCount, &m_manager);
        m_sheet = std::make_unique<CCustomizePropertySheet>(&m_manager, m_frame, m_frame);
        Bar().SetCustomizeInterface(m_sheet.get());
    }
    void TearDown() override
    {
        // The sheet goes while the frame and the bar it refers to still exist.
        m_sheet.reset();
        Toolbar::TearDown();
    }
    // Makes the record that a finished drag would hand to EndDrag. An index of -1 stands for a
    // command from the sheet's list, which has no source bar, and the caller then sets the cell
    // itself.
    CCellDragRecord Record(int index, CMenuTrackInterface* target, int dropIndex, int action)
    {
        CCellDragRecord record;
        record.cell = index >= 0 ? Bar().GetCell(index) : nullptr;
        record.source = index >= 0 ? &Bar() : nullptr;
        record.sourceIndex = index;
        record.target = target;
        record.dropIndex = dropIndex;
        record.action = action;
        return record;
    }

    // As the context menu's choice reaches the sheet.
    void Run(UINT id) { m_sheet->OnCmdMsg(id, CN_COMMAND, nullptr); }

    // Declared before the sheet, which keeps a pointer to it, so it is also destroyed after the
    // sheet.
    CCommandManager m_manager;
    std::unique_ptr<CCustomizePropertySheet> m_sheet;
};

TEST_F(CustomizeSheet, DropsCellsAndCommandsWhereTheBarsSay)
{
    // Moving a cell from index 2 to 5 of its bar puts it at 4.
    AFX_TBBUTTONX* moved = Bar().GetCell(2);
    // The drop index counts the cells as they are before the move. Taking the cell out at 2 shifts
    // the later ones down by one, so 5 becomes 4.
    CCellDragRecord move = Record(2, &Bar(), 5, 3);
    m_sheet->EndDrag(&move);
    EXPECT_EQ(Bar().GetCell(4), moved);

    // A command dragged from the list onto the bar becomes a new toolbar cell there.
    std::unique_ptr<AFX_TBBUTTONX> listed(FindCommandInfo(ID_FILE_SAVE_AS)->CreateButton());
    CCellDragRecord insert = Record(-1, &Bar(), 1, 3);
    // The list's cell stays the test's own: the bar makes a new one from it, and the same cell
    // serves for the next drag too.
    insert.cell = listed.get();
    const int count = Bar().GetCellCount();
    m_sheet->EndDrag(&insert);
    ASSERT_EQ(Bar().GetCellCount(), count + 1);
    EXPECT_EQ(Bar().GetCell(1)->GetCommandId(), ID_FILE_SAVE_AS);
    EXPECT_TRUE(Bar().GetCell(1)->GetRenderer()->IsKindOf(RUNTIME_CLASS(CSimpleToolbarButton)));
    // Off every bar, a command is simply dropped.
    CCellDragRecord nowhere = Record(-1, nullptr, -1, 4);
    nowhere.cell = listed.get();
    m_sheet->EndDrag(&nowhere);
    EXPECT_EQ(Bar().GetCellCount(), count + 1);

    // A selected cell dragged off every bar goes, and is no longer the sheet's selection.
    const int add = IndexOf(ID_ACTION_ADD);
    Bar().SelectCell(Bar().GetCell(add));
    AFX_TBBUTTONX* selected = nullptr;
    m_sheet->GetSelection(&selected, nullptr);
    EXPECT_EQ(selected, Bar().GetCell(add));
    CCellDragRecord off = Record(add, nullptr, -1, 4);
    // The cell may be gone after this, so the checks below search by command and do not touch the
    // old pointer.
    m_sheet->EndDrag(&off);
    EXPECT_EQ(IndexOf(ID_ACTION_ADD), -1);
    // The variable still holds the old cell, so GetSelection has to write the null itself for the
    // check to pass.
    m_sheet->GetSelection(&selected, nullptr);
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(Bar().GetSelectedCell(), nullptr);
}

TEST_F(CustomizeSheet, RunsTheContextCommandsOnTheSelectedCell)
{
    const int extract = IndexOf(ID_ACTION_EXTRACT);
    AFX_TBBUTTONX* cell = Bar().GetCell(extract);
    Bar().SelectCell(cell);
    Run(ID_CELL_STYLE_IMAGE_AND_TEXT);
    EXPECT_EQ(cell->GetDisplayStyle(), AFX_TBBUTTONX::kStyleImageAndText);
    // The fourth of the stock images. Comparing pointers shows that the cell shares the icon of
    // that command.
    Run(ID_BUTTON_IMAGE_FIRST + 3);
    EXPECT_EQ(cell->GetIcon().Get(), FindCommandInfo(ID_BUTTON_IMAGE_FIRST + 3)->GetIcon().Get());
    Run(ID_CELL_BEGIN_GROUP);
    EXPECT_TRUE(Bar().IsGroupStart(cell));
    // Undoes the display style set above. The other changes are not checked after the reset.
    Run(ID_CELL_RESET);
    EXPECT_EQ(cell->GetDisplayStyle(), AFX_TBBUTTONX::kStyleDefault);
    SaveScreenshot(m_frame->m_hWnd, "CustomizeRestyledCell");
    // The pointer to the cell must not be used from here on.
    Run(ID_CELL_DELETE);
    EXPECT_EQ(IndexOf(ID_ACTION_EXTRACT), -1);
    AFX_TBBUTTONX* selected = nullptr;
    m_sheet->GetSelection(&selected, nullptr);
    EXPECT_EQ(selected, nullptr);
}

TEST_F(CustomizeSheet, OpensWithTheBarsInCustomisation)
{
    // SetUp put the bar into customisation. It is taken out again, so the test shows that opening
    // the sheet does this by itself.
    Bar().SetCustomizeInterface(nullptr);
    bool customizing = false;
    m_frame->m_script = {
        [&] {
            customizing = Bar().IsCustomizing();
            CCustomizePropertySheet* sheet = CCustomizePropertySheet::GetOpenSheet();
            ASSERT_NE(sheet, nullptr);
            // The system would show the sheet once its queue is empty, which the steps never leave it.
            sheet->ShowWindow(SW_SHOW);
            SaveScreenshot(sheet->m_hWnd, "CustomizeSheet");
            // Posted and not sent, so the sheet closes only after this step has returned.
            sheet->PostMessage(WM_COMMAND, IDOK);
        }};
    // Posted before DoModal, which does not return while the sheet is open. The sheet's own
    // message loop then delivers it to the frame.
    m_frame->PostMessage(WM_APP + 3);
    m_sheet->DoModal();
    EXPECT_TRUE(customizing);
    EXPECT_FALSE(Bar().IsCustomizing());
}

// What runs a moment later, once the queue has taken in what the pointer and the keys did.
std::function<void()> g_later;
// 0 while no step is waiting.
UINT_PTR g_laterTimer = 0;

// The timer belongs to no window, so any message loop on this thread runs it, the modal one of the
// sheet included.
void CALLBACK RunLater(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A Windows timer repeats until it is killed, so this makes it fire once.
    KillTimer(nullptr, timer);
    g_laterTimer = 0;
    // The step is moved out before it runs, because it may call Later itself. Storing the next
    // step over the running one would destroy its captures in the middle of the call.
    if (auto step = std::move(g_later))
        step();
}

void Later(std::function<void()> step)
{
    g_later = std::move(step);
    // Without a window, Windows chooses the timer's number, so the returned value is the only way
    // to stop it. The wait is 700 milliseconds.
    g_laterTimer = SetTimer(nullptr, 0, 700, RunLater);
}

// The steps capture a test's local variables by reference, so one that is still waiting must be
// dropped before the test returns.
void CancelLater()
{
    if (g_laterTimer)
        KillTimer(nullptr, g_laterTimer);
    g_laterTimer = 0;
    g_later = nullptr;
}

// The issue's own check, with the real pointer and keyboard of the test command's display: Customize opens, a
// command is dragged from the Commands page onto the bar, a key is given to Add on the Keyboard page, and after
// the sheet has closed that key adds.
TEST_F(CustomizeSheet, XdotoolDragsACommandOntoTheBarAndAssignsAKeyThatFires)
{
    // As above, the sheet has to bring the bar into customisation itself.
    Bar().SetCustomizeInterface(nullptr);
    const CTestDirectory folder;
    POINT pointer{};
    // The test moves the real pointer, so its place is remembered and restored at the end.
    GetCursorPos(&pointer);
    const int cells = Bar().GetCellCount();
    int dragged = 0;
    int cellsAfterDrag = 0;
    int droppedAt = -1;
    CString captured;
    int keysOfAdd = -1;
    bool finished = false;
    bool escapeClosed = true;
    CCustomizePropertySheet* sheet = nullptr;
    // Waits until xdotool has ended. This thread handles no messages meanwhile, so the input only
    // queues up, and its effect can be checked no earlier than in a later step.
    const auto xdotool = [&](const std::string& arguments) { folder.MustRun("xdotool " + arguments); };
    // Setting the selection by message does not notify the parent, so the change notification is
    // sent by hand. The -1 makes the search cover the whole list.
    const auto choose = [](HWND combo, const char* text) {
        const LRESULT index =
            SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    };
    m_frame->m_script = {[&] {
        sheet = CCustomizePropertySheet::GetOpenSheet();
        ASSERT_NE(sheet, nullptr);
        // Below the frame, clear of the bar.
        SetWindowPos(sheet->m_hWnd, nullptr, 300, 360, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        sheet->ShowWindow(SW_SHOW);
        SetForegroundWindow(sheet->m_hWnd);
        CToolbarCommandPage& commands = sheet->GetCommandPage();
        sheet->SetActivePage(&commands);
        choose(GetDlgItem(commands.m_hWnd, IDC_COMMANDS_CATEGORY), "Action");
        SaveScreenshot(sheet->m_hWnd, "CustomizeXdotool.Commands");
        CCommandListView& list = commands.GetList();
        dragged = list.GetCell(0)->GetCommandId();
        RECT item{};
        list.SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        // xdotool needs screen coordinates. A RECT is mapped as its two corner points, hence the
        // 2.
        MapWindowPoints(list.m_hWnd, nullptr, reinterpret_cast<POINT*>(&item), 2);
        RECT target = Bar().GetItemRect(2);
        MapWindowPoints(Bar().m_hWnd, nullptr, reinterpret_cast<POINT*>(&target), 2);
        // The pointer stops halfway, so the drag sees a move before it reaches the bar. It lets go
        // 2 pixels inside the left edge of cell 2.
        xdotool(std::string(FormatText("mousemove %ld %ld sleep 0.2 mousedown 1 sleep 0.2 mousemove %ld %ld sleep 0.2 "
                                       "mousemove %ld %ld sleep 0.2 mouseup 1",
                                       (item.left + item.right) / 2, (item.top + item.bottom) / 2,
                                       (item.left + target.left) / 2, (item.top + target.top) / 2,
                                       target.left + 2, (target.top + target.bottom) / 2)));
        // This step's own variables are gone when the timer fires, so the next step may use only
        // those of the test itself.
        Later([&] {
            cellsAfterDrag = Bar().GetCellCount();
            // The same command may stand elsewhere on the bar, so only the places around the drop
            // at index 2 count.
            for (int index = 0; index < Bar().GetCellCount(); ++index)
                if (Bar().GetCell(index)->GetCommandId() == dragged && index >= 1 && index <= 3)
                    droppedAt = index;
            SaveScreenshot(m_frame->m_hWnd, "CustomizeXdotool.Dropped");

            CToolbarKeyboardPage& keyboard = sheet->GetKeyboardPage();
            sheet->SetActivePage(&keyboard);
            choose(GetDlgItem(keyboard.m_hWnd, IDC_KEYBOARD_CATEGORY), "Action");
            const HWND names = GetDlgItem(keyboard.m_hWnd, IDC_KEYBOARD_COMMANDS);
            const LRESULT add = SendMessageA(names, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>("ActionAdd"));
            // Like the combo box, the list box sends no notification for this message, so ShowKeys
            // is called directly below.
            SendMessageA(names, LB_SETCURSEL, static_cast<WPARAM>(add), 0);
            keyboard.ShowKeys();
            ::SetFocus(keyboard.GetCaptureField().m_hWnd);
            // The focus must be in the capture field already, as the key goes wherever the focus
            // is.
            xdotool("key --clearmodifiers ctrl+k");
            Later([&] {
                // Fetched again, since the reference in the step before has ended with that step.
                CToolbarKeyboardPage& page = sheet->GetKeyboardPage();
                captured = page.GetCaptureField().GetWindowText();
                SaveScreenshot(sheet->m_hWnd, "CustomizeXdotool.KeyCaptured");
                page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KEYBOARD_ASSIGN, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(page.m_hWnd, IDC_KEYBOARD_ASSIGN)));
                keysOfAdd = page.GetKeyList().GetCount();
                SaveScreenshot(sheet->m_hWnd, "CustomizeXdotool.KeyAssigned");
                finished = true;
                // Escape closes the sheet as OK does; should it not, the test closes it.
                ::SetFocus(GetDlgItem(page.m_hWnd, IDC_KEYBOARD_COMMANDS));
                // The focus has left the capture field, where a key press would be taken as a key
                // to assign.
                xdotool("key Escape");
                Later([&] {
                    if (CCustomizePropertySheet* open = CCustomizePropertySheet::GetOpenSheet(); open && open->m_hWnd)
                    {
                        // Without this way out, a sheet that ignores Escape would keep DoModal
                        // from ever returning.
                        escapeClosed = false;
                        open->PostMessage(WM_COMMAND, IDOK);
                    }
                });
            });
        });
    }};
    m_frame->PostMessage(WM_APP + 3);
    m_sheet->DoModal();
    // Escape usually closes the sheet before the last step's time has come, so that step is still
    // waiting here.
    CancelLater();
    // Checked first: if the chain of steps broke off early, the values below would just be their
    // initial ones.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(escapeClosed);
    EXPECT_EQ(cellsAfterDrag, cells + 1);
    EXPECT_NE(droppedAt, -1) << "command " << dragged;
    EXPECT_EQ(captured, "Ctrl+K");
    EXPECT_EQ(keysOfAdd, 1);

    // The frame's own loop translates the new key into Add.
    SetForegroundWindow(m_frame->m_hWnd);
    // Gives the frame time to become active, as the key goes to the foreground window.
    PumpMessages(100);
    xdotool("key --clearmodifiers ctrl+k");
    const DWORD end = GetTickCount() + 3000;
    // The signed difference stays right when the tick count wraps to 0. With an end of 500 and 256
    // ticks left before the wrap, it gives 756.
    while (m_frame->m_adds == 0 && static_cast<int>(end - GetTickCount()) > 0)
    {
        MSG message{};
        // The frame sees each message first, so it can turn the key into a command. Only what it
        // leaves is translated and dispatched.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (!m_frame->PreTranslateMessage(&message))
            {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        Sleep(20);
    }
    EXPECT_EQ(m_frame->m_adds, 1);
    SaveScreenshot(m_frame->m_hWnd, "CustomizeXdotool.KeyFired");
    // Uses Run and not MustRun, as the status of this tidying up is not looked at.
    folder.Run(std::string(FormatText("xdotool mousemove %ld %ld", pointer.x, pointer.y)));
}

// Nothing that the program loads carries Customize, so the bars offer it on their context menu.
TEST_F(Toolbar, OffersCustomizeOnItsContextMenu)
{
    // Bits 16 and up hold the scan code and the low word the repeat count, 1, as in a real key
    // message.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(VK_DOWN, MAPVK_VK_TO_VSC)) << 16 | 1;
    // Both keys are posted before the right click, because the menu runs its own loop inside that
    // click and takes them from the queue. Down marks the first entry and Return chooses it.
    m_frame->PostMessage(WM_KEYDOWN, VK_DOWN, scan);
    m_frame->PostMessage(WM_KEYDOWN, VK_RETURN, static_cast<LPARAM>(MapVirtualKeyA(VK_RETURN, 0)) << 16 | 1);
    Mouse(WM_RBUTTONDOWN, CentreOf(IndexOf(ID_ACTION_ADD)));
    PumpMessages(50);
    EXPECT_EQ(m_frame->m_customizes, 1);
    // The click is on Add, so this shows that the right button only opens the menu.
    EXPECT_EQ(m_frame->m_adds, 0);
}

} // namespace
