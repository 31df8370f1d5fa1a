// Drags between the real program and another program, made by the real pointer of the test command's display:
// members dragged out of an archive window arrive as files where they are dropped, and files dragged in from
// another program go into the archive.

#include "framework/registry/RegistryValue.h"
#include "resources/windows/frames_ids.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"
#include "ui/views/ViewFont.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Where the other program's window stands: right of the program's main window, which opens at the top left.
constexpr RECT kPeerPlace{790, 120, 1010, 400};

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

BOOL CALLBACK CollectLeaf(HWND window, LPARAM parameter)
{
    if (IsWindowVisible(window) && !GetWindow(window, GW_CHILD))
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

RECT ScreenClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

struct ArchivePanes
{
    HWND tree = nullptr;
    HWND list = nullptr;
};

// The file list is the largest pane of the archive window; the folder tree stands left of it.
ArchivePanes FindPanes(HWND main)
{
    const HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    const HWND child = client ? GetWindow(client, GW_CHILD) : nullptr;
    std::vector<HWND> leaves;
    if (child)
        EnumChildWindows(child, &CollectLeaf, reinterpret_cast<LPARAM>(&leaves));
    const auto area = [](HWND window) {
        const RECT rect = ScreenClientRect(window);
        return (rect.right - rect.left) * (rect.bottom - rect.top);
    };
    ArchivePanes panes;
    for (HWND leaf : leaves)
    {
        if (!panes.list || area(leaf) > area(panes.list))
            panes.list = leaf;
    }
    RECT list{};
    GetWindowRect(panes.list, &list);
    for (HWND leaf : leaves)
    {
        RECT rect{};
        GetWindowRect(leaf, &rect);
        if (rect.right <= list.left && rect.top < list.bottom && rect.bottom > list.top)
            panes.tree = leaf;
    }
    return panes;
}

// The views lay their rows out by the font of the settings, as the test finds it too: 2 from the top left,
// the list's rows 4 higher than the text and the tree's 5 (18 at least), the 16 of the icon first; the tree
// indents each level by the text's height and ascent.
struct RowLayout
{
    int textHeight;
    int ascent;

    static RowLayout OfSettingsFont()
    {
        CFont font;
        MakeSettingsFont(font);
        const HDC screen = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(screen, font.m_hObject);
        TEXTMETRICA metrics{};
        GetTextMetricsA(screen, &metrics);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        return RowLayout{metrics.tmHeight, metrics.tmAscent - metrics.tmInternalLeading};
    }
    int LineHeight(int extra) const { return textHeight < 14 ? 18 : textHeight + extra; }

    // The middle of a row's icon, on the screen.
    POINT ListRow(HWND list, int row) const
    {
        const RECT client = ScreenClientRect(list);
        return POINT{client.left + 2 + 8, client.top + 2 + row * LineHeight(4) + LineHeight(4) / 2};
    }
    POINT TreeRow(HWND tree, int row, int level) const
    {
        const RECT client = ScreenClientRect(tree);
        return POINT{client.left + 2 + level * (textHeight + ascent) + ascent + 9 + 8,
                     client.top + 2 + row * LineHeight(5) + LineHeight(5) / 2};
    }
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && std::string(className) == "#32770")
        *reinterpret_cast<HWND*>(parameter) = window;
    return TRUE;
}

HWND FindDialog(DWORD processId)
{
    struct Search
    {
        DWORD processId;
        HWND found;
        static BOOL CALLBACK Each(HWND window, LPARAM parameter)
        {
            auto* search = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->processId)
                CollectDialog(window, reinterpret_cast<LPARAM>(&search->found));
            return TRUE;
        }
    } search{processId, nullptr};
    EnumWindows(&Search::Each, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The plain program at the other end of a drag, for as long as the object lives.
class CDragPeer
{
public:
    CDragPeer(const std::string& mode, const char* className)
        : m_commandLine(FormatText("\"Z:" DRAG_PEER_PATH "\" %s %ld %ld %ld %ld ", mode.c_str(), kPeerPlace.left,
                                   kPeerPlace.top, kPeerPlace.right - kPeerPlace.left,
                                   kPeerPlace.bottom - kPeerPlace.top)
                            .GetString()),
          m_className(className)
    {
    }
    CDragPeer(const CDragPeer&) = delete;
    CDragPeer& operator=(const CDragPeer&) = delete;
    ~CDragPeer()
    {
        if (m_window)
            PostMessageA(m_window, WM_CLOSE, 0, 0);
        if (m_process.hProcess)
        {
            if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(m_process.hProcess, 1);
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }

    // Starts it with what follows the place on its command line, and waits for its window.
    HWND Start(const std::string& rest)
    {
        std::string commandLine = m_commandLine + rest;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process))
            throw std::runtime_error("Cannot start " + commandLine);
        WaitFor([&] {
            m_window = FindWindowA(m_className, nullptr);
            return m_window != nullptr && IsWindowVisible(m_window);
        });
        return m_window;
    }

private:
    std::string m_commandLine;
    const char* m_className = nullptr;
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

class DragAcrossPrograms : public CProgramTest
{
protected:
    DragAcrossPrograms()
    {
        GetCursorPos(&m_pointer);
        m_directory.MustRun("mkdir -p in/sub/deep out && printf 'one\\r\\n' >in/a.txt && echo two >in/sub/b.txt && "
                            "head -c 5000 /dev/urandom >in/sub/deep/c.bin && cd in && zip -qr ../a.zip a.txt sub");
    }
    ~DragAcrossPrograms() override
    {
        m_directory.Run(FormatText("xdotool mouseup 1 mousemove %ld %ld", m_pointer.x, m_pointer.y).GetString());
    }

    void Xdotool(const std::string& arguments) { m_directory.MustRun("xdotool " + arguments); }

    // Presses at one point, moves the pointer in steps to another and holds the button there, so that what
    // the screen shows during the drag can be kept. `Release` ends it.
    void PressAndMove(POINT from, POINT to)
    {
        const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        Xdotool(FormatText("mousemove %ld %ld sleep 0.3 mousedown 1 sleep 0.3 mousemove %ld %ld sleep 0.3 "
                           "mousemove %ld %ld sleep 0.3 mousemove %ld %ld sleep 0.5",
                           from.x, from.y, from.x + 12, from.y + 12, middle.x, middle.y, to.x, to.y)
                    .GetString());
    }
    void Release(POINT at)
    {
        Xdotool(FormatText("mousemove %ld %ld sleep 0.3 mouseup 1", at.x + 4, at.y + 4).GetString());
    }

    // Until the program has done what it was doing, its progress windows closed. Pointer events that it reads
    // late carry the time of their reading: a press after a click read late would be a double click.
    static void WaitUntilIdle(CWindowProgram& program)
    {
        EXPECT_TRUE(WaitFor([&] { return FindDialog(program.GetProcessId()) == nullptr; }));
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(program.GetMainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
        PumpMessages(300);
    }

    // The whole display, the windows of both programs on it.
    static void KeepScreen(const std::string& name) { SaveScreenContents(GetDesktopWindow(), name); }

    // Waits for a file that the other program writes whole; empty when it did not come.
    std::string WaitForLog(const std::string& name)
    {
        std::string text;
        WaitFor([&] { return m_directory.Exists(name) && !(text = m_directory.Read(name)).empty(); }, 30000);
        return text;
    }

    POINT m_pointer{};
};

struct DragOutCase
{
    const char* name;
    // From the folder tree, whose rows are the archive and then "sub", rather than the file list.
    bool fromTree;
    // Rows pressed on, the first one plain and the rest with Ctrl held.
    std::vector<int> rows;
    std::vector<std::string> arrived;
};

} // namespace

// Explorer's part: the files that the drop names are copied where they were dropped, folders with all they
// hold. The list shows the root's "a.txt" and then "sub"; the tree drags its folder with all it holds.
TEST_F(DragAcrossPrograms, MembersDraggedOutArriveAsFilesInTheOtherProgram)
{
    const DragOutCase cases[] = {
        {"File", false, {0}, {"a.txt"}},
        {"Folder", false, {1}, {"sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.bin"}},
        {"Both", false, {0, 1}, {"a.txt", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.bin"}},
        {"TreeFolder", true, {1}, {"sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.bin"}},
    };
    CWindowProgram program("a.zip", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(program.WaitForChildTitles({"a.zip"}));
    const ArchivePanes panes = FindPanes(main);
    ASSERT_TRUE(panes.list);
    ASSERT_TRUE(panes.tree);
    const RowLayout layout = RowLayout::OfSettingsFont();
    const auto rowPoint = [&](const DragOutCase& item, int row) {
        return item.fromTree ? layout.TreeRow(panes.tree, row, row == 0 ? 0 : 1) : layout.ListRow(panes.list, row);
    };

    for (const DragOutCase& item : cases)
    {
        SCOPED_TRACE(item.name);
        const std::string folder = std::string("out/") + item.name;
        m_directory.Write(folder + "/", "");
        const std::string log = std::string(item.name) + ".log";
        CDragPeer peer("target", "DragPeerTarget");
        ASSERT_TRUE(peer.Start(std::string("\"") + m_directory.Path(folder).GetString() + "\" \"" +
                               m_directory.Path(log).GetString() + "\""));
        SetForegroundWindow(main);

        WaitUntilIdle(program);
        // The press that drags selects its row; Ctrl adds the others before it.
        const POINT first = rowPoint(item, item.rows.front());
        for (std::size_t index = 1; index < item.rows.size(); ++index)
        {
            const POINT other = rowPoint(item, item.rows[index]);
            Xdotool(FormatText("mousemove %ld %ld click 1 sleep 0.3 keydown ctrl mousemove %ld %ld click 1 keyup ctrl",
                               first.x, first.y, other.x, other.y)
                        .GetString());
            WaitUntilIdle(program);
        }
        KeepScreen(std::string("DragOut.") + item.name + ".Selected");

        const POINT target = CentreOf(kPeerPlace);
        PressAndMove(first, target);
        KeepScreen(std::string("DragOut.") + item.name + ".OverTarget");
        Release(target);

        const std::string received = WaitForLog(log);
        KeepScreen(std::string("DragOut.") + item.name + ".Dropped");
        EXPECT_NE(received, "") << "nothing was dropped";
        EXPECT_EQ(received.find("not copied"), std::string::npos) << received;
        EXPECT_EQ(m_directory.List(folder), item.arrived) << received;
        for (const std::string& name : item.arrived)
        {
            if (!name.ends_with('/'))
            {
                EXPECT_EQ(m_directory.Read(folder + "/" + name), m_directory.Read("in/" + name)) << name;
            }
        }
    }
    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}

namespace
{

struct DropInCase
{
    const char* name;
    // The row dropped on; -1 for the list's free space, which stands for the folder it shows.
    int row;
    // The button that answers the drop-add question; 0 when no question may come.
    int answer;
    const char* log;
    // What the saved archive holds, sorted.
    const char* members;
};

constexpr const char* kOriginalMembers = "a.txt\nsub/\nsub/b.txt\nsub/deep/\nsub/deep/c.bin\n";

class DropIntoProgram : public DragAcrossPrograms
{
protected:
    DropIntoProgram()
    {
        // What the program does unless the user has chosen otherwise.
        SetSetting("DragDropCompress", MakeRegistryValue(0u));
        m_directory.MustRun("mkdir -p give/more && head -c 7000 /dev/urandom >give/new.bin && "
                            "echo three >give/more/x.txt");
    }

    void DropIn(const DropInCase& item)
    {
        SCOPED_TRACE(item.name);
        m_directory.MustRun("rm -f a.zip source.log && cd in && zip -qr ../a.zip a.txt sub");
        CWindowProgram program("a.zip", m_directory.Path());
        const HWND main = program.WaitForMainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(program.WaitForChildTitles({"a.zip"}));
        const HWND list = FindPanes(main).list;
        ASSERT_TRUE(list);

        CDragPeer peer("source", "DragPeerSource");
        ASSERT_TRUE(peer.Start(std::string("\"") + m_directory.Path("source.log").GetString() + "\" \"" +
                               m_directory.Path("give/new.bin").GetString() + "\" \"" +
                               m_directory.Path("give/more").GetString() + "\""));
        WaitUntilIdle(program);
        const std::string shot = std::string("DragIn.") + item.name;
        KeepScreen(shot + ".Before");

        RECT place{};
        GetWindowRect(list, &place);
        const POINT target = item.row < 0 ? CentreOf(place) : RowLayout::OfSettingsFont().ListRow(list, item.row);
        PressAndMove(CentreOf(kPeerPlace), target);
        KeepScreen(shot + ".OverList");
        Release(target);

        if (item.answer)
        {
            HWND question = nullptr;
            EXPECT_TRUE(WaitFor([&] { return (question = FindDialog(program.GetProcessId())) != nullptr; }))
                << "the drop-add question did not come";
            if (question)
            {
                SaveScreenshot(question, shot + ".Question");
                PostMessageA(question, WM_COMMAND, static_cast<WPARAM>(item.answer), 0);
            }
        }
        EXPECT_EQ(WaitForLog("source.log"), item.log);
        KeepScreen(shot + ".Dropped");
        EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});

        WaitUntilIdle(program);
        PostMessageA(main, WM_COMMAND, ID_FILE_SAVE, 0);
        const auto members = [&] { return m_directory.MustRun("unzip -Z1 a.zip | sort"); };
        EXPECT_TRUE(WaitFor([&] { return members() == item.members; }, 20000)) << members();
        WaitUntilIdle(program);
        KeepScreen(shot + ".Saved");
        m_directory.MustRun("unzip -tq a.zip && unzip -p a.zip a.txt | cmp - in/a.txt");
        if (std::string(item.members) != kOriginalMembers)
        {
            const std::string folder = item.row < 0 ? "" : "sub/";
            m_directory.MustRun("unzip -p a.zip " + folder + "new.bin | cmp - give/new.bin && unzip -p a.zip " +
                                folder + "more/x.txt | cmp - give/more/x.txt");
        }
        EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
        EXPECT_EQ(program.Close(), 0);
    }
};

} // namespace

// Files given by another program, as the shell gives them, go into the folder shown or the folder row they are
// dropped on, after the question that "DragDropCompress" asks by default; saved, the archive holds them.
TEST_F(DropIntoProgram, FilesDraggedInFromTheOtherProgramAreAddedAndSaved)
{
    const DropInCase cases[] = {
        {"Shown", -1, IDOK, "effect 1\n",
         "a.txt\nmore/\nmore/x.txt\nnew.bin\nsub/\nsub/b.txt\nsub/deep/\nsub/deep/c.bin\n"},
        {"OnFolder", 1, IDOK, "effect 1\n",
         "a.txt\nsub/\nsub/b.txt\nsub/deep/\nsub/deep/c.bin\nsub/more/\nsub/more/x.txt\nsub/new.bin\n"},
    };
    for (const DropInCase& item : cases)
        DropIn(item);
}

// A file row takes nothing, and a question answered with Cancel adds nothing: the archive stays as it was.
TEST_F(DropIntoProgram, FilesRefusedOrCancelledLeaveTheArchiveAsItWas)
{
    const DropInCase cases[] = {
        {"OnFile", 0, 0, "effect 0\n", kOriginalMembers},
        {"Cancelled", -1, IDCANCEL, "effect 0\n", kOriginalMembers},
    };
    for (const DropInCase& item : cases)
        DropIn(item);
}
