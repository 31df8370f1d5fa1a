#include "app/ApplicationCommandTable.h"
#include "app/frames/MainFrame.h"
#include "framework/settings/Configuration.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DockBar.h"
#include "resources/strings/commands.h"
#include "resources/windows/customize_ids.h"
#include "resources/windows/frames_ids.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandManager.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/customize/CustomizePropertySheet.h"
#include "ui/drawing/TsImageList.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr DWORD kMainFrameStyle = 0xCF8000;

class CPagesTestApp : public CWinApp
{
protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

// What runs inside the open sheet, and what answers the dialogs it opens in turn.
std::function<void(CCustomizePropertySheet&)> g_insideSheet;
std::function<void(HWND)> g_answer;
bool g_ranInside = false;

void CALLBACK RunInsideSheet(HWND, UINT, UINT_PTR timer, DWORD)
{
    CCustomizePropertySheet* sheet = CCustomizePropertySheet::GetOpenSheet();
    if (!sheet || !sheet->m_hWnd || g_ranInside)
        return;
    KillTimer(nullptr, timer);
    g_ranInside = true;
    sheet->ShowWindow(SW_SHOW);
    g_insideSheet(*sheet);
    sheet->PostMessage(WM_COMMAND, IDOK);
}

struct FoundDialog
{
    HWND sheet;
    HWND found = nullptr;
};

BOOL CALLBACK FindOtherDialog(HWND window, LPARAM data)
{
    auto* finding = reinterpret_cast<FoundDialog*>(data);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (window != finding->sheet && std::string(name) == "#32770" && IsWindowVisible(window))
    {
        finding->found = window;
        return FALSE;
    }
    return TRUE;
}

// A dialog of this thread other than the sheet, once it shows.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    CCustomizePropertySheet* sheet = CCustomizePropertySheet::GetOpenSheet();
    FoundDialog finding{sheet ? sheet->m_hWnd : nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOtherDialog, reinterpret_cast<LPARAM>(&finding));
    if (!finding.found || !g_answer)
        return;
    KillTimer(nullptr, timer);
    const auto answer = std::move(g_answer);
    g_answer = nullptr;
    answer(finding.found);
}

std::string TextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The text of a message box: its static that is not the icon.
std::string MessageOf(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == "Static" && static_cast<size_t>(GetWindowTextLengthA(child)) > text.size())
            text = TextOf(child);
    }
    return text;
}

BOOL CALLBACK CountShownOwned(HWND window, LPARAM data)
{
    auto* count = reinterpret_cast<std::pair<HWND, int>*>(data);
    if (GetWindow(window, GW_OWNER) == count->first && IsWindowVisible(window))
        ++count->second;
    return TRUE;
}

void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The program's main frame with the Customize sheet run over it, in a registry of its own.
class CustomizePages : public testing::Test
{
protected:
    void SetUp() override
    {
        SetLargeToolbarButtons(false);
        // Tests of the whole application before these may leave its commands registered: start afresh.
        FreeCommandRegistry();
        RegisterFrameworkCommands();
        m_images = RegisterApplicationCommands();
        ASSERT_NE(Open(), nullptr);
    }
    void TearDown() override
    {
        Close();
        g_insideSheet = nullptr;
        g_answer = nullptr;
        m_images = nullptr;
        FreeCommandRegistry();
        SetLargeToolbarButtons(true);
    }
    CMainFrame* Open()
    {
        Close();
        m_frame = new CMainFrame;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
            return m_frame = nullptr;
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        PumpMessages(100);
        return m_frame;
    }
    void Close()
    {
        if (m_frame)
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_app.m_pMainWnd = nullptr;
    }

    // Runs the frame's Customize command with the body inside the open sheet.
    void Customize(std::function<void(CCustomizePropertySheet&)> body)
    {
        g_insideSheet = std::move(body);
        g_ranInside = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, RunInsideSheet);
        m_frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_ranInside);
    }
    // Answers the next dialog that opens while `action` runs.
    static void Answering(std::function<void(HWND)> answer, const std::function<void()>& action)
    {
        g_answer = std::move(answer);
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDialog);
        action();
        KillTimer(nullptr, timer);
        EXPECT_EQ(g_answer, nullptr) << "no dialog came";
        g_answer = nullptr;
    }
    static void Click(CWnd& page, UINT id) { Press(page.m_hWnd, static_cast<int>(id)); }
    static void Select(CWnd& page, UINT listId, int item)
    {
        const HWND list = GetDlgItem(page.m_hWnd, static_cast<int>(listId));
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    static std::string ItemText(CWnd& page, UINT id) { return TextOf(GetDlgItem(page.m_hWnd, static_cast<int>(id))); }
    static bool Enabled(CWnd& page, UINT id) { return IsWindowEnabled(GetDlgItem(page.m_hWnd, static_cast<int>(id))); }
    // A click on the check box of a list item, as the user makes it.
    static void ClickCheck(CMyCheckListBox& list, int item)
    {
        RECT rect{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        const SIZE box = CMyCheckListBox::GetCheckImageSize();
        const int x = rect.left + 1 + box.cx / 2;
        const int y = (rect.top + rect.bottom) / 2;
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Makes a toolbar with New..., answering the name dialog with `name` (the proposal when empty).
    static std::string NewToolbar(CToolbarGeneralPage& page, const std::string& name = "")
    {
        std::string proposed;
        Answering(
            [&](HWND dialog) {
                proposed = TextOf(GetDlgItem(dialog, IDC_NEW_TOOLBAR_NAME));
                if (!name.empty())
                    SetDlgItemTextA(dialog, IDC_NEW_TOOLBAR_NAME, name.c_str());
                Press(dialog, IDOK);
            },
            [&] { Click(page, IDC_GENERAL_NEW); });
        return proposed;
    }

    CTestRegistry m_settings;
    CPagesTestApp m_app;
    CRefPtr<CTsImageList> m_images;
    CMainFrame* m_frame = nullptr;
};

// A frame whose question about its bars fails, as code behind it may.
class CFailingBarsFrame : public CMainFrame
{
public:
    int m_failures = 0;
    bool IsBarWindow(HWND) override
    {
        ++m_failures;
        throw std::runtime_error("the bars failed");
    }
};

int g_reports = 0;
LRESULT CountReport(UINT) noexcept
{
    ++g_reports;
    return 0;
}

// The sheet's mouse hook runs inside the system's input: what the frame throws there is reported as a window
// procedure's exception is, and the sheet goes on.
TEST_F(CustomizePages, AnExceptionInTheSheetsMouseHookIsReported)
{
    Close();
    auto* frame = new CFailingBarsFrame;
    m_frame = frame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr));
    m_app.m_pMainWnd = m_frame;
    m_frame->ShowWindow(SW_SHOW);
    m_frame->RecalcLayout();
    PumpMessages(100);
    const WindowExceptionReporter saved = GetWindowExceptionReporter();
    SetWindowExceptionReporter(&CountReport);
    g_reports = 0;
    bool sheetShown = false;
    Customize([&](CCustomizePropertySheet& sheet) {
        // Over the frame, which the sheet disables, the hook asks whether the window is a bar.
        const RECT client = m_frame->GetWindowRect();
        const RECT covered = sheet.GetWindowRect();
        POINT point{client.left + 10, client.bottom - 10};
        if (PtInRect(&covered, point))
            point = POINT{client.right - 10, client.bottom - 10};
        SetCursorPos(point.x, point.y);
        mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
        mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-1), 0, 0, 0);
        PumpMessages(300);
        sheetShown = IsWindowVisible(sheet.m_hWnd) != 0;
    });
    SetWindowExceptionReporter(saved);
    EXPECT_TRUE(sheetShown);
    EXPECT_GT(frame->m_failures, 0);
    EXPECT_EQ(g_reports, frame->m_failures);
}

TEST_F(CustomizePages, TheToolbarsPageShowsHidesAndRenamesTheFramesBars)
{
    CTessaryToolBar& main = m_frame->m_toolBar;
    Customize([&](CCustomizePropertySheet& sheet) {
        CToolbarGeneralPage& page = sheet.GetGeneralPage();
        ASSERT_NE(page.m_hWnd, nullptr);
        CMyCheckListBox& list = page.GetList();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetText(0), "Main");
        EXPECT_EQ(list.GetCheck(0), 1);
        // Nothing chosen yet: nothing to reset or delete.
        EXPECT_FALSE(Enabled(page, IDC_GENERAL_RESET));
        EXPECT_FALSE(Enabled(page, IDC_GENERAL_DELETE));
        Select(page, IDC_GENERAL_TOOLBARS, 0);
        EXPECT_EQ(ItemText(page, IDC_GENERAL_NAME), "Main");
        EXPECT_TRUE(Enabled(page, IDC_GENERAL_RESET));
        EXPECT_FALSE(Enabled(page, IDC_GENERAL_DELETE));
        SaveScreenshot(sheet.m_hWnd, "CustomizePages.Toolbars");

        // Hiding the bar that holds the selection lets go of it first.
        main.SelectCell(main.GetCell(0));
        AFX_TBBUTTONX* selected = nullptr;
        sheet.GetSelection(&selected, nullptr);
        EXPECT_EQ(selected, main.GetCell(0));
        ClickCheck(list, 0);
        EXPECT_EQ(list.GetCheck(0), 0);
        EXPECT_FALSE(main.GetStyle() & WS_VISIBLE);
        sheet.GetSelection(&selected, nullptr);
        EXPECT_EQ(selected, nullptr);
        EXPECT_EQ(main.GetSelectedCell(), nullptr);
        ClickCheck(list, 0);
        EXPECT_TRUE(main.GetStyle() & WS_VISIBLE);

        // An edited name reaches the bar and its item when another item is chosen.
        SetDlgItemTextA(page.m_hWnd, IDC_GENERAL_NAME, "Archive tools");
        Select(page, IDC_GENERAL_TOOLBARS, -1);
        EXPECT_EQ(main.GetWindowText(), "Archive tools");
        EXPECT_EQ(list.GetText(0), "Archive tools");
        EXPECT_EQ(list.GetCheck(0), 1);
        EXPECT_EQ(ItemText(page, IDC_GENERAL_NAME), "");
    });
}

TEST_F(CustomizePages, NewMakesFloatingBarsWithFreeIdsAndNamesAndDeleteTakesThemAway)
{
    Customize([&](CCustomizePropertySheet& sheet) {
        CToolbarGeneralPage& page = sheet.GetGeneralPage();
        struct Case
        {
            const char* proposed;
            UINT id;
        };
        for (const Case& c : {Case{"Custom 1", 59396}, Case{"Custom 2", 59397}})
        {
            EXPECT_EQ(NewToolbar(page), c.proposed);
            CTessaryToolBar* bar = page.GetSelectedBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetWindowText(), c.proposed);
            EXPECT_EQ(static_cast<UINT>(bar->GetDlgCtrlID()), c.id);
            EXPECT_TRUE(m_frame->IsFloating(bar));
            EXPECT_TRUE(bar->IsCustomizing());
            EXPECT_EQ(bar->GetCellCount(), 0);
            // Made here, it can go but has nothing to go back to.
            EXPECT_TRUE(Enabled(page, IDC_GENERAL_DELETE));
            EXPECT_FALSE(Enabled(page, IDC_GENERAL_RESET));
        }
        ASSERT_EQ(page.GetList().GetCount(), 3);
        EXPECT_EQ(m_frame->GetToolBars().size(), 3u);
        SaveScreenshot(m_frame->m_hWnd, "CustomizePages.NewToolbars");

        // A name that a bar has already, in any case, is refused and the dialog stays.
        std::string refusal;
        bool stayed = false;
        Answering(
            [&](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_NEW_TOOLBAR_NAME, "main");
                SaveScreenshot(dialog, "CustomizePages.NewToolbarDialog");
                Answering(
                    [&](HWND box) {
                        refusal = MessageOf(box);
                        Press(box, IDOK);
                    },
                    [&] { Press(dialog, IDOK); });
                stayed = IsWindow(dialog) && IsWindowVisible(dialog);
                // Without a name there is nothing to confirm.
                SetDlgItemTextA(dialog, IDC_NEW_TOOLBAR_NAME, "");
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                Press(dialog, IDCANCEL);
            },
            [&] { Click(page, IDC_GENERAL_NEW); });
        EXPECT_EQ(refusal, "The toolbar name you have specified cannot be used because there is already a toolbar "
                           "with that name.");
        EXPECT_TRUE(stayed);
        EXPECT_EQ(page.GetList().GetCount(), 3);

        // Deleting asks by name; the bar and its item go, and the frame keeps no empty floating window.
        Select(page, IDC_GENERAL_TOOLBARS, 1);
        CTessaryToolBar* first = page.GetSelectedBar();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->GetWindowText(), "Custom 1");
        const HWND floating = ::GetParent(first->m_pDockBar->m_hWnd);
        std::string question;
        Answering(
            [&](HWND box) {
                question = MessageOf(box);
                Press(box, IDOK);
            },
            [&] { Click(page, IDC_GENERAL_DELETE); });
        EXPECT_EQ(question, "Are you sure you want to delete the 'Custom 1' toolbar?");
        ASSERT_EQ(page.GetList().GetCount(), 2);
        EXPECT_EQ(page.GetList().GetText(1), "Custom 2");
        EXPECT_EQ(m_frame->GetToolBars().size(), 2u);
        EXPECT_FALSE(IsWindow(floating));
        // Its id is free again for the next one.
        EXPECT_EQ(page.FindFreeBarId(), 59396u);
        EXPECT_EQ(page.FindFreeBarName(), "Custom 1");
    });
}

TEST_F(CustomizePages, TheOptionsApplyAtOnceAndAreWritten)
{
    Customize([&](CCustomizePropertySheet& sheet) {
        CToolbarGeneralPage& page = sheet.GetGeneralPage();
        struct Case
        {
            UINT box;
            std::function<bool()> option;
            std::function<bool()> setting;
        };
        const Case cases[] = {
            {IDC_GENERAL_LARGE, GetLargeToolbarButtons, CConfiguration::GetLargeToolbar},
            {IDC_GENERAL_TOOLTIPS, GetShowToolTips, CConfiguration::GetShowTooltips},
            {IDC_GENERAL_SHORTCUTS, GetShowShortcutKeys, CConfiguration::GetShowShortcuts},
        };
        for (const Case& c : cases)
        {
            const bool was = IsDlgButtonChecked(page.m_hWnd, static_cast<int>(c.box)) == BST_CHECKED;
            EXPECT_EQ(was, c.setting()) << c.box;
            CheckDlgButton(page.m_hWnd, static_cast<int>(c.box), was ? BST_UNCHECKED : BST_CHECKED);
            Click(page, c.box);
            EXPECT_EQ(c.option(), !was) << c.box;
            EXPECT_EQ(c.setting(), !was) << c.box;
        }
        // Large buttons reach the bar's images straight away.
        const int size = GetLargeToolbarButtons() ? 32 : 16;
        EXPECT_EQ(m_frame->m_toolBar.GetImageSize().cx, size);
        SaveScreenshot(m_frame->m_hWnd, "CustomizePages.OptionsChanged");
    });
}

TEST_F(CustomizePages, TheCommandsPageListsCellsAndModifySelectionFollowsTheSelection)
{
    CTessaryToolBar& main = m_frame->m_toolBar;
    Customize([&](CCustomizePropertySheet& sheet) {
        CToolbarCommandPage& page = sheet.GetCommandPage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        ASSERT_NE(page.m_hWnd, nullptr);
        CCommandListView& list = page.GetList();
        EXPECT_GT(list.GetCount(), 0);
        // Each item is as high as its cell on a bar.
        for (int item = 0; item < list.GetCount(); ++item)
        {
            SIZE size{};
            CClientDC dc(&list);
            list.GetCell(item)->CalcSize(size, dc);
            EXPECT_EQ(list.SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(item)), size.cy) << item;
        }
        // Nothing selected: nothing to modify.
        EXPECT_FALSE(Enabled(page, IDC_COMMANDS_MODIFY));

        // A cell chosen on a bar can be modified, and its command is described.
        main.SelectCell(main.GetCell(0));
        EXPECT_TRUE(Enabled(page, IDC_COMMANDS_MODIFY));
        EXPECT_EQ(ItemText(page, IDC_COMMANDS_DESCRIPTION),
                  std::string(main.GetCell(0)->GetCommandInfo()->GetDescription()));
        SaveScreenshot(sheet.m_hWnd, "CustomizePages.CommandsWithSelection");

        // Choosing a command in the list clears the bar's selection.
        Select(page, IDC_COMMANDS_LIST, 1);
        AFX_TBBUTTONX* selected = nullptr;
        sheet.GetSelection(&selected, nullptr);
        EXPECT_EQ(selected, nullptr);
        EXPECT_EQ(main.GetSelectedCell(), nullptr);
        EXPECT_FALSE(Enabled(page, IDC_COMMANDS_MODIFY));
        EXPECT_EQ(ItemText(page, IDC_COMMANDS_DESCRIPTION),
                  std::string(list.GetCell(1)->GetCommandInfo()->GetDescription()));

        // A selected cell that is deleted leaves nothing to modify.
        main.SelectCell(main.GetCell(2));
        EXPECT_TRUE(Enabled(page, IDC_COMMANDS_MODIFY));
        sheet.OnCmdMsg(ID_CELL_DELETE, CN_COMMAND, nullptr);
        EXPECT_FALSE(Enabled(page, IDC_COMMANDS_MODIFY));
        sheet.GetSelection(&selected, nullptr);
        EXPECT_EQ(selected, nullptr);

        // Another category lists its own cells.
        const HWND categories = GetDlgItem(page.m_hWnd, IDC_COMMANDS_CATEGORY);
        const int before = list.GetCount();
        const CCommandInfo* firstBefore = list.GetCell(0)->GetCommandInfo();
        SendMessageA(categories, CB_SETCURSEL, 1, 0);
        page.OnCategoryChange();
        EXPECT_GT(list.GetCount(), 0);
        EXPECT_TRUE(list.GetCount() != before || list.GetCell(0)->GetCommandInfo() != firstBefore);
        SaveScreenshot(sheet.m_hWnd, "CustomizePages.CommandsCategory");
    });
}

TEST_F(CustomizePages, TheFrameStaysRightBehindTheActivatedSheet)
{
    // Another window between the two.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "STATIC", "Between", WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{300, 300, 400, 360},
                               nullptr, 0));
    Customize([&](CCustomizePropertySheet& sheet) {
        SetWindowPos(other.m_hWnd, sheet.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(m_frame->m_hWnd, other.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_EQ(GetWindow(sheet.m_hWnd, GW_HWNDNEXT), other.m_hWnd);
        sheet.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(GetWindow(sheet.m_hWnd, GW_HWNDNEXT), m_frame->m_hWnd);
    });
    other.DestroyWindow();
}

TEST_F(CustomizePages, EditButtonImageOpensTheIconEditorOnTheCellsIcon)
{
    CTessaryToolBar& main = m_frame->m_toolBar;
    AFX_TBBUTTONX* cell = main.GetCell(0);
    const CRefPtr<CIcon> original = cell->GetIcon();
    ASSERT_TRUE(original);
    bool suspended = false;
    Customize([&](CCustomizePropertySheet& sheet) {
        main.SelectCell(cell);
        Answering(
            [&](HWND editor) {
                // The editor's window takes the mouse itself while it runs.
                suspended = sheet.IsHookSuspended();
                SaveScreenshot(editor, "CustomizePages.EditButtonImage");
                Press(editor, IDOK);
            },
            [&] { sheet.OnCmdMsg(ID_CELL_EDIT_IMAGE, CN_COMMAND, nullptr); });
        EXPECT_FALSE(sheet.IsHookSuspended());
    });
    EXPECT_TRUE(suspended);
    // The cell has the edited copy; the command's own icon stays as it was.
    ASSERT_TRUE(cell->GetIcon());
    EXPECT_NE(cell->GetIcon().Get(), original.Get());
    EXPECT_EQ(cell->GetCommandInfo()->GetIcon().Get(), original.Get());
}

// A floated main bar and a bar made on the sheet, saved when the frame is closed and read back by the next one.
TEST_F(CustomizePages, ARestartRestoresTheBarsLayoutFromTheRegistry)
{
    POINT place{};
    Customize([&](CCustomizePropertySheet& sheet) {
        EXPECT_EQ(NewToolbar(sheet.GetGeneralPage()), "Custom 1");
        m_frame->FloatControlBar(&m_frame->m_toolBar, POINT{140, 220});
        place = POINT{m_frame->m_toolBar.GetWindowRect().left, m_frame->m_toolBar.GetWindowRect().top};
    });
    ASSERT_TRUE(m_frame->IsFloating(&m_frame->m_toolBar));
    SaveScreenshot(m_frame->m_hWnd, "CustomizePages.BeforeRestart");
    // Closed as the user closes it.
    m_frame->SendMessage(WM_CLOSE);
    m_frame = nullptr;
    m_app.m_pMainWnd = nullptr;

    ASSERT_NE(Open(), nullptr);
    CTessaryToolBar& main = m_frame->m_toolBar;
    EXPECT_TRUE(m_frame->IsFloating(&main));
    EXPECT_EQ(main.GetWindowRect().left, place.x);
    EXPECT_EQ(main.GetWindowRect().top, place.y);
    // The bar made on the sheet lasted only for its run; no floating window stands empty for it.
    EXPECT_EQ(m_frame->GetToolBars().size(), 1u);
    std::pair<HWND, int> shown{m_frame->m_hWnd, 0};
    EnumThreadWindows(GetCurrentThreadId(), CountShownOwned, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.second, 1);
    SaveScreenshot(m_frame->m_hWnd, "CustomizePages.AfterRestart");
}

} // namespace

namespace
{

std::string Utf8(const CString& text)
{
    wchar_t wide[256] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

class JapaneseCustomizePages : public CustomizePages
{
};

TEST_F(JapaneseCustomizePages, ShowTheirPagesAndNamesInJapanese)
{
    Customize([&](CCustomizePropertySheet& sheet) {
        EXPECT_EQ(Utf8(sheet.GetGeneralPage().GetCaption()), "ツールバー");
        EXPECT_EQ(Utf8(sheet.GetCommandPage().GetCaption()), "コマンド");
        EXPECT_EQ(Utf8(sheet.GetKeyboardPage().GetCaption()), "キーボード");
        EXPECT_EQ(Utf8(sheet.GetGeneralPage().FindFreeBarName()), "ユーザー設定 1");
        SaveScreenshot(sheet.m_hWnd, "CustomizePages.Japanese.Toolbars");
        sheet.SetActivePage(&sheet.GetCommandPage());
        SaveScreenshot(sheet.m_hWnd, "CustomizePages.Japanese.Commands");
    });
}

} // namespace
