/*
 * Exercises small controls one by one inside a common holder window, sending them messages
 * directly instead of moving a real mouse. Some are made by subclassing a plain system control
 * from MakeChild, others are created as windows of their own. Results come back through recorders:
 * a list of opened targets, the presses notified to the holder, and the rectangles an icon was
 * asked to fill. The fixture clears the list of targets and swaps the link opener before a test,
 * and puts the former opener back after it. The help address test needs no window.
 */
#include "ui/controls/HtmlHelp.h"
#include "ui/controls/PopupNotifyButton.h"
#include "ui/controls/ScrollerView.h"
#include "ui/controls/StaticIconWell.h"
#include "ui/controls/StaticLink.h"
#include "ui/controls/WhiteTextBox.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr UINT kButtonId = 41;

std::vector<std::string> g_opened;
bool g_openSucceeds = true;

// Takes the place of the function that opens a link, so that a click leaves an entry in g_opened
// and starts no browser or mail program.
bool RecordOpen(const char* target)
{
    g_opened.emplace_back(target);
    return g_openSucceeds;
}

// A window of ours, so that its controls get their notifications back, and that keeps the presses it hears of.
class CHolder : public CWnd
{
public:
    std::vector<NMPOPUPNOTIFY> m_presses;

protected:
    // The structure behind lParam belongs to the sender and is good for the length of the call, so
    // the press is copied. Other notifications go on to the base class.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == kPopupNotifyClicked)
        {
            EXPECT_EQ(wParam, kButtonId);
            m_presses.push_back(*reinterpret_cast<const NMPOPUPNOTIFY*>(lParam));
            return true;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class SmallWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_openSucceeds = true;
        // SetOpener gives back the opener it replaces. The setting is shared by the links, so
        // TearDown has to restore it or later tests would still record here.
        m_previous = CStaticLink::SetOpener(&RecordOpen);
        const char* className = CWnd::RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_holder.CreateEx(0, className, "Small windows", WS_POPUP | WS_VISIBLE, {60, 60, 420, 300},
                                      nullptr, 0));
    }
    void TearDown() override
    {
        m_holder.DestroyWindow();
        CStaticLink::SetOpener(m_previous);
    }
    // The rectangle is given by its edges, while CreateWindowEx wants a size: {10, 10, 250, 30}
    // becomes 240 by 20. For a child window the menu parameter carries the control's id.
    HWND MakeChild(const char* className, const char* text, DWORD style, RECT rect, UINT id = 0)
    {
        const HWND window = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                            rect.right - rect.left, rect.bottom - rect.top, m_holder.m_hWnd,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return window;
    }

    CHolder m_holder;
    CStaticLink::Opener m_previous = nullptr;
};

TEST_F(SmallWindows, ALinkOpensItsOwnTextOrItsTarget)
{
    // Neither has SS_NOTIFY in its style.
    CStaticLink own;
    CStaticLink other;
    ASSERT_TRUE(own.SubclassWindow(MakeChild("STATIC", "https://example.org/quorlen", SS_LEFT, {10, 10, 250, 30})));
    ASSERT_TRUE(other.SubclassWindow(MakeChild("STATIC", "Write to us", SS_CENTER, {10, 40, 250, 60})));
    other.SetTarget("mailto:help@example.org");
    m_holder.UpdateWindow();
    own.UpdateWindow();
    other.UpdateWindow();
    // Subclassing must add SS_NOTIFY. Without it a static control reports itself as transparent to
    // the mouse, and real clicks would go to the parent.
    EXPECT_TRUE(own.GetStyle() & SS_NOTIFY);
    LOGFONTA font{};
    // MakeChild set the default GUI font, so an underlined font here shows that the link has put
    // one of its own in its place.
    GetObjectA(reinterpret_cast<HGDIOBJ>(own.SendMessage(WM_GETFONT)), sizeof font, &font);
    EXPECT_TRUE(font.lfUnderline);
    SaveScreenshot(m_holder.m_hWnd, "SmallWindows.Links");

    // The first link has no target and falls back on its window text; the second opens its target,
    // not the text it shows. The press and the release together must give one entry for each link.
    for (CStaticLink* link : {&own, &other})
    {
        link->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        link->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    EXPECT_EQ(g_opened, (std::vector<std::string>{"https://example.org/quorlen", "mailto:help@example.org"}));
    EXPECT_EQ(own.GetTarget(), "https://example.org/quorlen");
    // The opener reported success, yet the link does not count as visited after it.
    EXPECT_FALSE(own.IsVisited());

    // The hand is the cursor over a link.
    EXPECT_TRUE(own.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(own.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    own.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(SmallWindows, ANotifyButtonTellsEachPressOnceWithItsPoint)
{
    CPopupNotifyButton button;
    ASSERT_TRUE(button.SubclassWindow(MakeChild("BUTTON", "Modify Selection", BS_PUSHBUTTON, {10, 10, 160, 35}, kButtonId)));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 7));
    // A plain button would now be drawn pushed and hold the mouse capture until the release. This
    // one does neither, so the press must not reach the standard button handling.
    EXPECT_FALSE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
    EXPECT_NE(GetCapture(), button.m_hWnd);
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(12, 7));
    // Windows sends the second press of a quick pair as a double click. It must count as a press
    // too, or one of two fast clicks would be lost; the releases add nothing.
    button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 9));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 9));
    ASSERT_EQ(m_holder.m_presses.size(), 2u);
    for (const NMPOPUPNOTIFY& press : m_holder.m_presses)
    {
        EXPECT_EQ(press.header.hwndFrom, button.m_hWnd);
        EXPECT_EQ(press.header.idFrom, kButtonId);
    }
    EXPECT_EQ(m_holder.m_presses[0].x, 12);
    EXPECT_EQ(m_holder.m_presses[0].y, 7);
    EXPECT_EQ(m_holder.m_presses[1].x, 30);
    EXPECT_EQ(m_holder.m_presses[1].y, 9);
    SaveScreenshot(m_holder.m_hWnd, "SmallWindows.NotifyButton");
    button.DestroyWindow();
}

TEST_F(SmallWindows, TheWhiteTextBoxPaintsItsTextWhite)
{
    // The class brush is black, so the background gives the black pixels and the text the white
    // ones.
    const char* dark = CWnd::RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    CWhiteTextBox box;
    ASSERT_TRUE(box.CreateEx(0, dark, "Version 1.0", WS_CHILD | WS_VISIBLE, {10, 10, 200, 40}, &m_holder, 0));
    box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    box.Invalidate();
    box.UpdateWindow();
    SaveScreenshot(m_holder.m_hWnd, "SmallWindows.WhiteText");
    const HDC dc = GetDC(box.m_hWnd);
    int white = 0;
    int black = 0;
    // Scans the top left corner, 80 by 16 pixels, which lies inside the 190 by 30 window. Blended
    // pixels at the edges of letters count as neither colour, so the checks ask for a rough
    // balance and not for exact numbers.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 80; ++x)
        {
            const COLORREF pixel = GetPixel(dc, x, y);
            white += pixel == RGB(255, 255, 255);
            black += pixel == RGB(0, 0, 0);
        }
    ReleaseDC(box.m_hWnd, dc);
    EXPECT_GT(white, 20);
    EXPECT_GT(black, white);
    box.DestroyWindow();
}

TEST_F(SmallWindows, TheScrollerMovesItsChildWithTheScrollBars)
{
    CScrollerView scroller;
    const char* plain = CWnd::RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(scroller.CreateEx(WS_EX_CLIENTEDGE, plain, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                  {10, 10, 250, 200}, &m_holder, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, "BUTTON", "Sample", WS_CHILD | WS_VISIBLE, {0, 0, 400, 300}, &scroller, 0));
    scroller.SetChild(&child);
    for (int bar : {SB_VERT, SB_HORZ})
    {
        // The range is 0 to 200 with a page of 50, so the last position is 200 - 50 + 1 = 151.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 50, 0, 0};
        SetScrollInfo(scroller.m_hWnd, bar, &info, TRUE);
    }
    // The child's rectangle comes in screen coordinates and is mapped to the client area of the
    // scroller, so the border of the scroller does not enter into the result.
    const auto childAt = [&] {
        RECT rect = child.GetWindowRect();
        MapWindowPoints(nullptr, scroller.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return POINT{rect.left, rect.top};
    };
    struct Case
    {
        UINT message;
        int code;
        int thumb;
        int position;
    };
    // The scroll bar keeps the position between 0 and the maximum less the page (151).
    const Case cases[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, 5},      {WM_VSCROLL, SB_PAGEDOWN, 0, 55},   {WM_VSCROLL, SB_LINEUP, 0, 50},
        {WM_VSCROLL, SB_THUMBTRACK, 120, 120}, {WM_VSCROLL, SB_ENDSCROLL, 0, 120}, {WM_VSCROLL, SB_BOTTOM, 0, 151},
        {WM_VSCROLL, SB_PAGEUP, 0, 101},      {WM_VSCROLL, SB_TOP, 0, 0},         {WM_VSCROLL, SB_LINEUP, 0, 0},
        {WM_HSCROLL, SB_THUMBPOSITION, 30, 30}, {WM_HSCROLL, SB_LINERIGHT, 0, 35},
    };
    // The cases run in order and go on from the position the last one left: a line is 5 and a page
    // 50, giving 0, 5, 55, 50. From the bottom, a page up gives 151 - 50 = 101. The horizontal bar
    // starts from its own 0.
    for (const Case& test : cases)
    {
        scroller.SendMessage(test.message, MAKEWPARAM(test.code, test.thumb), 0);
        const int bar = test.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        EXPECT_EQ(GetScrollPos(scroller.m_hWnd, bar), test.position) << test.code;
        const POINT at = childAt();
        // The child moves against the scroll position: at 120 its top edge lies at -120.
        EXPECT_EQ(bar == SB_VERT ? at.y : at.x, -test.position) << test.code;
    }
    // Each bar moves the child on its own axis only.
    EXPECT_EQ(childAt().y, 0);
    SaveScreenshot(m_holder.m_hWnd, "SmallWindows.Scroller");
    scroller.DestroyWindow();
}

// An icon that fills what it is given with one colour and counts its references' end.
class CSwatchIcon : public CIcon
{
public:
    // The counter is held by reference, since it is read after the icon is gone; it must outlive
    // the icon.
    explicit CSwatchIcon(int& deleted) : m_deleted(deleted) {}
    ~CSwatchIcon() override { ++m_deleted; }
    void Draw(CDC* dc, int left, int top, int right, int bottom, UINT) override
    {
        m_drawn.push_back({left, top, right, bottom});
        const RECT rect{left, top, right, bottom};
        const HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(dc->m_hDC, &rect, brush);
        DeleteObject(brush);
    }

    std::vector<RECT> m_drawn;

private:
    int& m_deleted;
};

TEST_F(SmallWindows, TheIconWellDrawsItsIconInItsSizeAndLetsItGo)
{
    // Declared before the well, so that it still exists if the well's own destruction releases an
    // icon.
    int deleted = 0;
    CStaticIconWell well;
    ASSERT_TRUE(well.SubclassWindow(MakeChild("STATIC", "", SS_LEFT, {20, 20, 60, 60})));
    CSwatchIcon* first = new CSwatchIcon(deleted);
    // The well takes over the reference that came with new, so the test does not release it. The
    // raw pointer is good until the next SetIcon.
    well.SetIcon(first);
    well.SetIconSize(48, 40);
    well.UpdateWindow();
    const RECT client = well.GetClientRect();
    // The control was made 40 by 40; SetIconSize must resize the window itself to 48 by 40, and
    // the icon is then drawn to those same edges.
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 40);
    ASSERT_FALSE(first->m_drawn.empty());
    EXPECT_EQ(first->m_drawn.back().right, 48);
    EXPECT_EQ(first->m_drawn.back().bottom, 40);
    EXPECT_EQ(well.GetIcon().Get(), first);
    SaveScreenshot(m_holder.m_hWnd, "SmallWindows.IconWell");
    EXPECT_EQ(well.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3)), 0);

    // A new icon releases the old one, and the window's end the last.
    well.SetIcon(new CSwatchIcon(deleted));
    EXPECT_EQ(deleted, 1);
    well.DestroyWindow();
    EXPECT_EQ(deleted, 2);
    // Destroying the window also empties the well's pointer, so the C++ object, which lives on,
    // does not keep a dead icon.
    EXPECT_EQ(well.GetIcon().Get(), nullptr);
}

TEST(HtmlHelp, PagesAreAddressedInsideTheHelpFile)
{
    // An address is the store prefix, the help file, "::/" and the page. This first check relies
    // on the default file still being set.
    EXPECT_EQ(CHtmlHelp::PageAddress(CHtmlHelp::kContents),
              "mk:@MSITStore:d:\\work\\quorlen2.chm::/Table of Contents.hhc");
    CHtmlHelp::SetHelpFile("C:\\Quorlen\\help.chm");
    EXPECT_EQ(CHtmlHelp::PageAddress(CHtmlHelp::kHomePage), "mk:@MSITStore:C:\\Quorlen\\help.chm::/Contacting Us.html");
    // The help file is static state and outlasts the test, so the default is put back for whatever
    // runs next.
    CHtmlHelp::SetHelpFile(CHtmlHelp::kDefaultFile);
}

} // namespace
