/*
 * Runs real property sheets and wizards through their modal loops and checks page sizes, button
 * states, tab and key switching, context help and the selection kept in the registry. A test
 * queues steps on a CTestSheet and calls DoModal; the sheet posts kScript to itself, and each of
 * these messages runs one step, so whatever a step posts is handled before the next step starts.
 * Pages write to the shared g_log, which the fixtures clear in SetUp and steps clear again just
 * before the action they measure. A test's last step has to close the sheet, since DoModal returns
 * only then.
 */
#include "framework/registry/Registry.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/windows/sheets_ids.h"
#include "ui/dialogs/DialogSaver.h"
#include "ui/dialogs/DialogTemplateX.h"
#include "ui/sheets/ContextHelp.h"
#include "ui/sheets/MyDialogBase.h"
#include "ui/sheets/NPropertySheet.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Template ids of the pages. The size tests rely on the shapes behind them: among the three tabbed
// pages kFolders is the widest and kView the tallest.
constexpr UINT kGeneral = 20501;
constexpr UINT kFolders = 20502;
constexpr UINT kView = 20503;
constexpr UINT kWelcome = 20511;
constexpr UINT kDestination = 20512;
constexpr UINT kReady = 20513;
// Bound to m_text by every CTestPage, whatever its template.
constexpr int kEdit = 20601;
constexpr int kCheck = 20602;
// WM_APP and up is left to applications, so this cannot collide with a system message.
constexpr UINT kScript = WM_APP + 7;
// Differs from IDOK and IDCANCEL, so DoModal's result shows that the Finish handler ended the
// sheet.
constexpr int kFinished = 0x3025;

// What the pages did, in order: "apply General", "kill View" and so on.
std::vector<std::string> g_log;

// A page that logs what the sheet asks of it under its caption, so the strings the tests expect
// depend on the captions in the templates. Its public fields are switches that a test sets before
// the sheet reaches the page.
class CTestPage : public CNPropertyPage
{
public:
    explicit CTestPage(UINT templateId) : CNPropertyPage(templateId) {}

    // Makes OnKillActive answer false without calling the base class.
    bool m_refuseKill = false;
    // Read in OnInitDialog, so it has to be set before the page is first shown, which is when its
    // window is created.
    bool m_modifyWhileCreating = false;
    CString m_text;
    // Handed to the sheet each time the page becomes active; a tabbed sheet never gets it.
    DWORD m_wizardButtons = CNPropertySheet::kWizardBack | CNPropertySheet::kWizardNext;

    bool OnApply() override
    {
        g_log.push_back("apply " + std::string(GetCaption()));
        return CNPropertyPage::OnApply();
    }
    bool OnKillActive() override
    {
        // Logged before the answer is known, so a refused attempt leaves an entry too.
        g_log.push_back("kill " + std::string(GetCaption()));
        return !m_refuseKill && CNPropertyPage::OnKillActive();
    }
    bool OnSetActive() override
    {
        // When the base class refuses, the sheet's buttons stay as they are.
        if (!CNPropertyPage::OnSetActive())
            return false;
        if (GetSheet()->IsWizardMode())
            GetSheet()->SetWizardButtons(m_wizardButtons);
        return true;
    }

protected:
    bool OnInitDialog() override
    {
        CNPropertyPage::OnInitDialog();
        // Comes while the page's window is still being created, a moment at which the sheet is
        // expected to ignore the mark.
        if (m_modifyWhileCreating)
            SetModified(true);
        return true;
    }
    void DoDataExchange(CDataExchange* exchange) override { DDX_Text(exchange, kEdit, m_text); }
};

// A sheet that runs its steps one by one from inside its modal loop, each after what the one before it posted.
class CTestSheet : public CNPropertySheet
{
public:
    using Step = std::function<void(CTestSheet&)>;
    using CNPropertySheet::CNPropertySheet;

    // Taken from the front by OnScript. Tests append to the back before DoModal; PostCtrlKey
    // inserts at the front so that its key release comes before the test's next step.
    std::deque<Step> m_steps;
    // Makes OnInitDialog read the saved state and OnOK write it, so it must be set before DoModal.
    bool m_saveState = false;
    // What the saver's read returned; stays false when nothing was stored or m_saveState is off.
    bool m_restored = false;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    RECT ItemRect(int id) const
    {
        RECT rect{};
        ::GetWindowRect(Item(id), &rect);
        // A RECT is laid out as two POINTs, so one call with a count of 2 moves both corners from
        // screen to sheet client coordinates.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    RECT ChildRectOf(const CWnd& child) const
    {
        RECT rect = child.GetWindowRect();
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The tab control's own idea of the selection. Tests check it beside GetActiveIndex because
    // the two are separate and have to agree.
    int Selection() const { return static_cast<int>(::SendMessageA(Item(IDC_SHEET_TAB), TCM_GETCURSEL, 0, 0)); }
    // Sends the button's command straight to the sheet. The handler has finished when this
    // returns, so a step can check the result at once; the button's enabled state is not
    // consulted.
    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    // A real press of Ctrl (and Shift) with the key, as the keyboard sends it to the control with the focus.
    void PostCtrlKey(UINT key, bool shift = false)
    {
        // WM_KEYDOWN says nothing about Ctrl or Shift, so they have to be down in the system's key
        // state before the key is handled.
        Hold(VK_CONTROL);
        if (shift)
            Hold(VK_SHIFT);
        ::PostMessageA(Item(IDC_SHEET_TAB), WM_KEYDOWN, key, 1);
        // The release becomes the very next step. The key message was posted before the kScript
        // that runs this step, so the key is handled with Ctrl still down, then Ctrl goes up, then
        // the test's own next step sees the result. The flag is captured by value because the step
        // outlives this call.
        m_steps.push_front([shift](CTestSheet&) {
            if (shift)
                keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
            keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        });
    }
    // When the display gives a window the focus, Wine takes the keys' state from the display's keyboard, which
    // holds none of ours: press until the press holds.
    static void Hold(BYTE key)
    {
        // The high bit of GetAsyncKeyState says that the key is down now. With 100 tries of 20 ms
        // the wait ends after about two seconds at the latest.
        for (int tries = 0; tries < 100 && (GetAsyncKeyState(key) & 0x8000) == 0; ++tries)
        {
            keybd_event(key, 0, 0, 0);
            Sleep(20);
        }
    }
    // A click on a tab, as the mouse gives it.
    void ClickTab(int index)
    {
        RECT rect{};
        ::SendMessageA(Item(IDC_SHEET_TAB), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&rect));
        // The middle of the tab in the control's client coordinates, which is what a mouse message
        // carries: a tab from 60 to 120 across and 2 to 20 down is hit at (90, 11).
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessageA(Item(IDC_SHEET_TAB), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageA(Item(IDC_SHEET_TAB), WM_LBUTTONUP, 0, point);
    }

    bool OnInitDialog() override
    {
        // The base class goes first, so that the saver restores into a sheet that is already set
        // up.
        CNPropertySheet::OnInitDialog();
        if (m_saveState)
        {
            // The last argument picks the direction: false here to read, true in OnOK to write.
            CDialogSaver saver(m_hWnd, IDD_PROPERTY_SHEET, false);
            m_restored = saver.ReadFromRegistry("DialogSettings", "SheetTest");
        }
        // The system would show the sheet once its queue is empty, which the steps never leave it.
        ShowWindow(SW_SHOW);
        // Starts the chain of steps; OnScript keeps it going by posting the message again after
        // each one.
        PostMessage(kScript);
        return true;
    }
    void OnOK() override
    {
        // Saving comes before the base class ends the dialog, while the tab control can still be
        // asked for its selection. Cancel does not pass through here, so it stores nothing.
        if (m_saveState)
        {
            CDialogSaver saver(m_hWnd, IDD_PROPERTY_SHEET, true);
            saver.SaveTabSelection(IDC_SHEET_TAB);
            saver.WriteToRegistry("DialogSettings", "SheetTest");
        }
        CNPropertySheet::OnOK();
    }

private:
    // Runs one step per message. With the queue empty nothing more is posted and the chain ends.
    LRESULT OnScript(WPARAM, LPARAM)
    {
        if (m_steps.empty())
            return 0;
        // The step leaves the queue before it runs because it may push to the front itself, as
        // PostCtrlKey does. Popping afterwards would drop the key release and run the same step
        // again.
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(*this);
        // A step may have closed the sheet, and without a window there is nothing to post to.
        if (m_hWnd)
            PostMessage(kScript);
        return 0;
    }
    void OnFinishButton() { EndDialog(kFinished); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestSheet, CNPropertySheet)
ON_MESSAGE(kScript, OnScript)
ON_COMMAND(IDC_SHEET_FINISH, OnFinishButton)
END_MESSAGE_MAP()

SIZE SizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

INT_PTR CALLBACK PlainDialogProcedure(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves each message to the system's own dialog handling, so nothing here influences
    // the size.
    return FALSE;
}

// What the system makes of the template: the size of a dialog it creates from it.
SIZE SystemPageSize(UINT templateId)
{
    // Dialog units depend on the dialog's font, so a real window made from the template is needed
    // to convert them; it is never shown to the sheet and is destroyed before returning.
    CDialogTemplateX dialogTemplate;
    EXPECT_TRUE(dialogTemplate.LoadResource(templateId));
    const std::unique_ptr<BYTE[]> block = dialogTemplate.CreateHeapCopy();
    const HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                   reinterpret_cast<const DLGTEMPLATE*>(block.get()), nullptr,
                                                   &PlainDialogProcedure, 0);
    EXPECT_NE(dialog, nullptr);
    // Across, a unit is a quarter of the font's base width; down, an eighth of its base height.
    // With a base of 6 by 13 pixels, 200 by 80 units become 200*6/4 = 300 by 80*13/8 = 130 pixels.
    const SIZE units = dialogTemplate.GetSizeInDialogUnits();
    RECT mapped{0, 0, units.cx, units.cy};
    MapDialogRect(dialog, &mapped);
    DestroyWindow(dialog);
    return SizeOf(mapped);
}

// A sheet with three pages at the indices the tests use: General 0, Folders 1, View 2.
class TabbedSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        // Registers the tab control's window class, without which the sheet's template could not
        // create the control.
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
        InitCommonControlsEx(&classes);
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_folders);
        m_sheet.AddPage(&m_view);
    }

    // The pages stand before the sheet because members are destroyed in reverse order: the sheet,
    // which was given pointers to them, goes first.
    CTestPage m_general{kGeneral};
    CTestPage m_folders{kFolders};
    CTestPage m_view{kView};
    CTestSheet m_sheet{"Options"};
};

TEST_F(TabbedSheet, PagesComeOutTheSizeTheSystemGivesTheirTemplates)
{
    // No sheet is open yet, so the pages have to know their sizes and captions before they have
    // windows.
    for (CTestPage* page : {&m_general, &m_folders, &m_view})
    {
        const SIZE system = SystemPageSize(page->GetTemplateId());
        EXPECT_EQ(page->GetPageSize().cx, system.cx) << page->GetCaption();
        EXPECT_EQ(page->GetPageSize().cy, system.cy) << page->GetCaption();
    }
    EXPECT_EQ(m_general.GetCaption(), "General");

    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // The tab's display area holds the widest and the tallest page, which are different pages.
        RECT display = sheet.ItemRect(IDC_SHEET_TAB);
        ::SendMessageA(sheet.Item(IDC_SHEET_TAB), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        // TCM_ADJUSTRECT with FALSE turned the control's window rectangle into the area left for
        // pages inside the tabs and borders.
        EXPECT_EQ(SizeOf(display).cx, SystemPageSize(kFolders).cx);
        EXPECT_EQ(SizeOf(display).cy, SystemPageSize(kView).cy);
        EXPECT_EQ(sheet.GetPageOrigin().x, display.left);
        EXPECT_EQ(sheet.GetPageOrigin().y, display.top);

        // The page shown is a child at that place, of its template's size.
        const RECT page = sheet.ChildRectOf(m_general);
        EXPECT_EQ(page.left, display.left);
        EXPECT_EQ(page.top, display.top);
        EXPECT_EQ(SizeOf(page).cx, SystemPageSize(kGeneral).cx);
        EXPECT_EQ(SizeOf(page).cy, SystemPageSize(kGeneral).cy);
        EXPECT_TRUE(m_general.GetStyle() & WS_CHILD);
        // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so either bit alone would fail this
        // too.
        EXPECT_FALSE(m_general.GetStyle() & WS_CAPTION);

        // The buttons moved with the growth and stay below the tab control, inside the sheet.
        const RECT client = sheet.GetClientRect();
        const RECT help = sheet.ItemRect(IDHELP);
        EXPECT_GT(help.top, sheet.ItemRect(IDC_SHEET_TAB).bottom);
        EXPECT_LE(help.right, client.right);
        EXPECT_LE(help.bottom, client.bottom);
        for (int id : {IDOK, IDCANCEL, IDC_SHEET_APPLY, IDHELP})
            EXPECT_TRUE(IsWindowVisible(sheet.Item(id))) << id;
        // No page is modified yet, so Apply starts out disabled.
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));
        EXPECT_EQ(sheet.GetWindowText(), "Options");
        // Pages never shown have no window.
        EXPECT_EQ(m_folders.m_hWnd, nullptr);
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.General");
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

TEST_F(TabbedSheet, ApplyAndOkApplyTheModifiedPagesInPageOrder)
{
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Marked in reverse, last page first, so that the log below shows page order and not the
        // order of marking.
        m_view.SetModified(true);
        m_general.SetModified(true);
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.Modified");
        g_log.clear();
        sheet.Press(IDC_SHEET_APPLY);
        // Only the active page is asked to let go, and only modified pages are applied. View is
        // applied although it has never been shown.
        EXPECT_EQ(g_log, (std::vector<std::string>{"kill General", "apply General", "apply View"}));
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));
        EXPECT_FALSE(m_general.IsModified());
        EXPECT_FALSE(m_view.IsModified());

        // Clearing one page's mark leaves Apply on while another page is still modified.
        m_folders.SetModified(true);
        m_view.SetModified(true);
        m_view.SetModified(false);
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));
        g_log.clear();
        sheet.Press(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    // General's mark went with the earlier Apply and View's was taken back, which leaves Folders
    // alone to apply.
    EXPECT_EQ(g_log, (std::vector<std::string>{"kill General", "apply Folders"}));
}

TEST_F(TabbedSheet, ARefusingPageKeepsOkApplyAndTabsButNotCtrlTab)
{
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Folders is modified as well, so an apply that ignored the refusal would show in the log.
        m_general.m_refuseKill = true;
        m_folders.SetModified(true);
        g_log.clear();
        for (int id : {IDOK, IDC_SHEET_APPLY})
            sheet.Press(id);
        // One question for each press and no "apply" after it.
        EXPECT_EQ(g_log, (std::vector<std::string>{"kill General", "kill General"}));
        EXPECT_TRUE(m_folders.IsModified());
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));

        sheet.ClickTab(2);
        EXPECT_EQ(sheet.Selection(), 0);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_TRUE(m_general.IsWindowVisible());
        // The refused click logged a "kill" of its own. Clearing it leaves the next step with only
        // what Ctrl+Tab causes.
        g_log.clear();
        sheet.PostCtrlKey(VK_TAB);
    });
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Ctrl+Tab does not ask the page it leaves.
        EXPECT_EQ(g_log, std::vector<std::string>{});
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.Selection(), 1);
        EXPECT_TRUE(m_folders.IsWindowVisible());
        EXPECT_FALSE(m_general.IsWindowVisible());

        // A page that lets go lets the tab change.
        sheet.ClickTab(2);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        EXPECT_TRUE(m_view.IsWindowVisible());
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.View");
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

TEST_F(TabbedSheet, CtrlKeysSwitchPagesAndWrapAround)
{
    // With the key and Shift, the page to start from and the page expected afterwards.
    struct Case
    {
        UINT key;
        bool shift;
        int from;
        int to;
    };
    // Tab and Page Down (VK_NEXT) go forward, Shift+Tab and Page Up (VK_PRIOR) go back, modulo the
    // three pages: forward from 2 gives (2 + 1) % 3 = 0, back from 0 gives (0 + 2) % 3 = 2.
    const std::vector<Case> cases = {
        {VK_TAB, false, 2, 0},   {VK_TAB, false, 0, 1},  {VK_TAB, true, 1, 0}, {VK_TAB, true, 0, 2},
        {VK_PRIOR, false, 0, 2}, {VK_NEXT, false, 2, 0}, {VK_NEXT, false, 1, 2},
    };
    for (const Case& key : cases)
    {
        // Each case takes two steps because the key is only posted in the first one and is handled
        // after that step has returned.
        m_sheet.m_steps.push_back([key](CTestSheet& sheet) {
            sheet.SetActivePage(key.from);
            sheet.PostCtrlKey(key.key, key.shift);
        });
        m_sheet.m_steps.push_back([key](CTestSheet& sheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), key.to) << key.key << " from " << key.from;
            EXPECT_EQ(sheet.Selection(), key.to) << key.key << " from " << key.from;
            EXPECT_TRUE(sheet.GetPage(key.to)->IsWindowVisible());
        });
    }
    // Without Ctrl, Tab moves the focus and leaves the page.
    m_sheet.m_steps.push_back([](CTestSheet& sheet) {
        // The releases queued by the cases above have run by now, so Ctrl is up.
        sheet.SetActivePage(1);
        ::PostMessageA(sheet.Item(IDC_SHEET_TAB), WM_KEYDOWN, VK_TAB, 1);
    });
    m_sheet.m_steps.push_back([](CTestSheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.Selection(), 1);
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

TEST_F(TabbedSheet, ModifyingWhileCreatingMarksNothing)
{
    m_folders.m_modifyWhileCreating = true;
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Creates the page's window, and its OnInitDialog calls SetModified(true) on the way.
        sheet.SetActivePage(&m_folders);
        EXPECT_EQ(sheet.Selection(), 1);
        EXPECT_FALSE(m_folders.IsModified());
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_APPLY)));
        sheet.Press(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    // The log covers the whole run: SetActivePage left General without asking it, OK asked
    // Folders, and nothing was applied.
    EXPECT_EQ(g_log, std::vector<std::string>{"kill Folders"});
}

TEST_F(TabbedSheet, PressButtonRunsHandlersOfDisabledButtonsAndRefusesOthers)
{
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Numbers that stand for no button are refused with false.
        EXPECT_FALSE(sheet.PressButton(7));
        EXPECT_FALSE(sheet.PressButton(-1));
        // This enables Apply, so the button has to be disabled by hand after it and not before.
        m_view.SetModified(true);
        ::EnableWindow(sheet.Item(IDC_SHEET_APPLY), FALSE);
        g_log.clear();
        EXPECT_TRUE(sheet.PressButton(4));
        // The same entries as a press of an enabled Apply button would leave.
        EXPECT_EQ(g_log, (std::vector<std::string>{"kill General", "apply View"}));

        // Meant for changes that can no longer be undone: Cancel is disabled and OK reads "Close".
        sheet.CancelToClose();
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDCANCEL)));
        EXPECT_EQ(CWnd::FromHandle(sheet.Item(IDOK))->GetWindowText(), "Close");
        sheet.SetTitle("Archive", CNPropertySheet::kTitleProperties);
        EXPECT_EQ(sheet.GetWindowText(), "Archive Properties");
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.Close");
        // Cancel's handler still runs though the button is disabled, hence the IDCANCEL from
        // DoModal.
        EXPECT_TRUE(sheet.PressButton(5));
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

TEST_F(TabbedSheet, ButtonsLeftOutLetTheOthersCloseUpToTheRight)
{
    // Button places in a sheet that shows all four, in the order of ids: full[2] is Apply's,
    // full[3] is Help's.
    RECT full[4] = {};
    const int ids[] = {IDOK, IDCANCEL, IDC_SHEET_APPLY, IDHELP};
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        for (int index = 0; index < 4; ++index)
            full[index] = sheet.ItemRect(ids[index]);
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);

    CTestSheet narrow("Customize");
    // The same pages make both sheets grow alike, so button places in one can be compared with
    // those in the other.
    narrow.AddPage(&m_general);
    narrow.AddPage(&m_folders);
    narrow.AddPage(&m_view);
    narrow.SetButtonMask(CNPropertySheet::kButtonOK | CNPropertySheet::kButtonHelp);
    narrow.m_steps.push_back([&](CTestSheet& sheet) {
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDCANCEL)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDC_SHEET_APPLY)));
        const RECT ok = sheet.ItemRect(IDOK);
        const RECT help = sheet.ItemRect(IDHELP);
        // Help keeps its place at the right edge; OK takes Apply's, beside it.
        EXPECT_EQ(help.left, full[3].left);
        EXPECT_EQ(help.top, full[3].top);
        EXPECT_EQ(ok.left, full[2].left);
        EXPECT_EQ(ok.top, full[2].top);
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.OkAndHelp");
        sheet.Press(IDOK);
    });
    EXPECT_EQ(narrow.DoModal(), IDOK);
}

TEST_F(TabbedSheet, RemovingTheActivePageShowsTheNextOne)
{
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        sheet.SetActivePage(1);
        sheet.RemovePage(&m_folders);
        // View moves from index 2 to 1 when Folders goes, so the active index stays 1 while the
        // active page changes.
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.GetActivePage(), &m_view);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.Selection(), 1);
        EXPECT_EQ(::SendMessageA(sheet.Item(IDC_SHEET_TAB), TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(m_folders.m_hWnd, nullptr);
        EXPECT_TRUE(m_view.IsWindowVisible());

        // The last page gives way to the one before it; one before the active page lowers its index.
        sheet.RemovePage(1);
        EXPECT_EQ(sheet.GetActivePage(), &m_general);
        // -1 stands for a page that is not in the sheet.
        EXPECT_EQ(sheet.FindPageByTemplateId(kView), -1);
        EXPECT_EQ(sheet.FindPageByTemplateId(kGeneral), 0);
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

// Global because RecordHelp is a plain function with no argument that could lead it to a test's
// own list; each test that uses it clears it first.
std::vector<DWORD> g_helpIds;

void RecordHelp(HWND, DWORD helpId)
{
    g_helpIds.push_back(helpId);
}

TEST_F(TabbedSheet, ContextHelpNamesTheWindowAndTheControl)
{
    // The handler is shared by all windows, so the previous one is kept and put back at the end.
    const ContextHelpHandler previous = SetContextHelpHandler(&RecordHelp);
    g_helpIds.clear();
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        const auto ask = [](HWND window, int controlId) {
            // The message as F1 sends it for a control, sent directly so that the answer comes
            // back as the result.
            HELPINFO info{sizeof info, HELPINFO_WINDOW, controlId, nullptr, 0, {}};
            return ::SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        };
        EXPECT_TRUE(ask(m_general.m_hWnd, kEdit));
        EXPECT_TRUE(ask(m_general.m_hWnd, -1));
        EXPECT_TRUE(ask(sheet.m_hWnd, IDOK));
        // The tab control has no help of its own.
        EXPECT_TRUE(ask(sheet.m_hWnd, IDC_SHEET_TAB));
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    SetContextHelpHandler(previous);
    // The control's id is the low word and the window's template id the high word: 20601 (0x5079)
    // on page 20501 (0x5015) gives 0x50155079. Of the four requests two name a control with help;
    // the -1 and the tab control are answered with TRUE but record nothing.
    EXPECT_EQ(g_helpIds, (std::vector<DWORD>{MAKELONG(kEdit, kGeneral), MAKELONG(IDOK, IDD_PROPERTY_SHEET)}));
}

TEST(MyDialogBase, GivesTheSameContextHelpAsThePages)
{
    const ContextHelpHandler previous = SetContextHelpHandler(&RecordHelp);
    g_helpIds.clear();
    CMyDialogBase dialog;
    CDialogTemplateX dialogTemplate;
    ASSERT_TRUE(dialogTemplate.LoadResource(kGeneral));
    const std::unique_ptr<BYTE[]> block = dialogTemplate.CreateHeapCopy();
    ASSERT_TRUE(dialog.CreateIndirect(block.get()));
    HELPINFO info{sizeof info, HELPINFO_WINDOW, kEdit, nullptr, 0, {}};
    // Without a help id of its own, the default handling has the message.
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // From here on the dialog answers itself. The single entry expected below also shows that the
    // earlier message recorded none.
    dialog.SetHelpId(kGeneral);
    EXPECT_TRUE(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(g_helpIds, std::vector<DWORD>{MAKELONG(kEdit, kGeneral)});
    dialog.SetFlag(true);
    EXPECT_TRUE(dialog.GetFlag());
    // A modeless dialog's OK ends it.
    EXPECT_TRUE(dialog.RunOK());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    SetContextHelpHandler(previous);
}

TEST_F(TabbedSheet, ReopensOnTheTabItWasClosedOn)
{
    const CString key = g_registry.GetRoot() + "DialogSettings";
    // A value left by an earlier run would make the first sheet restore something, so it is
    // removed first.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, key, "SheetTest");
    m_sheet.m_saveState = true;
    m_sheet.m_steps.push_back([](CTestSheet& sheet) {
        EXPECT_FALSE(sheet.m_restored);
        sheet.ClickTab(2);
        sheet.Press(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);

    // The value as the registry holds it: the header, then one tab record.
    BYTE data[256] = {};
    DWORD size = sizeof data;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key, "SheetTest", RRF_RT_REG_BINARY, nullptr, data, &size),
              ERROR_SUCCESS);
    // The 28 header bytes are the values 0 to 6 read below, the 12 record bytes the values 7 to 9.
    ASSERT_EQ(size, 28u + 12u);
    // Puts a value together from its bytes, lowest first: 05 02 00 00 gives 5 + 2 * 256 = 517.
    const auto dword = [&](int index) {
        const BYTE* at = data + index * 4;
        return static_cast<DWORD>(at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24);
    };
    EXPECT_EQ(dword(0), 1u);
    EXPECT_EQ(dword(1), static_cast<DWORD>(IDD_PROPERTY_SHEET));
    EXPECT_EQ(dword(2), 1u);
    EXPECT_EQ(dword(7), 6u);
    EXPECT_EQ(dword(8), static_cast<DWORD>(IDC_SHEET_TAB));
    // The index of the tab clicked before OK.
    EXPECT_EQ(dword(9), 2u);

    // New pages and a new sheet, so the selection can only come from the registry.
    CTestPage general(kGeneral), folders(kFolders), view(kView);
    CTestSheet second("Options");
    second.AddPage(&general);
    second.AddPage(&folders);
    second.AddPage(&view);
    second.m_saveState = true;
    second.m_steps.push_back([&](CTestSheet& sheet) {
        EXPECT_TRUE(sheet.m_restored);
        EXPECT_EQ(sheet.Selection(), 2);
        // Restoring has to switch the page as well, not just the tab control's selection.
        EXPECT_EQ(sheet.GetActivePage(), &view);
        EXPECT_TRUE(view.IsWindowVisible());
        EXPECT_FALSE(general.IsWindowVisible());
        SaveScreenshot(sheet.m_hWnd, "PropertySheet.Tabbed.Reopened");
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

// Three pages in wizard mode. The first offers no Back and the last has Finish instead of Next,
// while the middle one keeps CTestPage's default of both.
class Wizard : public testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        m_sheet.AddPage(&m_welcome);
        m_sheet.AddPage(&m_destination);
        m_sheet.AddPage(&m_ready);
        m_sheet.SetWizardMode();
        m_welcome.m_wizardButtons = CNPropertySheet::kWizardNext;
        m_ready.m_wizardButtons = CNPropertySheet::kWizardBack | CNPropertySheet::kWizardFinish;
    }

    CTestPage m_welcome{kWelcome};
    CTestPage m_destination{kDestination};
    CTestPage m_ready{kReady};
    CTestSheet m_sheet{"Extract"};
};

TEST_F(Wizard, BackNextAndFinish)
{
    // The template's page area, which narrower pages leave as it is.
    CDialogTemplateX wizard;
    ASSERT_TRUE(wizard.LoadResource(IDD_WIZARD_SHEET));
    RECT templateArea{};
    RECT finishPlace{};
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // The tab control is hidden in a wizard, but its rectangle still marks where the pages go.
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDC_SHEET_TAB)));
        templateArea = sheet.ItemRect(IDC_SHEET_TAB);
        // Holds only if the area is at least as wide as the page: with an area of 320, a page of
        // 300 gives 320 and passes, a page of 340 gives 340 and fails.
        EXPECT_EQ(SizeOf(templateArea).cx, std::max(SystemPageSize(kWelcome).cx, SizeOf(templateArea).cx));
        EXPECT_EQ(sheet.GetPageOrigin().x, templateArea.left);
        EXPECT_EQ(sheet.GetPageOrigin().y, templateArea.top);

        // Flags 2: Next only, Finish hidden, Next where Finish stood.
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_BACK)));
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_NEXT)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDC_SHEET_FINISH)));
        // A hidden window keeps its rectangle, so Finish's place can be read without showing it.
        finishPlace = sheet.ItemRect(IDC_SHEET_FINISH);
        EXPECT_EQ(sheet.ItemRect(IDC_SHEET_NEXT).left, finishPlace.left);
        EXPECT_EQ(sheet.ItemRect(IDC_SHEET_NEXT).top, finishPlace.top);
        EXPECT_LE(sheet.ItemRect(IDC_SHEET_BACK).right, finishPlace.left);
        // The pages stand above the line and the buttons, which keep to the sheet.
        const RECT page = sheet.ChildRectOf(m_welcome);
        EXPECT_LE(page.bottom, sheet.ItemRect(IDC_SHEET_SEPARATOR).top);
        EXPECT_LT(sheet.ItemRect(IDC_SHEET_SEPARATOR).bottom, finishPlace.top);
        EXPECT_LE(sheet.ItemRect(IDHELP).right, sheet.GetClientRect().right);
        EXPECT_EQ(SizeOf(page).cy, SystemPageSize(kWelcome).cy);
        SaveScreenshot(sheet.m_hWnd, "Wizard.Welcome");
        // Ctrl+Page Up is Back, which this page does not offer.
        sheet.PostCtrlKey(VK_PRIOR);
    });
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Checked one step later, since the key posted by the step before was handled in between.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        sheet.Press(IDC_SHEET_NEXT);
        // Flags 3: Back and Next.
        EXPECT_EQ(sheet.GetActivePage(), &m_destination);
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_BACK)));
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_NEXT)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDC_SHEET_FINISH)));
        EXPECT_FALSE(m_welcome.IsWindowVisible());
        SaveScreenshot(sheet.m_hWnd, "Wizard.Destination");
        sheet.PostCtrlKey(VK_TAB);
    });
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Ctrl+Tab is Next; the last page shows Finish in Next's place.
        EXPECT_EQ(sheet.GetActivePage(), &m_ready);
        EXPECT_TRUE(IsWindowVisible(sheet.Item(IDC_SHEET_FINISH)));
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(IDC_SHEET_FINISH)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(IDC_SHEET_NEXT)));
        sheet.SetFinishText("E&xtract");
        SaveScreenshot(sheet.m_hWnd, "Wizard.Ready");
        // Next on the last page stays there.
        EXPECT_TRUE(sheet.PressButton(1));
        // The true from PressButton says that the button was accepted, not that the page changed.
        EXPECT_EQ(sheet.GetActivePage(), &m_ready);
        sheet.Press(IDC_SHEET_BACK);
        EXPECT_EQ(sheet.GetActivePage(), &m_destination);
        // Back's flag is not among these, so Back goes disabled as well.
        sheet.SetWizardButtons(CNPropertySheet::kWizardDisabledFinish);
        EXPECT_TRUE(IsWindowVisible(sheet.Item(IDC_SHEET_FINISH)));
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_FINISH)));
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(IDC_SHEET_BACK)));
        // Finish is visible but disabled, and its handler still runs and ends the sheet with
        // kFinished.
        EXPECT_TRUE(sheet.PressButton(2));
    });
    EXPECT_EQ(m_sheet.DoModal(), kFinished);
}

TEST_F(Wizard, TallPagesGrowTheSheetAndCancelEndsIt)
{
    m_sheet.m_steps.push_back([&](CTestSheet& sheet) {
        // Destination is not the page on show, so the sheet must have grown for all its pages when
        // it opened.
        const SIZE tallest = SystemPageSize(kDestination);
        const RECT area = sheet.ItemRect(IDC_SHEET_TAB);
        // With pages starting at y = 10 and a tallest page of 250, the line may stand no higher
        // than 260.
        EXPECT_GE(sheet.ItemRect(IDC_SHEET_SEPARATOR).top, sheet.GetPageOrigin().y + tallest.cy);
        EXPECT_EQ(sheet.ItemRect(IDC_SHEET_SEPARATOR).left, area.left);
        EXPECT_LE(sheet.ItemRect(IDCANCEL).bottom, sheet.GetClientRect().bottom);
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

} // namespace
