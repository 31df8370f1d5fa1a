/*
 * Runs the self-extractor setup dialog modally with scripts that play the user, then checks the
 * options left in the archive and, in some tests, the programs saved from them. The scripted
 * dialog posts itself a message while it initialises, and the handler for that message runs the
 * script, which ends the dialog with OK or Cancel. A nested dialog opened by a script blocks it,
 * so a thread timer is started first to answer from within the nested loop. In the fixture's tests
 * message boxes are recorded in g_messages and answered with OK. Saved programs are run directly
 * or in DOSBox, and the extracted file is compared.
 */
#include "dialogs/sfxsetup/SetupSelfExtractorDialog.h"
#include "archive/ArchiveFiles.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/icons/IconEditorViews.h"
#include "framework/executables/ObjectFile.h"
#include "framework/executables/OpenExecutableOrIconFile.h"
#include "framework/progress/ProgressManager.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "resources/windows/iconeditor_ids.h"
#include "resources/windows/icons_ids.h"
#include "resources/windows/sfxsetup_ids.h"
#include "resources/windows/sheets_ids.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/framework/executables/ObjectFileXHelpers.h"
#include "tests/support/Archives.h"
#include "tests/support/Files.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>

namespace
{

// Messages from WM_APP upwards are left to applications, so this one does not collide with those
// of the system or its controls.
constexpr UINT kScript = WM_APP + 9;

// Global because the message box handler is a plain function pointer and has nowhere to carry a
// fixture.
std::vector<std::string> g_messages;

// Answers every box with IDOK, so no box waits for a user and whatever a box proposes is accepted.
// The save that offers another stub type relies on this.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class CScriptedSetupDialog : public CSetupSelfExtractorDialog
{
public:
    // Must be set before DoModal, as calling an empty std::function throws.
    std::function<void(CScriptedSetupDialog&)> m_script;

    // General is page 0 whatever the type. The Dialogs page is page 1, and only there for types
    // that have it, so tests check the page count or choose such a type first.
    HWND General() const { return GetPage(0)->m_hWnd; }
    HWND Control(HWND page, int id) const { return ::GetDlgItem(page, id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Control(General(), id)); }
    CString Text(HWND page, int id) const
    {
        // Holds 255 characters and the terminator; a longer text comes back cut off.
        char text[256] = "";
        GetDlgItemTextA(page, id, text, sizeof text);
        return text;
    }
    int Selection(int id) const
    {
        // Gives CB_ERR, which is -1, when no list item is selected.
        return static_cast<int>(SendMessageA(Control(General(), id), CB_GETCURSEL, 0, 0));
    }
    void Choose(int id, int index)
    {
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
        // cause is sent by hand. Without it the page would not react to the new item.
        SendMessageA(Control(General(), id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(General(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Control(General(), id)));
    }
    void Tick(int id, bool ticked)
    {
        // As with the lists, setting the mark sends no BN_CLICKED, and the page updates its other
        // controls on that notification.
        CheckDlgButton(General(), id, ticked ? BST_CHECKED : BST_UNCHECKED);
        ::SendMessageA(General(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Control(General(), id)));
    }
    void TypeDirectory(const char* text)
    {
        // A text set by program does not count as typing, so CBN_EDITCHANGE follows by hand to
        // make the page take it as a typed path.
        SetDlgItemTextA(General(), IDC_SFX_DIRECTORY, text);
        ::SendMessageA(General(), WM_COMMAND, MAKEWPARAM(IDC_SFX_DIRECTORY, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(Control(General(), IDC_SFX_DIRECTORY)));
    }
    void Press(int id)
    {
        // Goes to the sheet and not to a page, since OK and Cancel belong to the sheet. It is
        // sent, not posted, so its effects can be checked on the next line.
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
    }

protected:
    bool OnInitDialog() override
    {
        // The base class comes first, so that the pages exist when the script runs. The message is
        // posted, which delays the script until the modal loop takes it from the queue.
        CSetupSelfExtractorDialog::OnInitDialog();
        PostMessage(kScript);
        return true;
    }

private:
    LRESULT OnScript(WPARAM, LPARAM)
    {
        // A modal dialog shows itself once its queue is idle; the script comes first.
        ShowWindow(SW_SHOW);
        m_script(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptedSetupDialog, CSetupSelfExtractorDialog)
ON_MESSAGE(kScript, OnScript)
END_MESSAGE_MAP()

class SetupSelfExtractorDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list outlives a test, so messages from an earlier one would otherwise be counted
        // here.
        g_messages.clear();
        m_previous = SetMessageBoxHandler(&RecordMessage);
        m_archive = MakeRef<CZipArchiver>();
        AddEntry(m_archive, "readme.txt", "Read me.");
    }
    // Puts the earlier handler back, so that later tests in the same process do not record into
    // this list.
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    CTestRegistry m_registry;
    CTestDirectory m_folder;
    CRefPtr<CArchiver> m_archive;
    MessageBoxHandler m_previous = nullptr;
};

TEST_F(SetupSelfExtractorDialog, ANewArchiveShowsTheDefaultsAndCancelChangesNothing)
{
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    dialog.m_script = [](CScriptedSetupDialog& self) {
        EXPECT_EQ(self.GetPageCount(), 2);
        // Index 3 is the type a fresh archive starts with; its name is checked next to tie the
        // index to the text.
        EXPECT_EQ(self.Selection(IDC_SFX_EXTRACTOR_TYPE), 3);
        EXPECT_EQ(self.Text(self.General(), IDC_SFX_EXTRACTOR_TYPE), "32 Bit Installer");
        EXPECT_EQ(self.Text(self.General(), IDC_SFX_DIRECTORY), "Windows Temp Directory");
        for (const int box : {IDC_SFX_USE_CTL3D, IDC_SFX_AUTO_OVERWRITE, IDC_SFX_AUTO_EXTRACT,
                              IDC_SFX_AUTO_DELETE_TEMP, IDC_SFX_ALLOW_DIRECTORY_CHANGE})
            EXPECT_FALSE(IsDlgButtonChecked(self.General(), box)) << box;
        EXPECT_EQ(self.Text(self.General(), IDC_SFX_COMMAND), "");
        // With the default directory there is nothing to choose about deleting, so the box is
        // greyed out. The next test shows which directories enable it.
        EXPECT_FALSE(self.Enabled(IDC_SFX_AUTO_DELETE_TEMP));
        EXPECT_FALSE(::IsWindowVisible(self.Control(self.General(), IDC_SFX_SIMPLE_NEXT_DISK)));
        SaveScreenshot(self.m_hWnd, "SetupSelfExtractor.General");

        self.SetActivePage(1);
        const HWND dialogs = self.GetPage(1)->m_hWnd;
        EXPECT_EQ(self.Text(dialogs, IDC_SFX_HELP_TEXT), "This is text to help the user.");
        EXPECT_EQ(self.Text(dialogs, IDC_SFX_GREETING_TEXT),
                  "This is text that greets the user when the self extractor starts up.");
        EXPECT_EQ(self.Text(dialogs, IDC_SFX_MAIN_TEXT),
                  "This is text displayed in the main self extractor dialog.");
        SaveScreenshot(self.m_hWnd, "SetupSelfExtractor.Dialogs");
        // This edit exists to be thrown away: after Cancel the option must still hold the default
        // text.
        SetDlgItemTextA(dialogs, IDC_SFX_MAIN_TEXT, "Changed");
        self.Press(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_archive->GetStringOption("SEMainText"),
              "This is text displayed in the main self extractor dialog.");
    EXPECT_EQ(m_archive->GetIntOption("SEExtractorType"), 3);
}

TEST_F(SetupSelfExtractorDialog, TheTypeDecidesThePagesAndTheControls)
{
    // Starts as true so that the false expected at the end can only come from the dialog.
    m_archive->SetBoolOption("SEAutoExtract", true);
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    dialog.m_script = [](CScriptedSetupDialog& self) {
        // Type 0 has no Dialogs page and uses none of the General settings listed below, so all of
        // them are disabled.
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 0);
        EXPECT_EQ(self.GetPageCount(), 1);
        for (const int id :
             {IDC_SFX_USE_CTL3D, IDC_SFX_AUTO_OVERWRITE, IDC_SFX_AUTO_EXTRACT, IDC_SFX_AUTO_DELETE_TEMP,
              IDC_SFX_ALLOW_DIRECTORY_CHANGE, IDC_SFX_COMMAND, IDC_SFX_WAIT_MODULE, IDC_SFX_DIRECTORY})
            EXPECT_FALSE(self.Enabled(id)) << id;
        SaveScreenshot(self.m_hWnd, "SetupSelfExtractor.Dos");

        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 2);
        EXPECT_EQ(self.GetPageCount(), 2);
        // The page that comes back can be reached.
        EXPECT_EQ(SendDlgItemMessageA(self.m_hWnd, IDC_SHEET_TAB, TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_TRUE(self.Enabled(IDC_SFX_AUTO_EXTRACT));
        // Letting the user change the directory rules out extracting without asking, so this tick
        // disables automatic extraction, and OK stores it as false.
        self.Tick(IDC_SFX_ALLOW_DIRECTORY_CHANGE, true);
        EXPECT_FALSE(self.Enabled(IDC_SFX_AUTO_EXTRACT));
        // The box for deleting follows the directory: item 2 enables it, item 1 disables it, and a
        // typed path enables it again.
        self.Choose(IDC_SFX_DIRECTORY, 2);
        EXPECT_TRUE(self.Enabled(IDC_SFX_AUTO_DELETE_TEMP));
        self.Choose(IDC_SFX_DIRECTORY, 1);
        EXPECT_FALSE(self.Enabled(IDC_SFX_AUTO_DELETE_TEMP));
        self.TypeDirectory("C:\\APPS");
        EXPECT_TRUE(self.Enabled(IDC_SFX_AUTO_DELETE_TEMP));
        self.Press(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_archive->GetIntOption("SEExtractorType"), 2);
    EXPECT_FALSE(m_archive->GetBoolOption("SEAutoExtract"));
    EXPECT_TRUE(m_archive->GetBoolOption("SEAllowDirectoryChange"));
    // -1 stands for a typed directory, whose path is kept in SEDirectoryString; list choices store
    // their index.
    EXPECT_EQ(m_archive->GetIntOption("SEDirectoryOption"), -1);
    EXPECT_EQ(m_archive->GetStringOption("SEDirectoryString"), "C:\\APPS");

    // A chosen item later keeps the typed path stored.
    CScriptedSetupDialog again;
    again.SetOptions(m_archive);
    again.m_script = [](CScriptedSetupDialog& self) {
        EXPECT_EQ(self.Text(self.General(), IDC_SFX_DIRECTORY), "C:\\APPS");
        self.Choose(IDC_SFX_DIRECTORY, 1);
        self.Press(IDOK);
    };
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(m_archive->GetIntOption("SEDirectoryOption"), 1);
    EXPECT_EQ(m_archive->GetStringOption("SEDirectoryString"), "C:\\APPS");
}

// The stubs that cannot read further parts: refused by the sheet while it knows of the parts, and replaced by
// the save when the parts were chosen afterwards.
TEST_F(SetupSelfExtractorDialog, AStubThatCannotReadPartsIsNeverWrittenForParts)
{
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    // Tells the sheet that the archive will be split. The second dialog below leaves this out, so
    // it accepts type 0.
    dialog.SetSpanning();
    dialog.m_script = [](CScriptedSetupDialog& self) {
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 1);
        self.Press(IDOK);
        EXPECT_EQ(g_messages,
                  std::vector<std::string>{"The DOS and commpact self installers do not support multipart"});
        // The refusal must leave the dialog open, so that another type can be chosen in the same
        // run.
        ASSERT_TRUE(::IsWindow(self.m_hWnd));
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 2);
        self.Press(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_archive->GetIntOption("SEExtractorType"), 2);

    CScriptedSetupDialog later;
    later.SetOptions(m_archive);
    later.m_script = [](CScriptedSetupDialog& self) {
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 0);
        self.Press(IDOK);
    };
    EXPECT_EQ(later.DoModal(), IDOK);
    EXPECT_EQ(m_archive->GetIntOption("SEExtractorType"), 0);

    // Drops the refusal recorded above, so that the count of 1 after the save is the save's own
    // question.
    g_messages.clear();
    CProgressManager silent;
    CDocumentOptionMap options;
    options.SetBool("MakeExtractor", true);
    options.SetInt(kMaximumSizeOption, 200000);
    options.SetInt(kFormatOperationOption, static_cast<int>(SplitMode::MaximumSize));
    m_archive->SaveArchive(DiskFile(m_folder), "setup.exe", &silent, false, options);
    // The save asked to take the 32-bit installer, which reads parts.
    EXPECT_EQ(g_messages.size(), 1u);
    const std::unique_ptr<CFileFilter> stub = OpenExecutableOrIconFile(m_folder.Path("setup.exe"));
    ASSERT_TRUE(stub);
    // The archive still asked for type 0, so a Portable Executable shows that the save replaced
    // the stub. The cast to a reference throws if the file opened as something other than an
    // object file.
    EXPECT_STREQ(dynamic_cast<CObjectFile&>(*stub).GetFormatName(), "Portable Executable");
}

// A sheet that opens on a type without the Dialogs page, and then gets it back, writes what that page shows.
TEST_F(SetupSelfExtractorDialog, TheDialogsPageThatComesBackIsWritten)
{
    // Both types open with the General page alone, so each of them has to bring the Dialogs page
    // back.
    for (const int first : {0, 1})
    {
        m_archive->SetIntOption("SEExtractorType", first);
        CScriptedSetupDialog dialog;
        dialog.SetOptions(m_archive);
        dialog.m_script = [](CScriptedSetupDialog& self) {
            EXPECT_EQ(self.GetPageCount(), 1);
            self.Choose(IDC_SFX_EXTRACTOR_TYPE, 2);
            ASSERT_EQ(self.GetPageCount(), 2);
            self.SetActivePage(1);
            const HWND dialogs = self.GetPage(1)->m_hWnd;
            EXPECT_TRUE(IsWindowVisible(dialogs));
            // The page count comes from the sheet's own list and this one from the tab control;
            // both have to know the page again.
            EXPECT_EQ(SendDlgItemMessageA(self.m_hWnd, IDC_SHEET_TAB, TCM_GETITEMCOUNT, 0, 0), 2);
            // A multi-line edit tells of typing, but not of a text set from outside.
            SetDlgItemTextA(dialogs, IDC_SFX_GREETING_TEXT, "Hello");
            ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_GREETING_TEXT, EN_CHANGE),
                           reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_GREETING_TEXT)));
            self.Press(IDOK);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(m_archive->GetIntOption("SEExtractorType"), 2);
        EXPECT_EQ(m_archive->GetStringOption("SEGreetingText"), "Hello") << first;
    }
}

// Presses OK in the choose-icon dialog once it is there, from inside the modal loop that runs it.
void CALLBACK ChooseTheFirstIcon(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The dialog of the thread that has the list of icons, in any language.
    const HWND chooser = GetActiveWindow();
    // The timer goes on ticking until the dialog is up, so a tick that comes too early does
    // nothing and the next one tries again.
    if (chooser && GetDlgItem(chooser, IDC_ICON_LIST))
    {
        // Stopped first, so that a later tick cannot press OK twice. The timer was made without a
        // window, so its id is the one handed to this callback.
        KillTimer(nullptr, timer);
        // A missing English title counts as Japanese. This decides only the name of the
        // screenshot.
        const bool japanese = !FindWindowA(nullptr, "Change Icon");
        SaveScreenshot(chooser, japanese ? "JapaneseChooseIcon" : "SetupSelfExtractor.ChooseIcon");
        // Posted, so that the callback returns before the dialog closes.
        PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    }
}

// Draws in the icon editor once it is up: a white pixel at 7,7 through the grid, then OK.
void CALLBACK DrawAWhitePixel(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The editor is recognised by its grid, so a tick while another dialog is active changes
    // nothing and leaves the timer running.
    const HWND editor = GetActiveWindow();
    const HWND grid = editor ? GetDlgItem(editor, IDC_EDITOR_FAT_BITS) : nullptr;
    if (!grid)
        return;
    KillTimer(nullptr, timer);
    const auto click = [](HWND window, POINT point) {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    };
    // The colour has to be picked before the grid is clicked, since the click draws with the
    // current one.
    click(GetDlgItem(editor, IDC_EDITOR_PALETTE), CIconEditColorPalette::PointOfCell(0));
    // Cells are 8 pixels wide after an edge of 2, and 4 more reaches the middle: 2 + 56 + 4 = 62,
    // inside the cell that covers 58 to 65.
    click(grid, {2 + 8 * 7 + 4, 2 + 8 * 7 + 4});
    SaveScreenshot(editor, "SetupSelfExtractor.EditIcon");
    PostMessageA(editor, WM_COMMAND, IDOK, 0);
}

// Called for each top-level window. It reports the visible ones of the given process as failures,
// which tells what a stuck stub was waiting for, and returns TRUE to go on to the next window.
BOOL CALLBACK ReportStubWindow(HWND window, LPARAM id)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(id) && IsWindowVisible(window))
    {
        char text[200] = "";
        GetWindowTextA(window, text, sizeof text);
        ADD_FAILURE() << "The stub shows " << text;
        SaveScreenshot(window, "SetupSelfExtractor.Stub");
    }
    return TRUE;
}

// The path that the file dialog is to take, once it is there.
CString g_pickedFile;

// Finds the dialog by its English title, and takes the path from g_pickedFile because a timer
// callback has no argument for it.
void CALLBACK PickTheFile(HWND, UINT, UINT_PTR timer, DWORD)
{
    constexpr int kFileNameBox = 0x47C;
    if (const HWND picker = FindWindowA(nullptr, "Open"))
    {
        KillTimer(nullptr, timer);
        SetDlgItemTextA(picker, kFileNameBox, g_pickedFile);
        PostMessageA(picker, WM_COMMAND, IDOK, 0);
    }
}

// Runs the program and waits for it; -1 when it had to be stopped.
int RunToTheEnd(const CString& commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a buffer that is not const, hence the copy.
    std::string line(commandLine);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -2;
    // Stays -1 if the wait runs out, and is then also the code the process is ended with. A
    // program that did not start gives -2 instead, so the two cases can be told apart.
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
    {
        // Has to come before the process is ended, as its windows disappear with it.
        EnumWindows(&ReportStubWindow, static_cast<LPARAM>(process.dwProcessId));
        TerminateProcess(process.hProcess, exitCode);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

// An icon chosen on the Dialogs page goes into the self-extractor, which then extracts where the General page
// says.
TEST_F(SetupSelfExtractorDialog, TheChosenIconAndFolderReachAStubThatExtracts)
{
    m_folder.Write("picture.ico", MakeIconFile({MakeIconDib(MakeTestImage(32))}));
    // The icon dialog is meant to open on this file, because the timer callback presses OK there
    // without choosing a file.
    CConfiguration::SetLastIconFile(m_folder.Path("picture.ico"));
    // Both types are taken through the whole path, each with its own destination folder and
    // program name, so the second run cannot pass on files from the first.
    for (const int type : {2, 3})
    {
        CScriptedSetupDialog dialog;
        dialog.SetOptions(m_archive);
        const CString destination = m_folder.Path("out" + std::to_string(type));
        dialog.m_script = [&](CScriptedSetupDialog& self) {
            self.Choose(IDC_SFX_EXTRACTOR_TYPE, type);
            self.TypeDirectory(destination);
            self.Tick(IDC_SFX_AUTO_EXTRACT, true);
            self.SetActivePage(1);
            const HWND dialogs = self.GetPage(1)->m_hWnd;
            SetDlgItemTextA(dialogs, IDC_SFX_GREETING_TEXT, "");
            // Started before the button is pressed, because that SendMessage returns only after
            // the icon dialog has closed.
            SetTimer(nullptr, 0, 50, &ChooseTheFirstIcon);
            ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_LOAD_ICON, BN_CLICKED),
                           reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_LOAD_ICON)));
            // Compares pixels and not handles, so it does not matter whether the control holds a
            // copy of the icon.
            EXPECT_EQ(os::ReadIcon(reinterpret_cast<HICON>(
                          SendDlgItemMessageA(dialogs, IDC_SFX_MAIN_ICON, STM_GETICON, 0, 0))),
                      MakeTestImage(32));
            SaveScreenshot(self.m_hWnd, "SetupSelfExtractor.Icon" + std::to_string(type));
            self.Press(IDOK);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(os::ReadIcon(m_archive->GetIconOption("SEMainIcon")), MakeTestImage(32));

        CProgressManager silent;
        CDocumentOptionMap options;
        options.SetBool("MakeExtractor", true);
        const std::string name = "setup" + std::to_string(type) + ".exe";
        m_archive->SaveArchive(DiskFile(m_folder), name.c_str(), &silent, false, options);
        // The quotes keep a path with spaces together as one program name.
        EXPECT_EQ(RunToTheEnd("\"" + m_folder.Path(name) + "\""), 0) << type;
        EXPECT_EQ(m_folder.Read("out" + std::to_string(type) + "/readme.txt"), "Read me.") << type;
    }
    // The streamed text is evaluated only if the check fails, which means the list has a first
    // element.
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

// The writer of 32-bit programs lays the stub out anew, and it still loads, finds its settings and extracts.
TEST_F(SetupSelfExtractorDialog, AStubRewrittenByThe32BitWriterStillExtracts)
{
    // Sets the options directly, without the dialog, as this test is about the program file and
    // not the sheet.
    m_archive->SetIntOption("SEExtractorType", 3);
    m_archive->SetBoolOption("SEAutoExtract", true);
    m_archive->SetIntOption("SEDirectoryOption", -1);
    m_archive->SetStringOption("SEDirectoryString", m_folder.Path("out"));
    m_archive->SetStringOption("SEGreetingText", "");
    CProgressManager silent;
    CDocumentOptionMap options;
    options.SetBool("MakeExtractor", true);
    m_archive->SaveArchive(DiskFile(m_folder), "setup.exe", &silent, false, options);

    const std::string original = m_folder.Read("setup.exe");
    CObjectFileData program;
    ReadModel<CPEObjectFileX>(original, program);
    // With no sections the end computed below would stay 0, and the whole original would be
    // appended to the new program.
    ASSERT_FALSE(program.m_sections.empty());
    // Becomes the highest end of any section's data in the file. Sections of 512 bytes at 1024 and
    // 768 bytes at 1536 give 2304, in whatever order they are listed.
    std::size_t programEnd = 0;
    for (const CObjectSectionX& section : program.m_sections)
        programEnd = std::max<std::size_t>(programEnd, section.m_filePosition + section.m_data.GetLength());
    // What follows the program's sections is the settings and the archive.
    m_folder.Write("again.exe", WriteModel<CPEObjectFileX>(program) + original.substr(programEnd));
    EXPECT_EQ(RunToTheEnd("\"" + m_folder.Path("again.exe") + "\""), 0);
    EXPECT_EQ(m_folder.Read("out/readme.txt"), "Read me.");
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

// An icon drawn in the editor from the Dialogs page becomes the self-extractor's icon option.
TEST_F(SetupSelfExtractorDialog, TheEditedIconReachesTheSelfExtractor)
{
    m_folder.Write("picture.ico", MakeIconFile({MakeIconDib(MakeTestImage(32))}));
    CConfiguration::SetLastIconFile(m_folder.Path("picture.ico"));
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    dialog.m_script = [&](CScriptedSetupDialog& self) {
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 2);
        self.SetActivePage(1);
        const HWND dialogs = self.GetPage(1)->m_hWnd;
        EXPECT_TRUE(IsWindowVisible(self.Control(dialogs, IDC_SFX_EDIT_ICON)));
        SetTimer(nullptr, 0, 50, &ChooseTheFirstIcon);
        ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_LOAD_ICON, BN_CLICKED),
                       reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_LOAD_ICON)));
        // Started only now, when the icon dialog is closed, so each timer has one dialog to
        // answer.
        SetTimer(nullptr, 0, 50, &DrawAWhitePixel);
        ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_EDIT_ICON, BN_CLICKED),
                       reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_EDIT_ICON)));
        self.Press(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    os::IconImage expected = MakeTestImage(32);
    // Pixels lie row by row, 32 to a row, so 7,7 is element 7 * 32 + 7 = 231. The rest must stay
    // as in the chosen icon.
    expected.pixels[7 * 32 + 7] = {0xFFFFFF, false};
    EXPECT_EQ(os::ReadIcon(m_archive->GetIconOption("SEMainIcon")), expected);
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

// The DOS stub extracts into the folder where it runs.
TEST_F(SetupSelfExtractorDialog, TheDosStubChosenInTheSheetExtractsInDosBox)
{
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    dialog.m_script = [](CScriptedSetupDialog& self) {
        self.Choose(IDC_SFX_EXTRACTOR_TYPE, 0);
        self.Press(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);

    CProgressManager silent;
    CDocumentOptionMap options;
    options.SetBool("MakeExtractor", true);
    // RUN.BAT changes into this folder before it starts the stub, so it has to be there
    // beforehand.
    m_folder.Write("dos/OUT/", "");
    m_archive->SaveArchive(DiskFile(m_folder, "dos"), "SFX.EXE", &silent, false, options);
    m_folder.Write("dos/dosbox.conf",
                   "[cpu]\ncycles=fixed 200000\n[mixer]\nnosound=true\n[midi]\nmididevice=none\n");
    // "if errorlevel 1" holds for every exit code from 1 up, so the passed file appears only after
    // exit code 0. The stub's output goes to a file for the failure message below.
    m_folder.Write("dos/RUN.BAT", "cd out\r\n..\\sfx >..\\screen\r\nif errorlevel 1 goto failed\r\n"
                                  "echo >..\\passed\r\n:failed\r\nexit\r\n");
    // The dummy drivers let DOSBox run without a display or sound, HOME points to the test folder,
    // and the time limit ends a run that hangs.
    m_folder.MustRun(
        "cd dos && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=\"$PWD\" timeout 120 dosbox -conf "
        "dosbox.conf -c 'mount c .' -c c: -c run.bat >/dev/null 2>&1");
    // Names created from DOS are in upper case, although the batch file writes them in lower case.
    EXPECT_TRUE(m_folder.Exists("dos/PASSED")) << m_folder.Read("dos/SCREEN");
    EXPECT_EQ(m_folder.Read("dos/OUT/README.TXT"), "Read me.");
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

TEST_F(SetupSelfExtractorDialog, ALoadedTextFileGivesItsFirst20000Bytes)
{
    std::string text;
    // Runs well past the 20000 bytes to be kept. The numbered lines differ from each other, so
    // text taken from the wrong place would not match.
    for (int i = 0; text.size() < 50000; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    m_folder.Write("long.txt", text);
    CScriptedSetupDialog dialog;
    dialog.SetOptions(m_archive);
    dialog.m_script = [&](CScriptedSetupDialog& self) {
        self.SetActivePage(1);
        const HWND dialogs = self.GetPage(1)->m_hWnd;
        // Set before the timer starts, since the callback reads it on the tick that finds the
        // dialog.
        g_pickedFile = m_folder.Path("long.txt");
        SetTimer(nullptr, 0, 50, &PickTheFile);
        ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_LOAD_HELP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_LOAD_HELP)));
        self.Press(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The cut is by bytes and not by lines, so the last line may be incomplete.
    EXPECT_EQ(std::string(m_archive->GetStringOption("SEHelpText")), text.substr(0, 20000));
}

// Uses no fixture, so no message recorder is installed here.
TEST(JapaneseSetupSelfExtractor, ThePagesAndTheIconChoiceSpeakJapanese)
{
    const CTestRegistry registry;
    const CRefPtr<CArchiver> archive = MakeRef<CZipArchiver>();
    CScriptedSetupDialog dialog;
    dialog.SetOptions(archive);
    dialog.m_script = [](CScriptedSetupDialog& self) {
        EXPECT_NE(self.Text(self.General(), IDC_SFX_EXTRACTOR_TYPE), "32 Bit Installer");
        // The index does not depend on the language, so it shows that the same default type is
        // selected under a translated name.
        EXPECT_EQ(self.Selection(IDC_SFX_EXTRACTOR_TYPE), 3);
        SaveScreenshot(self.m_hWnd, "JapaneseSetupSelfExtractor.General");
        // May start this early because ticks before the icon dialog opens find no icon list and do
        // nothing.
        SetTimer(nullptr, 0, 50, &ChooseTheFirstIcon);
        self.SetActivePage(1);
        const HWND dialogs = self.GetPage(1)->m_hWnd;
        ::SendMessageA(dialogs, WM_COMMAND, MAKEWPARAM(IDC_SFX_LOAD_ICON, BN_CLICKED),
                       reinterpret_cast<LPARAM>(self.Control(dialogs, IDC_SFX_LOAD_ICON)));
        self.Press(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
