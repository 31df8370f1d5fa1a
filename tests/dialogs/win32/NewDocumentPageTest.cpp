/*
 * Runs the preferences sheet as a real modal dialog and checks that its new-document page, the
 * sample window inside that page and the stored settings agree. A script goes in with the sheet
 * and runs while DoModal is up: it works the page through window messages, compares the sample,
 * and ends by pressing OK or Cancel, which lets DoModal return. Helpers lead from the page to the
 * sample's parts: its right view, frame, splitter and list font. Settings go in and out through
 * CConfiguration, so a second sheet in the same test shows what the first one kept. Two pure
 * rules, the frame's extent and the fixed parts of its border, are also checked from tables
 * without any window.
 */
#include "app/frames/ArchiveWindowSample.h"
#include "app/frames/SampleFrame.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/templates/SampleTemplate.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "dialogs/preferences/PreferencesPropertySheet.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/SplitterWnd.h"
#include "platform/window/win32/View.h"
#include "resources/windows/newpage_ids.h"
#include "resources/windows/sheets_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestRegistry.h"
#include "ui/sheets/ContextHelp.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{

using CDrivenSheet = CDriven<CPreferencesPropertySheet>;

// PressButton takes these numbers. They are not the dialog results: DoModal gives IDOK (1) and
// IDCANCEL (2), and those are what RunSheet compares.
constexpr int kOK = 3;
constexpr int kCancel = 5;
constexpr int kNewPage = 2;
// What the page once took for its own message; newer systems send it as WM_GESTURENOTIFY.
constexpr UINT kGestureNotify = 0x11A;

// Gives the outer rectangle in screen coordinates, borders and caption included, so right minus
// left can be compared directly with the sizes that SetWindowPos takes. If the call fails, the
// zeroed rectangle makes the size comparisons fail.
RECT WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Zero-based index of the chosen item, or CB_ERR when nothing in the list is selected, even if the
// box shows a text.
int Selection(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

// Null when the page has no sample or one of another class, so callers assert the result before
// using it.
CBiView* RightViewOf(const CPreferencesNewDocumentPage& page)
{
    const auto* sample = dynamic_cast<const CArchiveWindowSample*>(page.GetSample());
    return sample ? sample->GetRightView() : nullptr;
}

// Goes from the outer frame on the page to its document, then to the first view and that view's
// parent frame. The outer frame and the one returned here are two windows with sizes of their own.
// Null if a step is missing or the parent is of another class.
CSampleFrame* SampleOf(CPreferencesNewDocumentPage& page)
{
    CDocument* document = page.GetSampleFrame().GetDocument();
    // The emptiness check has to come before front(), which is undefined on an empty container.
    if (!document || document->GetViews().empty())
        return nullptr;
    return dynamic_cast<CSampleFrame*>(document->GetViews().front()->GetParentFrame());
}

// Reads the height back from the font the list really uses. A negative lfHeight means character
// height in pixels, the form that the expected -MulDiv(points, dpi, 72) also has.
int ListFontHeight(CBiView* right)
{
    LOGFONTA description{};
    GetObjectA(right->GetFileView()->GetViewFont(), sizeof description, &description);
    return description.lfHeight;
}

// Each test gets a registry and a sample template of its own, and both last for the whole test.
// Several RunSheet calls in one test therefore work on the same settings.
class NewDocumentPage : public testing::Test
{
protected:
    // The page runs inside the whole sheet, as the program shows it.
    void RunSheet(const std::function<void(CPreferencesPropertySheet&, HWND)>& script, int expected = IDOK)
    {
        // The script has to name the sheet, but the sheet is constructed from the script. The
        // pointer breaks this circle: it is captured by reference and set before DoModal, which
        // runs the script.
        CDrivenSheet* driven = nullptr;
        CDrivenSheet sheet([&](HWND) {
            driven->SetActivePage(kNewPage);
            const HWND page = driven->m_newDocument.GetSafeHwnd();
            // A fatal failure here returns only from this lambda, so the script is not run without
            // a page window.
            ASSERT_TRUE(page);
            script(*driven, page);
        });
        driven = &sheet;
        // The page takes ownership of the sample, while the template stays with the fixture, which
        // outlives this local sheet. The sample has to be there before DoModal shows the page.
        sheet.m_newDocument.SetSample(std::make_unique<CArchiveWindowSample>(m_template.get()));
        EXPECT_EQ(sheet.DoModal(), expected);
    }

    // Declared before the template, so it is set up first and torn down last.
    CTestRegistry m_registry;
    std::unique_ptr<CArcDocTemplate> m_template{CreateSampleTemplate()};
};

TEST_F(NewDocumentPage, EveryChangeGoesToTheSampleAtOnceAndOkKeepsIt)
{
    CConfiguration::SetFontSize(11);
    CConfiguration::SetNewDetail(0);
    // Lives outside the scripts because the first sheet fills it and the second one compares with
    // it.
    CString face;
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND page) {
        CPreferencesNewDocumentPage& newPage = sheet.m_newDocument;
        // Taken once and used for the whole script, which relies on the page changing this view in
        // place and not replacing it.
        CBiView* right = RightViewOf(newPage);
        ASSERT_TRUE(right);
        ASSERT_TRUE(SampleOf(newPage));
        EXPECT_EQ(ComboItems(page, IDC_NEW_CONFIGURATION),
                  (std::vector<std::string>{"Window Default", "Window Maximized", "Window Minimized"}));
        EXPECT_EQ(ComboItems(page, IDC_NEW_VIEW_OPTIONS).size(), 9u);
        // 11 points is not in the list: nothing is selected, and the size stays.
        EXPECT_EQ(Selection(page, IDC_NEW_FONT_SIZE), CB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_NEW_COLUMNS, LB_GETCOUNT, 0, 0), 9);
        // Detail 0 was stored, so the list starts without a header. Choosing item 1 below brings
        // both the header and the details mode.
        EXPECT_FALSE(right->IsHeaderShown());
        SaveScreenshot(GetParent(page), "PreferencesNew");

        SelectComboItem(page, IDC_NEW_DETAIL, 1);
        EXPECT_TRUE(right->IsHeaderShown());
        EXPECT_EQ(right->GetFileView()->GetViewMode(), CNListView::kModeDetails);
        // The item index and the sort column are the same number here: item 5 sorts by column 5.
        // The click on column 1 further down checks the opposite direction.
        SelectComboItem(page, IDC_NEW_VIEW_OPTIONS, 5);
        EXPECT_EQ(right->GetFileView()->GetSortColumn(), 5);

        // Used only in the message of a failed comparison.
        const int before = ListFontHeight(right);
        SelectComboItem(page, IDC_NEW_FONT_FACE, 1);
        // Read from the box and not written out, since the installed fonts differ from machine to
        // machine.
        face = ItemText(page, IDC_NEW_FONT_FACE);
        EXPECT_EQ(newPage.GetFontFace(), face);
        // The size box has no selection, yet choosing a face must not lose the stored 11 points.
        EXPECT_EQ(newPage.GetFontSize(), 11);
        const HDC screen = GetDC(nullptr);
        // At 96 dpi, for example, 11 points give 14.67 pixels, which MulDiv rounds to 15, so the
        // height is -15. The 18 points chosen next give -24.
        EXPECT_EQ(ListFontHeight(right), -MulDiv(11, GetDeviceCaps(screen, LOGPIXELSY), 72)) << before;
        SelectComboItem(page, IDC_NEW_FONT_SIZE, 5);
        EXPECT_EQ(ListFontHeight(right), -MulDiv(18, GetDeviceCaps(screen, LOGPIXELSY), 72));
        ReleaseDC(nullptr, screen);

        // Unchecking "Name" with the space bar, as the user would.
        SetFocus(GetDlgItem(page, IDC_NEW_COLUMNS));
        // Moving the selection hides nothing by itself; the space key on the selected row does
        // that. Column 1 is checked as well, to show that only the selected column went.
        SendDlgItemMessageA(page, IDC_NEW_COLUMNS, LB_SETCURSEL, 0, 0);
        SendDlgItemMessageA(page, IDC_NEW_COLUMNS, WM_KEYDOWN, VK_SPACE, 0);
        SendDlgItemMessageA(page, IDC_NEW_COLUMNS, WM_KEYUP, VK_SPACE, 0);
        EXPECT_TRUE(right->IsColumnHidden(0));
        EXPECT_FALSE(right->IsColumnHidden(1));

        // A click on the "Size" caption of the sample chooses the sort by size; the system's message of the old
        // number changes nothing.
        right->OnColumnClick(1);
        EXPECT_EQ(Selection(page, IDC_NEW_VIEW_OPTIONS), 1);
        // The argument 4 differs from the current choice 1, so a page that took the number for a
        // choice would show it in the next line.
        newPage.SendMessage(kGestureNotify, 4);
        EXPECT_EQ(Selection(page, IDC_NEW_VIEW_OPTIONS), 1);
        SelectComboItem(page, IDC_NEW_CONFIGURATION, 1);
        // CheckDlgButton sets the mark without notifying the page, so Click follows it.
        CheckDlgButton(page, IDC_NEW_ADD_ON_NEW, BST_UNCHECKED);
        Click(page, IDC_NEW_ADD_ON_NEW);
        SaveScreenshot(GetParent(page), "PreferencesNewChanged");
        sheet.PressButton(kOK);
    });
    // These are the last choices made: the view option is 1 from the column click, not the 5
    // selected earlier, and the font size is 18, not the 11 stored at the start.
    EXPECT_EQ(CConfiguration::GetNewDetail(), 1);
    EXPECT_EQ(CConfiguration::GetNewViewOptions(), 1);
    EXPECT_EQ(CConfiguration::GetNewConfiguration(), 1);
    EXPECT_FALSE(CConfiguration::GetAddOnNew());
    EXPECT_EQ(CConfiguration::GetFontSize(), 18);
    EXPECT_EQ(CConfiguration::GetFontName(), face);

    // The next sample has the stored layout: "Name" stays hidden.
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND page) {
        CBiView* right = RightViewOf(sheet.m_newDocument);
        ASSERT_TRUE(right);
        EXPECT_TRUE(right->IsColumnHidden(0));
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_NEW_COLUMNS, LB_GETCOUNT, 0, 0), 9);
        // 18 points is in the list, so item 5 is selected now, whereas 11 points left the box
        // without a selection.
        EXPECT_EQ(Selection(page, IDC_NEW_FONT_SIZE), 5);
        EXPECT_EQ(ItemText(page, IDC_NEW_FONT_FACE), face);
        EXPECT_TRUE(right->IsHeaderShown());
        sheet.PressButton(kCancel);
    }, IDCANCEL);
}

TEST_F(NewDocumentPage, AFaceThatIsNotInstalledIsTheOneShownAndKept)
{
    // As the default face on a system that lacks it: the box names it, not the first face it lists.
    CConfiguration::SetFontName("No Such Face");
    // OK is pressed without touching the font, so storing the page must write the unknown name
    // back unchanged.
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND page) {
        EXPECT_EQ(ItemText(page, IDC_NEW_FONT_FACE), "No Such Face");
        EXPECT_EQ(sheet.m_newDocument.GetFontFace(), "No Such Face");
        SaveScreenshot(GetParent(page), "PreferencesNewFaceNotInstalled");
        sheet.PressButton(kOK);
    });
    EXPECT_EQ(CConfiguration::GetFontName(), "No Such Face");
}

// First the arithmetic by table, then the real windows with no stored size, with one above the
// minimum and with one below it.
TEST_F(NewDocumentPage, TheSampleFrameIsAtLeastItsMinimumAndNeverTakesTheSentinelForASize)
{
    struct Case
    {
        int stored;
        int minimum;
        int extent;
    };
    // The extent is the stored size plus 10, but at least the minimum: 990 gives exactly 1000, 995
    // gives 1005, and -20 falls back to 800. INT_MAX must stay as it is, since adding 10 would
    // overflow. The default marker and INT_MIN + 1 both give the minimum.
    for (const Case& row : {Case{WindowSize::kDefault, 1000, 1000}, Case{990, 1000, 1000}, Case{995, 1000, 1005},
                            Case{-20, 800, 800}, Case{INT_MAX, 800, INT_MAX}, Case{INT_MIN + 1, 800, 800}})
        EXPECT_EQ(CPreferencesNewDocumentPage::FrameExtent(row.stored, row.minimum), row.extent) << row.stored;

    // Nothing stored: the frame is 1000 by 800 and the sample takes the system's default size.
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        const RECT frame = WindowRectOf(sheet.m_newDocument.GetSampleFrame().m_hWnd);
        EXPECT_EQ(frame.right - frame.left, 1000);
        EXPECT_EQ(frame.bottom - frame.top, 800);
        CSampleFrame* sample = SampleOf(sheet.m_newDocument);
        ASSERT_TRUE(sample);
        const RECT own = WindowRectOf(sample->m_hWnd);
        // The MDI client's default for a new window, which a client without a size yet would make tiny.
        EXPECT_GT(own.right - own.left, 300) << own.left << "," << own.top << " " << own.right << "," << own.bottom;
        EXPECT_GT(own.bottom - own.top, 200);
        EXPECT_FALSE(IsIconic(sample->m_hWnd));
        SaveScreenshot(sheet.m_hWnd, "PreferencesNewDefaultSize");
        sheet.PressButton(kCancel);
    }, IDCANCEL);

    // Both numbers exceed the minimum of 1000 by 800, so the frame gets 10 more each way: 1210 by
    // 910.
    CConfiguration::SetWindowSize(1200, 900);
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        const RECT frame = WindowRectOf(sheet.m_newDocument.GetSampleFrame().m_hWnd);
        EXPECT_EQ(frame.right - frame.left, 1210);
        EXPECT_EQ(frame.bottom - frame.top, 910);
        // The box scrolls over the whole frame.
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        // GetScrollInfo reads the size and mask fields first, so they must be filled in before the
        // call.
        GetScrollInfo(sheet.m_newDocument.GetScroller().m_hWnd, SB_HORZ, &info);
        EXPECT_EQ(info.nMax, 1200 + GetSystemMetrics(SM_CYHSCROLL));
        sheet.PressButton(kCancel);
    }, IDCANCEL);

    // The sample itself has the size that archive windows keep (the screen bounds a larger one).
    CConfiguration::SetWindowSize(600, 400);
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        CSampleFrame* sample = SampleOf(sheet.m_newDocument);
        ASSERT_TRUE(sample);
        const RECT own = WindowRectOf(sample->m_hWnd);
        // 600 by 400 is below the minimum, but that bounds only the surrounding frame. The sample
        // keeps the stored size exactly.
        EXPECT_EQ(own.right - own.left, 600);
        EXPECT_EQ(own.bottom - own.top, 400);
        sheet.PressButton(kCancel);
    }, IDCANCEL);
}

// The splitter is the sample's child with the first pane's id. The cast gives null if the object
// behind that window is of another class.
CSplitterWnd* SplitterOf(CSampleFrame* sample)
{
    return dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(GetDlgItem(sample->m_hWnd, AFX_IDW_PANE_FIRST)));
}

// Dragging the split bar by the mouse, as the user does.
void DragSplit(CSplitterWnd* splitter, int by)
{
    // The middle of the bar, in the splitter's client coordinates. Moving by a distance from there
    // changes the first column by the same distance: 120 and a drag of 45 give 165.
    const int x = splitter->GetColumnWidth(0) + CSplitterWnd::kBarWidth / 2;
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 60));
    splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + by, 60));
    splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + by, 60));
}

// The sample made larger and its tree wider: OK keeps both for the archive windows to come and for the next
// sample; Cancel keeps nothing.
TEST_F(NewDocumentPage, OkKeepsTheSamplesSizeAndSplit)
{
    CConfiguration::SetWindowSize(500, 320);
    CConfiguration::SetSplitterWidth(120);
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        CSampleFrame* sample = SampleOf(sheet.m_newDocument);
        ASSERT_TRUE(sample);
        CSplitterWnd* splitter = SplitterOf(sample);
        ASSERT_TRUE(splitter);
        EXPECT_EQ(splitter->GetColumnWidth(0), 120);
        // Lets messages left over from opening be handled first, so that the next check shows that
        // building the sample does not count as a change by the user.
        PumpMessages(50);
        EXPECT_FALSE(sheet.m_newDocument.IsModified());
        ::SetWindowPos(sample->m_hWnd, nullptr, 0, 0, 560, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(50);
        EXPECT_TRUE(sheet.m_newDocument.IsModified());
        DragSplit(splitter, 45);
        PumpMessages(50);
        EXPECT_EQ(splitter->GetColumnWidth(0), 165);
        SaveScreenshot(sheet.m_hWnd, "PreferencesNewResizedSample");
        sheet.PressButton(kOK);
    });
    // Stored by OK: the dragged width and the outer size given to SetWindowPos.
    EXPECT_EQ(CConfiguration::GetSplitterWidth(), 165);
    EXPECT_EQ(CConfiguration::GetWindowSize(), (WindowSize{560, 350}));

    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        CSampleFrame* sample = SampleOf(sheet.m_newDocument);
        ASSERT_TRUE(sample);
        const RECT own = WindowRectOf(sample->m_hWnd);
        EXPECT_EQ(own.right - own.left, 560);
        EXPECT_EQ(own.bottom - own.top, 350);
        CSplitterWnd* splitter = SplitterOf(sample);
        ASSERT_TRUE(splitter);
        EXPECT_EQ(splitter->GetColumnWidth(0), 165);
        // This drag and the resize below would give 135 and 450 by 300. After Cancel the stored
        // values must still be 165 and 560 by 350.
        DragSplit(splitter, -30);
        ::SetWindowPos(sample->m_hWnd, nullptr, 0, 0, 450, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(50);
        sheet.PressButton(kCancel);
    }, IDCANCEL);
    EXPECT_EQ(CConfiguration::GetSplitterWidth(), 165);
    EXPECT_EQ(CConfiguration::GetWindowSize(), (WindowSize{560, 350}));
}

TEST_F(NewDocumentPage, TheSampleOnlyGrowsOrShrinksFromItsRightAndBottom)
{
    struct Case
    {
        UINT hit;
        bool fixed;
    };
    // Parts that would move the window, its left edge or its top edge are fixed, and so are the
    // caption's menu and buttons. The right edge, the bottom edge and their shared corner stay
    // free. HTCLIENT is not fixed either, so it is left out of the blocking.
    for (const Case& row : {Case{HTCAPTION, true}, Case{HTSYSMENU, true}, Case{HTCLOSE, true}, Case{HTMINBUTTON, true},
                            Case{HTMAXBUTTON, true}, Case{HTLEFT, true}, Case{HTTOP, true}, Case{HTTOPLEFT, true},
                            Case{HTTOPRIGHT, true}, Case{HTBOTTOMLEFT, true}, Case{HTRIGHT, false},
                            Case{HTBOTTOM, false}, Case{HTBOTTOMRIGHT, false}, Case{HTCLIENT, false}})
        EXPECT_EQ(CSampleFrame::IsFixedPart(row.hit), row.fixed) << row.hit;

    RunSheet([&](CPreferencesPropertySheet& sheet, HWND) {
        CSampleFrame* sample = SampleOf(sheet.m_newDocument);
        ASSERT_TRUE(sample);
        const RECT before = WindowRectOf(sample->m_hWnd);
        // Given to the system, a press on the caption would start a move that waits for the mouse.
        sample->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(before.left + 20, before.top + 5));
        sample->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(before.left + 20, before.top + 5));
        // A double click on a caption normally maximizes a window; the sample must ignore it and
        // also stay where it was.
        EXPECT_FALSE(IsZoomed(sample->m_hWnd));
        const RECT after = WindowRectOf(sample->m_hWnd);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        // Its title stays its own: the frame around it keeps "T".
        sample->SetWindowText("Renamed");
        char title[32] = {};
        GetWindowTextA(sheet.m_newDocument.GetSampleFrame().m_hWnd, title, sizeof title);
        EXPECT_STREQ(title, "T");
        sheet.PressButton(kCancel);
    }, IDCANCEL);
}

// At namespace scope because RecordHelp gets only a window and an id and has nowhere else to put
// them. The test clears it before its run.
std::vector<DWORD> g_helpIds;

void RecordHelp(HWND, DWORD helpId)
{
    g_helpIds.push_back(helpId);
}

// The help ids go to the system's help with the program's help file; the page and its controls have theirs, the
// sheet's tabs none.
TEST_F(NewDocumentPage, ContextHelpNamesThePageAndTheControl)
{
    // The former handler is put back after the sheet closes; otherwise later tests in this process
    // would still call RecordHelp.
    const ContextHelpHandler previous = SetContextHelpHandler(&RecordHelp);
    g_helpIds.clear();
    RunSheet([&](CPreferencesPropertySheet& sheet, HWND page) {
        const auto ask = [](HWND window, int controlId) {
            HELPINFO info{sizeof info, HELPINFO_WINDOW, controlId, nullptr, 0, {}};
            return SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        };
        EXPECT_TRUE(ask(page, IDC_NEW_VIEW_OPTIONS));
        // The tab's request is answered too, but must record nothing: the list below holds a
        // single id.
        EXPECT_TRUE(ask(sheet.m_hWnd, IDC_SHEET_TAB));
        sheet.PressButton(kCancel);
    }, IDCANCEL);
    SetContextHelpHandler(previous);
    // The low word is the control and the high word the page's dialog, so control 0x10 on dialog
    // 0x2 would be asked for as 0x00020010.
    EXPECT_EQ(g_helpIds, std::vector<DWORD>{MAKELONG(IDC_NEW_VIEW_OPTIONS, IDD_PREFERENCES_NEW)});
}

// Uses no fixture, so it makes its own registry and template, both before the sheet that needs
// them. Nothing in the body chooses a language; Japanese must already be in effect.
TEST(JapaneseNewDocumentPage, SpeaksJapanese)
{
    const CTestRegistry registry;
    const std::unique_ptr<CArcDocTemplate> sampleTemplate(CreateSampleTemplate());
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND window) {
        driven->SetActivePage(kNewPage);
        // Checks only that the first entry is not the English one. front() needs a filled list.
        EXPECT_NE(ComboItems(driven->m_newDocument.GetSafeHwnd(), IDC_NEW_CONFIGURATION).front(),
                  "Window Default");
        SaveScreenshot(window, "JapanesePreferencesNew");
        driven->PressButton(kCancel);
    });
    driven = &sheet;
    sheet.m_newDocument.SetSample(std::make_unique<CArchiveWindowSample>(sampleTemplate.get()));
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
