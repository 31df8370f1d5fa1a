#include "framework/registry/Registry.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/docking/MyMDIFrameWnd.h"

#include <gtest/gtest.h>

namespace
{

constexpr UINT kFirst = 20101;

// A plain bar of a fixed width and one colour.
class CSampleBar : public CControlBar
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
        return CWnd::Create(RegisterWindowClass(CS_DBLCLKS, nullptr, m_brush), "", WS_CHILD | WS_VISIBLE,
                            RECT{0, 0, m_width, 24}, parent, id);
    }
    SIZE CalcFixedLayout(bool, bool horizontal) override
    {
        return horizontal ? SIZE{m_width, 24} : SIZE{24, m_width};
    }
    void OnUpdateCmdUI(CFrameWnd*, bool) override {}

private:
    int m_width;
    HBRUSH m_brush;
};

struct SampleRun
{
    CMyMDIFrameWnd* frame = new CMyMDIFrameWnd;
    std::vector<CSampleBar*> bars;

    explicit SampleRun(int barCount)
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

    // The second bar goes into the first bar's row, right after it.
    RECT beside = run.InDockBar(&first);
    OffsetRect(&beside, 200, 0);
    frame.DockControlBar(&second, top, &beside);
    const RECT firstPlace = run.InDockBar(&first);
    const RECT secondPlace = run.InDockBar(&second);
    EXPECT_EQ(firstPlace.left, 2);
    EXPECT_EQ(firstPlace.top, 1);
    EXPECT_EQ(secondPlace.left, firstPlace.right);
    EXPECT_EQ(secondPlace.top, firstPlace.top);
    EXPECT_EQ(run.InDockBar(run.bars[2]).top, firstPlace.bottom);
    SaveScreenshot(frame.m_hWnd, "DockingFrame.Docked");

    // Too narrow for both, the second bar starts a row of its own.
    ::SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 240, 300, SWP_NOMOVE | SWP_NOZORDER);
    frame.RecalcLayout();
    EXPECT_EQ(run.InDockBar(&second).left, 2);
    EXPECT_EQ(run.InDockBar(&second).top, firstPlace.bottom);
    ::SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);

    frame.FloatControlBar(&first, {600, 100});
    ASSERT_TRUE(frame.IsFloating(&first));
    const HWND floating = ::GetParent(first.m_pDockBar->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(floating)->GetWindowRect().left, 600);
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_EQ(run.InDockBar(&second).left, 2);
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
    EXPECT_EQ(CWnd::FromHandle(::GetParent(floated.m_pDockBar->m_hWnd))->GetWindowRect().left, 600);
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

} // namespace
