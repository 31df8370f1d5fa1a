/*
 * Checks the window and menu wrappers against real system objects: creation through the message
 * map, finding objects by handle, and the way notifications travel between a control and its
 * parent. The fixture makes a visible parent for each of its tests and saves a picture of it
 * afterwards; the last two tests use objects of their own. Clicks and notifications are sent, not
 * posted, so the counters are final when the call returns.
 */
#include "platform/window/win32/Wnd.h"
#include "platform/Exception.h"
#include "platform/window/win32/Menu.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace
{

constexpr UINT kButton = 101;
constexpr UINT kList = 102;

// A button that takes its own clicks back from its parent.
class CSelfClickingButton : public CWnd
{
public:
    int m_clicks = 0;

private:
    void OnClicked() { ++m_clicks; }

    DECLARE_MESSAGE_MAP()
};

// The system tells the parent about a click; the reflecting entry lets the button take it back,
// and then the parent's own click handler does not run.
BEGIN_MESSAGE_MAP(CSelfClickingButton, CWnd)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CParent : public CWnd
{
public:
    int m_parentClicks = 0;
    int m_notifications = 0;
    bool m_created = false;
    bool m_throwInCreate = false;

    int OnCreate(CREATESTRUCTA* create)
    {
        // Throws before m_created is set and before the base class is called, so the exception
        // leaves in the middle of the window's creation.
        if (m_throwInCreate)
            throw new CException;
        m_created = true;
        return CWnd::OnCreate(create);
    }

private:
    void OnClicked() { ++m_parentClicks; }
    // What is written to the result becomes the answer to WM_NOTIFY. The 7 differs from the 0 that
    // an unhandled notification gives, so the test can tell the two apart.
    void OnListClick(NMHDR*, LRESULT* result)
    {
        ++m_notifications;
        *result = 7;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
ON_WM_CREATE()
ON_BN_CLICKED(kButton, OnClicked)
ON_NOTIFY(NM_CLICK, kList, OnListClick)
END_MESSAGE_MAP()

HWND MakeButton(HWND parent, UINT id)
{
    // For a child window the menu argument carries the control's id, hence the casts. The plain
    // system call attaches no CWnd, which the handle test relies on.
    return CreateWindowExA(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

class Window : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the body of the test from running without a window.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Window test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      RECT{40, 40, 340, 240}, nullptr, 0));
    }

    void TearDown() override
    {
        // The parent is a member and outlives this call, so its window can still be drawn. The
        // test's name keeps the pictures apart.
        SaveScreenshot(m_parent.m_hWnd, std::string("Window.") +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    CParent m_parent;
};

TEST_F(Window, CreatesThroughTheMapAndFindsItsObjectByHandle)
{
    EXPECT_TRUE(m_parent.m_created);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_parent.m_hWnd), &m_parent);
    EXPECT_EQ(CWnd::FromHandle(m_parent.m_hWnd), &m_parent);

    // A foreign handle gets a temporary object, the same one until the temporary map is emptied.
    const HWND button = MakeButton(m_parent.m_hWnd, kButton);
    EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
    CWnd* temporary = m_parent.GetDlgItem(kButton);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, button);
    EXPECT_EQ(CWnd::FromHandle(button), temporary);
    // Drops the wrapper but not the window behind it; `temporary` must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(button));
}

TEST_F(Window, ReflectsANotificationToTheControlThatTakesIt)
{
    CSelfClickingButton reflecting;
    ASSERT_TRUE(reflecting.SubclassWindow(MakeButton(m_parent.m_hWnd, kButton)));
    SendMessageA(reflecting.m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(reflecting.m_clicks, 1);
    EXPECT_EQ(m_parent.m_parentClicks, 0);

    // Without a reflected handler the parent's map gets it: an unsubclassed button with the same id.
    reflecting.UnsubclassWindow();
    SendMessageA(::GetDlgItem(m_parent.m_hWnd, kButton), BM_CLICK, 0, 0);
    EXPECT_EQ(m_parent.m_parentClicks, 1);
    EXPECT_EQ(reflecting.m_clicks, 1);
}

TEST_F(Window, HandsNotificationsToTheParentsMapWithTheirResult)
{
    // No list control is needed: the parent's map goes by the id and the code in this header.
    NMHDR header{nullptr, kList, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&header)), 7);
    // The same code with another id finds no entry, so the answer is 0 and the counter stays at 1.
    header.idFrom = kList + 1;
    EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, kList + 1, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(m_parent.m_notifications, 1);
}

TEST(WindowCreation, FailsCleanlyWhenTheHandlerThrows)
{
    CParent failing;
    // Has to be set before CreateEx, because WM_CREATE arrives during that call.
    failing.m_throwInCreate = true;
    EXPECT_FALSE(
        failing.CreateEx(0, nullptr, "Failing", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    EXPECT_EQ(failing.m_hWnd, nullptr);
}

TEST(Menus, WrapHandlesAndDestroyWhatTheyOwn)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 5, "&Five");
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "&Five");
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu)->GetMenuItemID(0), 5u);
    // Clearing the temporary wrappers must leave the menu alive, as it belongs to `menu`.
    CMenu::DeleteTempMap();
    // Kept apart from the object, so that it can still be tested after DestroyMenu.
    const HMENU handle = menu.m_hMenu;
    EXPECT_TRUE(IsMenu(handle));
    menu.DestroyMenu();
    EXPECT_FALSE(IsMenu(handle));
}

} // namespace
