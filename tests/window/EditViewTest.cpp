/*
 * Drives an edit view in a real window through its edit commands and checks which of them the view
 * would enable at each step. IsEnabled sends a CQuestion through the view's update handlers and
 * reads back the answer. The steps build on each other: the selection makes copying possible, the
 * copy fills the clipboard, and the pastes need both.
 */
#include "platform/window/win32/EditView.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

// Asks the view whether it would enable the command, as a menu does before it opens.
class CQuestion : public CCmdUI
{
public:
    void Enable(bool on) override
    {
        m_enabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char*) override {}
    // Stays true when nothing calls Enable during the update.
    bool m_enabled = true;
};

bool IsEnabled(CView* view, UINT id)
{
    CQuestion question;
    question.m_nID = id;
    question.DoUpdate(view, true);
    return question.m_enabled;
}

TEST(EditView, EditsItsTextWithTheEditCommands)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{80, 80, 400, 280},
                               nullptr, 0));
    auto* view = new CEditView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 300, 150}, &frame, AFX_IDW_PANE_FIRST));
    view->SetText("readme.txt\r\nof the archive");
    EXPECT_FALSE(IsEnabled(view, ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabled(view, ID_EDIT_UNDO));
    EXPECT_TRUE(IsEnabled(view, ID_EDIT_SELECT_ALL));

    view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    // The line break counts as two characters: 10 + 2 + 14 = 26.
    EXPECT_EQ(HIWORD(view->GetSel()), 26);
    EXPECT_TRUE(IsEnabled(view, ID_EDIT_COPY));
    view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(IsEnabled(view, ID_EDIT_PASTE));
    view->SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    EXPECT_EQ(view->GetText(), "");
    EXPECT_TRUE(IsEnabled(view, ID_EDIT_UNDO));
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    // The first paste leaves the caret behind its text, so the second one appends.
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(view->GetText(), "readme.txt\r\nof the archivereadme.txt\r\nof the archive");
    SaveScreenshot(frame.m_hWnd, "EditView");
}

} // namespace
