#include "platform/window/win32/DC.h"
#include "platform/window/win32/GdiObject.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/window/Screenshot.h"
#include "ui/views/InPlaceEditWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// A window under the editor that keeps the notifications it gets.
class CRecordingParent : public CWnd
{
public:
    explicit CRecordingParent(DWORD exStyle = 0)
    {
        CreateEx(exStyle, nullptr, "Label", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                 RECT{60, 60, 460, 300}, nullptr, 0);
    }
    ~CRecordingParent() override
    {
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        DestroyWindow();
    }

    std::vector<WORD> codes;
    HWND from = nullptr;
    // As an owner does, the editor is laid out again for the item whenever its text changes.
    CInPlaceEditWindow* follow = nullptr;
    RECT item{};
    CFont* font = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == 0 && HIWORD(wParam) >= 0x0F00)
        {
            codes.push_back(HIWORD(wParam));
            from = reinterpret_cast<HWND>(lParam);
            return 0;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && follow &&
            reinterpret_cast<HWND>(lParam) == follow->GetSafeHwnd())
            follow->Relayout(item, font, true);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class InPlaceEditWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LOGFONTA description{};
        description.lfHeight = -13;
        std::strcpy(description.lfFaceName, "Tahoma");
        ASSERT_TRUE(m_font.CreateFontIndirect(description));
    }

    // Where the edit writes its text, in its parent's coordinates, less the edge it keeps around it.
    static RECT TextRect(const CInPlaceEditWindow& edit)
    {
        RECT format{};
        edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        MapWindowPoints(edit.GetSafeHwnd(), ::GetParent(edit.GetSafeHwnd()),
                        reinterpret_cast<POINT*>(&format), 2);
        InflateRect(&format, -GetSystemMetrics(SM_CXEDGE), 0);
        // A single line's rectangle ends with the line: only its top tells where the text starts.
        format.top += GetSystemMetrics(SM_CYEDGE);
        return format;
    }
    static RECT PlaceOf(const CInPlaceEditWindow& edit)
    {
        RECT rect = edit.GetWindowRect();
        MapWindowPoints(nullptr, ::GetParent(edit.GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    int LineHeight(CWnd& window)
    {
        CClientDC dc(&window);
        dc.SelectObject(&m_font);
        return dc.GetTextMetrics().tmHeight;
    }
    int TextWidth(CWnd& window, const char* text)
    {
        CClientDC dc(&window);
        dc.SelectObject(&m_font);
        return dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
    }

    CFont m_font;
};

TEST_F(InPlaceEditWindowTest, StartsWithItsTextLimitFontAndCaretAndSelectsAll)
{
    CRecordingParent parent;
    CInPlaceEditWindow edit;
    ASSERT_TRUE(
        edit.Create(&parent, "readme.txt", 12, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, &m_font));
    EXPECT_EQ(edit.GetWindowText(), "readme.txt");
    EXPECT_EQ(GetDlgCtrlID(edit.GetSafeHwnd()), 0);
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 12);
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 0));
    EXPECT_EQ(reinterpret_cast<HFONT>(edit.SendMessage(WM_GETFONT)), static_cast<HFONT>(m_font.m_hObject));
    EXPECT_FALSE(GetWindowLongA(edit.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_RTLREADING);
    edit.SelectAll();
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 10));
    // The limit holds for what is typed.
    ::SetFocus(edit.GetSafeHwnd());
    TypeText(edit.GetSafeHwnd(), "abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abcdef");
    edit.SendMessage(EM_SETSEL, 6, 6);
    TypeText(edit.GetSafeHwnd(), "ghijklmnop");
    EXPECT_EQ(edit.GetWindowText(), "abcdefghijkl");
    edit.DestroyWindow();

    // A parent that reads from right to left has an editor that does.
    CRecordingParent rightToLeft(WS_EX_RTLREADING);
    CInPlaceEditWindow reversed;
    ASSERT_TRUE(reversed.Create(&rightToLeft, "x", 10, WS_CHILD | WS_VISIBLE, &m_font));
    EXPECT_TRUE(GetWindowLongA(reversed.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_RTLREADING);
    reversed.DestroyWindow();
}

TEST_F(InPlaceEditWindowTest, EnterAcceptsAndEscapeCancelsWithoutChangingTheText)
{
    CRecordingParent parent;
    CInPlaceEditWindow edit;
    ASSERT_TRUE(edit.Create(&parent, "old", 64,
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_CENTER | ES_AUTOVSCROLL,
                            &m_font));
    parent.follow = &edit;
    parent.item = RECT{120, 20, 152, 52};
    parent.font = &m_font;
    edit.Relayout(parent.item, &m_font, true);
    const int startWidth = PlaceOf(edit).right - PlaceOf(edit).left;
    ::SetFocus(edit.GetSafeHwnd());
    edit.SelectAll();
    TypeText(edit.GetSafeHwnd(), "new name");
    EXPECT_GT(PlaceOf(edit).right - PlaceOf(edit).left, startWidth);
    // It shows what was typed, not a line scrolled past it.
    EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 0);
    edit.SendMessage(WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(parent.codes, std::vector<WORD>{CInPlaceEditWindow::kNotifyAccept});
    EXPECT_EQ(parent.from, edit.GetSafeHwnd());
    EXPECT_EQ(edit.GetWindowText(), "new name");
    edit.SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(parent.codes.back(), CInPlaceEditWindow::kNotifyCancel);
    EXPECT_EQ(parent.codes.size(), 2u);
    EXPECT_EQ(edit.GetWindowText(), "new name");
    // Both keys are its own also where a dialog would take them.
    EXPECT_TRUE(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    SaveScreenshot(parent.GetSafeHwnd(), "InPlaceEditWindow");
    edit.DestroyWindow();
}

TEST_F(InPlaceEditWindowTest, CentresUnderTheIconOrSitsBesideIt)
{
    CRecordingParent parent;
    CInPlaceEditWindow edit;
    ASSERT_TRUE(edit.Create(&parent, "A rather long name of a file that wraps.txt", 260,
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_CENTER, &m_font));
    const RECT icon{100, 40, 132, 72};
    const int spacing = GetSystemMetrics(SM_CXICONSPACING);
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int lineHeight = LineHeight(edit);

    // Word-wrapped within the icon spacing, centred over the icon, starting at its top.
    edit.Relayout(icon, &m_font, true);
    RECT text = TextRect(edit);
    EXPECT_LE(text.right - text.left, spacing - 2 * edgeX);
    EXPECT_GE(text.bottom - text.top, 2 * lineHeight);
    EXPECT_NEAR((text.left + text.right) / 2.0, (icon.left + icon.right) / 2.0, 1.0);
    EXPECT_EQ(text.top, icon.top);

    // Beside it: one line, vertically centred, four edges wider than the text, as high as the line plus the
    // same room above and below.
    edit.SetWindowText("short");
    const RECT row{40, 150, 240, 170};
    edit.Relayout(row, &m_font, false);
    text = TextRect(edit);
    const RECT placed = PlaceOf(edit);
    EXPECT_EQ(text.left, row.left);
    EXPECT_EQ(text.right - text.left, TextWidth(edit, "short") + 4 * edgeX);
    EXPECT_EQ(text.top - placed.top, placed.bottom - (text.top + lineHeight));
    EXPECT_NEAR(text.top + lineHeight / 2.0, (row.top + row.bottom) / 2.0, 1.0);

    // An empty text still has a line's height and a blank's width.
    edit.SetWindowText("");
    edit.Relayout(row, &m_font, false);
    EXPECT_EQ(PlaceOf(edit).bottom - PlaceOf(edit).top, placed.bottom - placed.top);
    EXPECT_EQ(TextRect(edit).right - TextRect(edit).left, TextWidth(edit, " ") + 4 * edgeX);
    edit.DestroyWindow();
}

TEST_F(InPlaceEditWindowTest, StaysInsideTheParent)
{
    CRecordingParent parent;
    const RECT client = parent.GetClientRect();
    CInPlaceEditWindow edit;
    ASSERT_TRUE(edit.Create(&parent, "a name that goes on and on past the edge", 260,
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, &m_font));
    const RECT row{client.right - 60, 20, client.right - 20, 40};
    edit.Relayout(row, &m_font, false);
    EXPECT_EQ(TextRect(edit).right, client.right);
    EXPECT_EQ(TextRect(edit).left, row.left);
    // Centred under an icon at the bottom right corner: cut at the bottom and at the right.
    edit.SetWindowText("corner");
    edit.Relayout(RECT{client.right - 16, client.bottom - 8, client.right + 16, client.bottom + 24}, &m_font,
                  true);
    EXPECT_EQ(TextRect(edit).right, client.right);
    EXPECT_LE(TextRect(edit).top, client.bottom);
    SaveScreenshot(parent.GetSafeHwnd(), "InPlaceEditWindowClipped");
    edit.DestroyWindow();
}

} // namespace
