/*
 * Feeds key messages straight to the edit field's PreTranslateMessage and checks the combinations
 * it captures and the text it shows. One long test carries the state of the field from step to
 * step, including which modifiers are held, so the order of the keys matters.
 */
#include "ui/customize/KeyboardAccelEdit.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

class KeyboardAccelEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        m_parent = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 260, 60, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE, RECT{10, 15, 250, 40}, CWnd::FromHandle(m_parent), 20506));
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        DestroyWindow(m_parent);
    }

    // A key as the system reports it: its first stroke, or a repeat of a held key.
    bool Key(UINT message, UINT key, bool repeat = false)
    {
        // Bit 30 of lParam says that the key was already down, which is how a held key's repeats
        // differ from its first stroke.
        MSG msg{m_edit.m_hWnd, message, key, repeat ? (1 | 0x40000000) : 1, 0, {}};
        return m_edit.PreTranslateMessage(&msg);
    }

    HWND m_parent = nullptr;
    CCustomizeToolbarKeyboardAccelEdit m_edit;
};

TEST_F(KeyboardAccelEdit, CapturesUpToTwoCombinations)
{
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_CONTROL));
    EXPECT_EQ(m_edit.GetWindowText(), "Ctrl+");
    Key(WM_KEYDOWN, 'K');
    Key(WM_KEYDOWN, 'K', true);
    Key(WM_KEYUP, 'K');
    Key(WM_KEYDOWN, 'C');
    // The repeated K adds nothing; if it did, it would take the second place and C would start a
    // new capture.
    ASSERT_EQ(m_edit.GetCount(), 2);
    EXPECT_EQ(m_edit.Get(0).fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(m_edit.Get(0).key, 'K');
    EXPECT_EQ(m_edit.GetWindowText(), "Ctrl+K, Ctrl+C");
    SaveScreenshot(m_parent, "KeyboardAccelEdit");
    // A third combination starts a new capture; Backspace takes the last one back.
    Key(WM_KEYDOWN, 'X');
    EXPECT_EQ(m_edit.GetCount(), 1);
    EXPECT_EQ(m_edit.GetWindowText(), "Ctrl+X");
    Key(WM_KEYDOWN, VK_BACK);
    EXPECT_EQ(m_edit.GetCount(), 0);
    EXPECT_EQ(m_edit.GetWindowText(), "Ctrl+");
    Key(WM_KEYUP, VK_CONTROL);
    // With no combination captured, the text shows just the held modifiers, so it becomes empty
    // when Ctrl goes up.
    EXPECT_EQ(m_edit.GetWindowText(), "");
    // The Windows keys are no part of a combination.
    Key(WM_KEYDOWN, VK_LWIN);
    EXPECT_EQ(m_edit.GetCount(), 0);
    // With Alt held, Windows reports keys as WM_SYSKEYDOWN, so the field has to handle that
    // message as well.
    Key(WM_SYSKEYDOWN, VK_MENU);
    Key(WM_SYSKEYDOWN, VK_F4);
    ASSERT_EQ(m_edit.GetCount(), 1);
    EXPECT_EQ(m_edit.Get(0).fVirt, FVIRTKEY | FALT);
    EXPECT_TRUE(m_edit.Contains(FALT, VK_F4));
    m_edit.Clear();
    EXPECT_EQ(m_edit.GetCount(), 0);
    EXPECT_EQ(m_edit.GetWindowText(), "");
}

} // namespace
