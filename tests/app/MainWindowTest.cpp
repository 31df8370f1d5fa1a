/*
 * Runs the real program and checks its main window from outside, through DDE commands, window
 * titles, message boxes, the registry and the files it writes. A test prepares its files and
 * registry values first, starts a CWindowProgram, waits for the main window, acts, and ends with
 * Close, which must give 0. The fixture sets the stored window placement aside and puts it back,
 * so a test starts without one unless it writes its own. Commands sent by DDE block their sender,
 * so one that waits for an answer from the user runs on a second thread.
 */
#include "framework/registry/RegistryValue.h"
#include "platform/os/Registry.h"
#include "resources/strings/settings.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

#include <ddeml.h>
#include <map>
#include <thread>
#include <tuple>

namespace
{

// A DDE client as the shell is one: it connects to "QUORLEN" on the topic "system" and sends commands.
class CDdeClient
{
public:
    // A failed connection leaves m_conversation null, which IsConnected reports. DDEML ties the
    // instance and its conversation to the calling thread, so an object has to be made, used and
    // destroyed on one thread.
    CDdeClient()
    {
        DdeInitializeA(&m_instance, &Callback, APPCMD_CLIENTONLY, 0);
        const HSZ service = DdeCreateStringHandleA(m_instance, "QUORLEN", CP_WINANSI);
        const HSZ topic = DdeCreateStringHandleA(m_instance, "system", CP_WINANSI);
        m_conversation = DdeConnect(m_instance, service, topic, nullptr);
        DdeFreeStringHandle(m_instance, service);
        DdeFreeStringHandle(m_instance, topic);
    }
    // A copy would disconnect the same conversation and release the same instance a second time.
    CDdeClient(const CDdeClient&) = delete;
    CDdeClient& operator=(const CDdeClient&) = delete;
    ~CDdeClient()
    {
        // The conversation belongs to the instance, so it is ended before the instance is given
        // up.
        if (m_conversation)
            DdeDisconnect(m_conversation);
        DdeUninitialize(m_instance);
    }

    bool IsConnected() const { return m_conversation != nullptr; }

    // True for a positive acknowledgement, which comes once the command has run.
    bool Execute(const std::string& command)
    {
        DWORD result = 0;
        // The transaction takes a pointer to writable bytes, hence the copy.
        std::string text = command;
        // The terminating null is sent too: "[nothing]" goes out as 10 bytes. The call is
        // synchronous and waits up to 60 seconds, which leaves time for a command that shows a
        // dialog. A refusal, a timeout and a missing conversation all come back as false.
        return DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()), static_cast<DWORD>(text.size() + 1),
                                    m_conversation, nullptr, 0, XTYP_EXECUTE, 60000, &result) != nullptr;
    }

private:
    // DDEML demands a callback, but this client only makes synchronous requests and has nothing to
    // answer.
    static HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
    {
        return nullptr;
    }

    // Has to be 0 at the first DdeInitializeA, which takes any other value for an instance to be
    // initialised again.
    DWORD m_instance = 0;
    HCONV m_conversation = nullptr;
};

// Gives the program's path in short form with backslashes, for comparison with the commands and
// icons in the registry. Z: is the drive by which Wine shows the Unix root, so a Unix path can
// follow it directly.
std::string ShortProgramPath()
{
    char path[MAX_PATH] = {};
    GetShortPathNameA("Z:" PROGRAM_PATH, path, sizeof path);
    for (char& character : path)
        character = character == '/' ? '\\' : character;
    return path;
}

// The values of the program's key that these tests change, put back afterwards.
class MainWindow : public CProgramTest
{
protected:
    // Only values that exist enter m_saved, and then all three are deleted. The sample files are
    // two archives that share a.txt and a plain text file that is no archive.
    MainWindow()
    {
        const CString key =
            MakeProgramKeyPath(LoadResourceString(IDS_REGISTRY_MAKER), LoadResourceString(IDS_REGISTRY_PRODUCT));
        os::OpenKey(os::kCurrentUser, key + "Window size", true, m_placement);
        for (const char* name : {"Rect", "Icon", "Max"})
        {
            os::RegistryValue value;
            if (os::QueryValue(m_placement.get(), name, value) == os::kSuccess)
                m_saved[name] = value;
            os::DeleteValue(m_placement.get(), name);
        }
        m_directory.MustRun("echo one >a.txt && echo two >b.txt && zip -q a.zip a.txt b.txt && "
                            "tar cf b.tar a.txt && echo plain text >notes.txt");
    }
    ~MainWindow() override
    {
        // Deleting before restoring matters: a value that was absent at the start is not in
        // m_saved and would otherwise stay behind.
        for (const char* name : {"Rect", "Icon", "Max"})
            os::DeleteValue(m_placement.get(), name);
        for (const auto& [name, value] : m_saved)
            os::SetValue(m_placement.get(), name.c_str(), value);
    }

    // To be called before the program starts, so that the values are there when it places its
    // window.
    void SetPlacement(const char* rect, std::uint32_t icon, std::uint32_t max)
    {
        os::SetValue(m_placement.get(), "Rect", MakeRegistryValue(CString(rect)));
        os::SetValue(m_placement.get(), "Icon", MakeRegistryValue(icon));
        os::SetValue(m_placement.get(), "Max", MakeRegistryValue(max));
    }
    std::string GetSavedRect()
    {
        os::RegistryValue value;
        os::QueryValue(m_placement.get(), "Rect", value);
        // Going through c_str() ends the text at the first null byte, so a stored terminator does
        // not spoil the comparison.
        return value.bytes.c_str();
    }
    std::string WindowsPath(const std::string& name) { return std::string(m_directory.Path(name)); }

    os::KeyHandle m_placement;
    std::map<std::string, os::RegistryValue> m_saved;
};

TEST_F(MainWindow, OpensTheArchivesOfTheCommandLineAndOfDde)
{
    CWindowProgram program("b.tar", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(program.WaitForChildTitles({"b.tar"}));

    CDdeClient client;
    ASSERT_TRUE(client.IsConnected());
    // The shell names the file of the command line once more; it is not opened twice.
    EXPECT_TRUE(client.Execute("[open(\"" + WindowsPath("b.tar") + "\")]"));
    EXPECT_TRUE(client.Execute("[open(\"" + WindowsPath("a.zip") + "\")]"));
    EXPECT_TRUE(program.WaitForChildTitles({"a.zip", "b.tar"}));
    EXPECT_TRUE(client.Execute("[open(\"" + WindowsPath("b.tar") + "\")]"));
    EXPECT_TRUE(client.Execute("[open(\"" + WindowsPath("a.zip") + "\")]"));
    SaveScreenshot(main, "main_window_two_archives");
    // Four open commands and the command line named two files between them, so two windows are
    // right and more would mean a file opened twice.
    EXPECT_EQ(program.GetChildTitles().size(), 2u);

    // In turn: the closing quote and bracket are missing, the path has no quotes, the command is
    // in capitals, the command is unknown. Each must be refused without a message box, which the
    // next check confirms.
    for (const char* refused : {"[open(\"Z:\\no closing quote", "[open(Z:\\a.zip)]", "[OPEN(\"a.zip\")]", "[nothing]"})
        EXPECT_FALSE(client.Execute(refused)) << refused;
    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}

TEST_F(MainWindow, RunsTheShellExtensionsCommands)
{
    // The trees to compare with come from unzip, so the program's extraction is measured against
    // another tool.
    m_directory.MustRun("mkdir out kept && unzip -q a.zip -d expected");
    CWindowProgram program("b.tar", m_directory.Path());
    ASSERT_TRUE(program.WaitForMainWindow());
    ASSERT_TRUE(program.WaitForChildTitles({"b.tar"}));
    CDdeClient client;
    ASSERT_TRUE(client.IsConnected());

    // The owner need not be a window.
    EXPECT_TRUE(client.Execute("[extract(1234abcd,\"" + WindowsPath("a.zip") + "\",\"" + WindowsPath("out") + "\")]"));
    ExpectSameTrees("out", "expected");
    EXPECT_TRUE(client.Execute("[test(0,\"" + WindowsPath("a.zip") + "\")]"));
    // An archive that is open stays open; one that the command opened is closed again.
    EXPECT_TRUE(client.Execute("[extract(0,\"" + WindowsPath("b.tar") + "\",\"" + WindowsPath("kept") + "\")]"));
    // Text in a tar gets the line ends of Windows, as "AutoDetectASCII" says by default.
    EXPECT_EQ(m_directory.Read("kept/a.txt"), "one\r\n");
    // a.zip was extracted and tested by command without having been open, so only the archive of
    // the command line may still have a window.
    EXPECT_TRUE(program.WaitForChildTitles({"b.tar"}));

    // Refused for a missing bracket, one argument too many, one too few, a missing target folder,
    // and capitals.
    for (const std::string& refused :
         {"[test(0,\"" + WindowsPath("a.zip") + "\")", "[test(0,\"" + WindowsPath("a.zip") + "\",\"x\")]",
          std::string("[test(0)]"), "[extract(0,\"" + WindowsPath("a.zip") + "\")]", "[TEST(0,\"" + WindowsPath("a.zip") + "\")]"})
        EXPECT_FALSE(client.Execute(refused)) << refused;
    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}

// The command waits for the add dialog, which another thread answers like a user.
TEST_F(MainWindow, AddsFilesThatTheShellNames)
{
    // The archive that gets the new file is a copy, which leaves a.zip as it was.
    m_directory.MustRun("cp a.zip c.zip");
    CWindowProgram program("", m_directory.Path());
    ASSERT_TRUE(program.WaitForMainWindow());
    // Runs the command on its own thread, with a client made there because DDE conversations
    // belong to their thread. The answer is written through a reference, so it must outlive the
    // thread and may be read only after join.
    const auto executeAside = [](const std::string& command, bool& answer) {
        return std::thread([command, &answer] {
            CDdeClient client;
            answer = client.IsConnected() && client.Execute(command);
        });
    };

    bool answered = false;
    // The empty archive name means the archive that is open, and none is, so the program complains
    // in a message box. Execute returns only after that box is closed.
    std::thread shell = executeAside("[addtoarchive(0,\"\",\"" + WindowsPath("notes.txt") + "\")]", answered);
    std::vector<std::string> texts;
    EXPECT_TRUE(WaitFor([&] { return !(texts = program.CloseMessageBoxes()).empty(); }));
    shell.join();
    EXPECT_EQ(texts, std::vector<std::string>{"No open documents to add files to."});
    // The command still counts as carried out, although it ended in a message.
    EXPECT_TRUE(answered);

    // A thread object may take a new thread only after the old one was joined; otherwise the
    // assignment ends the process.
    shell = executeAside("[addtoarchive(0,\"" + WindowsPath("c.zip") + "\",\"" + WindowsPath("notes.txt") + "\")]",
                         answered);
    HWND dialog = nullptr;
    // EXPECT rather than ASSERT, since leaving the test here would destroy a thread that has not
    // been joined.
    EXPECT_TRUE(WaitFor([&] { return (dialog = FindWindowA("#32770", "Add to Archive")) != nullptr; }));
    if (dialog)
    {
        SaveScreenshot(dialog, "add_to_archive_from_the_shell");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    shell.join();
    EXPECT_TRUE(answered);
    // The new entry comes last, after the two that the archive had.
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 c.zip"), "a.txt\nb.txt\nnotes.txt\n");
    EXPECT_EQ(m_directory.MustRun("unzip -p c.zip notes.txt"), "plain text\n");
    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}

TEST_F(MainWindow, ShowsTheTipOfTheDayAsTheSettingSays)
{
    // With 0 the tip appears even when an archive is named; with 1 it appears only at a start
    // without one.
    const std::tuple<std::uint32_t, const char*, bool> cases[] = {{0, "b.tar", true}, {1, "", true}, {1, "b.tar", false}};
    for (const auto& [showTips, arguments, shown] : cases)
    {
        SetShowTips(showTips);
        CWindowProgram program(arguments, m_directory.Path());
        ASSERT_TRUE(program.WaitForMainWindow()) << arguments;
        HWND tip = nullptr;
        // A tip that should come gets 20 seconds and ends the wait as soon as it is there. Its
        // absence can only be shown by letting the time run out, so that case waits just 2
        // seconds.
        const bool came = WaitFor([&] { return (tip = FindWindowA("#32770", "Tip of the Day")) != nullptr; },
                                  shown ? 20000 : 2000);
        EXPECT_EQ(came, shown) << showTips << ' ' << arguments;
        if (tip)
        {
            SaveScreenshot(tip, "tip_of_the_day_at_start");
            PostMessageA(tip, WM_COMMAND, IDCANCEL, 0);
        }
        EXPECT_EQ(program.Close(), 0) << showTips << ' ' << arguments;
    }
}

TEST_F(MainWindow, SaysWhatItCannotOpen)
{
    // The first file exists but is no archive, the second does not exist, and each has its own
    // message.
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt", "I don't recognize this format..."},
        {"missing.zip", "Cannot find this file."},
    };
    for (const auto& [name, message] : cases)
    {
        CWindowProgram program(name, m_directory.Path());
        ASSERT_TRUE(program.WaitForMainWindow()) << name;
        std::vector<std::string> texts;
        EXPECT_TRUE(WaitFor([&] { return !(texts = program.CloseMessageBoxes()).empty(); })) << name;
        // ASSERT, because the next line reads texts[0].
        ASSERT_EQ(texts.size(), 1u) << name << ": " << testing::PrintToString(texts);
        EXPECT_NE(texts[0].find(message), std::string::npos) << texts[0];
        EXPECT_EQ(program.GetChildTitles(), std::vector<std::string>{}) << name;
        EXPECT_EQ(program.Close(), 0) << name;
    }
}

TEST_F(MainWindow, RegistersTheFileTypesWithTheDdeOpenCommand)
{
    CWindowProgram program("", m_directory.Path());
    ASSERT_TRUE(program.WaitForMainWindow());
    // The program has run and ended before the registry is queried, so the queries see what a
    // complete run leaves behind.
    EXPECT_EQ(program.Close(), 0);

    const auto query = [&](const std::string& key) {
        return m_directory.MustRun("wine reg query 'HKCR\\" + key + "' /ve 2>/dev/null | tr -d '\\r'");
    };
    const std::pair<std::string, std::string> cases[] = {
        {"Quorlen.zip", "Zip Archive"},
        {"Quorlen.zip\\shell\\open\\ddeexec", "[open(\"%1\")]"},
        {"Quorlen.zip\\shell\\open\\ddeexec\\Application", "QUORLEN"},
        {"Quorlen.zip\\shell\\open\\ddeexec\\topic", "system"},
        {"Quorlen.gz", "Gnu Zip Archive"},
        {"Quorlen.lzh\\shell\\open\\command", ShortProgramPath() + " \"%1\""},
        {"Quorlen.zip\\DefaultIcon", ShortProgramPath() + ",-3"},
        {"Quorlen.zoo\\DefaultIcon", ShortProgramPath() + ",-19"},
    };
    for (const auto& [key, text] : cases)
    {
        const std::string answer = query(key);
        // reg prints the key's name and the value's type around the data, so the text is searched
        // for and not compared whole.
        EXPECT_NE(answer.find(text), std::string::npos) << key << '\n' << answer;
    }
    const std::string flags = m_directory.MustRun("wine reg query 'HKCR\\Quorlen.tar' /v EditFlags | tr -d '\\r'");
    EXPECT_NE(flags.find("00000100"), std::string::npos) << flags;
}

TEST_F(MainWindow, ComesBackWhereItWas)
{
    // rect holds left, top, right and bottom as the registry stores them; iconic and zoomed are
    // the states expected after the start.
    struct Case
    {
        const char* rect;
        std::uint32_t icon;
        std::uint32_t max;
        bool iconic;
        bool zoomed;
    };
    // When both flags are 1 the window starts minimised, and the other flag shows only once it is
    // restored.
    const Case cases[] = {
        {"0040 0030 0640 0430", 0, 0, false, false},
        // Partly on a monitor left of this one.
        {"-150 0020 0500 0400", 0, 0, false, false},
        {"0040 0030 0640 0430", 0, 1, false, true},
        {"0040 0030 0640 0430", 1, 1, true, false},
    };
    for (const Case& test : cases)
    {
        SetPlacement(test.rect, test.icon, test.max);
        CWindowProgram program("", m_directory.Path());
        const HWND main = program.WaitForMainWindow();
        ASSERT_TRUE(main) << test.rect;
        WINDOWPLACEMENT placement{};
        // GetWindowPlacement needs the structure's size filled in beforehand.
        placement.length = sizeof placement;
        GetWindowPlacement(main, &placement);
        EXPECT_EQ(IsIconic(main) != 0, test.iconic) << test.rect;
        EXPECT_EQ(IsZoomed(main) != 0, test.zoomed) << test.rect;
        // Without a window manager the system keeps no normal place for a maximised or minimised window.
        const bool normalShown = !test.iconic && !test.zoomed;
        if (normalShown)
        {
            const RECT& normal = placement.rcNormalPosition;
            // Each number is padded to four characters, sign included: 40 becomes "0040" and -150
            // stays "-150".
            EXPECT_EQ(FormatText("%04d %04d %04d %04d", static_cast<int>(normal.left), static_cast<int>(normal.top),
                                 static_cast<int>(normal.right), static_cast<int>(normal.bottom)),
                      CString(test.rect));
        }
        if (test.iconic)
        {
            SendMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
            EXPECT_TRUE(WaitFor([&] { return IsZoomed(main) != 0; })) << "restored maximised";
        }
        EXPECT_EQ(program.Close(), 0);
        if (normalShown)
        {
            // The window was not moved, so closing must write back the very text that was read.
            EXPECT_EQ(GetSavedRect(), test.rect);
        }
    }
}

} // namespace
