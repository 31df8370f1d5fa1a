#include "framework/registry/Registry.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/docking/ControlBarIterator.h"
#include "ui/docking/MyControlBar.h"
#include "ui/docking/MyDockContext.h"
#include "ui/docking/MyMDIFrameWnd.h"
#include "ui/docking/MyMiniDockFrameWnd.h"
#include "ui/toolbar/CustomizeInterface.h"
#include "ui/toolbar/TessaryToolBar.h"

#include <gtest/gtest.h>

namespace
{

constexpr UINT kFirst = 20101;

// A plain bar of a fixed width and one colour, which the mouse docks and floats.
class CSampleBar : public CMyControlBar
{
public:
    CSampleBar(int width, COLORREF color) : m_width(width), m_brush(CreateSolidBrush(color))
    {
        m_bAutoDelete = true;
    }
    ~CSampleBar() override { DeleteObject(m_brush); }

    bool Create(CWnd* parent, UINT id)
    {
        m_dwStyle = CBRS_ALIGN_TOP;
        return CWnd::Create(RegisterWindowClass(CS_DBLCLKS, nullptr, m_brush), FormatText("Bar %u", id),
                            WS_CHILD | WS_VISIBLE, RECT{0, 0, m_width, 24}, parent, id);
    }
    SIZE CalcFixedLayout(bool, bool horizontal) override
    {
        return horizontal ? SIZE{m_width, 24} : SIZE{24, m_width};
    }
    void OnUpdateCmdUI(CFrameWnd*, bool) override {}
    void UseDockContext(CMyDockContext* context)
    {
        delete m_pDockContext;
        m_pDockContext = context;
    }

private:
    int m_width;
    HBRUSH m_brush;
};

struct SampleRun
{
    CMyMDIFrameWnd* frame;
    std::vector<CSampleBar*> bars;

    explicit SampleRun(int barCount, CMyMDIFrameWnd* made = new CMyMDIFrameWnd) : frame(made)
    {
        const HMENU menu = CreateMenu();
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Window");
        EXPECT_TRUE(frame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  RECT{20, 20, 520, 380}, nullptr, menu));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        const int widths[] = {150, 120, 300, 80};
        const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
        for (int index = 0; index < barCount; ++index)
        {
            auto* bar = new CSampleBar(widths[index], colors[index]);
            EXPECT_TRUE(bar->Create(frame, kFirst + static_cast<UINT>(index)));
            bar->EnableDocking(CBRS_ALIGN_ANY, frame);
            frame->DockControlBar(bar);
            bars.push_back(bar);
        }
        PumpMessages(100);
    }
    ~SampleRun() { frame->DestroyWindow(); }

    RECT InDockBar(const CControlBar* bar) const
    {
        RECT rect = bar->GetWindowRect();
        MapWindowPoints(nullptr, bar->m_pDockBar->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    struct Count
    {
        HWND owner;
        int frames = 0;
    };
    static BOOL CALLBACK CountOwned(HWND window, LPARAM data)
    {
        auto* counting = reinterpret_cast<Count*>(data);
        if (GetWindow(window, GW_OWNER) == counting->owner)
            ++counting->frames;
        return TRUE;
    }
    // The floating frames that the frame owns, shown or not.
    int CountFloatingFrames() const
    {
        Count count{frame->m_hWnd};
        EnumThreadWindows(GetCurrentThreadId(), &CountOwned, reinterpret_cast<LPARAM>(&count));
        return count.frames;
    }
};

TEST(DockingFrame, DocksBarsEdgeToEdgeInRowsFloatsAndDocksThemAgain)
{
    CTestRegistry settings;
    SampleRun run(3);
    CMyMDIFrameWnd& frame = *run.frame;
    CSampleBar& first = *run.bars[0];
    CSampleBar& second = *run.bars[1];
    CDockBar* top = frame.GetDockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);

    // The second bar goes into the first bar's row, right after it: dropped over the first bar's end it
    // touches it, dropped further right it keeps its place.
    RECT beside = run.InDockBar(&first);
    OffsetRect(&beside, 10, 0);
    frame.DockControlBar(&second, top, &beside);
    const RECT firstPlace = run.InDockBar(&first);
    const RECT secondPlace = run.InDockBar(&second);
    EXPECT_EQ(firstPlace.left, 0);
    EXPECT_EQ(firstPlace.top, 0);
    EXPECT_EQ(secondPlace.left, firstPlace.right);
    EXPECT_EQ(secondPlace.top, firstPlace.top);
    EXPECT_EQ(run.InDockBar(run.bars[2]).top, firstPlace.bottom);
    RECT further = secondPlace;
    OffsetRect(&further, 250 - secondPlace.left, 0);
    frame.DockControlBar(&second, top, &further);
    EXPECT_EQ(run.InDockBar(&second).left, 250);
    EXPECT_EQ(run.InDockBar(&second).top, firstPlace.top);
    frame.DockControlBar(&second, top, &beside);
    EXPECT_EQ(run.InDockBar(&second).left, firstPlace.right);

    // The top dock bar's only border is the shadow line along its bottom, outside its client area.
    const RECT topWindow = top->GetWindowRect();
    RECT topClient = top->GetClientRect();
    MapWindowPoints(top->m_hWnd, nullptr, reinterpret_cast<POINT*>(&topClient), 2);
    EXPECT_EQ(topClient.left, topWindow.left);
    EXPECT_EQ(topClient.top, topWindow.top);
    EXPECT_EQ(topClient.right, topWindow.right);
    EXPECT_EQ(topClient.bottom + 2, topWindow.bottom);
    PumpMessages(100);
    const HDC topDC = GetWindowDC(top->m_hWnd);
    const int height = topWindow.bottom - topWindow.top;
    EXPECT_EQ(GetPixel(topDC, 400, height - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(topDC, 400, height - 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(GetPixel(topDC, 400, height - 3), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(top->m_hWnd, topDC);
    SaveScreenshot(frame.m_hWnd, "DockingFrame.Docked");

    // Too narrow for both, the second bar starts a row of its own.
    ::SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 240, 300, SWP_NOMOVE | SWP_NOZORDER);
    frame.RecalcLayout();
    EXPECT_EQ(run.InDockBar(&second).left, 0);
    EXPECT_EQ(run.InDockBar(&second).top, firstPlace.bottom);
    ::SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);

    frame.FloatControlBar(&first, {600, 100});
    ASSERT_TRUE(frame.IsFloating(&first));
    const HWND floating = ::GetParent(first.m_pDockBar->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().left, 600);
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowText(), "Bar 20101");
    EXPECT_EQ(GetMenuState(GetSystemMenu(floating, FALSE), SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(run.InDockBar(&second).left, 0);
    SaveScreenshot(floating, "DockingFrame.Floating");

    // A double click on the floating frame's caption docks the bar where it was.
    SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsWindow(floating));
    EXPECT_EQ(first.m_pDockBar, top);
    EXPECT_EQ(run.CountFloatingFrames(), 0);

    // Closing a floating frame hides its bar.
    frame.FloatControlBar(&first, {600, 100});
    const HWND again = ::GetParent(first.m_pDockBar->m_hWnd);
    SendMessageA(again, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(again));
    EXPECT_FALSE(first.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(again));
}

constexpr UINT kBarCommand = 20201;

// A frame that counts the one command its bars' cells send.
class CCommandFrame : public CMyMDIFrameWnd
{
public:
    int m_commands = 0;

private:
    void OnBarCommand() { ++m_commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandFrame, CMyMDIFrameWnd)
ON_COMMAND(kBarCommand, OnBarCommand)
END_MESSAGE_MAP()

TEST(DockingFrame, ACellsCommandReachesTheFrameDockedAndFloating)
{
    CTestRegistry settings;
    auto* frame = new CCommandFrame;
    SampleRun run(1, frame);
    CSampleBar& bar = *run.bars[0];
    // A cell sends its command to the window that holds its bar, as a menu item would.
    const auto click = [&] { return SendMessageA(::GetParent(bar.m_hWnd), WM_COMMAND, kBarCommand, 0); };

    ASSERT_EQ(bar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    click();
    EXPECT_EQ(frame->m_commands, 1);

    frame->FloatControlBar(&bar, {600, 100});
    ASSERT_TRUE(frame->IsFloating(&bar));
    click();
    EXPECT_EQ(frame->m_commands, 2);
    SaveScreenshot(::GetParent(bar.m_pDockBar->m_hWnd), "DockingFrame.FloatingCommand");

    // A command the frame does not know is nobody's, and comes back to no bar.
    EXPECT_EQ(SendMessageA(bar.m_pDockBar->m_hWnd, WM_COMMAND, kBarCommand + 1, 0), 0);
    EXPECT_EQ(frame->m_commands, 2);
}

TEST(DockingFrame, ARestartRestoresTheBarsAndNothingOfBarsThatAreGone)
{
    CTestRegistry settings;
    const CString key = "Window size";
    {
        SampleRun first(4);
        first.frame->FloatControlBar(first.bars[0], {600, 100});
        first.frame->ShowControlBar(first.bars[2], false);
        // A bar of this run only, such as a custom toolbar, floats alone.
        first.frame->FloatControlBar(first.bars[3], {700, 300});
        SaveScreenshot(first.frame->m_hWnd, "DockingFrame.BeforeRestart");
        first.frame->SaveBarState(key);
    }
    std::uint32_t summary = 0;
    ASSERT_EQ(CRegistry::ReadKeyDword(os::kCurrentUser, g_registry.GetRoot() + key, "Summary", summary), 0);
    EXPECT_GT(summary, 4u);

    SampleRun second(3);
    second.frame->LoadBarState(key);
    CSampleBar& floated = *second.bars[0];
    ASSERT_TRUE(second.frame->IsFloating(&floated));
    const CWnd* restored = CWnd::FromHandle(::GetParent(floated.m_pDockBar->m_hWnd));
    EXPECT_EQ(restored->GetWindowRect().left, 600);
    // Titled and marked as floating, as floating it by hand would.
    EXPECT_EQ(restored->GetWindowText(), "Bar 20101");
    EXPECT_TRUE(floated.GetBarStyle() & CBRS_FLOATING);
    EXPECT_FALSE(second.bars[2]->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(second.bars[1]->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(second.bars[1]->m_pDockBar, second.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    // The bar that is gone leaves no empty frame behind.
    EXPECT_EQ(second.CountFloatingFrames(), 1);
    SaveScreenshot(second.frame->m_hWnd, "DockingFrame.AfterRestart");

    // Saving again leaves no record of the bar that is gone.
    second.frame->SaveBarState(key);
    std::uint32_t again = 0;
    CRegistry::ReadKeyDword(os::kCurrentUser, g_registry.GetRoot() + key, "Summary", again);
    EXPECT_LT(again, summary);
    for (std::uint32_t index = 0; index < summary; ++index)
    {
        std::uint32_t id = 0;
        CRegistry::ReadKeyDword(os::kCurrentUser, g_registry.GetRoot() + key + FormatText("\\Bar%u", index),
                                "BarID", id);
        EXPECT_NE(id, kFirst + 3) << index;
    }
}

// Queues what the mouse and keys do during a drag, in the bar's client coordinates, before the drag runs.
void QueueDrag(const CControlBar& bar, const std::vector<std::pair<UINT, POINT>>& steps)
{
    for (const auto& [message, screen] : steps)
    {
        POINT client = screen;
        ScreenToClient(bar.m_hWnd, &client);
        const WPARAM keys = message == WM_KEYDOWN ? static_cast<WPARAM>(screen.x) : MK_LBUTTON;
        PostMessageA(bar.m_hWnd, message, keys, message == WM_KEYDOWN ? 0 : MAKELPARAM(client.x, client.y));
    }
}

TEST(DockingFrame, TheMouseFloatsAndDocksABar)
{
    CTestRegistry settings;
    SampleRun run(3);
    CMyMDIFrameWnd& frame = *run.frame;
    CSampleBar& bar = *run.bars[0];
    CDockBar* top = frame.GetDockBar(AFX_IDW_DOCKBAR_TOP);

    // Esc and the right button leave the bar where it was.
    const RECT before = bar.GetWindowRect();
    const POINT grip{before.left + 5, before.top + 5};
    QueueDrag(bar, {{WM_MOUSEMOVE, {grip.x + 100, grip.y + 150}}, {WM_KEYDOWN, {VK_ESCAPE, 0}}});
    EXPECT_FALSE(bar.GetDockContext()->StartDrag(grip));
    QueueDrag(bar,
              {{WM_MOUSEMOVE, {grip.x + 100, grip.y + 150}}, {WM_RBUTTONDOWN, {grip.x + 100, grip.y + 150}}});
    EXPECT_FALSE(bar.GetDockContext()->StartDrag(grip));
    EXPECT_EQ(bar.m_pDockBar, top);
    EXPECT_EQ(bar.GetWindowRect().left, before.left);

    // Nothing starts while another window holds the mouse.
    SetCapture(frame.m_hWnd);
    EXPECT_FALSE(bar.GetDockContext()->StartDrag(grip));
    ReleaseCapture();

    // Dropped over the frame's middle, the bar floats where its outline was.
    RECT outline = before;
    AdjustWindowRectEx(&outline, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    QueueDrag(bar,
              {{WM_MOUSEMOVE, {grip.x + 100, grip.y + 150}}, {WM_LBUTTONUP, {grip.x + 100, grip.y + 150}}});
    ASSERT_TRUE(bar.GetDockContext()->StartDrag(grip));
    ASSERT_TRUE(frame.IsFloating(&bar));
    const HWND floating = ::GetParent(bar.m_pDockBar->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().left, outline.left + 100);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().top, outline.top + 150);
    SaveScreenshot(floating, "DockingFrame.Dragged");

    // Dropped over the top dock bar, it docks there again, and its floating frame goes.
    const RECT floated = bar.GetWindowRect();
    const POINT grip2{floated.left + 5, floated.top + 5};
    const RECT topRect = top->GetWindowRect();
    QueueDrag(bar, {{WM_MOUSEMOVE, {topRect.left + 60, topRect.top + 8}},
                    {WM_LBUTTONUP, {topRect.left + 60, topRect.top + 8}}});
    ASSERT_TRUE(bar.GetDockContext()->StartDrag(grip2));
    EXPECT_EQ(bar.m_pDockBar, top);
    EXPECT_FALSE(IsWindow(floating));

    // Ctrl floats it even over a dock bar.
    const RECT docked = bar.GetWindowRect();
    const POINT grip3{docked.left + 5, docked.top + 5};
    QueueDrag(bar, {{WM_KEYDOWN, {VK_CONTROL, 0}},
                    {WM_MOUSEMOVE, {grip3.x + 3, grip3.y}},
                    {WM_LBUTTONUP, {grip3.x + 3, grip3.y}}});
    ASSERT_TRUE(bar.GetDockContext()->StartDrag(grip3));
    EXPECT_TRUE(frame.IsFloating(&bar));

    // A double click on a bar that never floated floats it at its docked place.
    CSampleBar& other = *run.bars[2];
    const RECT place = other.GetWindowRect();
    SendMessageA(other.m_hWnd, WM_LBUTTONDBLCLK, 0, 0);
    ASSERT_TRUE(frame.IsFloating(&other));
    EXPECT_EQ(CWnd::FromHandle(::GetParent(other.m_pDockBar->m_hWnd))->GetWindowRect().left, place.left);
    SendMessageA(other.m_hWnd, WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(other.m_pDockBar, top);
}

// Keeps every outline the drag draws.
class CRecordingDockContext : public CMyDockContext
{
public:
    using CMyDockContext::CMyDockContext;
    struct Outline
    {
        RECT rect;
        SIZE border;
        bool halftone;
        DWORD overDock;
    };
    std::vector<Outline> outlines;

protected:
    void DrawFocusRect(bool remove) override
    {
        CMyDockContext::DrawFocusRect(remove);
        if (!remove)
            outlines.push_back({m_rectLast, m_sizeLast, m_bDitherLast, m_dwOverDockStyle});
    }
};

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}
int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Shift turns the outline to the bar's other orientation; where it docks, the outline is thin and white,
// elsewhere a halftone frame of the system's frame width.
TEST(DockingFrame, TheOutlineTurnsWithShiftAndThickensWhereTheBarWouldFloat)
{
    const int frameX = GetSystemMetrics(SM_CXFRAME) - 1;
    const int frameY = GetSystemMetrics(SM_CYFRAME) - 1;
    struct Case
    {
        const char* name;
        bool shift;
        bool ctrl;
        bool toLeftEdge; // else the frame's middle
        DWORD overDock;
        bool tall;
        UINT dockBarAfter; // 0: floating
    } const cases[] = {
        {"middle", false, false, false, 0, false, 0},
        {"middle with Shift", true, false, false, 0, true, 0},
        {"left edge", false, false, true, 0, false, 0},
        {"left edge with Shift", true, false, true, CBRS_ALIGN_LEFT, true, AFX_IDW_DOCKBAR_LEFT},
        {"left edge with Shift and Ctrl", true, true, true, 0, true, 0},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        CTestRegistry settings;
        SampleRun run(2);
        CSampleBar& bar = *run.bars[0];
        auto* context = new CRecordingDockContext(&bar, run.frame);
        bar.UseDockContext(context);
        const RECT before = bar.GetWindowRect();
        const POINT grip{before.left + 5, before.top + 5};
        RECT client = run.frame->GetClientRect();
        MapWindowPoints(run.frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const POINT to = each.toLeftEdge
                             ? POINT{client.left + 8, (client.top + client.bottom) / 2}
                             : POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        std::vector<std::pair<UINT, POINT>> steps;
        if (each.shift)
            steps.push_back({WM_KEYDOWN, {VK_SHIFT, 0}});
        if (each.ctrl)
            steps.push_back({WM_KEYDOWN, {VK_CONTROL, 0}});
        steps.push_back({WM_MOUSEMOVE, to});
        steps.push_back({WM_LBUTTONUP, to});
        QueueDrag(bar, steps);
        ASSERT_TRUE(context->StartDrag(grip));
        ASSERT_FALSE(context->outlines.empty());
        const auto& last = context->outlines.back();
        EXPECT_EQ(last.overDock, each.overDock);
        EXPECT_EQ(Height(last.rect) > Width(last.rect), each.tall);
        if (each.overDock)
        {
            EXPECT_EQ(last.border.cx, 1);
            EXPECT_FALSE(last.halftone);
        }
        else
        {
            EXPECT_EQ(last.border.cx, frameX);
            EXPECT_EQ(last.border.cy, frameY);
            EXPECT_TRUE(last.halftone);
        }
        const RECT placed = bar.GetWindowRect();
        EXPECT_EQ(Height(placed) > Width(placed), each.tall);
        if (each.dockBarAfter)
            EXPECT_EQ(bar.m_pDockBar, run.frame->GetDockBar(each.dockBarAfter));
        else
            EXPECT_TRUE(run.frame->IsFloating(&bar));
        SaveScreenshot(run.frame->m_hWnd, FormatText("DockingFrame.Outline %s", each.name).GetString());
    }
}

// A bar whose cells (20 pixels square) wrap to the width it is given while it floats.
class CWrappingBar : public CSampleBar
{
public:
    CWrappingBar() : CSampleBar(200, RGB(0, 120, 120)) {}
    SIZE CalcDynamicLayout(int length, DWORD mode) override
    {
        if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK)))
            return (mode & LM_HORZDOCK) ? SIZE{kCells * 20, 20} : SIZE{20, kCells * 20};
        if (mode & LM_HORZDOCK)
            return {kCells * 20, 20};
        if (mode & LM_VERTDOCK)
            return {20, kCells * 20};
        int columns = m_columns;
        if (length >= 0 && (mode & LM_LENGTHY))
            columns = (kCells + std::max(length / 20, 1) - 1) / std::max(length / 20, 1);
        else if (length >= 0 && !(mode & LM_MRUWIDTH))
            columns = length / 20;
        columns = std::clamp(columns, 1, kCells);
        if (mode & LM_COMMIT)
            m_columns = columns;
        return {columns * 20, (kCells + columns - 1) / columns * 20};
    }

    static constexpr int kCells = 10;
    int m_columns = kCells;
};

TEST(DockingFrame, AFloatingFramesCaptionDragsItsBarAndItsEdgesResizeADynamicBar)
{
    CTestRegistry settings;
    SampleRun run(1);
    auto* bar = new CWrappingBar;
    ASSERT_TRUE(bar->Create(run.frame, kFirst + 9));
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    run.frame->DockControlBar(bar);
    run.frame->FloatControlBar(bar, {600, 200});
    ASSERT_TRUE(run.frame->IsFloating(bar));
    const HWND floating = ::GetParent(bar->m_pDockBar->m_hWnd);
    EXPECT_EQ(Width(bar->GetWindowRect()), 200);

    // The right edge pulled 95 pixels in leaves room for five cells: two rows.
    RECT frame = CWnd::FromHandle(floating)->GetWindowRect();
    const POINT edge{frame.right - 2, (frame.top + frame.bottom) / 2};
    QueueDrag(*bar, {{WM_MOUSEMOVE, {edge.x - 95, edge.y}}, {WM_LBUTTONUP, {edge.x - 95, edge.y}}});
    EXPECT_EQ(SendMessageA(floating, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(run.frame->m_hWnd),
                           MAKELPARAM(HTRIGHT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    SendMessageA(floating, WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(edge.x, edge.y));
    ASSERT_TRUE(IsWindow(floating));
    EXPECT_EQ(bar->m_columns, 5);
    EXPECT_EQ(Width(bar->GetWindowRect()), 100);
    EXPECT_EQ(Height(bar->GetWindowRect()), 40);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().left, frame.left);
    SaveScreenshot(floating, "DockingFrame.Resized");

    // The top edge pulled up to five rows' height makes two columns, keeping the bottom.
    frame = CWnd::FromHandle(floating)->GetWindowRect();
    const POINT top{(frame.left + frame.right) / 2, frame.top + 1};
    QueueDrag(*bar, {{WM_MOUSEMOVE, {top.x, top.y - 60}}, {WM_LBUTTONUP, {top.x, top.y - 60}}});
    SendMessageA(floating, WM_NCLBUTTONDOWN, HTTOP, MAKELPARAM(top.x, top.y));
    EXPECT_EQ(bar->m_columns, 2);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().bottom, frame.bottom);

    // Its caption drags it: over the top dock bar it docks, and the floating frame goes.
    frame = CWnd::FromHandle(floating)->GetWindowRect();
    const POINT caption{frame.left + 8, frame.top + GetSystemMetrics(SM_CYFRAME) + 3};
    const RECT topBar = run.bars[0]->GetWindowRect();
    QueueDrag(*bar, {{WM_MOUSEMOVE, {topBar.left + 40, topBar.top + 5}},
                     {WM_LBUTTONUP, {topBar.left + 40, topBar.top + 5}}});
    SendMessageA(floating, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    EXPECT_EQ(bar->m_pDockBar, run.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(IsWindow(floating));

    // Double clicks dock and float it; once it has floated somewhere, it floats there again.
    const RECT docked = bar->GetWindowRect();
    SendMessageA(bar->m_hWnd, WM_LBUTTONDBLCLK, 0, 0);
    ASSERT_TRUE(run.frame->IsFloating(bar));
    HWND again = ::GetParent(bar->m_pDockBar->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(again)->GetWindowRect().left, docked.left);
    ::SetWindowPos(again, nullptr, 650, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(again, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_EQ(bar->m_pDockBar, run.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    SendMessageA(bar->m_hWnd, WM_LBUTTONDBLCLK, 0, 0);
    ASSERT_TRUE(run.frame->IsFloating(bar));
    again = ::GetParent(bar->m_pDockBar->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(again)->GetWindowRect().left, 650);
    EXPECT_EQ(CWnd::FromHandle(again)->GetWindowRect().top, 250);
}

TEST(DockingFrame, TheToolBarIteratorListsOnlyToolbars)
{
    CTestRegistry settings;
    SampleRun run(2);
    CTessaryToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateWithTitle(run.frame, "Tools", CMenuTrackInterface::kToolbar,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 59400));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    run.frame->DockControlBar(&toolbar);
    std::unique_ptr<CControlBarIterator> iterator(run.frame->GetToolBarIterator());
    // The sample bars before it are passed over.
    ASSERT_TRUE(iterator->Next());
    EXPECT_EQ(iterator->GetToolBar(), &toolbar);
    EXPECT_FALSE(iterator->Next());
    EXPECT_EQ(iterator->GetToolBar(), nullptr);
    run.frame->RemoveControlBar(&toolbar);
}

// Stands for the open customisation sheet.
class CSheetOnly : public CCustomizeInterface
{
public:
    explicit CSheetOnly(CWnd* sheet) : m_sheet(sheet) {}
    void SelectCell(AFX_TBBUTTONX*, CMenuTrackInterface*) override {}
    void DragCell(POINT, AFX_TBBUTTONX*, CMenuTrackInterface*, int, int, UINT) override {}
    int ShowContextMenu(int, int, const RECT*) override { return 0; }
    CWnd* GetOwnerSheet() override { return m_sheet; }

private:
    CWnd* m_sheet;
};

TEST(DockingFrame, AFloatingToolbarsCaptionBringsTheCustomisationSheetForwardWhileItRuns)
{
    CTestRegistry settings;
    SampleRun run(1);
    CTessaryToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateWithTitle(run.frame, "Tools", CMenuTrackInterface::kToolbar,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 59400));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    run.frame->DockControlBar(&toolbar);
    run.frame->FloatControlBar(&toolbar, {600, 300});
    const HWND floating = GetAncestor(toolbar.m_hWnd, GA_ROOT);
    ASSERT_NE(floating, run.frame->m_hWnd);
    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, "STATIC", "Customize", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               RECT{50, 400, 300, 500}, nullptr, 0));
    CSheetOnly customize(&sheet);
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, "STATIC", "Elsewhere", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                   RECT{350, 400, 600, 500}, nullptr, 0));

    // A press on the caption starts a drag, which Esc ends at once.
    const auto pressCaption = [&] {
        PostMessageA(toolbar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        const RECT frame = CWnd::FromHandle(floating)->GetWindowRect();
        SendMessageA(floating, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(frame.left + 10, frame.top + 8));
        PumpMessages(100);
    };
    SetForegroundWindow(elsewhere.m_hWnd);
    pressCaption();
    EXPECT_EQ(GetForegroundWindow(), run.frame->m_hWnd);
    EXPECT_TRUE(run.frame->IsFloating(&toolbar));

    toolbar.SetCustomizeInterface(&customize);
    SetForegroundWindow(elsewhere.m_hWnd);
    pressCaption();
    EXPECT_EQ(GetForegroundWindow(), sheet.m_hWnd);
    SaveScreenshot(GetDesktopWindow(), "DockingFrame.CustomizingFloatingToolbar");
    toolbar.SetCustomizeInterface(nullptr);
    sheet.DestroyWindow();
    elsewhere.DestroyWindow();
    run.frame->RemoveControlBar(&toolbar);
}

// The real pointer, moved by xdotool on the test command's display.
TEST(DockingFrame, XdotoolDragsABarOffItsDockBarAndBack)
{
    CTestRegistry settings;
    SampleRun run(2);
    CSampleBar& bar = *run.bars[0];
    const CDockBar* top = run.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    const CTestDirectory folder;
    const auto drag = [&](POINT from, POINT to) {
        folder.MustRun(
            FormatText(
                "xdotool mousemove %ld %ld sleep 0.2 mousedown 1 sleep 0.2 mousemove %ld %ld sleep 0.2 "
                "mousemove %ld %ld sleep 0.2 mouseup 1",
                from.x, from.y, (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y)
                .GetString());
        PumpMessages(600);
    };
    // The pointer goes back where it was, for the tests after this one.
    POINT pointer{};
    GetCursorPos(&pointer);
    struct PointerBack
    {
        const CTestDirectory& folder;
        POINT point;
        ~PointerBack() { folder.Run(FormatText("xdotool mousemove %ld %ld", point.x, point.y).GetString()); }
    } back{folder, pointer};
    const RECT docked = bar.GetWindowRect();
    drag({docked.left + 10, docked.top + 10}, {docked.left + 150, docked.top + 200});
    ASSERT_TRUE(run.frame->IsFloating(&bar));
    SaveScreenshot(run.frame->m_hWnd, "DockingFrame.XdotoolFloated");

    const RECT floated = bar.GetWindowRect();
    const RECT topRect = top->GetWindowRect();
    drag({floated.left + 10, floated.top + 10}, {topRect.left + 200, topRect.top + 10});
    EXPECT_EQ(bar.m_pDockBar, top);
    SaveScreenshot(run.frame->m_hWnd, "DockingFrame.XdotoolDocked");
}

// The rows of a dock bar as ids: a bar's or a placeholder's id, 0 ending a row.
std::vector<UINT> RowsOf(const CDockBar& dockBar)
{
    std::vector<UINT> ids;
    for (const CDockBar::Entry& entry : dockBar.m_arrBars)
        ids.push_back(entry.bar ? static_cast<UINT>(entry.bar->GetDlgCtrlID()) : entry.placeholder);
    return ids;
}

// The bars in rows [0 1] [2] [3] along the top: the first two side by side.
void DockInRows(SampleRun& run)
{
    CDockBar* top = run.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    RECT beside = run.InDockBar(run.bars[0]);
    OffsetRect(&beside, beside.right - beside.left, 0);
    run.frame->DockControlBar(run.bars[1], top, &beside);
}

// A bar that floats leaves its place in its row; docked again without a dock bar named (by program or by a
// double click on its floating frame's caption), it goes back to that row and place, also when it was alone
// in its row.
TEST(DockingFrame, AFloatingBarsPlaceWaitsForItInItsRow)
{
    const UINT a = kFirst, b = kFirst + 1, c = kFirst + 2, d = kFirst + 3;
    struct Case
    {
        const char* name;
        size_t floated;
        bool byCaption;
        std::vector<UINT> whileFloating;
    } const cases[] = {
        {"first of a row", 0, false, {0, a, b, 0, c, 0, d, 0}},
        {"second of a row", 1, true, {0, a, b, 0, c, 0, d, 0}},
        {"alone in a middle row", 2, true, {0, a, b, 0, c, 0, d, 0}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        CTestRegistry settings;
        SampleRun run(4);
        DockInRows(run);
        CDockBar* top = run.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
        const std::vector<UINT> docked = RowsOf(*top);
        ASSERT_EQ(docked, (std::vector<UINT>{0, a, b, 0, c, 0, d, 0}));
        std::vector<RECT> places;
        for (const CSampleBar* bar : run.bars)
            places.push_back(run.InDockBar(bar));

        CSampleBar& bar = *run.bars[each.floated];
        run.frame->FloatControlBar(&bar, {600, 120});
        ASSERT_TRUE(run.frame->IsFloating(&bar));
        EXPECT_EQ(RowsOf(*top), each.whileFloating);
        EXPECT_GT(top->FindPlaceholder(static_cast<UINT>(bar.GetDlgCtrlID())), 0);
        SaveScreenshot(run.frame->m_hWnd, FormatText("DockingFrame.Placeholder %s", each.name).GetString());

        if (each.byCaption)
            SendMessageA(GetAncestor(bar.m_hWnd, GA_ROOT), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        else
            run.frame->ReDockControlBar(&bar);
        ASSERT_EQ(bar.m_pDockBar, top);
        EXPECT_EQ(RowsOf(*top), docked);
        for (size_t index = 0; index < run.bars.size(); ++index)
        {
            const RECT now = run.InDockBar(run.bars[index]);
            EXPECT_EQ(now.left, places[index].left) << index;
            EXPECT_EQ(now.top, places[index].top) << index;
        }
        EXPECT_EQ(run.CountFloatingFrames(), 0);
        SaveScreenshot(run.frame->m_hWnd, FormatText("DockingFrame.ReDocked %s", each.name).GetString());
    }
}

TEST(DockingFrame, APlaceholderGoesWhenItsBarDocksElsewhereOrGoes)
{
    CTestRegistry settings;
    SampleRun run(3);
    DockInRows(run);
    CMyMDIFrameWnd& frame = *run.frame;
    CDockBar* top = frame.GetDockBar(AFX_IDW_DOCKBAR_TOP);
    CDockBar* left = frame.GetDockBar(AFX_IDW_DOCKBAR_LEFT);
    CSampleBar& first = *run.bars[0];
    CSampleBar& third = *run.bars[2];

    // Docked on another side, the bar waits in its old row no more, and goes back to the side it came from.
    frame.FloatControlBar(&first, {600, 120});
    frame.DockControlBar(&first, left);
    EXPECT_EQ(top->FindPlaceholder(kFirst), -1);
    EXPECT_EQ(RowsOf(*top), (std::vector<UINT>{0, kFirst + 1, 0, kFirst + 2, 0}));
    frame.FloatControlBar(&first, {600, 120});
    EXPECT_GT(left->FindPlaceholder(kFirst), 0);
    frame.ReDockControlBar(&first);
    EXPECT_EQ(first.m_pDockBar, left);
    EXPECT_EQ(top->FindPlaceholder(kFirst), -1);

    // A bar that goes takes its place with it; its row goes too.
    frame.FloatControlBar(&third, {600, 200});
    frame.RemoveControlBar(&third);
    EXPECT_EQ(top->FindPlaceholder(kFirst + 2), -1);
    EXPECT_EQ(RowsOf(*top), (std::vector<UINT>{0, kFirst + 1, 0}));
    third.DestroyWindow();
}

// Saved, the place kept for a floating bar is an entry of its dock bar's list; read back in the next run,
// it waits there again, so that a double click on the restored frame's caption docks the bar in its row.
TEST(DockingFrame, APlaceholderSurvivesARestart)
{
    CTestRegistry settings;
    const CString key = "Window size";
    std::vector<RECT> places;
    {
        SampleRun first(4);
        DockInRows(first);
        for (const CSampleBar* bar : first.bars)
            places.push_back(first.InDockBar(bar));
        first.frame->FloatControlBar(first.bars[0], {600, 100});
        first.frame->SaveBarState(key);
    }
    // The top dock bar's record comes first: its list holds the floating bar's id in its old row.
    const CString record = g_registry.GetRoot() + key + "\\Bar0";
    std::uint32_t value = 0;
    ASSERT_EQ(CRegistry::ReadKeyDword(os::kCurrentUser, record, "BarID", value), 0);
    EXPECT_EQ(value, AFX_IDW_DOCKBAR_TOP);
    std::vector<UINT> saved;
    std::uint32_t count = 0;
    CRegistry::ReadKeyDword(os::kCurrentUser, record, "Bars", count);
    for (std::uint32_t entry = 0; entry < count; ++entry)
    {
        CRegistry::ReadKeyDword(os::kCurrentUser, record, FormatText("Bar#%u", entry), value);
        saved.push_back(value);
    }
    EXPECT_EQ(saved, (std::vector<UINT>{0, kFirst, kFirst + 1, 0, kFirst + 2, 0, kFirst + 3, 0}));

    SampleRun second(4);
    second.frame->LoadBarState(key);
    CSampleBar& floated = *second.bars[0];
    CDockBar* top = second.frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(second.frame->IsFloating(&floated));
    EXPECT_EQ(RowsOf(*top), saved);
    SendMessageA(GetAncestor(floated.m_hWnd, GA_ROOT), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ASSERT_EQ(floated.m_pDockBar, top);
    for (size_t index = 0; index < second.bars.size(); ++index)
    {
        EXPECT_EQ(second.InDockBar(second.bars[index]).left, places[index].left) << index;
        EXPECT_EQ(second.InDockBar(second.bars[index]).top, places[index].top) << index;
    }
    SaveScreenshot(second.frame->m_hWnd, "DockingFrame.ReDockedAfterRestart");
}

// A bar of dynamic size whose floating width is its last committed one, as the program's toolbars keep it.
class CRememberingBar : public CWrappingBar
{
public:
    SIZE CalcDynamicLayout(int length, DWORD mode) override
    {
        if (mode & LM_MRUWIDTH)
            m_columns = std::clamp(m_nMRUWidth / 20, 1, kCells);
        const SIZE size = CWrappingBar::CalcDynamicLayout(length, mode);
        if (mode & LM_COMMIT)
            m_nMRUWidth = size.cx;
        return size;
    }
};

TEST(DockingFrame, AFloatingBarComesBackAtItsLastFloatingWidthAlsoAfterARestart)
{
    CTestRegistry settings;
    const CString key = "Window size";
    const UINT id = kFirst + 9;
    const auto make = [id](SampleRun& run) {
        auto* bar = new CRememberingBar;
        EXPECT_TRUE(bar->Create(run.frame, id));
        bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        run.frame->DockControlBar(bar);
        return bar;
    };
    {
        SampleRun first(1);
        CRememberingBar* bar = make(first);
        first.frame->FloatControlBar(bar, {600, 200});
        EXPECT_EQ(Width(bar->GetWindowRect()), 200);
        // Its right edge pulled in to four cells.
        HWND floating = GetAncestor(bar->m_hWnd, GA_ROOT);
        const RECT frame = CWnd::FromHandle(floating)->GetWindowRect();
        const POINT edge{frame.right - 2, (frame.top + frame.bottom) / 2};
        QueueDrag(*bar, {{WM_MOUSEMOVE, {edge.x - 115, edge.y}}, {WM_LBUTTONUP, {edge.x - 115, edge.y}}});
        SendMessageA(floating, WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(edge.x, edge.y));
        ASSERT_EQ(Width(bar->GetWindowRect()), 80);

        // Docked and floated again, it keeps that width.
        SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        ASSERT_FALSE(first.frame->IsFloating(bar));
        EXPECT_EQ(Width(bar->GetWindowRect()), 200);
        SendMessageA(bar->m_hWnd, WM_LBUTTONDBLCLK, 0, 0);
        ASSERT_TRUE(first.frame->IsFloating(bar));
        EXPECT_EQ(Width(bar->GetWindowRect()), 80);
        SaveScreenshot(GetAncestor(bar->m_hWnd, GA_ROOT), "DockingFrame.FloatingWidth");
        first.frame->SaveBarState(key);
    }
    // The bar's record keeps the width.
    bool found = false;
    for (int index = 0; index < 8 && !found; ++index)
    {
        const CString record = g_registry.GetRoot() + key + FormatText("\\Bar%d", index);
        std::uint32_t barId = 0;
        std::uint32_t width = 0;
        if (CRegistry::ReadKeyDword(os::kCurrentUser, record, "BarID", barId) || barId != id)
            continue;
        found = true;
        EXPECT_EQ(CRegistry::ReadKeyDword(os::kCurrentUser, record, "MRUWidth", width), 0);
        EXPECT_EQ(width, 80u);
    }
    EXPECT_TRUE(found);

    SampleRun second(1);
    CRememberingBar* bar = make(second);
    second.frame->LoadBarState(key);
    ASSERT_TRUE(second.frame->IsFloating(bar));
    EXPECT_EQ(Width(bar->GetWindowRect()), 80);
    EXPECT_EQ(Height(bar->GetWindowRect()), 60);
}

bool CaptionLooksActive(HWND frame)
{
    PumpMessages(100);
    const HDC dc = GetWindowDC(frame);
    const int x = GetSystemMetrics(SM_CXFRAME) + 2;
    const int y = GetSystemMetrics(SM_CYFRAME) + 1;
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(frame, dc);
    EXPECT_TRUE(pixel == GetSysColor(COLOR_ACTIVECAPTION) || pixel == GetSysColor(COLOR_INACTIVECAPTION))
        << std::hex << pixel;
    return pixel == GetSysColor(COLOR_ACTIVECAPTION);
}

// A floating frame follows its main frame: born while the main frame (or, while toolbars are customised,
// the customisation sheet) is in the foreground, its caption is active, else inactive. Its styles are those
// of the program's small frames; the edges of a bar of fixed size move it.
TEST(DockingFrame, AFloatingFrameIsBornWithTheActivationOfTheWindowItFollows)
{
    CTestRegistry settings;
    SampleRun run(1);
    CTessaryToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateWithTitle(run.frame, "Tools", CMenuTrackInterface::kToolbar,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 59400));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    run.frame->DockControlBar(&toolbar);
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, "STATIC", "Elsewhere", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                   RECT{350, 400, 600, 500}, nullptr, 0));
    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, "STATIC", "Customize", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               RECT{50, 400, 300, 500}, nullptr, 0));
    CSheetOnly customize(&sheet);
    struct Case
    {
        const char* name;
        HWND foreground;
        bool customizing;
        bool active;
    } const cases[] = {
        {"main frame in front", run.frame->m_hWnd, false, true},
        {"another window in front", elsewhere.m_hWnd, false, false},
        {"customising, main frame in front", run.frame->m_hWnd, true, false},
        {"customising, sheet in front", sheet.m_hWnd, true, true},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        toolbar.SetCustomizeInterface(each.customizing ? &customize : nullptr);
        SetForegroundWindow(each.foreground);
        PumpMessages(100);
        run.frame->FloatControlBar(&toolbar, {600, 300});
        const HWND floating = GetAncestor(toolbar.m_hWnd, GA_ROOT);
        ASSERT_NE(floating, run.frame->m_hWnd);
        EXPECT_EQ(CaptionLooksActive(floating), each.active);
        EXPECT_EQ(SendMessageA(floating, WM_FLOATSTATUS, FS_SYNCACTIVE, 0), 1);
        SaveScreenshot(GetDesktopWindow(), FormatText("DockingFrame.FloatStatus %s", each.name).GetString());
        run.frame->ReDockControlBar(&toolbar);
        EXPECT_FALSE(IsWindow(floating));
    }
    toolbar.SetCustomizeInterface(nullptr);

    // The styles: a bar of fixed size gets a frame whose edges move it, a bar of dynamic size one whose
    // edges resize it; both have the thick frame of their four sides.
    for (const bool dynamic : {false, true})
    {
        SCOPED_TRACE(dynamic ? "dynamic" : "fixed");
        const DWORD size = dynamic ? CBRS_SIZE_DYNAMIC : 0;
        toolbar.SetBarStyle((toolbar.GetBarStyle() & ~CBRS_SIZE_DYNAMIC) | size);
        run.frame->FloatControlBar(&toolbar, {600, 300});
        const HWND floating = GetAncestor(toolbar.m_hWnd, GA_ROOT);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(floating, GWL_STYLE));
        EXPECT_EQ(style & ~(WS_THICKFRAME | WS_VISIBLE | WS_CLIPSIBLINGS),
                  dynamic ? 0x80C83300u : 0x80C83B00u)
            << std::hex << style;
        EXPECT_TRUE(style & WS_THICKFRAME);
        run.frame->ReDockControlBar(&toolbar);
    }
    run.frame->RemoveControlBar(&toolbar);
    sheet.DestroyWindow();
    elsewhere.DestroyWindow();
}

} // namespace
