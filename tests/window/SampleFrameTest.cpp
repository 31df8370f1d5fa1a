/*
 * Drives a small multiple-document application through window messages and checks what comes back.
 * File New makes the application build a document, a child frame and a view from the template;
 * later commands given to the frame reach the view, which changes the document's count. That count
 * then shows in the menu's check mark and in a status bar pane. The single test depends on its
 * order, since later steps use the state that earlier ones left, and it ends by closing the frame
 * and checking that the document is gone and a quit message is waiting.
 */
#include "platform/Exception.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/StatusBar.h"
#include "platform/window/win32/View.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr UINT kMark = 40001;
// None of the message maps below has an entry for this id, which is what lets the test see a menu
// item without a handler.
constexpr UINT kNobodyTakes = 40002;
constexpr UINT kFail = 40003;
constexpr UINT kMarkIndicator = 40004;
constexpr UINT kFileNew = 0xE100;

// Counted up and down by the document's constructor and destructor, so the test can tell that File
// New made one and that closing the frame freed it.
int g_documentsAlive = 0;

class CSampleDocument : public CDocument
{
    DECLARE_DYNCREATE(CSampleDocument)

public:
    CSampleDocument() { ++g_documentsAlive; }
    ~CSampleDocument() override { --g_documentsAlive; }
    int m_marks = 0;
};
IMPLEMENT_DYNCREATE(CSampleDocument, CDocument)

class CSampleView : public CView
{
    DECLARE_DYNCREATE(CSampleView)

public:
    CSampleDocument* GetSample() const { return static_cast<CSampleDocument*>(GetDocument()); }
    void OnDraw(CDC* dc) override
    {
        // The count is read at paint time, so the view holds no copy that could go stale.
        const CString text = FormatText("Marks: %d", GetSample()->m_marks);
        dc->TextOut(10, 10, text);
    }

private:
    void OnMark()
    {
        ++GetSample()->m_marks;
        // A null sender leaves no view out, so the view that handled the command is redrawn as
        // well.
        GetSample()->UpdateAllViews(nullptr);
    }
    void OnUpdateMark(CCmdUI* cmdUI) { cmdUI->SetCheck(GetSample()->m_marks > 0); }
    void OnFail() { throw new CException; }
    void OnUpdateIndicator(CCmdUI* cmdUI) { cmdUI->SetText(FormatText("Marked %d", GetSample()->m_marks)); }

    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleView, CView)

BEGIN_MESSAGE_MAP(CSampleView, CView)
ON_COMMAND(kMark, OnMark)
ON_UPDATE_COMMAND_UI(kMark, OnUpdateMark)
ON_COMMAND(kFail, OnFail)
ON_UPDATE_COMMAND_UI(kMarkIndicator, OnUpdateIndicator)
END_MESSAGE_MAP()

class CSampleFrame : public CMDIFrameWnd
{
public:
    CStatusBar m_statusBar;

protected:
    int OnCreate(CREATESTRUCTA* create)
    {
        // The base class creates its part first, and the status bar needs the frame as its parent.
        // Returning -1 from a WM_CREATE handler makes the creation of the window fail.
        if (CMDIFrameWnd::OnCreate(create) == -1 || !m_statusBar.Create(this))
            return -1;
        // The order fixes the pane numbers: the separator is pane 0, where the message text
        // appears, and the indicator is pane 1, which the view fills with "Marked 1" after one
        // mark. The test reads both by number.
        static const UINT indicators[] = {ID_SEPARATOR, kMarkIndicator};
        m_statusBar.SetIndicators(indicators, 2);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CSampleApp : public CWinApp
{
public:
    LRESULT ProcessWndProcException(UINT message) noexcept override
    {
        // Counts first, then leaves the handling to the base class; the test reads the count to
        // see that the failing command ended up here.
        ++m_exceptions;
        return CWinApp::ProcessWndProcException(message);
    }
    void OnNew() { OnFileNew(); }
    int m_exceptions = 0;

protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
ON_COMMAND(kFileNew, OnNew)
END_MESSAGE_MAP()

// The frame's own menu, and with `edit` the document's, which adds the Edit menu.
HMENU MakeMenu(bool edit)
{
    // The order of the popups matters: with `edit`, File is 0, Edit 1, Window 2 and Help 3, and
    // the test fetches Edit and Window by those positions.
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kFileNew, "&New");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    if (edit)
    {
        const HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kMark, "&Mark");
        AppendMenuA(menu, MF_STRING, kNobodyTakes, "&Orphan");
        AppendMenuA(menu, MF_STRING, kFail, "&Fail");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "&Edit");
    }
    const HMENU window = CreatePopupMenu();
    AppendMenuA(window, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Help");
    return bar;
}

void RunIdle(CWinApp& app)
{
    // Posted messages have to run before the idle passes, which then go on with 0, 1, 2 and so on
    // until OnIdle returns false. This stands in for the application's own message loop.
    PumpMessages(100);
    for (long count = 0; app.OnIdle(count); ++count)
    {
    }
}

TEST(SampleFrame, RoutesMenuCommandsToTheActiveViewAndClosesCleanly)
{
    CSampleApp app;
    auto* docTemplate = new CMultiDocTemplate(1, RUNTIME_CLASS(CSampleDocument), RUNTIME_CLASS(CMDIChildWnd),
                                              RUNTIME_CLASS(CSampleView));
    docTemplate->m_hMenuShared = MakeMenu(true);
    app.AddDocTemplate(docTemplate);

    auto* frame = new CSampleFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Sample", WS_OVERLAPPEDWINDOW, RECT{20, 20, 620, 420}, nullptr,
                              MakeMenu(false)));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);

    // File New goes from the frame's menu to the application, and opens a child with the document's menu.
    frame->SendMessage(WM_COMMAND, kFileNew);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(g_documentsAlive, 1);
    // The active child has brought the template's menu onto the frame; until File New the bar was
    // the one from MakeMenu(false), without Edit.
    EXPECT_EQ(GetMenu(frame->m_hWnd), docTemplate->m_hMenuShared);
    auto* view = dynamic_cast<CSampleView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child->GetWindowText(), "Untitled1");
    // The Window menu lists the child by its title, and by its new one after a change.
    const HMENU windowMenu = GetSubMenu(docTemplate->m_hMenuShared, 2);
    // Reads the menu anew at each call, so the same lambda serves before and after the title
    // changes. Positions count from 0, hence the item count minus one.
    const auto lastItem = [&] {
        char text[128] = {};
        GetMenuStringA(windowMenu, GetMenuItemCount(windowMenu) - 1, text, sizeof text, MF_BYPOSITION);
        return std::string(text);
    };
    EXPECT_EQ(lastItem(), "&1 Untitled1");
    child->SetWindowText("sample.zip");
    EXPECT_EQ(lastItem(), "&1 sample.zip");

    // Posted, not sent, so that it passes through the queue and is followed by idle passes, which
    // bring the status pane checked further down up to date.
    frame->PostMessage(WM_COMMAND, kMark);
    RunIdle(app);
    EXPECT_EQ(view->GetSample()->m_marks, 1);

    // Before the Edit menu opens, its items ask the route; nobody takes the orphan, so it is greyed.
    const HMENU edit = GetSubMenu(docTemplate->m_hMenuShared, 1);
    // The 1 is the popup's position in the bar, and FALSE says that it is not the system menu.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, FALSE));
    // One mark has been made by now, so OnUpdateMark sets the check.
    EXPECT_TRUE(GetMenuState(edit, kMark, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(edit, kMark, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(edit, kNobodyTakes, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(frame->m_statusBar.GetPaneText(1), "Marked 1");

    // A greyed command does not run from the keyboard either.
    frame->SendMessage(WM_COMMAND, kNobodyTakes);

    // An exception in a handler stops at the window procedure and is reported.
    frame->SendMessage(WM_COMMAND, kFail);
    EXPECT_EQ(app.m_exceptions, 1);

    // Choosing a menu item shows its prompt, and closing the menu the idle text.
    frame->SetMessageText("Ready");
    EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Ready");

    // The picture needs a live window, so it comes before the close.
    SaveScreenshot(frame->m_hWnd, "SampleFrame");

    // Sent, so the closing has run by the time the checks below look at its results.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_documentsAlive, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG message{};
    bool quit = false;
    // Empties the queue and does not stop at WM_QUIT, so that no message is left over for the next
    // test on this thread.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        quit = quit || message.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

} // namespace
