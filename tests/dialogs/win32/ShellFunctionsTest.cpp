/*
 * Runs an install dialog, Program Manager commands and shell helpers against real Windows services
 * and checks what they leave behind. The dialog script is handed to CDriven and runs inside
 * DoModal, with message boxes diverted into a list; the accepted values are read from the dialog
 * object afterwards. The DDE test registers its own server before sending commands, so client and
 * server share one thread. The remaining tests use a fixture with a temporary directory and judge
 * success by links read back through COM, files written by batch scripts and registry keys.
 */
#include "dialogs/shell/InstallDialog.h"
#include "dialogs/shell/ShellFunctions.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestDirectory.h"

#include <ddeml.h>
#include <gtest/gtest.h>
#include <shlobj.h>

namespace
{

// The message handler is a plain function pointer and cannot capture, so the texts it receives are
// collected in this global. It has to be cleared before each step whose messages are compared.
std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

TEST(InstallDialog, StartsWithItsDefaultsAndRefusesWhatIsOutOfRange)
{
    const MessageBoxHandler previous = SetMessageBoxHandler(&RecordMessage);
    const CScopeExit restore([&] { SetMessageBoxHandler(previous); });
    // This script runs during DoModal below, so its checks on focus and defaults see the dialog
    // before anything has been typed.
    CDriven<CInstallDialog> dialog([](HWND window) {
        EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_INSTALL_GROUP));
        EXPECT_EQ(ItemText(window, IDC_INSTALL_GROUP), "");
        EXPECT_EQ(ItemText(window, IDC_INSTALL_MAX_ICONS), "20");
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_INSTALL_EXECUTABLES_ONLY), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_INSTALL_VIRUS_CHECK), BST_UNCHECKED);
        SaveScreenshot(window, "Install");
        const struct
        {
            // A string rather than a pointer, because the 41-character group name is built at run
            // time and must live as long as the row.
            std::string group;
            const char* icons;
            const char* message;
            int focus;
        } refusals[] = {
            {"Tools", "0", "Please enter an integer between 1 and 50.", IDC_INSTALL_MAX_ICONS},
            {"Tools", "51", "Please enter an integer between 1 and 50.", IDC_INSTALL_MAX_ICONS},
            {std::string(41, 'g'), "5", "Please enter no more than 40 characters.", IDC_INSTALL_GROUP},
        };
        for (const auto& refusal : refusals)
        {
            g_messages.clear();
            Type(window, IDC_INSTALL_GROUP, refusal.group.c_str());
            Type(window, IDC_INSTALL_MAX_ICONS, refusal.icons);
            Click(window, IDOK);
            // Comparing the whole list proves that one message appeared and no second one. The
            // dialog must then stay open with the focus on the refused field, ready for the next
            // row.
            EXPECT_EQ(g_messages, std::vector<std::string>{refusal.message}) << refusal.icons;
            EXPECT_EQ(GetFocus(), GetDlgItem(window, refusal.focus));
            EXPECT_TRUE(IsWindow(window));
        }
        // Both upper limits are accepted: 40 characters where 41 were refused, and 50 icons where
        // 51 were refused.
        Type(window, IDC_INSTALL_GROUP, std::string(40, 'g').c_str());
        Type(window, IDC_INSTALL_MAX_ICONS, "50");
        CheckDlgButton(window, IDC_INSTALL_VIRUS_CHECK, BST_CHECKED);
        Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_groupName, CString(std::string(40, 'g')));
    EXPECT_EQ(dialog.m_maximumIcons, 50);
    EXPECT_EQ(dialog.m_executablesOnly, TRUE);
    EXPECT_EQ(dialog.m_runVirusChecker, TRUE);
}

// A Program Manager of the test's own, on this thread: the client's transaction runs the thread's messages.
std::vector<std::string> g_executed;

// DDEML calls this for each transaction. A connection is accepted by returning TRUE and a command
// is acknowledged with DDE_FACK, without which the client would see its command as not processed;
// any other transaction gets null.
HDDEDATA CALLBACK ServeProgman(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_CONNECT)
        return reinterpret_cast<HDDEDATA>(TRUE);
    if (type == XTYP_EXECUTE)
    {
        // The buffer starts zeroed and at most 255 bytes are copied, so the text stays terminated
        // even when a command is longer.
        char text[256] = {};
        DdeGetData(data, reinterpret_cast<BYTE*>(text), sizeof text - 1, 0);
        g_executed.emplace_back(text);
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    return nullptr;
}

TEST(ProgramManager, ExecutesOneCommandAndLeavesNoConversation)
{
    DWORD server = 0;
    ASSERT_EQ(DdeInitializeA(&server, &ServeProgman, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0),
              static_cast<UINT>(DMLERR_NO_ERROR));
    const HSZ name = DdeCreateStringHandleA(server, "PROGMAN", CP_WINANSI);
    ASSERT_TRUE(DdeNameService(server, name, nullptr, DNS_REGISTER));
    g_executed.clear();
    EXPECT_TRUE(ExecuteProgmanCommand("[CreateGroup(\"Tools\")]"));
    EXPECT_TRUE(ExecuteProgmanCommand("[AddItem(\"C:\\Tools\\run.exe\",\"run\")]"));
    EXPECT_EQ(g_executed, (std::vector<std::string>{"[CreateGroup(\"Tools\")]", "[AddItem(\"C:\\Tools\\run.exe\",\"run\")]"}));
    // The client's DDE instance must be back to zero after the two commands, which shows that each
    // call tidied up after itself.
    EXPECT_EQ(GetProgmanInstance(), 0u);
    // The name is withdrawn and its string handle freed while the instance that owns them still
    // exists; DdeUninitialize ends that instance.
    DdeNameService(server, name, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(server, name);
    DdeUninitialize(server);
}

class ShellFunctions : public testing::Test
{
protected:
    // Reads a .lnk file back through the shell's own link object, independently of the code that
    // wrote it. An empty string means that the object could not be created or the file could not
    // be loaded. Both interfaces are released before the scope exit ends COM on this thread.
    static CString LinkTarget(const CString& linkPath)
    {
        CoInitialize(nullptr);
        const CScopeExit end([] { CoUninitialize(); });
        IShellLinkA* link = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&link))))
            return {};
        IPersistFile* file = nullptr;
        link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        wchar_t wide[MAX_PATH] = {};
        // IPersistFile takes wide paths, while the tests hold theirs in the ANSI code page.
        MultiByteToWideChar(CP_ACP, 0, linkPath, -1, wide, MAX_PATH);
        char target[MAX_PATH] = {};
        if (file && SUCCEEDED(file->Load(wide, STGM_READ)))
            link->GetPath(target, MAX_PATH, nullptr, 0);
        if (file)
            file->Release();
        link->Release();
        return target;
    }

    // Launched programs run on their own, so their output is polled for: 100 tries of 100 ms give
    // about ten seconds. It reports that the file exists, not that its writing has finished.
    static bool WaitForFile(const CTestDirectory& dir, const std::string& name)
    {
        for (int tries = 0; tries < 100 && !dir.Exists(name); ++tries)
            Sleep(100);
        return dir.Exists(name);
    }

    CTestDirectory dir;
};

TEST_F(ShellFunctions, TheDesktopShortcutComesAndGoes)
{
    const CString name = "Quorlen shortcut test.exe";
    const CString path = GetDesktopShortcutPath(name);
    ASSERT_FALSE(path.IsEmpty());
    // The 26 characters are the backslash, the 21 of the name without .exe, and .lnk, so the
    // extension is replaced and not appended.
    EXPECT_EQ(path.Right(26), "\\Quorlen shortcut test.lnk");
    // A shortcut left on the real desktop by an interrupted run would spoil the checks, so it is
    // removed first.
    DeleteDesktopShortcut(name);
    EXPECT_FALSE(DesktopShortcutExists(name));

    dir.Write("Quorlen32.exe", "MZ");
    CreateDesktopShortcut(name, dir.Path("Quorlen32.exe"));
    EXPECT_TRUE(DesktopShortcutExists(name));
    EXPECT_EQ(LinkTarget(path).CompareNoCase(dir.Path("Quorlen32.exe")), 0) << LinkTarget(path).GetString();
    DeleteDesktopShortcut(name);
    EXPECT_FALSE(DesktopShortcutExists(name));
}

TEST_F(ShellFunctions, ALinkIsWrittenWhereverItIsAsked)
{
    dir.Write("tool.exe", "MZ");
    EXPECT_EQ(CreateShellLink(dir.Path("tool.exe"), dir.Path("tool.lnk"), "Quorlen shortcut"), S_OK);
    EXPECT_EQ(LinkTarget(dir.Path("tool.lnk")).CompareNoCase(dir.Path("tool.exe")), 0);
    EXPECT_TRUE(FAILED(CreateShellLink(dir.Path("tool.exe"), dir.Path("missing/tool.lnk"), "")));
}

TEST_F(ShellFunctions, OpensWithTheAssociatedProgramOrFails)
{
    // No space stands before the redirection, since echo would write it to the file. The quotes
    // keep a path with spaces in one piece.
    dir.Write("mark.bat", "@echo done> \"" + std::string(dir.Path("opened.txt")) + "\"\r\n");
    EXPECT_TRUE(ShellOpenFile(dir.Path("mark.bat"), false));
    EXPECT_TRUE(WaitForFile(dir, "opened.txt"));
    dir.Write("data.qzqz", "");
    EXPECT_FALSE(ShellOpenFile(dir.Path("data.qzqz"), false));
    EXPECT_FALSE(ShellOpenFile(dir.Path("data.qzqz"), true));
}

TEST_F(ShellFunctions, QuickViewIsReadWithoutCreatingItsKeyAndAnswersWhatIsThere)
{
    // The prefix is the tests' own, so its classes may be changed.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "QuickView");
    HKEY key = nullptr;
    // If the key can still be opened after the deletion, the test stops here, because the checks
    // for an absent viewer would mean nothing.
    const bool machineHasOne =
        RegOpenKeyExA(HKEY_CLASSES_ROOT, "QuickView", 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (key)
        RegCloseKey(key);
    ASSERT_FALSE(machineHasOne);

    dir.Write("view.txt", "text");
    EXPECT_EQ(GetQuickViewCommand(), "");
    EXPECT_FALSE(OpenInQuickView(dir.Path("view.txt")));
    // Neither asking for the command nor trying to open a file may have created the key as a side
    // effect.
    EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, "QuickView", 0, KEY_READ, &key), ERROR_SUCCESS);

    // A viewer that notes the arguments it was given.
    dir.Write("viewer.bat", "@echo %*> \"" + std::string(dir.Path("viewed.txt")) + "\"\r\n");
    const CString viewer = CString("\"") + dir.Path("viewer.bat") + "\"";
    // RegSetValueA creates the missing keys along the path and sets the default value of the last
    // one.
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "QuickView\\shell\\open\\command", REG_SZ, viewer,
                           static_cast<DWORD>(viewer.GetLength())),
              ERROR_SUCCESS);
    const CScopeExit remove([] { RegDeleteTreeA(HKEY_CLASSES_ROOT, "QuickView"); });
    EXPECT_EQ(GetQuickViewCommand(), viewer);
    EXPECT_TRUE(OpenInQuickView(dir.Path("view.txt")));
    ASSERT_TRUE(WaitForFile(dir, "viewed.txt"));
    // The shell creates the output file before echo fills it, so its mere existence is not enough
    // for reading the text.
    Sleep(200);
    EXPECT_EQ(dir.Read("viewed.txt"), "-v -f:" + std::string(dir.Path("view.txt")) + "\r\n");
}

} // namespace
