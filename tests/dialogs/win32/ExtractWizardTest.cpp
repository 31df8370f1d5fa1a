#include "dialogs/wizard/ArchiveWizard.h"
#include "dialogs/wizard/ArchiveWizardProgressManager.h"
#include "dialogs/wizard/WizardArchive.h"
#include "dialogs/wizard/WizardArchives.h"
#include "dialogs/wizard/WizardListItemData.h"
#include "dialogs/wizard/WizardSettings.h"
#include "framework/registry/Registry.h"
#include "framework/errors/TessaryException.h"
#include "platform/window/win32/Wnd.h"
#include "resources/strings/progress.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/wizard_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

TEST(WizardProgress, TheBarCountsLargeTotalsAndEmptyOnes)
{
    struct Case
    {
        FileSize position;
        FileSize total;
        int bar;
    };
    // 100000 x 30000 does not fit 32 bits: the bar would have gone backwards past about 71 KB.
    const Case cases[] = {
        {0, 0, 0},
        {5, 0, 0},
        {100000, 200000, 15000},
        {71583, 71583 * 2, 15000},
        {FileSize(3) << 40, FileSize(4) << 40, 22500},
        {FileSize(1) << 61, FileSize(1) << 62, 15000},
        {kUnlimitedSize - 1, kUnlimitedSize, 29999},
        {300, 200, 30000},
        {1, 30000, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CArchiveWizardProgressManager::BarPosition(test.position, test.total), test.bar)
            << test.position << " of " << test.total;
}

// A page's status text and bar, hidden until a task starts.
class WizardProgressPage : public testing::Test
{
protected:
    void SetUp() override
    {
        InitCommonControls();
        m_page = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 320, 80, nullptr, nullptr,
                                 nullptr, nullptr);
        m_statusWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD, 8, 8, 300, 16, m_page, nullptr, nullptr, nullptr);
        m_barWindow =
            CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 8, 32, 300, 16, m_page, nullptr, nullptr, nullptr);
        m_status.Attach(m_statusWindow);
        m_bar.Attach(m_barWindow);
    }
    void TearDown() override
    {
        m_status.Detach();
        m_bar.Detach();
        DestroyWindow(m_page);
    }

    int BarPosition() const { return static_cast<int>(SendMessageA(m_barWindow, PBM_GETPOS, 0, 0)); }

    HWND m_page = nullptr;
    HWND m_statusWindow = nullptr;
    HWND m_barWindow = nullptr;
    CWnd m_status;
    CWnd m_bar;
};

TEST_F(WizardProgressPage, ShowsTheTaskOnItsTotalAndComesBackToTheOuterTask)
{
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    EXPECT_EQ(SendMessageA(m_barWindow, PBM_GETRANGE, FALSE, 0), CArchiveWizardProgressManager::kBarRange);
    progress.BeginTask(IDS_PASSWORD_PROMPT, "outer.zip");
    EXPECT_FALSE(IsWindowVisible(m_statusWindow));
    progress.SetTotal(400000);
    EXPECT_TRUE(IsWindowVisible(m_statusWindow));
    EXPECT_TRUE(IsWindowVisible(m_barWindow));
    char text[256] = {};
    GetWindowTextA(m_statusWindow, text, sizeof text);
    EXPECT_NE(std::string(text).find("outer.zip"), std::string::npos) << text;
    progress.SetPosition(300000);
    EXPECT_EQ(BarPosition(), 22500);

    progress.BeginTask(IDS_PASSWORD_PROMPT, "inner.txt");
    progress.SetTotal(0);
    progress.SetPosition(10);
    EXPECT_EQ(BarPosition(), 0);
    SaveScreenshot(m_page, "WizardProgress");
    progress.EndTask();
    GetWindowTextA(m_statusWindow, text, sizeof text);
    EXPECT_NE(std::string(text).find("outer.zip"), std::string::npos) << text;
    EXPECT_EQ(BarPosition(), 22500);
    progress.EndTask();
    EXPECT_TRUE(progress.Succeeded());
}

void CALLBACK TypePassword(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = GetActiveWindow();
    if (!dialog || !GetDlgItem(dialog, IDC_PASSWORD_EDIT))
        return;
    KillTimer(nullptr, timer);
    SaveScreenshot(dialog, "WizardPassword");
    Type(dialog, IDC_PASSWORD_EDIT, "Sesame");
    Press(dialog, IDOK);
}

void CALLBACK CancelPassword(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = GetActiveWindow();
    if (!dialog || !GetDlgItem(dialog, IDC_PASSWORD_EDIT))
        return;
    KillTimer(nullptr, timer);
    Press(dialog, IDCANCEL);
}

// Without the question an encrypted archive could never be extracted from the wizard.
TEST_F(WizardProgressPage, AsksForThePasswordOfAnEncryptedEntry)
{
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    SetTimer(nullptr, 0, 50, &TypePassword);
    EXPECT_EQ(progress.AskPassword(false, nullptr), "Sesame");
    SetTimer(nullptr, 0, 50, &CancelPassword);
    EXPECT_THROW(progress.AskPassword(true, nullptr), CCancelException*);
}

TEST_F(WizardProgressPage, YesToAllHoldsAndCancelStops)
{
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    EXPECT_FALSE(progress.TakeReplaceAnswer(7));
    EXPECT_TRUE(progress.TakeReplaceAnswer(6));
    EXPECT_THROW(progress.TakeReplaceAnswer(2), CCancelException*);
    EXPECT_FALSE(progress.SetReplaceAll(false));
    EXPECT_TRUE(progress.TakeReplaceAnswer(3));
    EXPECT_TRUE(progress.ConfirmReplace(nullptr, nullptr));
    EXPECT_TRUE(progress.SetReplaceAll(false));
}

TEST(WizardArchives, TypesComeFromTheExtensionInAnyCase)
{
    const std::pair<const char*, int> cases[] = {
        {"tools.zip", 0}, {"TOOLS.ZIP", 0},    {"a.sit", 1},   {"a.tgz", 8},       {"a.tar.gz", 8},
        {"a.gz", 8},      {"a.lzh", 9},        {"a.rar", 15},  {"a.pak", 13},      {"a.msc", 14},
        {"a.txt", -1},    {"zip", -1},         {"a.zip.bak", -1}, {"dir.zip\\file", -1}, {"a.", -1},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(GetWizardArchiveType(name), type) << name;
    EXPECT_TRUE(WizardTypeMatches(8, 8));
    EXPECT_FALSE(WizardTypeMatches(0, 8));
    EXPECT_TRUE(WizardTypeMatches(15, kWizardAllArchives));
}

// Anything beginning with "read" was taken, a program "reader.exe" shown as documentation.
TEST(WizardArchives, ReadmeNamesAreReadmeWithAnyExtension)
{
    const std::pair<const char*, bool> cases[] = {
        {"README", true},       {"README.TXT", true},  {"readme.1st", true}, {"ReadMe.doc", true},
        {"READ.ME", true},      {"reader.exe", false}, {"readdir.c", false}, {"read", false},
        {"readme2.txt", false}, {"myreadme", false},   {"thread.txt", false}, {"", false},
    };
    for (const auto& [name, readme] : cases)
        EXPECT_EQ(IsReadmeName(name), readme) << name;
}

TEST(WizardArchives, TheAutomaticSearchKeepsToFixedDrives)
{
    const std::pair<UINT, bool> automatic[] = {
        {DRIVE_FIXED, true},   {DRIVE_REMOVABLE, false}, {DRIVE_REMOTE, false},
        {DRIVE_CDROM, false},  {DRIVE_RAMDISK, false},   {DRIVE_NO_ROOT_DIR, false},
    };
    for (const auto& [type, searched] : automatic)
    {
        EXPECT_EQ(ShouldSearchDrive(type, false), searched) << type;
        EXPECT_EQ(ShouldSearchDrive(type, true), type != DRIVE_NO_ROOT_DIR) << type;
    }
    for (const CString& root : ListSearchDrives(false))
        EXPECT_EQ(GetDriveTypeA(root), static_cast<UINT>(DRIVE_FIXED)) << root.GetString();
    EXPECT_GE(ListSearchDrives(true).size(), ListSearchDrives(false).size());
}

bool OpensExclusively(const CString& path, bool folder)
{
    const HANDLE handle = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

TEST(WizardArchives, AFilePickedByHandIsClosedAgain)
{
    CTestDirectory directory;
    directory.Write("picked.zip", "PK");
    std::time_t time = 0;
    ASSERT_TRUE(ReadLastWriteTime(directory.Path("picked.zip"), time));
    EXPECT_GT(time, 946684800); // after 2000
    EXPECT_TRUE(OpensExclusively(directory.Path("picked.zip"), false));
    EXPECT_FALSE(ReadLastWriteTime(directory.Path("missing.zip"), time));
}

TEST(WizardArchives, TheSearchFindsArchivesBelowAFolderAndStopsWhenAsked)
{
    CTestDirectory directory;
    directory.Write("top.zip", "PK");
    directory.Write("notes.txt", "x");
    directory.Write("sub/deep/tools.LZH", "x");
    directory.Write("sub/other.tgz", "x");
    directory.Write("empty/", "");
    for (int file = 0; file < 40; ++file)
        directory.Write("many/file" + std::to_string(file) + ".txt", "x");

    std::vector<std::string> found;
    int folders = 0;
    CWizardSearchSink sink;
    sink.enterFolder = [&](const CString&) { return ++folders > 0; };
    sink.addArchive = [&](const CString& name, const CString&, std::time_t) { found.emplace_back(name.GetString()); };
    EXPECT_TRUE(SearchFolderForArchives(directory.Path(), sink));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"other.tgz", "tools.LZH", "top.zip"}));
    EXPECT_EQ(folders, 5);

    // Stopped in the middle of a folder: its listing and those above it are closed all the same.
    sink.keepGoing = [] { return false; };
    EXPECT_FALSE(SearchFolderForArchives(directory.Path(), sink));
    EXPECT_TRUE(OpensExclusively(directory.Path("many"), true));
    EXPECT_TRUE(OpensExclusively(directory.Path(), true));
}

// A real archive from Debian's zip, extracted through the wizard's progress into folders that do not exist yet.
TEST_F(WizardProgressPage, ExtractsARealArchiveIntoANewFolderAndFindsItsReadme)
{
    CTestDirectory directory;
    directory.Write("src/README.TXT", "first readme\n");
    directory.Write("src/readme.1st", "the readme\n");
    directory.Write("src/docs/readme", "not at the top\n");
    directory.Write("src/reader.exe", "MZ");
    directory.Write("src/setup.exe", "MZ");
    directory.Write("src/big.bin", std::string(200000, 'q'));
    directory.MustRun("cd src && zip -q -X ../tools.zip README.TXT readme.1st reader.exe setup.exe big.bin docs/readme");

    CWizardArchive archive;
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    ASSERT_TRUE(archive.Open(directory.Path("tools.zip"), &progress));
    ASSERT_TRUE(archive.HasReadme());
    EXPECT_EQ(archive.GetReadme()->GetName(), "readme.1st");
    EXPECT_TRUE(archive.HasSetup());

    const CString destination = directory.Path("unzipped/tools.zip");
    ASSERT_TRUE(archive.Extract(destination, &progress));
    EXPECT_EQ(directory.Read("unzipped/tools.zip/readme.1st"), "the readme\n");
    EXPECT_EQ(directory.Read("unzipped/tools.zip/docs/readme"), "not at the top\n");
    EXPECT_EQ(directory.Read("unzipped/tools.zip/big.bin"), std::string(200000, 'q'));
    EXPECT_EQ(BarPosition(), CArchiveWizardProgressManager::kBarRange);
    SaveScreenshot(m_page, "WizardExtracted");

    // A second extraction with replace-all asks nothing.
    progress.SetReplaceAll(true);
    EXPECT_TRUE(archive.Extract(destination, &progress));
    archive.Close();
    EXPECT_FALSE(archive.HasReadme());
    EXPECT_FALSE(archive.Extract(destination, &progress));

    directory.Write("text.zip", "not an archive");
    EXPECT_FALSE(archive.Open(directory.Path("text.zip"), &progress));
}

TEST(WizardSettings, FavoritesAreReadBelowTheirCountAndComparedInAnyCase)
{
    CTestRegistry registry;
    using namespace WizardSettings;
    EXPECT_TRUE(GetFavorites().empty());
    AddFavorite("C:\\Archives");
    AddFavorite("D:\\Downloads");
    EXPECT_TRUE(IsFavorite("c:\\ARCHIVES"));
    EXPECT_FALSE(IsFavorite("C:\\Archives\\Old"));

    // An empty value is skipped, not an end.
    g_registry.WriteString("Wizard", "Favorite0", "");
    EXPECT_EQ(GetFavorites(), std::vector<CString>{"D:\\Downloads"});

    // A shorter list leaves the old values behind, unread.
    SetFavorites({});
    EXPECT_EQ(g_registry.GetInt("Wizard", "FavoriteCount", -1), 0);
    EXPECT_EQ(g_registry.GetString("Wizard", "Favorite1"), "D:\\Downloads");
    EXPECT_FALSE(IsFavorite("D:\\Downloads"));
    SetFavorites({"E:\\One"});
    EXPECT_EQ(GetFavorites(), std::vector<CString>{"E:\\One"});
}

TEST(WizardSettings, OtherFoldersAndTheProposedDestination)
{
    CTestRegistry registry;
    using namespace WizardSettings;
    const std::pair<int, OtherFolders> choices[] = {
        {0, OtherFolders::AddAutomatically}, {1, OtherFolders::Ask}, {2, OtherFolders::Never}, {7, OtherFolders::Ask}};
    for (const auto& [value, choice] : choices)
    {
        g_registry.WriteInt("Wizard", "OtherFolders", value);
        EXPECT_EQ(GetOtherFolders(), choice) << value;
    }

    // A: is a floppy drive here, C: the first fixed one.
    EXPECT_EQ(GetDefaultDestination(), "C:\\unzipped");
    EXPECT_EQ(ProposeDestination("D:\\Downloads\\tools.zip"), "C:\\unzipped\\tools.zip");
    SetDefaultDestination("E:\\");
    EXPECT_EQ(ProposeDestination("tools.zip"), "E:\\tools.zip");
    SetSearchOption(3);
    EXPECT_EQ(GetSearchOption(), 3);
}

CString WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Through the pages as a user goes: welcome, the destination (typed in place of the picker), the extraction with
// its bar in the page, and the page that tells where the files went.
TEST(ArchiveWizard, ExtractsTheChosenArchiveToTheChosenFolder)
{
    CTestRegistry registry;
    CTestDirectory directory;
    directory.Write("src/readme.txt", "read me\n");
    directory.Write("src/bin/tool.exe", std::string(90000, 'x'));
    directory.Write("dest/unzipped/readme.txt", "old\n");
    directory.MustRun("cd src && zip -q -r ../tools.zip readme.txt bin");
    const CString destination = directory.Path("dest/unzipped");

    bool walked = false;
    CDriven<CArchiveWizard>* running = nullptr;
    CDriven<CArchiveWizard> wizard([&](HWND sheet) {
        CArchiveWizard& self = *running;
        EXPECT_EQ(WindowText(sheet), "Quorlen Wizard - Welcome");
        EXPECT_EQ(self.GetActivePage(), &self.m_hello);
        SaveScreenshot(sheet, "WizardHello");

        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_selectDestination);
        const HWND page = self.m_selectDestination.GetSafeHwnd();
        EXPECT_EQ(WindowText(sheet), "Quorlen Wizard - Unzip (tools.zip)");
        EXPECT_EQ(ItemText(page, IDC_WIZARD_FOLDER), "C:\\unzipped\\tools.zip");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_VIEW_README)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_PROGRESS)));
        SaveScreenshot(sheet, "WizardDestination");

        SetDlgItemTextA(page, IDC_WIZARD_FOLDER, destination);
        CheckDlgButton(page, IDC_WIZARD_OVERWRITE, BST_CHECKED);
        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_extractComplete);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_PROGRESS)) || !IsWindowVisible(page));
        EXPECT_EQ(ItemText(self.m_extractComplete.GetSafeHwnd(), IDC_WIZARD_DESTINATION), destination);
        SaveScreenshot(sheet, "WizardComplete");

        // Next lets the user go on with another archive; this one is closed.
        self.PressButton(1);
        EXPECT_FALSE(self.IsArchiveOpen());
        EXPECT_EQ(self.GetActivePage(), &self.m_hello);
        walked = true;
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    running = &wizard;
    ASSERT_TRUE(wizard.OpenArchive(directory.Path("tools.zip")));
    EXPECT_TRUE(wizard.HasReadme());
    wizard.DoModal();
    EXPECT_TRUE(walked);
    EXPECT_EQ(directory.Read("dest/unzipped/readme.txt"), "read me\n");
    EXPECT_EQ(directory.Read("dest/unzipped/bin/tool.exe"), std::string(90000, 'x'));
}

TEST(JapaneseArchiveWizard, ThePagesSpeakJapanese)
{
    CTestRegistry registry;
    CDriven<CArchiveWizard>* running = nullptr;
    CDriven<CArchiveWizard> wizard([&](HWND sheet) {
        EXPECT_NE(WindowText(sheet), "Quorlen Wizard - Welcome");
        EXPECT_EQ(WindowText(sheet).Find("Quorlen"), 0);
        SaveScreenshot(sheet, "JapaneseWizardHello");
        running->PressButton(1);
        SaveScreenshot(sheet, "JapaneseWizardDestination");
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    running = &wizard;
    wizard.DoModal();
}

std::vector<std::string> SortedRows(std::vector<CWizardListItemData> rows, WizardSortColumn column, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const CWizardListItemData& a, const CWizardListItemData& b) {
        return CompareWizardRows(a, b, column, ascending) < 0;
    });
    std::vector<std::string> names;
    for (const CWizardListItemData& row : rows)
        names.push_back(std::string(row.name.GetString()) + "@" + row.folder.GetString());
    return names;
}

TEST(WizardList, SortsByEachColumnWithTheOthersBreakingTies)
{
    const std::vector<CWizardListItemData> rows = {
        {"b.zip", "C:\\B", 300, 0},
        {"A.zip", "C:\\b", 200, 0},
        {"a.ZIP", "C:\\a", 200, 0},
        {"c.lzh", "c:\\A", 100, 9},
    };
    struct Case
    {
        WizardSortColumn column;
        bool ascending;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {WizardSortColumn::Name, true, {"a.ZIP@C:\\a", "A.zip@C:\\b", "b.zip@C:\\B", "c.lzh@c:\\A"}},
        {WizardSortColumn::Name, false, {"c.lzh@c:\\A", "b.zip@C:\\B", "A.zip@C:\\b", "a.ZIP@C:\\a"}},
        {WizardSortColumn::Date, true, {"c.lzh@c:\\A", "a.ZIP@C:\\a", "A.zip@C:\\b", "b.zip@C:\\B"}},
        {WizardSortColumn::Date, false, {"b.zip@C:\\B", "A.zip@C:\\b", "a.ZIP@C:\\a", "c.lzh@c:\\A"}},
        {WizardSortColumn::Folder, true, {"a.ZIP@C:\\a", "c.lzh@c:\\A", "A.zip@C:\\b", "b.zip@C:\\B"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SortedRows(rows, test.column, test.ascending), test.order)
            << static_cast<int>(test.column) << test.ascending;
}

} // namespace

