#include "dialogs/icons/ChooseIconDialog.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "resources/windows/icons_ids.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr UINT kScript = WM_APP + 7;

std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

// Runs its script once it is shown.
class CScriptedChooseIconDialog : public CChooseIconDialog
{
public:
    std::function<void(CScriptedChooseIconDialog&)> m_script;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int ItemCount() const { return static_cast<int>(SendMessageA(Item(IDC_ICON_LIST), LB_GETCOUNT, 0, 0)); }
    CString Name() const
    {
        char text[MAX_PATH] = "";
        GetDlgItemTextA(m_hWnd, IDC_ICON_FILE_NAME, text, sizeof text);
        return text;
    }
    void Type(const CString& path)
    {
        SetDlgItemTextA(m_hWnd, IDC_ICON_FILE_NAME, path);
        ::SetFocus(Item(IDC_ICON_FILE_NAME));
        SendMessage(WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(Item(IDOK)));
    }
    void Press(int id)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }

protected:
    bool OnInitDialog() override
    {
        CChooseIconDialog::OnInitDialog();
        PostMessage(kScript);
        return true;
    }

private:
    LRESULT OnScript(WPARAM, LPARAM)
    {
        m_script(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptedChooseIconDialog, CChooseIconDialog)
ON_MESSAGE(kScript, OnScript)
END_MESSAGE_MAP()

class ChooseIconDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        m_previous = SetMessageBoxHandler(&RecordMessage);
        m_folder.Write("two.ico",
                       MakeIconFile({MakeIconDib(MakeTestImage(16)), MakeIconDib(MakeTestImage(32))}));
        m_folder.Write("notes.exe", "This is a text.");
        m_folder.MustRun("cp /usr/lib/i386-linux-gnu/wine/i386-windows/regedit.exe .");
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    CTestRegistry m_registry;
    CTestDirectory m_folder;
    MessageBoxHandler m_previous = nullptr;
};

TEST_F(ChooseIconDialog, StartsEmptyAndCancelKeepsNoFile)
{
    CScriptedChooseIconDialog dialog;
    dialog.m_script = [](CScriptedChooseIconDialog& self) {
        EXPECT_EQ(self.ItemCount(), 0);
        EXPECT_EQ(self.Name(), "");
        SaveScreenshot(self.m_hWnd, "ChooseIconDialog.Empty");
        self.Press(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.CopyIcon());
    EXPECT_EQ(CConfiguration::GetLastIconFile(), "");
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(ChooseIconDialog, ShowsEachImageOfTheLastFileAndGivesTheChosenOne)
{
    CConfiguration::SetLastIconFile(m_folder.Path("two.ico"));
    CScriptedChooseIconDialog dialog;
    dialog.m_script = [&](CScriptedChooseIconDialog& self) {
        EXPECT_EQ(self.ItemCount(), 2);
        EXPECT_EQ(self.Name(), m_folder.Path("two.ico"));
        SendMessageA(self.Item(IDC_ICON_LIST), LB_SETCURSEL, 1, 0);
        SaveScreenshot(self.m_hWnd, "ChooseIconDialog.IconFile");
        // A double click chooses.
        self.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ICON_LIST, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(self.Item(IDC_ICON_LIST)));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(os::ReadIcon(dialog.CopyIcon().get()), MakeTestImage(32));
}

TEST_F(ChooseIconDialog, ReturnInTheNameLoadsThatFileAndCancelRemembersIt)
{
    CScriptedChooseIconDialog dialog;
    dialog.m_script = [&](CScriptedChooseIconDialog& self) {
        self.Type(m_folder.Path("regedit.exe"));
        ASSERT_TRUE(IsWindow(self.m_hWnd));
        EXPECT_EQ(self.ItemCount(), 6);
        SaveScreenshot(self.m_hWnd, "ChooseIconDialog.Program");

        // What has no icons leaves the list as it was.
        self.Type(m_folder.Path("notes.exe"));
        EXPECT_EQ(g_messages, std::vector<std::string>{"The file " + std::string(m_folder.Path("notes.exe")) +
                                                       " contains no icons."});
        EXPECT_EQ(self.ItemCount(), 6);
        self.Press(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CConfiguration::GetLastIconFile(), m_folder.Path("regedit.exe"));
}

} // namespace
