#include "ui/windows/WindowUtilities.h"
#include "resources/strings/interface.h"
#include "tests/window/Screenshot.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/UIUtilities.h"
#include "ui/windows/BrowseForFolder.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kEdit = 100;

class WindowUtilities : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog = CreateWindowExA(0, "STATIC", "Utilities", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                   160, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "Some text",
                                 WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, m_dialog,
                                 reinterpret_cast<HMENU>(kEdit), GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(m_dialog);
        PumpMessages(100);
    }
    void TearDown() override
    {
        SaveScreenshot(m_dialog, std::string("WindowUtilities.") +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
        DestroyWindow(m_dialog);
    }

    HWND m_dialog = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(WindowUtilities, ShowHideAndFocusControls)
{
    HideDlgItem(m_dialog, kEdit);
    EXPECT_FALSE(IsWindowVisible(m_edit));
    EXPECT_FALSE(IsWindowEnabled(m_edit));
    ShowDlgItem(m_dialog, kEdit);
    EXPECT_TRUE(IsWindowVisible(m_edit));
    EXPECT_TRUE(IsWindowEnabled(m_edit));
    ShowDlgItem(m_dialog, kEdit + 1); // none of that id

    FocusAndSelectAll(m_dialog, kEdit);
    EXPECT_EQ(GetFocus(), m_edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);

    MakeDlgItemFontBold(m_dialog, kEdit);
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(m_edit, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    EXPECT_TRUE(IsForegroundOrChild(m_dialog));
    EXPECT_TRUE(IsForegroundOrChild(m_edit));
    EXPECT_FALSE(IsForegroundOrChild(GetDesktopWindow()));
}

TEST_F(WindowUtilities, DetectsADragOnlyOutsideTheRectangle)
{
    POINT origin{20, 20};
    ClientToScreen(m_dialog, &origin);
    const int width = GetSystemMetrics(SM_CXDRAG);
    struct Case
    {
        std::vector<std::pair<UINT, POINT>> messages; // client coordinates
        bool drag;
    };
    const Case cases[] = {
        {{{WM_MOUSEMOVE, {21, 21}}, {WM_LBUTTONUP, {21, 21}}}, false},
        {{{WM_MOUSEMOVE, {21, 20}}, {WM_MOUSEMOVE, {20 + width + 2, 20}}}, true},
        {{{WM_RBUTTONDOWN, {20, 20}}}, false},
    };
    for (const Case& test : cases)
    {
        for (const auto& [message, point] : test.messages)
            PostMessageA(m_dialog, message, 0, MAKELPARAM(point.x, point.y));
        EXPECT_EQ(DragDetect(m_dialog, origin.x, origin.y), test.drag);
        EXPECT_EQ(GetCapture(), nullptr);
        MSG rest{};
        while (PeekMessageA(&rest, m_dialog, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        {
        }
    }
}

TEST(BitmapRotation, TurnsAQuarterEachWayAndBack)
{
    // A 3x2 picture of six colours.
    CBitmap source;
    ASSERT_TRUE(CreateDIBSectionBitmap(source, 3, 2, 24));
    const COLORREF colors[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)}};
    {
        CMemoryDC dc;
        dc.SelectObject(&source);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                dc.SetPixel(x, y, colors[y][x]);
    }
    CBitmap turned;
    ASSERT_TRUE(CreateDIBSectionBitmap(turned, 2, 3, 24));
    ASSERT_TRUE(RotateBitmapClockwise(source, turned));
    {
        // Clockwise, the bottom-left corner comes to the top left.
        CMemoryDC dc;
        dc.SelectObject(&turned);
        EXPECT_EQ(dc.GetPixel(0, 0), colors[1][0]);
        EXPECT_EQ(dc.GetPixel(1, 0), colors[0][0]);
        EXPECT_EQ(dc.GetPixel(0, 2), colors[1][2]);
        EXPECT_EQ(dc.GetPixel(1, 2), colors[0][2]);
    }
    CBitmap back;
    ASSERT_TRUE(CreateDIBSectionBitmap(back, 3, 2, 24));
    ASSERT_TRUE(RotateBitmapCounterClockwise(turned, back));
    CMemoryDC dc;
    dc.SelectObject(&back);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dc.GetPixel(x, y), colors[y][x]) << x << "," << y;
}

// Answers the folder browser once it shows: OK or Cancel, with a picture of it first.
struct BrowserAnswer
{
    static inline WPARAM button = IDCANCEL;
    static inline bool seen = false;

    static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD)
    {
        const HWND browser = GetForegroundWindow();
        char className[32] = {};
        GetClassNameA(browser, className, sizeof className);
        if (CString(className) != "#32770")
            return;
        KillTimer(nullptr, timer);
        seen = true;
        SaveScreenshot(browser, button == IDOK ? "BrowseForFolder.OK" : "BrowseForFolder.Cancel");
        PostMessageA(browser, WM_COMMAND, button, 0);
    }
};

TEST_F(WindowUtilities, BrowsesForAFolderOverTheActiveWindow)
{
    for (const WPARAM button : {IDCANCEL, IDOK})
    {
        BrowserAnswer::button = button;
        BrowserAnswer::seen = false;
        SetActiveWindow(m_dialog);
        SetTimer(nullptr, 0, 200, &BrowserAnswer::Answer);
        CString path = "unchanged";
        const bool chosen = BrowseForFolder(IDS_ELLIPSIS, path);
        EXPECT_TRUE(BrowserAnswer::seen);
        EXPECT_TRUE(IsWindowEnabled(m_dialog));
        if (button == IDCANCEL)
        {
            EXPECT_FALSE(chosen);
            EXPECT_EQ(path, "unchanged");
        }
        else
        {
            EXPECT_TRUE(chosen);
            const DWORD attributes = GetFileAttributesA(path);
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                << path.GetString();
        }
    }
}

} // namespace
