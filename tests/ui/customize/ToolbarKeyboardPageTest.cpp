/*
 * Drives the keyboard page of the customize dialog against a real frame window with a live
 * accelerator table. The fixture fills a command manager, gives the frame two keys, wraps its
 * table in CFrameAccelerators and opens the page on both. The tests then choose a command, type a
 * combination and click buttons through helpers that send the messages a user would cause. Results
 * are read from the page's controls and from the frame, which records the commands its
 * accelerators send.
 */
#include "ui/customize/ToolbarKeyboardPage.h"
#include "platform/window/win32/FrameWnd.h"
#include "resources/strings/commands.h"
#include "resources/windows/customize_ids.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/CommandManager.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/customize/AcceleratorOwner.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

class CKeysFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // An accelerator's WM_COMMAND has no control handle and a 1 in the high word; a menu has 0
        // there. The check keeps other commands out of the list.
        if (lParam == 0 && HIWORD(wParam) == 1)
        {
            m_commands.push_back(LOWORD(wParam));
            return true;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class ToolbarKeyboardPage : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFrameworkCommands();
        FillCommandManager(g_customizeCommandTable, g_customizeCommandRowCount, &m_manager);
        m_frame = new CKeysFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 560, 340},
                                    nullptr, nullptr));
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE}, {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}};
        m_original = CreateAcceleratorTableA(keys, 2);
        // The table must be in the frame before CFrameAccelerators is constructed on it, as the
        // page has to find Ctrl+S already taken by FileSave.
        m_frame->m_hAccelTable = m_original;
        m_keys = std::make_unique<CFrameAccelerators>(m_frame, 0);
        m_page = std::make_unique<CToolbarKeyboardPage>(&m_manager, m_keys.get());
        ASSERT_TRUE(m_page->Create(IDD_CUSTOMIZE_KEYBOARD, m_frame));
        m_page->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Taken down in reverse: the page was given the pointer to m_keys, and m_keys the one to
        // the frame, so each goes before what it was given.
        m_page->DestroyWindow();
        m_page.reset();
        m_keys.reset();
        // Cleared before the table is destroyed, so that the frame is not left with a dead handle
        // while it closes.
        m_frame->m_hAccelTable = nullptr;
        DestroyAcceleratorTable(m_original);
        m_frame->DestroyWindow();
        FreeCommandRegistry();
    }

    void Choose(const char* name)
    {
        const HWND list = GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_COMMANDS);
        // A start index of -1 searches the list from its top. The match is for the whole name, so
        // "FileSave" does not find "FileSaveAs".
        const LRESULT index =
            SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_GE(index, 0) << name;
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand;
        // without it the page would still show the previous command.
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KEYBOARD_COMMANDS, LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(list));
    }
    void Type(UINT message, UINT key)
    {
        // The message is addressed to the capture field but handed to the page, the way a message
        // loop offers keys to a dialog first.
        MSG msg{m_page->GetCaptureField().m_hWnd, message, key, 1, 0, {}};
        m_page->PreTranslateMessage(&msg);
    }
    void Click(UINT id)
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(m_page->m_hWnd, static_cast<int>(id))));
    }
    CString Text(UINT id)
    {
        char text[256] = {};
        GetDlgItemTextA(m_page->m_hWnd, static_cast<int>(id), text, sizeof text);
        return CString(text);
    }

    CCommandManager m_manager;
    CKeysFrame* m_frame = nullptr;
    HACCEL m_original = nullptr;
    std::unique_ptr<CFrameAccelerators> m_keys;
    std::unique_ptr<CToolbarKeyboardPage> m_page;
};

// A key given to a command on the page moves to it, and from then on runs it.
TEST_F(ToolbarKeyboardPage, AssignsAKeyThatThenFires)
{
    Choose("FileSaveAs");
    EXPECT_EQ(m_page->GetKeyList().GetCount(), 0);
    EXPECT_EQ(Text(IDC_KEYBOARD_DESCRIPTION), "Save the active document with a new name");
    // Nothing has been captured yet, so there is nothing to assign; the button becomes enabled
    // once Ctrl+S is typed.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_ASSIGN)));

    Type(WM_KEYDOWN, VK_CONTROL);
    Type(WM_KEYDOWN, 'S');
    EXPECT_EQ(m_page->GetCaptureField().GetWindowText(), "Ctrl+S");
    EXPECT_EQ(Text(IDC_KEYBOARD_ASSIGNED_NAME), "FileSave");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_ASSIGNED_LABEL)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_ASSIGN)));
    SaveScreenshot(m_frame->m_hWnd, "KeyboardPageCaptured");
    Click(IDC_KEYBOARD_ASSIGN);
    Type(WM_KEYUP, VK_CONTROL);

    ASSERT_EQ(m_page->GetKeyList().GetCount(), 1);
    EXPECT_EQ(m_page->GetKeyList().GetText(0), "Ctrl+S");
    EXPECT_EQ(m_page->GetCaptureField().GetCount(), 0);
    Choose("FileSave");
    // A combination belongs to one command at a time: giving Ctrl+S to FileSaveAs took it from
    // FileSave.
    EXPECT_EQ(m_page->GetKeyList().GetCount(), 0);

    // The frame's live table runs Save As for Ctrl+S now.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE pressed[256];
    std::copy(std::begin(keys), std::end(keys), pressed);
    // TranslateAccelerator reads the modifiers from the thread's keyboard state and not from the
    // message. The high bit, 0x80, marks Ctrl as down; the former state is put back right after
    // the call.
    pressed[VK_CONTROL] = 0x80;
    SetKeyboardState(pressed);
    MSG message{m_frame->m_hWnd, WM_KEYDOWN, 'S', 1, 0, {}};
    EXPECT_TRUE(TranslateAcceleratorA(m_frame->m_hWnd, m_frame->m_hAccelTable, &message));
    SetKeyboardState(keys);
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_FILE_SAVE_AS});
    SaveScreenshot(m_frame->m_hWnd, "KeyboardPageAssigned");

    // Removing the key takes it out of the table again.
    Choose("FileSaveAs");
    SendMessageA(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_CURRENT_KEYS), LB_SETCURSEL, 0, 0);
    // Called directly because LB_SETCURSEL sends no notification, and the Remove button is enabled
    // in answer to a selected key.
    m_page->OnKeySelected();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_REMOVE)));
    Click(IDC_KEYBOARD_REMOVE);
    EXPECT_EQ(m_page->GetKeyList().GetCount(), 0);
    // With no buffer the call returns the number of entries. There were two; Ctrl+S moved to
    // another command and was then removed, which leaves Ctrl+O.
    EXPECT_EQ(CopyAcceleratorTableA(m_frame->m_hAccelTable, nullptr, 0), 1);
}

TEST_F(ToolbarKeyboardPage, SaysWhenAKeyIsFree)
{
    Choose("FileSaveAs");
    Type(WM_KEYDOWN, VK_CONTROL);
    Type(WM_KEYDOWN, 'K');
    EXPECT_EQ(Text(IDC_KEYBOARD_ASSIGNED_NAME), "[Unassigned]");
    // Clearing the field must also reach the page, which hides the label and empties the name;
    // otherwise they would describe a key that is no longer there.
    m_page->GetCaptureField().Clear();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_page->m_hWnd, IDC_KEYBOARD_ASSIGNED_LABEL)));
    EXPECT_EQ(Text(IDC_KEYBOARD_ASSIGNED_NAME), "");
}

} // namespace
