// Every stub that the program carries, chosen the way a user chooses it: Save As, "Self Extracting" and the
// setup sheet; then the self-extractor runs and extracts.
#include "app/documents/DocumentCommands.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zip/sfx/ExtractorStubs.h"
#include "platform/window/win32/DocTemplate.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/sfxsetup_ids.h"
#include "resources/windows/sheets_ids.h"
#include "sfx/resources/ResourceIds.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/support/Archives.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <commdlg.h>

namespace
{

struct StubCase
{
    UINT id;
    const char* name;
    ExtractorType type;
    // Spanning asks for the stub that reads parts, even when one part holds everything.
    bool spanning;
    bool folderChoice;
};

using enum ExtractorType;
constexpr StubCase kStubCases[] = {
    {IDR_SFX_W16_MINI, "mini", Compact16, false, false},
    {IDR_SFX_W16_SINGLE, "w16single", Installer16, false, false},
    {IDR_SFX_W16_SINGLE_DIR, "w16singledir", Installer16, false, true},
    {IDR_SFX_W16_FULL, "w16full", Installer16, true, false},
    {IDR_SFX_W16_FULL_DIR, "w16fulldir", Installer16, true, true},
    {IDR_SFX_W32_SINGLE, "w32single", Installer32, false, false},
    {IDR_SFX_W32_SINGLE_DIR, "w32singledir", Installer32, false, true},
    {IDR_SFX_W32_FULL, "w32full", Installer32, true, false},
    {IDR_SFX_W32_FULL_DIR, "w32fulldir", Installer32, true, true},
    {IDR_SFX_DOS, "dos", Dos, false, false},
};

// What the user does in the windows, and what the test saw there.
struct Script
{
    StubCase stub;
    CString destination;
    CString fileName;
    // Spanning chosen once the sheet has closed, which the sheet cannot refuse.
    bool spanAfterSetup = false;
    bool saveDialogSeen = false;
    bool sheetSeen = false;
    bool selfExtractingChecked = false;
};
Script g_script;

// The save dialog and the sheet look alike in every case: one of each type is kept.
void Photograph(HWND window, const char* what)
{
    if (!g_script.stub.spanning && !g_script.stub.folderChoice)
        SaveScreenshot(window, std::string("SelfExtractorWindow.") + what + "." + g_script.stub.name);
}

struct ControlSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK FindControl(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<ControlSearch*>(search);
    if (GetDlgCtrlID(window) != wanted.id)
        return TRUE;
    wanted.found = window;
    return FALSE;
}

// Anywhere below the window, since pages and templates sit in windows of their own.
HWND FindDescendant(HWND window, int id)
{
    ControlSearch search{id, nullptr};
    if (window)
        EnumChildWindows(window, &FindControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Notify(HWND control, int code)
{
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

void Tick(HWND page, int id, bool ticked)
{
    CheckDlgButton(page, id, ticked ? BST_CHECKED : BST_UNCHECKED);
    Notify(GetDlgItem(page, id), BN_CLICKED);
}

// The General page: the type, and for the installers where and how they extract; the Dialogs page: no greeting,
// which would wait for the user.
void CALLBACK SetUpTheExtractor(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The sheet can be active before it is shown, while it is being made; a page shown then stays invisible.
    const HWND sheet = GetActiveWindow();
    const HWND type = FindDescendant(sheet, IDC_SFX_EXTRACTOR_TYPE);
    if (!type || !IsWindowVisible(sheet))
        return;
    KillTimer(nullptr, timer);
    g_script.sheetSeen = true;
    const HWND general = GetParent(type);
    SendMessageA(type, CB_SETCURSEL, static_cast<WPARAM>(g_script.stub.type), 0);
    Notify(type, CBN_SELCHANGE);
    if (IsInstaller(g_script.stub.type))
    {
        SetDlgItemTextA(general, IDC_SFX_DIRECTORY, g_script.destination);
        Notify(GetDlgItem(general, IDC_SFX_DIRECTORY), CBN_EDITCHANGE);
        // Each case starts from what the one before left.
        Tick(general, IDC_SFX_ALLOW_DIRECTORY_CHANGE, g_script.stub.folderChoice);
        Tick(general, IDC_SFX_AUTO_EXTRACT, !g_script.stub.folderChoice);
        Photograph(sheet, "General");

        const HWND tab = GetDlgItem(sheet, IDC_SHEET_TAB);
        SendMessageA(tab, TCM_SETCURSEL, 1, 0);
        NMHDR change{tab, IDC_SHEET_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(sheet, WM_NOTIFY, IDC_SHEET_TAB, reinterpret_cast<LPARAM>(&change));
        PumpMessages(100);
        const HWND loadIcon = FindDescendant(sheet, IDC_SFX_LOAD_ICON);
        const HWND dialogs = loadIcon ? GetParent(loadIcon) : nullptr;
        EXPECT_TRUE(dialogs && IsWindowVisible(dialogs)) << "the Dialogs page";
        // A multi-line edit tells of typing, but not of a text set from outside.
        SetDlgItemTextA(dialogs, IDC_SFX_GREETING_TEXT, "");
        Notify(GetDlgItem(dialogs, IDC_SFX_GREETING_TEXT), EN_CHANGE);
        Photograph(sheet, "Dialogs");
    }
    else
        Photograph(sheet, "General");
    PostMessageA(sheet, WM_COMMAND, IDOK, 0);
}

void CALLBACK SaveAsSelfExtractor(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND system = GetActiveWindow();
    const HWND setup = FindDescendant(system, IDC_SAVE_SETUP_EXTRACTOR);
    if (!setup || !IsWindowVisible(system))
        return;
    KillTimer(nullptr, timer);
    g_script.saveDialogSeen = true;
    const HWND options = GetParent(setup);
    const auto span = [options] {
        SendDlgItemMessageA(options, IDC_SAVE_SPANNING, CB_SETCURSEL, 1, 0);
        Notify(GetDlgItem(options, IDC_SAVE_SPANNING), CBN_SELCHANGE);
        SetDlgItemTextA(options, IDC_SAVE_MAXIMUM_SIZE, "5000000");
    };
    if (g_script.stub.spanning && !g_script.spanAfterSetup)
        span();
    SetTimer(nullptr, 0, 50, &SetUpTheExtractor);
    // Returns when the sheet has closed.
    Notify(setup, BN_CLICKED);
    if (g_script.stub.spanning && g_script.spanAfterSetup)
        span();
    g_script.selfExtractingChecked = IsDlgButtonChecked(options, IDC_SAVE_SELF_EXTRACTING) == BST_CHECKED;
    Photograph(system, "SaveAs");
    SendMessageA(system, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(g_script.fileName.GetString()));
    SendMessageA(system, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(g_script.fileName.GetString()));
    PostMessageA(system, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(system, IDOK)));
}

struct StubWindowSearch
{
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindStubDialog(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<StubWindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != wanted.process || !IsWindowVisible(window) || !GetDlgItem(window, IDC_SFX_START))
        return TRUE;
    wanted.found = window;
    return FALSE;
}

constexpr int kWaitMs = 30000;

BOOL CALLBACK ReportStubWindow(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window))
    {
        char text[200] = "";
        GetWindowTextA(window, text, sizeof text);
        std::string shown = text;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        {
            GetWindowTextA(child, text, sizeof text);
            shown += std::string(" | ") + text;
        }
        ADD_FAILURE() << "The stub shows " << shown;
        SaveScreenshot(window, "SelfExtractorWindow.Unexpected");
    }
    return TRUE;
}

class CRunningStub
{
public:
    explicit CRunningStub(const CString& path)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string line = "\"" + std::string(path) + "\"";
        m_started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_process);
    }
    ~CRunningStub()
    {
        if (!m_started)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    CRunningStub(const CRunningStub&) = delete;
    CRunningStub& operator=(const CRunningStub&) = delete;

    bool IsStarted() const { return m_started; }

    HWND WaitForDialog() const
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; Sleep(50))
        {
            StubWindowSearch search{m_process.dwProcessId, nullptr};
            EnumWindows(&FindStubDialog, reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
                return nullptr;
        }
        return nullptr;
    }

    // -1 when it did not end in time.
    int WaitForExit() const
    {
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(m_process.hProcess, kWaitMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(m_process.hProcess, &code);
        else
            EnumWindows(&ReportStubWindow, static_cast<LPARAM>(m_process.dwProcessId));
        return static_cast<int>(code);
    }

private:
    bool m_started = false;
    PROCESS_INFORMATION m_process{};
};

DWORD_PTR SendToStub(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kWaitMs, &result);
    return result;
}

// The dialog of a stub that lets the user choose the folder: the folder, then Install, Extract or Unzip.
void ExtractThroughTheDialog(const CRunningStub& stub, const StubCase& c, const CString& destination)
{
    const HWND dialog = stub.WaitForDialog();
    ASSERT_TRUE(dialog) << c.name;
    SaveScreenshot(dialog, std::string("SelfExtractorWindow.Stub.") + c.name);
    SendToStub(GetDlgItem(dialog, IDC_SFX_DESTINATION), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(destination.GetString()));
    if (c.type == Compact16)
    {
        // It stays open for another go.
        SendToStub(dialog, WM_COMMAND, IDC_SFX_START, 0);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    else
        PostMessageA(dialog, WM_COMMAND, IDC_SFX_START, 0);
}

class SelfExtractorWindow : public testing::Test
{
protected:
    SelfExtractorWindow()
    {
        m_template.m_strDocStrings = "\nZip\nZip\nZip Files (*.zip)\n.zip\nZipFile\nZip File";
        m_document->m_pDocTemplate = &m_template;
        m_document->SetTitle("Archive1.zip");
        AddEntry(m_document->GetArchiver(), "readme.txt", "Read me.");
    }
    ~SelfExtractorWindow() override { m_document->m_pDocTemplate = nullptr; }

    // Through the Save As dialog and the setup sheet; false when the windows did not come as the user sees them.
    void SaveThroughTheWindows(const StubCase& c, const CString& fileName, const CString& destination,
                               bool spanAfterSetup = false)
    {
        g_script = {c, destination, fileName, spanAfterSetup};
        SetTimer(nullptr, 0, 50, &SaveAsSelfExtractor);
        m_document->OnCmdMsg(kIdFileSaveAs, CN_COMMAND, nullptr);
        EXPECT_TRUE(g_script.saveDialogSeen && g_script.sheetSeen) << c.name;
        EXPECT_TRUE(g_script.selfExtractingChecked) << c.name;
        EXPECT_EQ(m_document->GetPathName(), fileName) << c.name;
    }

    // The file begins with the stub of the case, byte for byte.
    void ExpectStub(const StubCase& c, const std::string& relative)
    {
        const std::span<const BYTE> program = LoadExtractorStub(c.id);
        const std::string file = m_directory.Read(relative);
        ASSERT_GE(file.size(), program.size()) << c.name;
        EXPECT_TRUE(std::equal(program.begin(), program.end(), reinterpret_cast<const BYTE*>(file.data())))
            << c.name;
    }

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CMessageBoxRecorder m_boxes;
    CMultiDocTemplate m_template{0, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr};
    DocumentPtr m_document = MakeDocument(RUNTIME_CLASS(CZipArchiver));
};

TEST_F(SelfExtractorWindow, EveryWindowsStubIsMadeFromTheWindowsAndExtracts)
{
    for (const StubCase& c : kStubCases)
    {
        if (c.type == Dos)
            continue;
        const std::string out = std::string("out_") + c.name;
        const std::string file = std::string(c.name) + ".exe";
        const CString destination = m_directory.Path(out);
        SaveThroughTheWindows(c, m_directory.Path(file), destination);
        ExpectStub(c, file);

        const CRunningStub stub(m_directory.Path(file));
        ASSERT_TRUE(stub.IsStarted()) << c.name;
        if (c.folderChoice || c.type == Compact16)
            ExtractThroughTheDialog(stub, c, destination);
        EXPECT_EQ(stub.WaitForExit(), 0) << c.name;
        EXPECT_EQ(m_directory.Read(out + "/readme.txt"), "Read me.") << c.name;
    }
    EXPECT_TRUE(m_boxes.texts.empty()) << m_boxes.texts.front();
}

// The sheet refuses the DOS stub for parts; parts chosen after it closed make the save ask for the stub that reads
// them.
TEST_F(SelfExtractorWindow, PartsChosenAfterTheSheetAskForTheStubThatReadsThem)
{
    const StubCase dosInParts{IDR_SFX_DOS, "dosparts", Dos, true, false};
    SaveThroughTheWindows(dosInParts, m_directory.Path("parts.exe"), {}, true);
    EXPECT_EQ(m_boxes.texts.size(), 1u);
    ExpectStub({IDR_SFX_W32_FULL, "w32full", Installer32, true, false}, "parts.exe");
}

// The DOS stub extracts into the folder where it runs.
TEST_F(SelfExtractorWindow, TheDosStubIsMadeFromTheWindowsAndExtractsInDosBox)
{
    const StubCase& c = kStubCases[std::size(kStubCases) - 1];
    ASSERT_EQ(c.type, Dos);
    m_directory.Write("dos/OUT/", "");
    SaveThroughTheWindows(c, m_directory.Path("dos/sfx.exe"), {});
    ExpectStub(c, "dos/sfx.exe");
    m_directory.Write("dos/dosbox.conf",
                      "[cpu]\ncycles=fixed 200000\n[mixer]\nnosound=true\n[midi]\nmididevice=none\n");
    m_directory.Write("dos/RUN.BAT", "cd out\r\n..\\sfx >..\\screen\r\nif errorlevel 1 goto failed\r\n"
                                     "echo >..\\passed\r\n:failed\r\nexit\r\n");
    m_directory.MustRun(
        "cd dos && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=\"$PWD\" timeout 120 dosbox -conf "
        "dosbox.conf -c 'mount c .' -c c: -c run.bat >/dev/null 2>&1");
    EXPECT_TRUE(m_directory.Exists("dos/PASSED")) << m_directory.Read("dos/SCREEN");
    EXPECT_EQ(m_directory.Read("dos/OUT/README.TXT"), "Read me.");
    EXPECT_TRUE(m_boxes.texts.empty()) << m_boxes.texts.front();
}

} // namespace
