/*
 * Tests print preview in a complete MDI application: frame, child, document and a view that prints
 * numbered pages to a test printer writing PostScript. SetUp opens the view through the
 * application's own New command; StartPreview then asks that view for a preview and finds the
 * resulting window in the frame by its id. Tests steer the view through g_setup, which must be
 * filled in before the preview starts, and read the outcome from the preview, its button bar, the
 * status bar and the view's counters. Message boxes are diverted to g_messages, so a failure to
 * start can be checked as text.
 */
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/PreviewBar.h"
#include "platform/window/win32/PreviewView.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"
#include "platform/window/win32/StatusBar.h"
#include "platform/window/win32/View.h"
#include "platform/window/win32/ViewPrinting.h"
#include "resources/strings/preview.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/app/views/TestPrinter.h"
#include "tests/support/TestDirectory.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr UINT kFilePrint = 0xE107;
constexpr UINT kFileNew = 0xE100;
constexpr UINT kAcceleratedCommand = 40010;

// What the next preview's view does.
struct pagesSetup
{
    UINT pages = 3;
    // Zero means that the view does not say how many pages to show, which leaves the choice to the
    // application.
    UINT previewPages = 0;
    bool noPrinter = false;
} g_setup;

std::vector<std::string> g_messages;

// Takes the place of the message box, so a test does not stop to wait for a person, and answers as
// if OK was pressed.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class CPagesDocument : public CDocument
{
    DECLARE_DYNCREATE(CPagesDocument)
};
IMPLEMENT_DYNCREATE(CPagesDocument, CDocument)

// Prints numbered pages: a line of text and a black square of an inch, an inch in and two down.
class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)

public:
    void OnDraw(CDC* dc) override { dc->TextOut(10, 10, "The view itself"); }
    bool OnPreparePrinting(CPrintInfo* info) override
    {
        // Set before DoPreparePrinting, which receives the same info.
        info->m_nNumPreviewPages = g_setup.previewPages;
        // Device names come first here: with noPrinter set, no printer DC is supplied even for a
        // preview.
        if (g_setup.noPrinter)
            info->m_pPD->m_pd.hDevNames = MakeDeviceNames("No Such Printer");
        else if (info->m_bPreview)
            info->m_pPD->m_pd.hDC = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
        // A false result stops the preview before OnBeginPrinting, so begun stays at 0.
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* info) override
    {
        // Compared with ended to show that each start of printing was matched by an end.
        ++begun;
        // The page count becomes known here, after the preparation and before the first page is
        // drawn.
        info->SetMaxPage(g_setup.pages);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        // All sizes below follow the printer's resolution, so the page has the same layout in
        // inches on the printer and in the preview.
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        // 24 points, large enough to read in the screenshots.
        const HFONT font =
            CreateFontA(-dpi / 3, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        // The old font must go back into the DC before the new one is deleted, since a font still
        // selected cannot be deleted properly.
        const HGDIOBJ previous = dc->SelectObject(font);
        const CString text = FormatText("Printed page %u of %u", info->m_nCurPage, g_setup.pages);
        // Half an inch inside the drawing rectangle on both axes.
        dc->TextOut(info->m_rectDraw.left + dpi / 2, info->m_rectDraw.top + dpi / 2, text);
        dc->SelectObject(previous);
        DeleteObject(font);
        // At 600 dots per inch this fills x from 600 to 1200 and y from 1200 to 1800. The pixel
        // checks in the drawing test rely on this place.
        dc->FillRect(RECT{dpi, 2 * dpi, 2 * dpi, 3 * dpi}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }

    int begun = 0;
    int ended = 0;
    int printCommands = 0;

private:
    // Builds the block that names a printer for the print dialog data: a DEVNAMES header followed
    // by the driver, device and output names. The driver and output names stay empty.
    static HGLOBAL MakeDeviceNames(const char* device)
    {
        // Includes the terminator: "No Such Printer" gives 15 + 1 = 16.
        const size_t length = std::strlen(device) + 1;
        // The two extra bytes are the terminators of the empty driver and output names, already
        // zero through GMEM_ZEROINIT.
        const HGLOBAL names = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + length + 2);
        auto* header = static_cast<DEVNAMES*>(GlobalLock(names));
        header->wDriverOffset = sizeof(DEVNAMES);
        header->wDeviceOffset = sizeof(DEVNAMES) + 1;
        // Offsets count from the start of the header. With its 8 bytes and a length of 16, the
        // driver is at 8, the device at 9 and the output at 25, the last of 26 bytes.
        header->wOutputOffset = static_cast<WORD>(sizeof(DEVNAMES) + 1 + length);
        std::memcpy(reinterpret_cast<char*>(header) + header->wDeviceOffset, device, length);
        GlobalUnlock(names);
        return names;
    }
    // Takes the print command without printing, so a test can see whether the preview passed it
    // on.
    void OnFilePrint() { ++printCommands; }

    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

BEGIN_MESSAGE_MAP(CPagesView, CView)
ON_COMMAND(kFilePrint, OnFilePrint)
END_MESSAGE_MAP()

class CPreviewFrame : public CMDIFrameWnd
{
public:
    CStatusBar m_statusBar;
    // Stands for the frame's tool bars: a bar along the top that the preview puts away.
    CStatusBar m_topBar;

protected:
    int OnCreate(CREATESTRUCTA* create)
    {
        // The base class creates its part first, then come the two bars. Returning -1 makes the
        // creation of the window fail.
        if (CMDIFrameWnd::OnCreate(create) == -1 || !m_statusBar.Create(this) ||
            !m_topBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
            return -1;
        // Both bars get a single pane, so pane 0 is the one that StatusText reads.
        static const UINT indicators[] = {ID_SEPARATOR};
        m_statusBar.SetIndicators(indicators, 1);
        m_topBar.SetIndicators(indicators, 1);
        m_topBar.SetPaneText(0, "Tool bar");
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CPreviewApp : public CWinApp
{
public:
    // Makes the protected shutdown step callable, so a test can check what it stores without
    // ending the application.
    int Exit() { return ExitInstance(); }
    void OnNew() { OnFileNew(); }

protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewApp, CWinApp)
ON_COMMAND(kFileNew, OnNew)
END_MESSAGE_MAP()

class PrintPreview : public testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so each one starts again from the defaults.
        g_setup = pagesSetup{};
        g_messages.clear();
        // The earlier handler is kept for TearDown to put back.
        m_previousHandler = SetMessageBoxHandler(&RecordMessage);
        ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
        m_app.SetRegistryKey("Quorlen Preview Tests");
        auto* docTemplate = new CMultiDocTemplate(1, RUNTIME_CLASS(CPagesDocument),
                                                  RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CPagesView));
        // The template must be registered before the New command below, which creates the
        // document, view and child from it.
        m_app.AddDocTemplate(docTemplate);
        m_frame = new CPreviewFrame;
        m_menu = CreateMenu();
        AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
        ASSERT_TRUE(m_frame->Create(nullptr, "Preview", WS_OVERLAPPEDWINDOW, RECT{10, 10, 810, 610}, nullptr,
                                    m_menu));
        ACCEL key{FVIRTKEY | FCONTROL, 'P', static_cast<WORD>(kAcceleratedCommand)};
        // A second copy of the handle is kept because the preview clears the frame's own while it
        // is open.
        m_frame->m_hAccelTable = m_accelerators = CreateAcceleratorTableA(&key, 1);
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        // Sent and not posted, so the child window exists when the next line asks for it.
        m_frame->SendMessage(WM_COMMAND, kFileNew);
        CMDIChildWnd* child = m_frame->MDIGetActive();
        ASSERT_NE(child, nullptr);
        child->ShowWindow(SW_MAXIMIZE);
        m_view = dynamic_cast<CPagesView*>(child->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        // Lets the windows settle before a test compares positions or focus.
        PumpMessages(50);
    }
    void TearDown() override
    {
        // SetUp can stop at a failed assertion before the frame was created.
        if (m_frame)
        {
            // Detached first, so the application holds no pointer to the frame while it is
            // destroyed.
            m_app.m_pMainWnd = nullptr;
            m_frame->DestroyWindow();
        }
        DestroyAcceleratorTable(m_accelerators);
        PumpMessages(20);
        // Put back last, so a message box raised while the windows close is still recorded.
        SetMessageBoxHandler(m_previousHandler);
    }

    // An open preview takes over the id of the first pane, which otherwise belongs to the MDI
    // client. The cast turns the client, or a missing window, into null, so null means that no
    // preview is open.
    CPreviewView* Preview() const
    {
        return dynamic_cast<CPreviewView*>(
            CWnd::FromHandlePermanent(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PANE_FIRST)));
    }
    // Returns null when the preview did not open. The pointer is of no use after the preview has
    // closed.
    CPreviewView* StartPreview()
    {
        m_view->OnFilePrintPreview();
        PumpMessages(50);
        return Preview();
    }
    // Without a preview bar the lookup finds no window and the answer is false.
    bool ButtonEnabled(UINT command) const
    {
        const HWND bar = GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR);
        return IsWindowEnabled(GetDlgItem(bar, static_cast<int>(command))) != 0;
    }
    std::string ButtonText(UINT command) const
    {
        const HWND bar = GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR);
        char text[100] = {};
        GetWindowTextA(GetDlgItem(bar, static_cast<int>(command)), text, sizeof text);
        return text;
    }
    std::string StatusText() const { return std::string(m_frame->m_statusBar.GetPaneText(0)); }
    COLORREF PixelAt(CPreviewView* preview, POINT at) const
    {
        // Paints what is still pending; otherwise the pixel could show the state before the last
        // command.
        UpdateWindow(preview->m_hWnd);
        const HDC dc = GetDC(preview->m_hWnd);
        const COLORREF color = GetPixel(dc, at.x, at.y);
        ReleaseDC(preview->m_hWnd, dc);
        return color;
    }
    // Where a point of the printable area in printer pixels shows in the preview's first sheet.
    POINT OnScreen(CPreviewView* preview, int x, int y) const
    {
        CDC printer;
        printer.CreateDC(nullptr, kPrinter, nullptr);
        const RECT paper = preview->GetPaperRect(0);
        // The paper rectangle covers the whole sheet, margins included, so it is divided by the
        // physical width. A sheet of 5100 printer pixels shown 425 wide gives 1/12, and 900 pixels
        // from the sheet's edge then lie 75 screen pixels inside it.
        const double scale = double(paper.right - paper.left) / printer.GetDeviceCaps(PHYSICALWIDTH);
        // Printer coordinates start at the printable area, so its offset on the sheet is added
        // before scaling.
        return POINT{paper.left + int((printer.GetDeviceCaps(PHYSICALOFFSETX) + x) * scale),
                     paper.top + int((printer.GetDeviceCaps(PHYSICALOFFSETY) + y) * scale)};
    }
    int PrinterDpi() const
    {
        CDC printer;
        printer.CreateDC(nullptr, kPrinter, nullptr);
        return printer.GetDeviceCaps(LOGPIXELSX);
    }

    CTestDirectory m_directory;
    CPreviewApp m_app;
    CPreviewFrame* m_frame = nullptr;
    CPagesView* m_view = nullptr;
    HMENU m_menu = nullptr;
    HACCEL m_accelerators = nullptr;
    MessageBoxHandler m_previousHandler = nullptr;
};

TEST_F(PrintPreview, ShowsOneOrTwoPagesAndStepsThroughThemToTheLast)
{
    // One row gives the document's length, the two sources for the number of sheets, and what must
    // come of them.
    struct Case
    {
        UINT pages;
        UINT viewAsks;
        UINT applicationRemembers;
        UINT shown;
        const char* firstStatus;
        const char* lastStatus;
    };
    // A number from the view wins over the application's, 7 is limited to 2, and one sheet is
    // shown when neither says. The last row shows two sheets for a document of one page, and the
    // status still names a single page.
    const Case cases[] = {
        {5, 0, 0, 1, "Page 1", "Page 5"},       {5, 0, 2, 2, "Pages 1-2", "Pages 4-5"},
        {5, 1, 2, 1, "Page 1", "Page 5"},       {5, 2, 1, 2, "Pages 1-2", "Pages 4-5"},
        {5, 7, 0, 2, "Pages 1-2", "Pages 4-5"}, {1, 0, 0, 1, "Page 1", "Page 1"},
        {1, 2, 0, 2, "Page 1", "Page 1"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.pages << " pages, view " << test.viewAsks << ", application "
                                        << test.applicationRemembers);
        g_setup.pages = test.pages;
        g_setup.previewPages = test.viewAsks;
        // Set in each pass, as the application object is shared by all rows.
        m_app.m_nNumPreviewPages = test.applicationRemembers;
        CPreviewView* preview = StartPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetPagesShown(), test.shown);
        EXPECT_EQ(StatusText(), test.firstStatus);
        EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_PREV));
        int steps = 0;
        // The limit of 10 ends the loop even if the button never greys.
        while (ButtonEnabled(AFX_ID_PREVIEW_NEXT) && steps < 10)
        {
            preview->OnPreviewCommand(AFX_ID_PREVIEW_NEXT);
            ++steps;
        }
        // A step moves by one page even with two shown: 5 pages and 2 shown take 3 steps, ending
        // at pages 4-5. The comparison also keeps the unsigned subtraction 1 - 2 from wrapping in
        // the last row.
        EXPECT_EQ(steps, static_cast<int>(test.pages > test.shown ? test.pages - test.shown : 0));
        EXPECT_EQ(StatusText(), test.lastStatus);
        EXPECT_EQ(ButtonEnabled(AFX_ID_PREVIEW_PREV), steps > 0);
        // Nothing past the last page.
        preview->OnPreviewCommand(AFX_ID_PREVIEW_NEXT);
        // The command is called directly here, past the greyed button, and must leave the page as
        // it was.
        EXPECT_EQ(preview->GetCurrentPage(), 1u + static_cast<UINT>(steps));
        preview->Close();
        EXPECT_EQ(Preview(), nullptr);
        EXPECT_EQ(m_view->begun, m_view->ended);
    }
}

TEST_F(PrintPreview, ClosingGivesTheFrameBackAsItWas)
{
    // Handles and place are taken before the first preview and serve as the reference for both
    // passes.
    const HWND client = m_frame->m_hWndMDIClient;
    const HWND topBar = m_frame->m_topBar.m_hWnd;
    const RECT clientPlace = [&] {
        RECT rect{};
        GetWindowRect(client, &rect);
        return rect;
    }();
    // Twice: by the Close button and by Escape.
    for (bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        CPreviewView* preview = StartPreview();
        ASSERT_NE(preview, nullptr);
        // The counter belongs to the view, which lives through both passes.
        EXPECT_EQ(m_view->begun, escape ? 2 : 1);
        // The menu is taken off the frame but not destroyed, as the same handle must return later.
        EXPECT_EQ(GetMenu(m_frame->m_hWnd), nullptr);
        EXPECT_FALSE(IsWindowVisible(client));
        EXPECT_FALSE(IsWindowVisible(topBar));
        EXPECT_TRUE(m_frame->m_statusBar.IsWindowVisible());
        EXPECT_EQ(m_frame->m_hAccelTable, nullptr);
        EXPECT_EQ(GetFocus(), preview->m_hWnd);
        // The bar lies across the top, the preview fills what is left above the status bar.
        const RECT bar = CWnd::FromHandle(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR))->GetWindowRect();
        const RECT shown = preview->GetWindowRect();
        const RECT frameClient = m_frame->GetClientRect();
        POINT origin{0, 0};
        // Turns the frame's client corner into screen coordinates, the ones in which the other
        // rectangles are given.
        ClientToScreen(m_frame->m_hWnd, &origin);
        EXPECT_EQ(bar.top, origin.y);
        EXPECT_EQ(shown.top, bar.bottom);
        // A client rectangle starts at 0, so its right edge is the width.
        EXPECT_EQ(shown.right - shown.left, frameClient.right);
        EXPECT_EQ(shown.bottom, m_frame->m_statusBar.GetWindowRect().top);

        // The frame's keys are the preview's now.
        MSG key{preview->m_hWnd, WM_KEYDOWN, 'P', 0, 0, {}};
        // True means that the key was consumed and goes no further.
        EXPECT_TRUE(m_app.PreTranslateMessage(&key));
        if (escape)
        {
            // Goes through the application's translation, as a key from the message loop would.
            MSG escapeKey{preview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            EXPECT_TRUE(m_app.PreTranslateMessage(&escapeKey));
        }
        else
        {
            SendMessageA(GetDlgItem(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR), AFX_ID_PREVIEW_CLOSE),
                         BM_CLICK, 0, 0);
        }
        PumpMessages(50);
        EXPECT_EQ(Preview(), nullptr);
        // The MDI client has its id back, which is also why Preview() finds nothing.
        EXPECT_EQ(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PANE_FIRST), client);
        EXPECT_EQ(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
        EXPECT_EQ(GetMenu(m_frame->m_hWnd), m_menu);
        EXPECT_TRUE(IsWindowVisible(client));
        EXPECT_TRUE(IsWindowVisible(topBar));
        // The very table that SetUp made, not a copy.
        EXPECT_EQ(m_frame->m_hAccelTable, m_accelerators);
        RECT place{};
        GetWindowRect(client, &place);
        EXPECT_TRUE(EqualRect(&place, &clientPlace));
        EXPECT_EQ(GetFocus(), m_view->m_hWnd);
        EXPECT_EQ(m_view->ended, m_view->begun);
        // Closing must not be taken for a request to print.
        EXPECT_EQ(m_view->printCommands, 0);
    }
    SaveScreenshot(m_frame->m_hWnd, "PrintPreviewClosed");
}

TEST_F(PrintPreview, PrintClosesThePreviewAndPrintsAsTheViewDoes)
{
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    // A second preview does not start over the first.
    m_view->OnFilePrintPreview();
    // The same window must still be there, and OnBeginPrinting must not have run again.
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(m_view->begun, 1);
    SendMessageA(GetDlgItem(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PREVIEW_BAR), AFX_ID_PREVIEW_PRINT), BM_CLICK,
                 0, 0);
    PumpMessages(50);
    EXPECT_EQ(Preview(), nullptr);
    // The button reached the view as the ordinary print command, counted in OnFilePrint.
    EXPECT_EQ(m_view->printCommands, 1);
    EXPECT_EQ(m_view->ended, 1);
    EXPECT_EQ(GetMenu(m_frame->m_hWnd), m_menu);
}

TEST_F(PrintPreview, WithoutAPrinterSaysSoAndShowsNothing)
{
    // Makes OnPreparePrinting name a printer that does not exist.
    g_setup.noPrinter = true;
    EXPECT_EQ(StartPreview(), nullptr);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], std::string(LoadResourceString(IDS_PREVIEW_NO_PRINTER)));
    EXPECT_EQ(m_view->begun, 0);
    EXPECT_EQ(GetMenu(m_frame->m_hWnd), m_menu);
    // The frame must not have been rearranged: the menu and the first pane are still the usual
    // ones.
    EXPECT_EQ(GetDlgItem(m_frame->m_hWnd, AFX_IDW_PANE_FIRST), m_frame->m_hWndMDIClient);
}

TEST_F(PrintPreview, TheTwoPageChoiceIsRememberedAndSaved)
{
    // Must match the name that SetUp gives to SetRegistryKey.
    const char* const key = "Software\\Quorlen Preview Tests";
    // Removes what an earlier run may have left, since the check for -1 below needs a missing
    // value.
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    // The button names what a press would bring, not the present state.
    EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), "&Two Page");
    preview->OnPreviewCommand(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), "&One Page");
    EXPECT_EQ(StatusText(), "Pages 1-2");
    // The application learns of the choice at once, while the registry gets it at exit.
    EXPECT_EQ(m_app.m_nNumPreviewPages, 2u);
    preview->Close();
    // The next preview of a view that does not say starts with two.
    preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    preview->Close();

    // The default of -1 comes back, which shows that nothing has been written yet.
    EXPECT_EQ(m_app.GetProfileInt("Settings", "PreviewPages", -1), -1);
    m_app.Exit();
    EXPECT_EQ(m_app.GetProfileInt("Settings", "PreviewPages", -1), 2);
    // No choice leaves what is stored.
    m_app.m_nNumPreviewPages = 0;
    m_app.Exit();
    EXPECT_EQ(m_app.GetProfileInt("Settings", "PreviewPages", -1), 2);
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
}

TEST_F(PrintPreview, ZoomsFromTheFitToLargerSheetsThatScroll)
{
    g_setup.previewPages = 2;
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    const RECT client = preview->GetClientRect();
    // Sheet widths for the three zoom steps, to be compared once all are known.
    std::vector<long> widths;
    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        const RECT paper = preview->GetPaperRect(0);
        widths.push_back(paper.right - paper.left);
        // The step number is used as the zoom value, so the enumeration must run 0, 1, 2 from the
        // fit upwards.
        EXPECT_EQ(preview->GetZoom(), static_cast<CPreviewView::Zoom>(step));
        // Enlarging drops to a single sheet, and the choice of two has to wait until the fit is
        // back.
        EXPECT_EQ(preview->GetPagesShown(), step == 0 ? 2u : 1u);
        EXPECT_EQ(ButtonEnabled(AFX_ID_PREVIEW_ZOOMIN), step < 2);
        EXPECT_EQ(ButtonEnabled(AFX_ID_PREVIEW_ZOOMOUT), step > 0);
        EXPECT_EQ(ButtonEnabled(AFX_ID_PREVIEW_NUMPAGE), step == 0);
        const bool scrolls = (GetWindowLongA(preview->m_hWnd, GWL_STYLE) & WS_VSCROLL) != 0;
        EXPECT_EQ(scrolls, step > 0);
        if (step == 0)
        {
            // Both sheets fit.
            const RECT second = preview->GetPaperRect(1);
            EXPECT_GE(paper.left, 0);
            EXPECT_GE(paper.top, 0);
            EXPECT_LE(second.right, client.right);
            EXPECT_LE(paper.bottom, client.bottom);
            EXPECT_GT(second.left, paper.right);
        }
        // The third pass asks for more at the largest zoom. It must change nothing, as the two
        // steps out below have to reach the fit again.
        preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    }
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_GT(widths[2], widths[1]);
    // Scrolling an enlarged sheet moves it.
    const RECT before = preview->GetPaperRect(0);
    SendMessageA(preview->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Paging down moves the sheet up, so its top gets a smaller coordinate.
    EXPECT_LT(preview->GetPaperRect(0).top, before.top);
    for (int step = 0; step < 2; ++step)
        preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoom(), CPreviewView::kZoomFit);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    // Back at the fit the sheet must have exactly its first width.
    EXPECT_EQ(preview->GetPaperRect(0).right - preview->GetPaperRect(0).left, widths[0]);
    preview->Close();
}

TEST_F(PrintPreview, DrawsThePagesThatThePrinterPrints)
{
    g_setup.pages = 3;
    // A single sheet, so that OnScreen, which measures sheet 0, looks at page 1.
    g_setup.previewPages = 1;
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    std::vector<std::vector<std::string>> previewed;
    for (UINT page = 1; page <= 3; ++page)
        previewed.push_back(ReadMetafileLines(preview->GetPageMetafile(page)));
    // A page past the last has no metafile.
    EXPECT_EQ(preview->GetPageMetafile(4), nullptr);

    // The square shows where the printer puts it, on white paper, at the fit and enlarged.
    const int dpi = PrinterDpi();
    for (int zoom = 0; zoom < 2; ++zoom)
    {
        SCOPED_TRACE(zoom);
        // Measured in inches, the square covers 1 to 2 across and 2 to 3 down. The first point,
        // 1.5 by 2.5, is its middle; the others lie an inch to its right and an inch beneath it.
        EXPECT_EQ(PixelAt(preview, OnScreen(preview, dpi * 3 / 2, dpi * 5 / 2)), RGB(0, 0, 0));
        EXPECT_EQ(PixelAt(preview, OnScreen(preview, dpi * 3, dpi * 5 / 2)), RGB(255, 255, 255));
        EXPECT_EQ(PixelAt(preview, OnScreen(preview, dpi * 3 / 2, dpi * 4)), RGB(255, 255, 255));
        preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    }
    preview->Close();

    {
        // The block ends the life of the printer DC before the printed file is read.
        CDC printer;
        ASSERT_TRUE(printer.CreateDC(nullptr, kPrinter, nullptr));
        CPrintInfo info;
        EXPECT_TRUE(PrintViewPages(*m_view, printer, info, "pages"));
    }
    const auto printed = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(printed.size(), 3u);
    // Compares the text line by line for all three pages, so a difference in order or content
    // shows up.
    EXPECT_EQ(previewed, printed);
    ASSERT_FALSE(previewed[2].empty());
    // Pages count from 1 but the vector from 0, so index 2 is page 3.
    EXPECT_EQ(previewed[2][0], "Printed page 3 of 3");
}

// The preview in each of its states, for a person to look at.
void ShowEveryState(CPreviewView* preview, CWnd* frame, const std::string& language)
{
    SaveScreenshot(frame->m_hWnd, "PrintPreviewOnePage" + language);
    preview->OnPreviewCommand(AFX_ID_PREVIEW_NUMPAGE);
    // Of three pages this moves from 1-2 to 2-3, with the two-page view already on.
    preview->OnPreviewCommand(AFX_ID_PREVIEW_NEXT);
    SaveScreenshot(frame->m_hWnd, "PrintPreviewTwoPages" + language);
    preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    SaveScreenshot(frame->m_hWnd, "PrintPreviewZoomed" + language);
    preview->OnPreviewCommand(AFX_ID_PREVIEW_ZOOMIN);
    SaveScreenshot(frame->m_hWnd, "PrintPreviewZoomedIn" + language);
}

TEST_F(PrintPreview, Screenshots)
{
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_CLOSE), "&Close");
    ShowEveryState(preview, m_frame, "");
    preview->Close();
}

using JapanesePrintPreview = PrintPreview;

// The alias gives the same fixture a second suite name, so this test can be selected separately.
// It passes where the resource strings are not the English ones.
TEST_F(JapanesePrintPreview, Screenshots)
{
    CPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_CLOSE), std::string(LoadResourceString(IDS_PREVIEW_CLOSE)));
    // Makes sure that the comparison above was not made against English text.
    EXPECT_NE(ButtonText(AFX_ID_PREVIEW_CLOSE), "&Close");
    EXPECT_EQ(StatusText(), std::string(FormatResourceString(IDS_PREVIEW_PAGE, "1")));
    ShowEveryState(preview, m_frame, "Japanese");
    preview->Close();
}

} // namespace
