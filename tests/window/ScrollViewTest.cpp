/*
 * Scrolls a view of 1000 by 800 inside a smaller window, by scroll bar messages and by direct
 * calls, and checks where it stops. It then saves a picture in which the cell numbers show the
 * offset.
 */
#include "platform/window/win32/ScrollView.h"
#include "platform/window/win32/DC.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

// Draws a grid of numbered cells, so that the screenshot shows where it scrolled to.
class CGridView : public CScrollView
{
public:
    using CScrollView::CScrollView;
    void OnDraw(CDC* dc) override
    {
        for (int y = 0; y < 800; y += 100)
            for (int x = 0; x < 1000; x += 100)
            {
                dc->Rectangle({x, y, x + 100, y + 100});
                dc->TextOut(x + 5, y + 5, FormatText("%d,%d", x, y));
            }
    }
};

TEST(ScrollView, ScrollsByLinesPagesAndThumbWithinItsSize)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Scrolling", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               RECT{60, 60, 420, 330}, nullptr, 0));
    auto* view = new CGridView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, RECT{0, 0, 300, 200},
                             &frame, AFX_IDW_PANE_FIRST));
    view->SetScrollSizes(MM_TEXT, SIZE{1000, 800}, SIZE{100, 100}, SIZE{10, 10});
    const RECT client = view->GetClientRect();
    // The furthest position downwards: a client height of 200 would give 800 - 200 = 600. It comes
    // from the real client area, which scroll bars can make smaller than the window.
    const int bottom = 800 - client.bottom;

    struct Case
    {
        UINT message;
        UINT code;
        POINT expected;
    };
    // The cases build on one another, so changing one shifts what the later ones expect. A line is
    // 10 and a page 100: line down and page down lead to 110. The repeated steps at the bottom and
    // at the left edge must change nothing.
    const Case cases[] = {
        {WM_VSCROLL, SB_LINEDOWN, {0, 10}},
        {WM_VSCROLL, SB_PAGEDOWN, {0, 110}},
        {WM_HSCROLL, SB_LINEDOWN, {10, 110}},
        {WM_VSCROLL, SB_BOTTOM, {10, bottom}},
        {WM_VSCROLL, SB_PAGEDOWN, {10, bottom}},
        {WM_VSCROLL, SB_LINEUP, {10, bottom - 10}},
        {WM_HSCROLL, SB_LINEUP, {0, bottom - 10}},
        {WM_HSCROLL, SB_LINEUP, {0, bottom - 10}},
        {WM_VSCROLL, SB_TOP, {0, 0}},
    };
    for (const Case& test : cases)
    {
        view->SendMessage(test.message, test.code);
        const POINT position = view->GetScrollPosition();
        EXPECT_EQ(position.x, test.expected.x) << test.code;
        EXPECT_EQ(position.y, test.expected.y) << test.code;
    }

    view->ScrollToPosition({250, 130});
    CClientDC dc(view);
    // The viewport origin becomes the negated position, which puts the document's point (250, 130)
    // in the client's top left corner.
    view->OnPrepareDC(&dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, -250);
    EXPECT_EQ(origin.y, -130);
    // One coordinate is too large and the other negative; each is held to its own limit.
    view->ScrollToPosition({5000, -5});
    EXPECT_EQ(view->GetScrollPosition().x, 1000 - client.right);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    view->ScrollToPosition({250, 130});
    SaveScreenshot(frame.m_hWnd, "ScrollView");
}

} // namespace
