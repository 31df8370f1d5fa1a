/*
 * Tests the archive wizard from its parts up to whole walks through its pages: progress
 * arithmetic, type and drive rules, stored settings, the folder search, and extraction of archives
 * made by real tools. The scripts of the larger tests work on the wizard object through a pointer
 * that is set after construction and before DoModal. Message boxes are answered by AnswerMessage,
 * and dialogs that open inside a blocking call are answered by a timer or a second thread. Scans
 * and searches run from the message queue, so the scripts pump messages before they look at the
 * results.
 */
#include "app/documents/WizardDocuments.h"
#include "dialogs/common/DialogHelpers.h"
#include "dialogs/wizard/ArchiveWizard.h"
#include "dialogs/wizard/ArchiveWizardProgressManager.h"
#include "dialogs/wizard/WizardArchive.h"
#include "dialogs/wizard/WizardArchives.h"
#include "dialogs/wizard/WizardListItemData.h"
#include "dialogs/wizard/WizardOptions.h"
#include "dialogs/wizard/WizardSearchDialog.h"
#include "dialogs/wizard/WizardSettings.h"
#include "platform/Messages.h"
#include "platform/app/win32/WinApp.h"
#include "resources/strings/wizard.h"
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
#include <dlgs.h>
#include <functional>
#include <thread>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The program's documents, which the wizard opens its archives in.
CWizardDocuments g_documents;

// The wizard as the program runs it.
class CProgramWizard : public CArchiveWizard
{
public:
    // Takes no arguments, so a driven wizard needs only its script. The wizards and archives of
    // these tests share the one g_documents.
    CProgramWizard() : CArchiveWizard(g_documents) {}
};

TEST(WizardProgress, TheBarCountsLargeTotalsAndEmptyOnes)
{
    // The bar is position times 30000 divided by total, rounded down and held at 30000: 3 of 4
    // gives 22500, and 300 of 200 gives 30000, not 45000. The largest position but one stays at
    // 29999, so the bar is not full before the end. A total of 0 gives 0 and no division.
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
    // Builds a small page by hand, with a status line and a bar, and attaches them to the CWnd
    // objects the progress manager takes.
    void SetUp() override
    {
        // Registers the progress bar's window class, without which the bar could not be created
        // below.
        InitCommonControls();
        m_page = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 320, 80, nullptr, nullptr,
                                 nullptr, nullptr);
        // The children are created without WS_VISIBLE while the page has it, so IsWindowVisible
        // tells whether the manager has shown them.
        m_statusWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD, 8, 8, 300, 16, m_page, nullptr, nullptr, nullptr);
        m_barWindow =
            CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 8, 32, 300, 16, m_page, nullptr, nullptr, nullptr);
        m_status.Attach(m_statusWindow);
        m_bar.Attach(m_barWindow);
    }
    // Detaches first, so that the CWnd members do not keep handles of destroyed windows.
    // Destroying the page destroys both children with it.
    void TearDown() override
    {
        m_status.Detach();
        m_bar.Detach();
        DestroyWindow(m_page);
    }

    // Asks the control itself, unlike the manager's static function of the same name, which only
    // calculates.
    int BarPosition() const { return static_cast<int>(SendMessageA(m_barWindow, PBM_GETPOS, 0, 0)); }

    HWND m_page = nullptr;
    HWND m_statusWindow = nullptr;
    HWND m_barWindow = nullptr;
    CWnd m_status;
    CWnd m_bar;
};

// Nests one task in another and checks that ending the inner one brings back the outer one's text
// and bar.
TEST_F(WizardProgressPage, ShowsTheTaskOnItsTotalAndComesBackToTheOuterTask)
{
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    // With FALSE the message returns the upper limit of the range.
    EXPECT_EQ(SendMessageA(m_barWindow, PBM_GETRANGE, FALSE, 0), CArchiveWizardProgressManager::kBarRange);
    // Beginning a task shows nothing yet; the text and the bar appear with SetTotal. The password
    // prompt serves here as a text that takes a name.
    progress.BeginTask(IDS_PASSWORD_PROMPT, "outer.zip");
    EXPECT_FALSE(IsWindowVisible(m_statusWindow));
    progress.SetTotal(400000);
    EXPECT_TRUE(IsWindowVisible(m_statusWindow));
    EXPECT_TRUE(IsWindowVisible(m_barWindow));
    char text[256] = {};
    GetWindowTextA(m_statusWindow, text, sizeof text);
    EXPECT_NE(std::string(text).find("outer.zip"), std::string::npos) << text;
    // 300000 of 400000 is three quarters, so the bar stands at 22500 of 30000.
    progress.SetPosition(300000);
    EXPECT_EQ(BarPosition(), 22500);

    progress.BeginTask(IDS_PASSWORD_PROMPT, "inner.txt");
    // A task without a size keeps its bar at 0 whatever position is reported.
    progress.SetTotal(0);
    progress.SetPosition(10);
    EXPECT_EQ(BarPosition(), 0);
    SaveScreenshot(m_page, "WizardProgress");
    // The outer task's text and its 22500 must return without a new SetTotal or SetPosition.
    progress.EndTask();
    GetWindowTextA(m_statusWindow, text, sizeof text);
    EXPECT_NE(std::string(text).find("outer.zip"), std::string::npos) << text;
    EXPECT_EQ(BarPosition(), 22500);
    progress.EndTask();
    EXPECT_TRUE(progress.Succeeded());
}

// Timer procedure that answers the password dialog. The dialog's own message loop calls it every
// 50 ms, and it does nothing until the active window holds the password field.
void CALLBACK TypePassword(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = GetActiveWindow();
    if (!dialog || !GetDlgItem(dialog, IDC_PASSWORD_EDIT))
        return;
    // A timer without a window gets its id from the system, so the id passed in is the one to
    // stop. It is stopped before the dialog is answered, so that a later tick cannot answer it
    // again.
    KillTimer(nullptr, timer);
    SaveScreenshot(dialog, "WizardPassword");
    Type(dialog, IDC_PASSWORD_EDIT, "Sesame");
    Press(dialog, IDOK);
}

// Waits in the same way as TypePassword, but answers with Cancel.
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
    // The timer must be set before the question, because AskPassword does not return until its
    // dialog is closed.
    SetTimer(nullptr, 0, 50, &TypePassword);
    EXPECT_EQ(progress.AskPassword(false, nullptr), "Sesame");
    SetTimer(nullptr, 0, 50, &CancelPassword);
    // Cancel is not an empty password: it throws, which ends the whole operation. The exceptions
    // are thrown as pointers, so the expected type is a pointer too.
    EXPECT_THROW(progress.AskPassword(true, nullptr), CCancelException*);
}

// Feeds dialog codes straight in: 7 is No, 6 Yes, 2 Cancel and 3 Yes to All.
TEST_F(WizardProgressPage, YesToAllHoldsAndCancelStops)
{
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    EXPECT_FALSE(progress.TakeReplaceAnswer(7));
    EXPECT_TRUE(progress.TakeReplaceAnswer(6));
    EXPECT_THROW(progress.TakeReplaceAnswer(2), CCancelException*);
    // SetReplaceAll returns the earlier setting. It is still false here, so a single Yes did not
    // turn replace-all on.
    EXPECT_FALSE(progress.SetReplaceAll(false));
    EXPECT_TRUE(progress.TakeReplaceAnswer(3));
    // With replace-all on, the answer is true without a dialog and without a look at the files,
    // which are null here.
    EXPECT_TRUE(progress.ConfirmReplace(nullptr, nullptr));
    // The earlier setting returned here is the one that answer 3 switched on.
    EXPECT_TRUE(progress.SetReplaceAll(false));
}

TEST(WizardArchives, TypesComeFromTheExtensionInAnyCase)
{
    // Only the last extension of the file name counts: "a.zip.bak" is no archive, and the dot in
    // "dir.zip\file" belongs to the folder. A name without a dot, or with nothing after it, gives
    // -1. The compressed tar forms and plain .gz share type 8.
    const std::pair<const char*, int> cases[] = {
        {"tools.zip", 0}, {"TOOLS.ZIP", 0},    {"a.sit", 1},   {"a.tgz", 8},       {"a.tar.gz", 8},
        {"a.gz", 8},      {"a.lzh", 9},        {"a.rar", 15},  {"a.pak", 13},      {"a.msc", 14},
        {"a.txt", -1},    {"zip", -1},         {"a.zip.bak", -1}, {"dir.zip\\file", -1}, {"a.", -1},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(GetWizardArchiveType(name), type) << name;
    // The second argument is the filter: it matches its own type, and kWizardAllArchives matches
    // type 15 as well.
    EXPECT_TRUE(WizardTypeMatches(8, 8));
    EXPECT_FALSE(WizardTypeMatches(0, 8));
    EXPECT_TRUE(WizardTypeMatches(15, kWizardAllArchives));
}

// Anything beginning with "read" was taken, a program "reader.exe" shown as documentation.
TEST(WizardArchives, ReadmeNamesAreReadmeWithAnyExtension)
{
    // The part before the dot must be exactly "readme" in any case, so "readme2.txt" and
    // "myreadme" fail. "READ.ME" is accepted as a special form, while "read" alone is not.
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
    // The second argument of ShouldSearchDrive tells whether the user picks the drive. The
    // automatic search takes fixed drives only; by hand all the listed types are allowed except a
    // drive without a root.
    const std::pair<UINT, bool> automatic[] = {
        {DRIVE_FIXED, true},   {DRIVE_REMOVABLE, false}, {DRIVE_REMOTE, false},
        {DRIVE_CDROM, false},  {DRIVE_RAMDISK, false},   {DRIVE_NO_ROOT_DIR, false},
    };
    for (const auto& [type, searched] : automatic)
    {
        EXPECT_EQ(ShouldSearchDrive(type, false), searched) << type;
        EXPECT_EQ(ShouldSearchDrive(type, true), type != DRIVE_NO_ROOT_DIR) << type;
    }
    // The drives differ from machine to machine, so the test checks a property of the list and not
    // its contents.
    for (const CString& root : ListSearchDrives(false))
        EXPECT_EQ(GetDriveTypeA(root), static_cast<UINT>(DRIVE_FIXED)) << root.GetString();
    EXPECT_GE(ListSearchDrives(true).size(), ListSearchDrives(false).size());
}

// Tells whether nobody else holds the file or folder open. Sharing is 0, so the call fails while
// another handle with access to it exists. It fails for a missing path too, so true also means
// that the path is there.
bool OpensExclusively(const CString& path, bool folder)
{
    // A folder can be opened only with FILE_FLAG_BACKUP_SEMANTICS.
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
    // Fails if ReadLastWriteTime has left its handle open.
    EXPECT_TRUE(OpensExclusively(directory.Path("picked.zip"), false));
    EXPECT_FALSE(ReadLastWriteTime(directory.Path("missing.zip"), time));
}

// Searches a small tree twice, first to its end and then with a sink that stops it, and afterwards
// probes the folders for handles left open.
TEST(WizardArchives, TheSearchFindsArchivesBelowAFolderAndStopsWhenAsked)
{
    CTestDirectory directory;
    directory.Write("top.zip", "PK");
    directory.Write("notes.txt", "x");
    directory.Write("sub/deep/tools.LZH", "x");
    directory.Write("sub/other.tgz", "x");
    directory.Write("empty/", "");
    // Enough files in one folder for the stop to fall inside its listing.
    for (int file = 0; file < 40; ++file)
        directory.Write("many/file" + std::to_string(file) + ".txt", "x");

    std::vector<std::string> found;
    int folders = 0;
    CWizardSearchSink sink;
    // Counts the folders. The counter is above zero after the first step, so the answer is true
    // each time and the search goes on.
    sink.enterFolder = [&](const CString&) { return ++folders > 0; };
    sink.addArchive = [&](const CString& name, const CString&, std::time_t) { found.emplace_back(name.GetString()); };
    EXPECT_TRUE(SearchFolderForArchives(directory.Path(), sink));
    // The order in which a folder lists its files is not fixed, so the names are sorted before
    // they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"other.tgz", "tools.LZH", "top.zip"}));
    // The folder itself, sub, sub/deep, empty and many make 5: the starting folder and one without
    // files are counted too.
    EXPECT_EQ(folders, 5);

    // Stopped in the middle of a folder: its listing and those above it are closed all the same.
    sink.keepGoing = [] { return false; };
    // The first search ran with keepGoing unset, which let it go to the end. Now the answer is no,
    // and false reports that the search was stopped.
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
    // Files are named one by one, which fixes their order in the archive: README.TXT comes before
    // readme.1st, and docs/readme comes last.
    directory.MustRun("cd src && zip -q -X ../tools.zip README.TXT readme.1st reader.exe setup.exe big.bin docs/readme");

    CWizardArchive archive(g_documents);
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    ASSERT_TRUE(archive.Open(directory.Path("tools.zip"), &progress));
    ASSERT_TRUE(archive.HasReadme());
    // The later of the two readmes at the top level is chosen here. The one in docs does not
    // count, although it stands last in the archive.
    EXPECT_EQ(archive.GetReadme()->GetName(), "readme.1st");
    EXPECT_TRUE(archive.HasSetup());

    // Neither folder of this path exists yet. The last one carries the archive's full name, as the
    // wizard proposes it.
    const CString destination = directory.Path("unzipped/tools.zip");
    ASSERT_TRUE(archive.Extract(destination, &progress));
    EXPECT_EQ(directory.Read("unzipped/tools.zip/readme.1st"), "the readme\n");
    EXPECT_EQ(directory.Read("unzipped/tools.zip/docs/readme"), "not at the top\n");
    EXPECT_EQ(directory.Read("unzipped/tools.zip/big.bin"), std::string(200000, 'q'));
    // After a complete extraction the bar stands at its full range.
    EXPECT_EQ(BarPosition(), CArchiveWizardProgressManager::kBarRange);
    SaveScreenshot(m_page, "WizardExtracted");

    // A second extraction with replace-all asks nothing.
    progress.SetReplaceAll(true);
    EXPECT_TRUE(archive.Extract(destination, &progress));
    archive.Close();
    // Closing forgets the readme, and extracting from a closed archive fails with false.
    EXPECT_FALSE(archive.HasReadme());
    EXPECT_FALSE(archive.Extract(destination, &progress));

    directory.Write("text.zip", "not an archive");
    // The name ends in .zip but the contents are plain text, so Open has to judge by the contents
    // and report false.
    EXPECT_FALSE(archive.Open(directory.Path("text.zip"), &progress));
}

TEST(WizardSettings, FavoritesAreReadBelowTheirCountAndComparedInAnyCase)
{
    // Must live as long as the settings are used. The list of favourites starts empty below
    // because nothing is stored in it yet.
    CTestRegistry registry;
    using namespace WizardSettings;
    EXPECT_TRUE(GetFavorites().empty());
    AddFavorite("C:\\Archives");
    AddFavorite("D:\\Downloads");
    // The case of the path does not matter, but the folder must be the same: a folder below a
    // favourite is not one itself.
    EXPECT_TRUE(IsFavorite("c:\\ARCHIVES"));
    EXPECT_FALSE(IsFavorite("C:\\Archives\\Old"));

    // An empty value is skipped, not an end.
    g_registry.WriteString("Wizard", "Favorite0", "");
    EXPECT_EQ(GetFavorites(), std::vector<CString>{"D:\\Downloads"});

    // A shorter list leaves the old values behind, unread.
    SetFavorites({});
    // Writing an empty list sets the count to 0 and leaves Favorite1 as it was, so readers must go
    // by the count and not by the values present.
    EXPECT_EQ(g_registry.GetInt("Wizard", "FavoriteCount", -1), 0);
    EXPECT_EQ(g_registry.GetString("Wizard", "Favorite1"), "D:\\Downloads");
    EXPECT_FALSE(IsFavorite("D:\\Downloads"));
    // Overwrites Favorite0 and sets the count to 1. The old Favorite1 is still stored but lies
    // beyond the count.
    SetFavorites({"E:\\One"});
    EXPECT_EQ(GetFavorites(), std::vector<CString>{"E:\\One"});
}

TEST(WizardSettings, OtherFoldersAndTheProposedDestination)
{
    CTestRegistry registry;
    using namespace WizardSettings;
    // A stored value outside 0 to 2, such as 7, falls back to asking.
    const std::pair<int, OtherFolders> choices[] = {
        {0, OtherFolders::AddAutomatically}, {1, OtherFolders::Ask}, {2, OtherFolders::Never}, {7, OtherFolders::Ask}};
    for (const auto& [value, choice] : choices)
    {
        g_registry.WriteInt("Wizard", "OtherFolders", value);
        EXPECT_EQ(GetOtherFolders(), choice) << value;
    }

    // A: is a floppy drive here, C: the first fixed one.
    EXPECT_EQ(GetDefaultDestination(), "C:\\unzipped");
    // The archive's file name, extension included, becomes a folder below the default destination;
    // the archive's own folder plays no part.
    EXPECT_EQ(ProposeDestination("D:\\Downloads\\tools.zip"), "C:\\unzipped\\tools.zip");
    // A root already ends in a backslash, and the proposal must not add a second one.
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

// Chooses a type in the owner-drawn combo as the user does, with the notification the page listens to.
void ChooseType(HWND page, int type)
{
    // The type number is also the position in the combo. CB_SETCURSEL does not notify the page, so
    // CBN_SELCHANGE is sent after it; without it the list would not be filtered again.
    const HWND combo = GetDlgItem(page, IDC_WIZARD_TYPE_COMBO);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_TYPE_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Builds the notification that a list view sends for a click on its header. The column goes in
// iSubItem, and iItem is -1 because no row is meant.
void ClickColumn(HWND page, int column)
{
    NMLISTVIEW click{};
    click.hdr.hwndFrom = GetDlgItem(page, IDC_WIZARD_ARCHIVE_LIST);
    click.hdr.idFrom = IDC_WIZARD_ARCHIVE_LIST;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageA(page, WM_NOTIFY, IDC_WIZARD_ARCHIVE_LIST, reinterpret_cast<LPARAM>(&click));
}

// The names in the order the page shows them, which is what the sorting test compares.
std::vector<std::string> RowNames(const CArchiveWizardSelectArchive& page)
{
    std::vector<std::string> names;
    for (int row = 0; row < page.GetRowCount(); ++row)
        names.emplace_back(page.GetRow(row)->name.GetString());
    return names;
}

// With no selection the row is null, and "(none)" makes a failed comparison readable.
CString SelectedName(const CArchiveWizardSelectArchive& page)
{
    const CWizardListItemData* row = page.GetRow(page.GetSelectedRow());
    return row ? row->name : CString("(none)");
}

// Compares the name exactly, case included. Without a match the selection stays as it was, so the
// caller checks SelectedName afterwards.
void SelectNamed(CArchiveWizardSelectArchive& page, const char* name)
{
    for (int row = 0; row < page.GetRowCount(); ++row)
    {
        if (page.GetRow(row)->name == name)
            page.SelectRow(row);
    }
}

// Archives of three kinds made by Debian's tools, and what is no archive for the wizard.
void MakeFavoriteFolder(CTestDirectory& directory)
{
    directory.Write("src/readme.txt", "read me\n");
    directory.Write("src/bin/tool.exe", std::string(90000, 'x'));
    directory.Write("src7/notes/seven.txt", "from 7z\n");
    directory.Write("srctar/tar.txt", "from tar\n");
    // This step comes first among the tools because it creates the favorites folder the others
    // write into.
    directory.MustRun("mkdir -p favorites && cd src && zip -q -r ../favorites/tools.zip readme.txt bin");
    directory.MustRun("cd src7 && 7z a -tzip -bd ../favorites/seven.zip notes >/dev/null");
    directory.MustRun("cd srctar && tar cf ../favorites/bundle.tar tar.txt");
    // Fixed dates give a known order: bundle.tar is from 2001, seven.zip from 2002, and tools.zip
    // keeps the present date. The test of the date column relies on this.
    directory.MustRun("touch -d '2001-02-03 04:05' favorites/bundle.tar && touch -d '2002-02-03' favorites/seven.zip");
    directory.Write("favorites/notes.txt", "not an archive");
    // Must not turn up in the page's list, so the expected counts are two zip files and three
    // archives in all.
    directory.Write("favorites/inner/deeper.zip", "a sub-folder is not scanned");
}

// Runs `action`, which shows a modal window of that title, and closes the window with Cancel once it shows.
template <class Action>
bool CloseWindowWhenShown(const char* title, Action&& action, const std::function<void(HWND)>& before = {})
{
    bool shown = false;
    // A second thread plays the user, because action does not return while its modal window is
    // open.
    std::thread user([&] {
        HWND window = nullptr;
        // 500 rounds of 20 ms make a limit of about ten seconds. After that the thread gives up
        // and the result stays false.
        for (int wait = 0; wait < 500 && !window; ++wait)
        {
            Sleep(20);
            // This is the window class of the system's dialogs, so only a dialog with this title
            // is found. One that exists but is not yet visible counts as not found, and the wait
            // goes on.
            window = FindWindowA("#32770", title);
            if (window && !IsWindowVisible(window))
                window = nullptr;
        }
        if (!window)
            return;
        shown = true;
        Sleep(300);
        // A function given as before takes the place of Cancel, so it has to close the window
        // itself.
        if (before)
            before(window);
        else
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    action();
    // The thread writes shown and uses references to this function's variables, so it must have
    // ended before shown is read and the function returns.
    user.join();
    return shown;
}

// The answer that AnswerMessage gives, and below it the texts it was asked. Both are global
// because the handler is a plain function without a context.
int g_answer = IDYES;
std::vector<std::string> g_asked;
// Takes the place of message boxes: it notes the text and answers at once, so no box holds up a
// test.
int AnswerMessage(const char* text, UINT, UINT)
{
    g_asked.emplace_back(text);
    return g_answer;
}

// Starts each test with clean answers, a folder of real archives and AnswerMessage in place, and
// puts the earlier handler back at the end.
class ExtractWizard : public testing::Test
{
protected:
    void SetUp() override
    {
        g_asked.clear();
        g_answer = IDYES;
        m_previous = SetMessageBoxHandler(&AnswerMessage);
        MakeFavoriteFolder(m_directory);
        m_favorites = m_directory.Path("favorites");
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CString m_favorites;
    MessageBoxHandler m_previous = nullptr;
};

// Through the pages as a user goes: welcome, the archives of the favourite folder, the destination (typed in
// place of the picker), the extraction with its bar in the page, the page that tells where the files went, and
// back to the list with the archive chosen last selected again.
TEST_F(ExtractWizard, ExtractsTheChosenArchiveToTheChosenFolder)
{
    // The page scans the favourites, so the folder must be registered before the wizard runs.
    WizardSettings::AddFavorite(m_favorites);
    m_directory.Write("dest/bundle/tar.txt", "old\n");
    const CString destination = m_directory.Path("dest/bundle");

    // Set at the end of the script. An ASSERT inside it leaves only the script, so this shows
    // whether the whole walk was done.
    bool walked = false;
    // The script gets only a window handle but needs the wizard's pages. It captures this pointer
    // by reference, and the pointer is filled in once the wizard exists.
    CDriven<CProgramWizard>* running = nullptr;
    CDriven<CProgramWizard> wizard([&](HWND sheet) {
        CArchiveWizard& self = *running;
        EXPECT_EQ(WindowText(sheet), "Quorlen Wizard - Welcome");
        EXPECT_EQ(self.GetActivePage(), &self.m_hello);
        SaveScreenshot(sheet, "WizardHello");
        // The options sheet is modal, so Click does not return until it is closed; the helper's
        // thread closes it.
        EXPECT_TRUE(CloseWindowWhenShown("Options", [&] { Click(self.m_hello.GetSafeHwnd(), IDC_WIZARD_OPTIONS); }));

        // Button 1 is Next and button 0 is Back. The new page is active when the call returns.
        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_selectArchive);
        const HWND list = self.m_selectArchive.GetSafeHwnd();
        EXPECT_EQ(WindowText(sheet), "Quorlen Wizard - Select Zip File");
        EXPECT_EQ(ItemText(list, IDC_WIZARD_SORT_LABEL), "Search results sorted by name:");
        // The scan waits for the page to be drawn.
        EXPECT_EQ(self.m_selectArchive.GetRowCount(), 0);
        // Lets the page be drawn and the scan run; until then the list is empty.
        PumpMessages(600);
        std::vector<std::string> zips = RowNames(self.m_selectArchive);
        std::sort(zips.begin(), zips.end());
        // The page starts with zip files only: bundle.tar is filtered out, notes.txt is no
        // archive, and inner is not entered.
        EXPECT_EQ(zips, (std::vector<std::string>{"seven.zip", "tools.zip"}));
        EXPECT_NE(self.m_selectArchive.GetSelectedRow(), -1);
        SaveScreenshot(sheet, "WizardSelectArchive");
        ChooseType(list, kWizardAllArchives);
        EXPECT_EQ(self.m_selectArchive.GetRowCount(), 3);
        // Type 10 is tar. The only row left is also selected, so Next can open it.
        ChooseType(list, 10);
        EXPECT_EQ(RowNames(self.m_selectArchive), std::vector<std::string>{"bundle.tar"});
        EXPECT_EQ(SelectedName(self.m_selectArchive), "bundle.tar");
        SaveScreenshot(sheet, "WizardSelectArchiveTar");

        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_selectDestination);
        const HWND page = self.m_selectDestination.GetSafeHwnd();
        EXPECT_EQ(WindowText(sheet), "Quorlen Wizard - Unzip (bundle.tar)");
        // The default folder with the archive's name below it, as ProposeDestination builds it.
        EXPECT_EQ(ItemText(page, IDC_WIZARD_FOLDER), "C:\\unzipped\\bundle.tar");
        // The tar file holds only tar.txt, so there is no readme to view. The button appears
        // further down for tools.zip.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_VIEW_README)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_PROGRESS)));
        SaveScreenshot(sheet, "WizardDestination");

        // Back closes the archive and shows the list again.
        self.PressButton(0);
        EXPECT_EQ(self.GetActivePage(), &self.m_selectArchive);
        EXPECT_FALSE(self.IsArchiveOpen());
        PumpMessages(600);
        // Goes back to zip files, since the list was last narrowed to tar.
        ChooseType(list, 0);
        SelectNamed(self.m_selectArchive, "tools.zip");
        ASSERT_EQ(SelectedName(self.m_selectArchive), "tools.zip");
        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_selectDestination);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_WIZARD_VIEW_README)));

        SetDlgItemTextA(page, IDC_WIZARD_FOLDER, destination);
        // With overwriting allowed the walk must raise no question; g_asked is compared with an
        // empty list at the end.
        CheckDlgButton(page, IDC_WIZARD_OVERWRITE, BST_CHECKED);
        // The whole extraction runs inside this call, so the final page is already active
        // afterwards.
        self.PressButton(1);
        ASSERT_EQ(self.GetActivePage(), &self.m_extractComplete);
        EXPECT_EQ(ItemText(self.m_extractComplete.GetSafeHwnd(), IDC_WIZARD_DESTINATION), destination);
        SaveScreenshot(sheet, "WizardComplete");

        // Next lets the user go on with another archive; this one is closed, and chosen again in the list.
        self.PressButton(1);
        EXPECT_FALSE(self.IsArchiveOpen());
        EXPECT_EQ(self.GetActivePage(), &self.m_selectArchive);
        PumpMessages(600);
        // The list was scanned afresh, so the wizard must have remembered which archive was
        // chosen.
        EXPECT_EQ(SelectedName(self.m_selectArchive), "tools.zip");

        // The install pages, which no archive reaches yet.
        const std::pair<CNPropertyPage*, const char*> installPages[] = {
            {&self.m_install, "WizardInstall"}, {&self.m_installRun, "WizardInstallRun"},
            {&self.m_installWait, "WizardInstallWait"}};
        for (const auto& [installPage, name] : installPages)
        {
            // Set directly, because the buttons do not lead to these pages in this walk.
            self.SetActivePage(installPage);
            SaveScreenshot(sheet, name);
        }
        EXPECT_NE(ItemText(self.m_install.GetSafeHwnd(), IDC_WIZARD_INSTALL_TEXT).Find("How Installation Works"), -1);
        walked = true;
        // Posted, so the script returns before the sheet closes.
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    // Must come before DoModal, because the script reads the pointer from there.
    running = &wizard;
    wizard.DoModal();
    EXPECT_TRUE(walked);
    EXPECT_EQ(g_asked, std::vector<std::string>{});
    EXPECT_EQ(m_directory.Read("dest/bundle/readme.txt"), "read me\n");
    EXPECT_EQ(m_directory.Read("dest/bundle/bin/tool.exe"), std::string(90000, 'x'));
    // The wizard keeps its place on the screen.
    CDataBuffer state;
    // Only the presence of the stored value is checked, not what it holds.
    EXPECT_TRUE(g_registry.GetBinary("DialogSettings", "ExtractWizard", state));
}

// The list keeps the order in which the archives were found until a header is clicked; the page starts as
// sorted by name, so the first click on Name turns it round.
TEST_F(ExtractWizard, AHeaderClickSortsAndASecondTurnsTheOrderRound)
{
    WizardSettings::AddFavorite(m_favorites);
    CDriven<CProgramWizard>* running = nullptr;
    CDriven<CProgramWizard> wizard([&](HWND sheet) {
        CArchiveWizard& self = *running;
        self.PressButton(1);
        PumpMessages(600);
        const HWND page = self.m_selectArchive.GetSafeHwnd();
        ChooseType(page, kWizardAllArchives);
        struct Click
        {
            int column;
            const char* label;
            std::vector<std::string> order;
        };
        // Each row builds on the state left by the one before, so their order matters. A new
        // column starts ascending, and a second click on it reverses it. By date that gives 2001,
        // 2002 and today. All three archives lie in one folder, so the folder column falls back to
        // the names.
        const Click clicks[] = {
            {0, "Search results sorted by name:", {"tools.zip", "seven.zip", "bundle.tar"}},
            {0, "Search results sorted by name:", {"bundle.tar", "seven.zip", "tools.zip"}},
            {1, "Search results sorted by date:", {"bundle.tar", "seven.zip", "tools.zip"}},
            {1, "Search results sorted by date:", {"tools.zip", "seven.zip", "bundle.tar"}},
            {2, "Search results sorted by folder:", {"bundle.tar", "seven.zip", "tools.zip"}},
        };
        for (const Click& click : clicks)
        {
            ClickColumn(page, click.column);
            EXPECT_EQ(RowNames(self.m_selectArchive), click.order) << click.column;
            EXPECT_EQ(ItemText(page, IDC_WIZARD_SORT_LABEL), click.label);
        }
        SaveScreenshot(sheet, "WizardSortedByFolder");
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    running = &wizard;
    wizard.DoModal();
}

// The whole group of the search dialog's radio buttons. CheckRadioOf gets its length, 4, beside
// it, so both must change together.
constexpr int kSearchRadios[] = {IDC_SEARCH_HARD_DISKS, IDC_SEARCH_FAVORITES, IDC_SEARCH_DISK, IDC_SEARCH_LET_ME};

// Answers the search dialog once it shows: searches the prepared folder in place of a disk.
struct SearchScript
{
    // The folder to search, set by the test; the other two members are filled in by the timer
    // procedure.
    CString root;
    CString message;
    // Stays -1 if the dialog never came up, which differs from both checked and unchecked.
    INT_PTR option = -1;
};
// Global, because a timer procedure gets no argument of the test's own.
SearchScript g_search;

// Waits like TypePassword until the search dialog is active and visible, then has it search the
// prepared folder and confirms it.
void CALLBACK SearchPreparedFolder(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = GetActiveWindow();
    if (!dialog || !GetDlgItem(dialog, IDC_SEARCH_DRIVES) || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_search.message = ItemText(dialog, IDC_SEARCH_MESSAGE);
    const HWND drives = GetDlgItem(dialog, IDC_SEARCH_DRIVES);
    // Adds the folder as one more entry among the drives, so the search starts there and not at
    // the root of a disk.
    const LRESULT item = SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_search.root.GetString()));
    SendMessageA(drives, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // The notification makes the dialog switch to its disk choice by itself, and the next line
    // records whether it did.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_DRIVES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(drives));
    g_search.option = IsDlgButtonChecked(dialog, IDC_SEARCH_DISK);
    PumpMessages(200);
    SaveScreenshot(dialog, "WizardSearch");
    Click(dialog, IDOK);
}

// With nothing in the favourites the search opens by itself; it finds the archives of a folder tree, and an
// archive from a folder that is no favourite is added after the user is asked.
TEST_F(ExtractWizard, SearchesWhenTheFavoritesHoldNoArchive)
{
    // The archive found lies outside the favourites, so with this setting opening it has to raise
    // the question checked at the end.
    WizardSettings::SetOtherFolders(WizardSettings::OtherFolders::Ask);
    // One letter is enough: this file is listed by its extension and is not opened here.
    m_directory.Write("tree/a/b/found.lzh", "x");
    m_directory.Write("tree/c/readme.txt", "x");
    m_directory.MustRun("cp favorites/tools.zip tree/a/");
    g_search = {m_directory.Path("tree"), "", -1};
    CDriven<CProgramWizard>* running = nullptr;
    CDriven<CProgramWizard> wizard([&](HWND sheet) {
        CArchiveWizard& self = *running;
        self.PressButton(1);
        // Set before the messages are pumped, because the search dialog opens during that wait and
        // runs its own message loop.
        SetTimer(nullptr, 0, 50, &SearchPreparedFolder);
        PumpMessages(1000);
        ChooseType(self.m_selectArchive.GetSafeHwnd(), kWizardAllArchives);
        std::vector<std::string> found = RowNames(self.m_selectArchive);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"found.lzh", "tools.zip"}));
        ChooseType(self.m_selectArchive.GetSafeHwnd(), 0);
        ASSERT_EQ(SelectedName(self.m_selectArchive), "tools.zip");
        // The row keeps the folder the file was found in, not the folder the search started from.
        EXPECT_EQ(self.m_selectArchive.GetRow(0)->folder, m_directory.Path("tree") + "\\a");
        self.PressButton(1);
        EXPECT_EQ(self.GetActivePage(), &self.m_selectDestination);
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    running = &wizard;
    wizard.DoModal();
    EXPECT_EQ(g_search.message, "No Archives were found in your Favorite Archive Folders.");
    EXPECT_EQ(g_search.option, BST_CHECKED);
    EXPECT_EQ(WizardSettings::GetSearchOption(), CWizardSearchDialog::kSearchDisk);
    // Exactly one question, whose Yes from g_answer makes the folder a favourite, as the last
    // check shows.
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_NE(g_asked[0].find("is not in your list of Favorite Archive Folders"), std::string::npos) << g_asked[0];
    EXPECT_TRUE(WizardSettings::IsFavorite(m_directory.Path("tree") + "\\a"));
}

// Cancel during a search asks first: No lets the search go on to its end, Yes stops it and closes the dialog.
TEST_F(ExtractWizard, CancelDuringASearchAsksWhetherToStop)
{
    // 20 folders of 10 files make 200 archives, and with the starting folder the search enters 21.
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 10; ++file)
            m_directory.Write("many/f" + std::to_string(folder) + "/" + std::to_string(file) + ".zip", "x");
    // The page is never shown; it only receives the rows. The second run starts with the 200 rows
    // of the first.
    CArchiveWizardSelectArchive page;
    for (const int answer : {IDNO, IDYES})
    {
        g_asked.clear();
        g_answer = answer;
        int folders = 0;
        int archives = 0;
        CDriven<CWizardSearchDialog>* running = nullptr;
        CDriven<CWizardSearchDialog> search(
            [&](HWND dialog) {
                const HWND drives = GetDlgItem(dialog, IDC_SEARCH_DRIVES);
                const CString root = m_directory.Path("many");
                SendMessageA(drives, CB_SETCURSEL,
                             SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(root.GetString())), 0);
                // No change notification is sent for the combo here, so the disk choice is made by
                // hand.
                CheckRadioOf(dialog, kSearchRadios, 4, IDC_SEARCH_DISK);
                // Waits in the queue for the search's first look at it.
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                // The search runs inside this call, so both counters are final when it returns.
                // The dialog then ends itself, and the script presses nothing more.
                Click(dialog, IDOK);
                folders = running->GetFoldersSearched();
                archives = running->GetArchivesFound();
                if (answer == IDNO)
                    SaveScreenshot(dialog, "WizardSearchDone");
            },
            IDS_WIZARD_SEARCH_PROMPT, &page, nullptr);
        running = &search;
        const INT_PTR result = search.DoModal();
        EXPECT_EQ(g_asked, std::vector<std::string>{"Stop searching?"});
        if (answer == IDNO)
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(folders, 21);
            EXPECT_EQ(archives, 200);
            EXPECT_EQ(page.GetArchives().size(), 200u);
        }
        else
        {
            EXPECT_EQ(result, IDCANCEL);
            // Where the search stops is not fixed, only that it stops before the end.
            EXPECT_LT(archives, 200);
        }
    }
}

TEST_F(ExtractWizard, TheSearchAnswersWhatTheOtherChoicesAsk)
{
    CArchiveWizardSelectArchive page;
    // These two choices search nothing: the dialog closes with a code of its own, and the caller
    // acts on it.
    const std::pair<int, INT_PTR> choices[] = {{IDC_SEARCH_FAVORITES, CWizardSearchDialog::kScanFavorites},
                                               {IDC_SEARCH_LET_ME, CWizardSearchDialog::kLetMeFindIt}};
    for (const auto& [radio, result] : choices)
    {
        // The radio is copied into a capture of its own, because a structured binding cannot be
        // captured by reference in C++17.
        CDriven<CWizardSearchDialog> search(
            [&, radio = radio](HWND dialog) {
                EXPECT_NE(ItemText(dialog, IDC_SEARCH_MESSAGE).Find("Let me find it"), -1);
                // The first fixed drive is offered first.
                EXPECT_EQ(GetDriveTypeA(ItemText(dialog, IDC_SEARCH_DRIVES)), static_cast<UINT>(DRIVE_FIXED));
                CheckRadioOf(dialog, kSearchRadios, 4, radio);
                Press(dialog, IDOK);
            },
            IDS_WIZARD_SEARCH_PROMPT, &page, nullptr);
        EXPECT_EQ(search.DoModal(), result);
    }
    // The dialog remembers the last choice confirmed, which is the second one of the loop.
    EXPECT_EQ(WizardSettings::GetSearchOption(), CWizardSearchDialog::kLetMeFind);
}

// A disk that cannot be read ends its search quietly, with nothing found and no box of the system's.
TEST_F(ExtractWizard, AnUnreadableDiskEndsItsSearchQuietly)
{
    CArchiveWizardSelectArchive page;
    // A row from before the search, there to show that the search clears the list.
    page.AddListItem("old.zip", "C:\\Old", 0);
    // Starts at -1, so the 0 expected below can only come from the script.
    int archives = -1;
    CDriven<CWizardSearchDialog>* running = nullptr;
    CDriven<CWizardSearchDialog> search(
        [&](HWND dialog) {
            const HWND drives = GetDlgItem(dialog, IDC_SEARCH_DRIVES);
            SendMessageA(drives, CB_SETCURSEL,
                         SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Q:\\nowhere\\")), 0);
            CheckRadioOf(dialog, kSearchRadios, 4, IDC_SEARCH_DISK);
            Click(dialog, IDOK);
            archives = running->GetArchivesFound();
        },
        IDS_WIZARD_SEARCH_PROMPT, &page, nullptr);
    running = &search;
    // An unreadable root counts as a search that ended normally, so the result is IDOK and not a
    // cancel.
    EXPECT_EQ(search.DoModal(), IDOK);
    EXPECT_EQ(archives, 0);
    // The rows of before are gone: the list shows what this search found.
    EXPECT_TRUE(page.GetArchives().empty());
    EXPECT_TRUE(g_asked.empty());
}

// A file picked by hand becomes the only row, and is closed again once its date is read.
TEST_F(ExtractWizard, AFilePickedByHandBecomesTheOnlyRow)
{
    CArchiveWizardSelectArchive page;
    page.AddListItem("old.zip", "C:\\Old", 0);
    const CString picked = m_favorites + "\\tools.zip";
    // The third argument replaces Cancel: cmb13 is the file name field of the system's dialog, and
    // IDOK confirms the path typed there.
    EXPECT_TRUE(CloseWindowWhenShown("Open", [&] { page.BrowseForArchive(); }, [&](HWND dialog) {
        SetDlgItemTextA(dialog, cmb13, picked);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }));
    ASSERT_EQ(page.GetArchives().size(), 1u);
    EXPECT_EQ(page.GetArchives()[0].name, "tools.zip");
    // The path is split into name and folder, the folder without a closing backslash.
    EXPECT_EQ(page.GetArchives()[0].folder, m_favorites);
    EXPECT_GT(page.GetArchives()[0].modified, 946684800);
    EXPECT_TRUE(OpensExclusively(picked, false));

    // Cancel keeps what was listed.
    EXPECT_TRUE(CloseWindowWhenShown("Open", [&] { page.BrowseForArchive(); }));
    // Still the row of tools.zip: a cancelled dialog neither adds nor clears anything.
    EXPECT_EQ(page.GetArchives().size(), 1u);
}

// The options sheet writes what its pages show only when it is confirmed.
TEST_F(ExtractWizard, OptionsKeepFavoritesOtherFoldersAndTheDefaultFolder)
{
    WizardSettings::SetFavorites({"C:\\Archives", "D:\\Downloads"});
    // Cancel comes first, so its round must leave the settings untouched: the second round expects
    // the same two favourites and the same defaults at its start.
    for (const bool confirm : {false, true})
    {
        CDriven<CWizardOptionsPropertySheet>* running = nullptr;
        CDriven<CWizardOptionsPropertySheet> options([&](HWND sheet) {
            CWizardOptionsPropertySheet& self = *running;
            EXPECT_EQ(WindowText(sheet), "Options");
            const HWND folders = self.m_folders.GetSafeHwnd();
            const HWND list = GetDlgItem(folders, IDC_WIZARD_FAVORITE_LIST);
            EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
            // Nothing is selected yet, so there is nothing to remove; the button comes alive with
            // the selection below.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(folders, IDC_WIZARD_REMOVE_FOLDER)));
            SaveScreenshot(sheet, "WizardOptionsFolders");
            SendMessageA(list, LB_SETCURSEL, 1, 0);
            // LB_SETCURSEL gives no notice either, and the page enables its button only on this
            // message.
            SendMessageA(folders, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_FAVORITE_LIST, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(folders, IDC_WIZARD_REMOVE_FOLDER)));
            Click(folders, IDC_WIZARD_REMOVE_FOLDER);
            self.m_folders.AddFolder("E:\\New");
            // Already in the list in other letters, so it is not added twice. With D:\Downloads
            // removed, C:\Archives and E:\New remain.
            self.m_folders.AddFolder("c:\\archives");
            EXPECT_EQ(self.m_folders.GetFolders(), (std::vector<CString>{"C:\\Archives", "E:\\New"}));

            self.SetActivePage(&self.m_otherFolders);
            const HWND other = self.m_otherFolders.GetSafeHwnd();
            // Nothing was stored for this choice, so adding automatically is the default.
            EXPECT_EQ(IsDlgButtonChecked(other, IDC_WIZARD_OTHER_ADD), BST_CHECKED);
            const int otherRadios[] = {IDC_WIZARD_OTHER_ADD, IDC_WIZARD_OTHER_ASK, IDC_WIZARD_OTHER_NEVER};
            CheckRadioOf(other, otherRadios, 3, IDC_WIZARD_OTHER_NEVER);
            Click(other, IDC_WIZARD_OTHER_NEVER);
            SaveScreenshot(sheet, "WizardOptionsOtherFolders");

            self.SetActivePage(&self.m_unzipFolder);
            EXPECT_EQ(ItemText(self.m_unzipFolder.GetSafeHwnd(), IDC_WIZARD_UNZIP_FOLDER), "C:\\unzipped");
            self.m_unzipFolder.SetFolder("F:\\Out");
            SaveScreenshot(sheet, "WizardOptionsUnzipFolder");
            Press(sheet, confirm ? IDOK : IDCANCEL);
        });
        running = &options;
        options.DoModal();
        if (!confirm)
        {
            // The pages were changed in this round as well, but Cancel must leave all of that
            // unwritten.
            EXPECT_EQ(WizardSettings::GetFavorites(), (std::vector<CString>{"C:\\Archives", "D:\\Downloads"}));
            EXPECT_EQ(WizardSettings::GetOtherFolders(), WizardSettings::OtherFolders::AddAutomatically);
            continue;
        }
        EXPECT_EQ(WizardSettings::GetFavorites(), (std::vector<CString>{"C:\\Archives", "E:\\New"}));
        EXPECT_EQ(WizardSettings::GetOtherFolders(), WizardSettings::OtherFolders::Never);
        EXPECT_EQ(WizardSettings::GetDefaultDestination(), "F:\\Out");
        EXPECT_EQ(WizardSettings::ProposeDestination("x.zip"), "F:\\Out\\x.zip");
    }
}

// An entry that needs a password asks for it in the middle of the wizard's extraction.
TEST_F(WizardProgressPage, AnEncryptedEntryAsksForItsPassword)
{
    CTestDirectory directory;
    directory.Write("src/secret.txt", "behind a password\n");
    // Encrypted with the same password that TypePassword enters.
    directory.MustRun("cd src && zip -q -P Sesame ../locked.zip secret.txt");
    CWizardArchive archive(g_documents);
    CArchiveWizardProgressManager progress(&m_status, &m_bar);
    ASSERT_TRUE(archive.Open(directory.Path("locked.zip"), &progress));
    // Set only after the archive is open: the question comes while the entry is extracted, and the
    // timer must already run by then.
    SetTimer(nullptr, 0, 50, &TypePassword);
    ASSERT_TRUE(archive.Extract(directory.Path("out"), &progress));
    EXPECT_EQ(directory.Read("out/secret.txt"), "behind a password\n");
}

TEST_F(ExtractWizard, TheReadmeIsCopiedOutForTheViewer)
{
    // This wizard is never shown. CDriven needs a script, but without DoModal it does not run.
    CDriven<CProgramWizard> wizard([](HWND sheet) { PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0); });
    // With no archive open there is nothing to copy, and the answer is an empty path.
    EXPECT_EQ(wizard.MakeReadmeCopy(), "");
    ASSERT_TRUE(wizard.OpenArchive(m_favorites + "\\tools.zip"));
    const CString copy = wizard.MakeReadmeCopy();
    ASSERT_FALSE(copy.IsEmpty());
    // Opens the copy by its path, as a viewer would, which also shows that the file is complete
    // and readable.
    HANDLE file = CreateFileA(copy, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << copy.GetString();
    char text[64] = {};
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    // The length read is passed along, so bytes beyond the expected text would be noticed.
    EXPECT_EQ(std::string(text, read), "read me\n");
    EXPECT_EQ(QuickViewCommandLine("C:\\Windows\\quikview.exe", "C:\\Temp\\readme.txt"),
              "C:\\Windows\\quikview.exe -v -f:C:\\Temp\\readme.txt");
    // Without Quick View nothing happens, and nothing is asked.
    wizard.ViewReadme();
    EXPECT_TRUE(g_asked.empty());

    // A file that is no archive says so and leaves nothing open.
    m_directory.Write("favorites/broken.zip", "PK\3\4 broken");
    wizard.OpenArchive(m_favorites + "\\broken.zip");
    EXPECT_FALSE(wizard.IsArchiveOpen());
}

// An application that keeps the paths its recent-file list is given.
class CRecentRecordingApp : public CWinApp
{
public:
    // Keeps each path in the order given, so the test can compare the whole list.
    void AddToRecentFileList(const char* path) override { recent.emplace_back(path); }
    std::vector<CString> recent;

protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

TEST_F(ExtractWizard, AnArchiveItOpensJoinsTheRecentFiles)
{
    // The wizard is not handed this object, so constructing the application has to be enough for
    // its override to be called.
    CRecentRecordingApp app;
    CDriven<CProgramWizard> wizard([](HWND sheet) { PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0); });
    ASSERT_TRUE(wizard.OpenArchive(m_favorites + "\\tools.zip"));
    m_directory.Write("favorites/broken.zip", "PK\3\4 broken");
    wizard.OpenArchive(m_favorites + "\\broken.zip");
    // Only the archive that opened is listed; the broken one must not be added.
    EXPECT_EQ(app.recent, std::vector<CString>{m_favorites + "\\tools.zip"});
}

// Walks the same pages as the English test but checks little text, since its main yield is the
// screenshots. Japanese resources must be in force before it starts: the title has to differ from
// the English one and still begin with the same word.
TEST(JapaneseArchiveWizard, ThePagesSpeakJapanese)
{
    CTestRegistry registry;
    CTestDirectory directory;
    MakeFavoriteFolder(directory);
    WizardSettings::AddFavorite(directory.Path("favorites"));
    CDriven<CProgramWizard>* running = nullptr;
    CDriven<CProgramWizard> wizard([&](HWND sheet) {
        CArchiveWizard& self = *running;
        EXPECT_NE(WindowText(sheet), "Quorlen Wizard - Welcome");
        EXPECT_EQ(WindowText(sheet).Find("Quorlen"), 0);
        SaveScreenshot(sheet, "JapaneseWizardHello");
        self.PressButton(1);
        PumpMessages(600);
        // The two zip files; the tar file is left out by the starting type.
        EXPECT_EQ(self.m_selectArchive.GetRowCount(), 2);
        SaveScreenshot(sheet, "JapaneseWizardSelectArchive");
        // Nothing is chosen by hand: the page has selected a row itself, so Next can open it.
        self.PressButton(1);
        EXPECT_EQ(self.GetActivePage(), &self.m_selectDestination);
        SaveScreenshot(sheet, "JapaneseWizardDestination");
        SetDlgItemTextA(self.m_selectDestination.GetSafeHwnd(), IDC_WIZARD_FOLDER, directory.Path("out"));
        self.PressButton(1);
        EXPECT_EQ(self.GetActivePage(), &self.m_extractComplete);
        SaveScreenshot(sheet, "JapaneseWizardComplete");
        const std::pair<CNPropertyPage*, const char*> installPages[] = {
            {&self.m_install, "JapaneseWizardInstall"}, {&self.m_installRun, "JapaneseWizardInstallRun"},
            {&self.m_installWait, "JapaneseWizardInstallWait"}};
        for (const auto& [installPage, name] : installPages)
        {
            self.SetActivePage(installPage);
            SaveScreenshot(sheet, name);
        }
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    running = &wizard;
    wizard.DoModal();

    CDriven<CWizardOptionsPropertySheet>* options = nullptr;
    CDriven<CWizardOptionsPropertySheet> sheet([&](HWND window) {
        SaveScreenshot(window, "JapaneseWizardOptionsFolders");
        // Pages are chosen by position here: 0 is the folder list shown at the start, 1 the other
        // folders and 2 the destination.
        options->SetActivePage(1);
        SaveScreenshot(window, "JapaneseWizardOptionsOtherFolders");
        options->SetActivePage(2);
        SaveScreenshot(window, "JapaneseWizardOptionsUnzipFolder");
        Press(window, IDCANCEL);
    });
    options = &sheet;
    sheet.DoModal();

    CArchiveWizardSelectArchive page;
    CDriven<CWizardSearchDialog> search(
        [](HWND dialog) {
            SaveScreenshot(dialog, "JapaneseWizardSearch");
            Press(dialog, IDCANCEL);
        },
        IDS_WIZARD_NO_FAVORITE_ARCHIVES, &page, nullptr);
    EXPECT_EQ(search.DoModal(), IDCANCEL);
}

// Sorts a copy of the rows, so the caller's list stays as it was for the next case.
// CompareWizardRows gives a negative number when the first row comes first, and rows it calls
// equal keep their order. The folder is added to each name to tell rows with similar names apart.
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
    // Two names and two pairs of folders differ only in case, and two dates are equal, so each
    // column has a tie to break.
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
    // By name, "a.ZIP" and "A.zip" are equal and so are their dates, so the folder decides.
    // Descending is the exact reverse, ties included. By date the two rows of 200 are again
    // settled by folder, and by folder the names decide within each pair.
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

