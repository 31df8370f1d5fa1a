#include "platform/window/win32/Dialog.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "tests/window/DialogTemplate.h"
#include "tests/window/Screenshot.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int kName = 200;
constexpr int kCount = 201;
constexpr int kCheck = 202;
constexpr UINT kScript = WM_APP + 1;

CTemplateBuilder MakeTemplate()
{
    CTemplateBuilder builder("Install", 180, 90);
    builder.Item(kEditClass, kName, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 14);
    builder.Item(kEditClass, kCount, "", WS_BORDER | WS_TABSTOP, 10, 30, 40, 14);
    builder.Item(kButtonClass, kCheck, "&Minimized", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 50, 80, 12);
    builder.Item(kButtonClass, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 10, 50, 14);
    builder.Item(kButtonClass, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 120, 30, 50, 14);
    return builder;
}

std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class CInstallDialog : public CDialog
{
public:
    CString m_name = "Quorlen";
    int m_count = 5;
    int m_minimized = 1;
    bool m_initialized = false;
    std::function<void(CInstallDialog&)> m_script;

    CString Text(int id) const { return GetDlgItem(static_cast<UINT>(id))->GetWindowText(); }
    void Type(int id, const char* text) { SetDlgItemTextA(m_hWnd, id, text); }
    void Press(int id)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
    }

protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_initialized = true;
        if (m_script)
            PostMessage(kScript);
        return true;
    }
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, kName, m_name);
        DDV_MaxChars(exchange, m_name, 10);
        DDX_Text(exchange, kCount, m_count);
        DDV_MinMaxInt(exchange, m_count, 1, 50);
        DDX_Check(exchange, kCheck, m_minimized);
    }

private:
    LRESULT OnScript(WPARAM, LPARAM)
    {
        m_script(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInstallDialog, CDialog)
ON_MESSAGE(kScript, OnScript)
END_MESSAGE_MAP()

class Dialog : public testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        m_previous = SetMessageBoxHandler(&RecordMessage);
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    MessageBoxHandler m_previous = nullptr;
};

TEST_F(Dialog, RunsModallyFromATemplateInMemoryAndRefusesBadValues)
{
    const CTemplateBuilder dialogTemplate = MakeTemplate();
    CInstallDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    std::vector<CString> shown;
    dialog.m_script = [&](CInstallDialog& self) {
        // The members went into the controls.
        shown = {self.Text(kName), self.Text(kCount)};
        EXPECT_EQ(IsDlgButtonChecked(self.m_hWnd, kCheck), BST_CHECKED);
        SaveScreenshot(self.m_hWnd, "Dialog.Install");

        // Each refusal keeps the dialog open with the focus on the field.
        const struct
        {
            const char* name;
            const char* count;
            const char* message;
            int focus;
        } refusals[] = {
            {"Group", "many", "Please enter an integer.", kCount},
            {"Group", "51", "Please enter an integer between 1 and 50.", kCount},
            {"Group", "0", "Please enter an integer between 1 and 50.", kCount},
            {"A group name too long", "3", "Please enter no more than 10 characters.", kName},
        };
        for (const auto& refusal : refusals)
        {
            g_messages.clear();
            self.Type(kName, refusal.name);
            self.Type(kCount, refusal.count);
            self.Press(IDOK);
            EXPECT_EQ(g_messages, std::vector<std::string>{refusal.message}) << refusal.count;
            EXPECT_EQ(GetFocus(), ::GetDlgItem(self.m_hWnd, refusal.focus)) << refusal.count;
            EXPECT_TRUE(IsWindow(self.m_hWnd));
        }
        self.Type(kName, "Archives");
        self.Type(kCount, " 42 ");
        CheckDlgButton(self.m_hWnd, kCheck, BST_UNCHECKED);
        self.Press(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_initialized);
    EXPECT_EQ(shown, (std::vector<CString>{"Quorlen", "5"}));
    EXPECT_EQ(dialog.m_name, "Archives");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_minimized, 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(Dialog, CancelKeepsTheMembers)
{
    const CTemplateBuilder dialogTemplate = MakeTemplate();
    CInstallDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    dialog.m_script = [](CInstallDialog& self) {
        self.Type(kCount, "9");
        self.Press(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_count, 5);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(Dialog, RunsModelessAndEndsWithItsWindow)
{
    const CTemplateBuilder dialogTemplate = MakeTemplate();
    CInstallDialog dialog;
    dialog.m_count = 17;
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    EXPECT_TRUE(dialog.m_initialized);
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(dialog.Text(kCount), "17");
    SaveScreenshot(dialog.m_hWnd, "Dialog.Modeless");
    dialog.Type(kCount, "18");
    dialog.Press(IDOK);
    EXPECT_EQ(dialog.m_count, 18);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// The program's loop offers each message to the windows from its own up; a modeless dialog's keys have no
// other place to work.
TEST_F(Dialog, AModelessDialogTakesItsKeysFromTheProgramsLoop)
{
    struct Case
    {
        WPARAM key;
        bool open;     // the dialog is still there afterwards
        int focusedId; // the control with the focus, while it is open
        int count;     // the member after the key
    };
    for (const Case& row : {Case{VK_TAB, true, kCount, 17}, Case{VK_RETURN, false, 0, 18},
                            Case{VK_ESCAPE, false, 0, 17}})
    {
        const CTemplateBuilder dialogTemplate = MakeTemplate();
        CInstallDialog dialog;
        dialog.m_count = 17;
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        SetForegroundWindow(dialog.m_hWnd);
        const HWND name = ::GetDlgItem(dialog.m_hWnd, kName);
        ::SetFocus(name);
        dialog.Type(kCount, "18");
        if (row.key == VK_TAB)
            SaveScreenshot(dialog.m_hWnd, "Dialog.ModelessKeys");

        MSG message{name, WM_KEYDOWN, row.key, 1, 0, {}};
        EXPECT_TRUE(dialog.PreTranslateMessage(&message)) << row.key;
        EXPECT_EQ(dialog.m_hWnd != nullptr, row.open) << row.key;
        if (row.open)
        {
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), row.focusedId) << row.key;
        }
        EXPECT_EQ(dialog.m_count, row.count) << row.key;
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    // Other messages are the window's own.
    const CTemplateBuilder dialogTemplate = MakeTemplate();
    CInstallDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    MSG paint{dialog.m_hWnd, WM_PAINT, 0, 0, 0, {}};
    EXPECT_FALSE(dialog.PreTranslateMessage(&paint));
    dialog.DestroyWindow();
}

} // namespace
