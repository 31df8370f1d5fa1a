/*
 * Runs real modal message boxes and inspects them from the inside. CScriptedBox posts itself a
 * message while it initialises, and the handler runs the script of the test within the modal loop,
 * where the script examines the controls and finally presses a button so that DoModal returns. The
 * free functions find the controls, read their texts and measure whether a text fits. Each script
 * has to press a closing button on every path, or the test would hang.
 */
#include "ui/dialogs/MessageBox.h"
#include "tests/window/Screenshot.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Lies in the WM_APP range, so it cannot collide with a system message.
constexpr UINT kScript = WM_APP + 7;

class CScriptedBox : public CMessageBox
{
public:
    using CMessageBox::CMessageBox;
    // Must be set before DoModal, since calling an empty std::function throws.
    std::function<void(HWND)> m_script;

protected:
    bool OnInitDialog() override
    {
        const bool result = CMessageBox::OnInitDialog();
        // Posted instead of called directly, so that the script runs only after the initialisation
        // is complete and the focus is set.
        PostMessage(kScript);
        return result;
    }

private:
    LRESULT OnScript(WPARAM, LPARAM)
    {
        // A modal dialog shows itself once its queue is empty, which this message comes before.
        ::ShowWindow(m_hWnd, SW_SHOW);
        PumpMessages(100);
        m_script(m_hWnd);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to the map of CMessageBox, so its own handling of buttons
// stays in effect.
BEGIN_MESSAGE_MAP(CScriptedBox, CMessageBox)
ON_MESSAGE(kScript, OnScript)
END_MESSAGE_MAP()

std::wstring Text(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Sends what a clicked button would send to its parent. The call returns only after the dialog has
// handled it.
void Press(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

struct ShownButton
{
    int id;
    std::wstring label;
    // Compares id and label, so that two vectors are equal only if the buttons also come in the
    // same order.
    bool operator==(const ShownButton&) const = default;
};

// The id of the text is -1, a WORD or a DWORD as the layout of the template has it.
HWND MessageText(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        // The icon is a static control too and is told apart by its id.
        if (lstrcmpiW(className, L"Static") == 0 && GetDlgCtrlID(child) != CMessageBox::kIconId)
            return child;
    }
    return nullptr;
}

// Whether the control's text, wrapped as a static wraps it in its own font, fits into the control.
bool TextFits(HWND control)
{
    const std::wstring text = Text(control);
    RECT client{};
    GetClientRect(control, &client);
    // The type bits mean different things for each class: the value of BS_AUTOCHECKBOX is also
    // that of SS_ICON. The id therefore has to match as well.
    const bool check = (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX &&
                       GetDlgCtrlID(control) == CMessageBox::kCheckId;
    // The box and the gap before the text.
    const int room = client.right - (check ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
    const HDC dc = GetDC(control);
    // A fresh device context has the system font selected, which would measure the wrong widths.
    // The old font goes back before the context is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, room, 0};
    DrawTextW(dc, text.c_str(), -1, &needed,
              DT_CALCRECT | DT_NOPREFIX | (check ? DT_SINGLELINE : DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The calculation keeps the given width and grows the height, but a single word wider than the
    // room widens the rectangle, so both directions are checked.
    return needed.right <= room && needed.bottom <= client.bottom;
}

std::vector<ShownButton> PushButtons(HWND dialog)
{
    std::vector<ShownButton> buttons;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        // The default button has a type of its own, so both types count as push buttons; check
        // boxes are left out.
        const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        if (lstrcmpiW(className, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            buttons.push_back({GetDlgCtrlID(child), Text(child)});
    }
    return buttons;
}

TEST(MessageBoxDialog, ShowsTheButtonsIconAndTextItsStyleAsks)
{
    const std::wstring longText = L"The archive could not be opened because its central directory ends before the "
                                  L"last entry that it lists, so the names of the entries after it are unknown.";
    struct Case
    {
        const char* name;
        UINT style;
        std::vector<ShownButton> buttons;
        int defaultId;
        bool icon;
        int pressed;
    };
    // The default button follows the MB_DEFBUTTON bits: MB_DEFBUTTON3 picks Ignore from three
    // buttons. MB_DEFBUTTON4 with only Yes, No and Help names a button that does not exist, and
    // the first one is expected.
    const Case cases[] = {
        {"Ok", MB_OK, {{IDOK, L"OK"}}, IDOK, false, IDOK},
        {"OkCancel", MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}},
         IDCANCEL, true, IDCANCEL},
        {"AbortRetryIgnore", MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON3,
         {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}}, IDIGNORE, true, IDABORT},
        {"YesNoCancel", MB_YESNOCANCEL | MB_ICONEXCLAMATION,
         {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}}, IDYES, true, IDNO},
        {"YesNoHelp", MB_YESNO | MB_DEFBUTTON4 | MB_HELP,
         {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {CMessageBox::kHelpId, L"Help"}}, IDYES, false, IDYES},
        {"RetryCancelRight", MB_RETRYCANCEL | MB_ICONASTERISK | MB_RIGHT,
         {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}}, IDRETRY, true, IDRETRY},
    };
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        CScriptedBox box(longText, L"Quorlen32", testCase.style);
        // Shows that the script really ran; without it a box that closed by itself with the right
        // answer would pass.
        bool ran = false;
        box.m_script = [&](HWND dialog) {
            ran = true;
            EXPECT_EQ(PushButtons(dialog), testCase.buttons);
            // The low word holds the id; the high word only says that there is a default button.
            EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), testCase.defaultId);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, testCase.defaultId));
            const HWND icon = GetDlgItem(dialog, CMessageBox::kIconId);
            EXPECT_EQ(icon != nullptr, testCase.icon);
            if (icon)
            {
                EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
            }
            const HWND text = MessageText(dialog);
            if (!text)
            {
                // The script goes on to press the button before it returns, because leaving early
                // would keep the modal box open.
                ADD_FAILURE() << "no text";
                Press(dialog, testCase.pressed);
                return;
            }
            EXPECT_EQ(Text(text), longText);
            EXPECT_TRUE(TextFits(text));
            EXPECT_EQ((GetWindowLongW(text, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT, (testCase.style & MB_RIGHT) != 0);
            RECT textBox{};
            GetWindowRect(text, &textBox);
            EXPECT_LE(textBox.right - textBox.left, 402);
            EXPECT_GT(textBox.bottom - textBox.top, 20); // the text wrapped
            RECT frame{};
            GetWindowRect(dialog, &frame);
            EXPECT_GE(frame.left, work.left);
            EXPECT_GE(frame.top, work.top);
            EXPECT_LE(frame.right, work.right);
            EXPECT_LE(frame.bottom, work.bottom);
            // The sums of the edges are twice the centres, so 16 allows the centres to be 8 pixels
            // apart.
            EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 16)
                << frame.left << "," << frame.right << " in " << work.left << "," << work.right;
            EXPECT_EQ((GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0, (testCase.style & MB_HELP) != 0);
            EXPECT_EQ(Text(dialog), L"Quorlen32");
            SaveScreenshot(dialog, std::string("MessageBoxDialog.") + testCase.name);
            if (testCase.style & MB_HELP)
            {
                // The help button must leave the box open, unlike the others.
                Press(dialog, CMessageBox::kHelpId);
                EXPECT_TRUE(IsWindowVisible(dialog));
            }
            Press(dialog, testCase.pressed);
        };
        EXPECT_EQ(box.DoModal(), testCase.pressed);
        EXPECT_TRUE(ran);
    }
}

TEST(MessageBoxDialog, CheckBoxUnderTheTextKeepsItsState)
{
    CScriptedBox box(L"Some entries were skipped.", L"Extract", MB_OK | MB_ICONEXCLAMATION);
    // Called without arguments, SetCheckBox gives the label and the checked state that the script
    // expects below.
    box.SetCheckBox();
    box.m_script = [](HWND dialog) {
        const HWND check = GetDlgItem(dialog, CMessageBox::kCheckId);
        if (!check)
        {
            ADD_FAILURE() << "no check box";
            Press(dialog, IDOK);
            return;
        }
        EXPECT_EQ(Text(check), L"Show Errors");
        EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
        RECT text{};
        RECT checkBox{};
        RECT dialogBox{};
        GetWindowRect(MessageText(dialog), &text);
        GetWindowRect(check, &checkBox);
        GetClientRect(dialog, &dialogBox);
        // GetClientRect is relative to the dialog while the other rectangles are in screen
        // coordinates. Passing 2 points converts both corners.
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&dialogBox), 2);
        EXPECT_GE(checkBox.top, text.bottom);
        // Twice the centres again: they may differ by 2 pixels.
        EXPECT_LE(std::abs((checkBox.left + checkBox.right) - (dialogBox.left + dialogBox.right)), 4);
        EXPECT_TRUE(TextFits(MessageText(dialog)));
        EXPECT_TRUE(TextFits(check));
        SaveScreenshot(dialog, "MessageBoxDialog.CheckBox");
        // Clears the check box, which starts checked, before OK closes the dialog.
        SendMessageW(check, BM_CLICK, 0, 0);
        Press(dialog, IDOK);
    };
    EXPECT_EQ(box.DoModal(), IDOK);
    // The window is gone by now, so the state must have been copied to the member while the box
    // was closing.
    EXPECT_EQ(box.m_check, 0);
}

} // namespace
