// The archive window of the real program, driven by the real pointer and keyboard: a large ZIP opened from the
// command line, sorted by every column, scrolled, selected, extracted, edited, saved and printed, and the results
// checked with Info-ZIP and read back from the printed PostScript. Every state is kept as a screenshot.

#include "archive/Archiver.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/registry/RegistryValue.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/app/views/TestPrinter.h"
#include "tests/support/Archives.h"
#include "tests/window/Screenshot.h"

#include <dlgs.h>
#include <winspool.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int kFiles = 9998; // with the folder and the file in it, 10,000 members
// The list's rows with its default font, and where a row's label is.
constexpr int kLineHeight = 18;
constexpr int kLabelX = 40;
// On the icon a click selects without the slow second click that renames.
constexpr int kIconX = 12;
// The tree's rows: the archive, then its folder.
constexpr int kTreeLineHeight = 18;
constexpr int kTreeLabelX = 75;
// The header's columns as they are when no "HeaderSettings" are kept.
// The columns' widths, given to the program as its saved layout: the test clicks the captions where they lie.
constexpr int kColumnWidths[kEntryColumnCount] = {110, 70, 74, 63, 95, 125, 70, 89, 89};

constexpr int kHeaderId = 101;
constexpr int kEditorId = 2;
constexpr char kNoEditor[] = "(no editor)";
constexpr int kSaveAllId = 1004;
constexpr int kTreePaneId = 0xE900;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::string TextOf(HWND window)
{
    char text[512] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    return text;
}

// What the list compares of an entry for each column, read by the engine from the same file.
struct EntryKeys
{
    std::string name;
    FileSize size = 0;
    FileSize packed = 0;
    int percent = 0;
    std::string extension;
    CTime time;
    bool hasCrc = false;
    std::string crc;
    UINT attributes = 0;
    std::string comment;
};

// <0, 0 or >0 as the list orders the column ascending; entries without a checksum go first.
int CompareKeys(const EntryKeys& a, const EntryKeys& b, int column)
{
    const auto sign = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (column)
    {
    case kColumnName:
        return sign(a.name, b.name);
    case kColumnSize:
        return sign(a.size, b.size);
    case kColumnPacked:
        return sign(a.packed, b.packed);
    case kColumnRatio:
        return sign(a.percent, b.percent);
    case kColumnType:
        return sign(a.extension, b.extension);
    case kColumnModified:
        return sign(a.time, b.time);
    case kColumnCrc:
        return sign(a.hasCrc, b.hasCrc) != 0 ? sign(a.hasCrc, b.hasCrc) : sign(a.crc, b.crc);
    case kColumnAttributes:
        return sign(a.attributes, b.attributes);
    default:
        return sign(a.comment, b.comment);
    }
}

std::map<std::string, EntryKeys> ReadKeys(const CTestDirectory& directory, const std::string& archive)
{
    std::map<std::string, EntryKeys> keys;
    const CRefPtr<CArchiver> read = OpenTestArchive(directory, archive);
    const std::unique_ptr<CDirectoryIterator> children = read->CreateIterator();
    while (children->Next())
    {
        const CRefPtr<CTessaryFile> entry = children->GetCurrent();
        EntryKeys& key = keys[entry->GetName().GetString()];
        key.name = entry->GetName().GetString();
        key.size = entry->GetSize();
        key.packed = entry->GetCompressedSize();
        key.percent = entry->GetPercentSaved();
        key.extension = entry->GetExtension().GetString();
        key.time = entry->GetTime();
        if (const CCRCValue* crc = entry->GetCRC())
        {
            key.hasCrc = true;
            key.crc = GetChecksumText(*crc).GetString();
        }
        key.attributes = entry->GetAttributes();
        key.comment = entry->GetComment().GetString();
    }
    return keys;
}

// The first row's entry after a sort: one that no other entry precedes on that column.
bool SortsFirst(const std::map<std::string, EntryKeys>& keys, const std::string& name, int column, bool descending)
{
    const auto found = keys.find(name);
    if (found == keys.end())
        return false;
    return std::none_of(keys.begin(), keys.end(), [&](const auto& other) {
        // The folder, which has no checksum, is the first row's already.
        if (column == kColumnCrc && !other.second.hasCrc)
            return false;
        const int order = CompareKeys(other.second, found->second, column);
        return descending ? order > 0 : order < 0;
    });
}

std::string FirstOf(const std::map<std::string, EntryKeys>& keys, int column)
{
    return std::min_element(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
               return CompareKeys(a.second, b.second, column) < 0;
           })->first;
}

// What the screen shows; the program's windows are drawn by the program, so this thread lets no queue run.
void SaveScreen(const std::string& name)
{
    SaveScreenContents(GetDesktopWindow(), name);
}

// "HeaderSettings" with the columns in their order at kColumnWidths, all shown.
CDataBuffer ColumnLayout()
{
    std::vector<std::uint32_t> fields{1, kEntryColumnCount};
    for (int column = 0; column < kEntryColumnCount; ++column)
        fields.insert(fields.end(), {static_cast<std::uint32_t>(kColumnWidths[column]),
                                     static_cast<std::uint32_t>(column), 0});
    return CDataBuffer(fields.data(), static_cast<int>(fields.size() * sizeof(std::uint32_t)));
}

class ArchiveWindowXdotool : public CProgramTest
{
protected:
    ArchiveWindowXdotool()
    {
        GetCursorPos(&m_pointer);
        SetSetting("NewDetail", MakeRegistryValue(std::uint32_t{1}));
        SetSetting("NewViewOptions", std::nullopt);
        SetSetting("HeaderSettings", MakeRegistryValue(ColumnLayout()));
        // Looking into every member for nested archives is measured elsewhere.
        SetSetting("OpenSubarchives", MakeRegistryValue(std::uint32_t{2}));
        SetSetting("ConfirmDeletes", std::nullopt);
        char printer[256] = {};
        DWORD size = sizeof printer;
        if (GetDefaultPrinterA(printer, &size))
            m_defaultPrinter = printer;
    }
    ~ArchiveWindowXdotool() override
    {
        if (!m_defaultPrinter.empty())
            SetDefaultPrinterA(m_defaultPrinter.c_str());
        m_directory.Run(FormatText("xdotool mousemove %ld %ld", m_pointer.x, m_pointer.y).GetString());
    }

    void Xdotool(const std::string& arguments) { m_directory.MustRun("xdotool " + arguments); }
    void Click(POINT at, const char* modifier = nullptr)
    {
        std::string command = FormatText("mousemove %ld %ld sleep 0.05 ", at.x, at.y).GetString();
        if (modifier)
            command += std::string("keydown ") + modifier + " click 1 keyup " + modifier;
        else
            command += "click 1";
        Xdotool(command);
    }
    void Key(const std::string& keys) { Xdotool("key --clearmodifiers " + keys); }

    // True once the program's window thread has handled what came before.
    bool WaitIdle(HWND window)
    {
        return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr) != 0;
    }

    // The geometry of the archive window's panes, once it is shown.
    bool FindPanes(HWND main)
    {
        m_header = FindDescendant(main, kHeaderId);
        m_list = m_header ? GetDlgItem(GetParent(m_header), 0) : nullptr;
        m_tree = m_header ? GetDlgItem(GetParent(GetParent(m_header)), kTreePaneId) : nullptr;
        return m_list && m_tree;
    }

    POINT RowPoint(int row, int x = kLabelX) const
    {
        const RECT list = WindowRect(m_list);
        return {list.left + x, list.top + row * kLineHeight + kLineHeight / 2};
    }
    POINT TreeRowPoint(int row) const
    {
        const RECT tree = WindowRect(m_tree);
        return {tree.left + kTreeLabelX, tree.top + 2 + row * kTreeLineHeight + kTreeLineHeight / 2};
    }
    POINT CaptionPoint(int column) const
    {
        const RECT header = WindowRect(m_header);
        int left = header.left;
        for (int before = 0; before < column; ++before)
            left += kColumnWidths[before];
        return {left + kColumnWidths[column] / 2, (header.top + header.bottom) / 2};
    }

    HWND Editor(HWND view) const
    {
        const HWND editor = GetDlgItem(view, kEditorId);
        return editor && IsWindowVisible(editor) ? editor : nullptr;
    }

    // A second click on a selected label, slower than a double click, opens its editor.
    HWND OpenEditor(HWND view, POINT label)
    {
        Click(label);
        WaitIdle(view);
        for (int attempt = 0; attempt < 2 && !Editor(view); ++attempt)
        {
            Sleep(GetDoubleClickTime() + 100);
            if (Editor(view))
                break;
            Click(label);
            Poll([&] { return Editor(view) != nullptr; }, 3000);
        }
        return Editor(view);
    }

    // The name on the last row that the list shows, which may leave some room below it.
    std::string NameOnLastShownRow()
    {
        RECT client{};
        GetClientRect(m_list, &client);
        for (int above = 0; above < 2; ++above)
        {
            POINT point{kLabelX, client.bottom - kLineHeight / 2 - above * kLineHeight};
            ClientToScreen(m_list, &point);
            const std::string name = NameAt(point);
            if (name != kNoEditor)
                return name;
        }
        return kNoEditor;
    }

    std::string NameOnRow(int row) { return NameAt(RowPoint(row)); }
    // The name on a row, as its editor shows it; the editor is closed again without a change.
    std::string NameAt(POINT label)
    {
        const HWND editor = OpenEditor(m_list, label);
        if (!editor)
            return kNoEditor;
        const std::string name = TextOf(editor);
        Key("Escape");
        Poll([&] { return Editor(m_list) == nullptr; }, 5000);
        return name;
    }

    void Rename(HWND view, POINT label, const std::string& name, const std::string& screenshot)
    {
        const HWND editor = OpenEditor(view, label);
        ASSERT_TRUE(editor) << screenshot;
        Key("End shift+Home");
        Xdotool("type --delay 20 '" + name + "'");
        ASSERT_TRUE(Poll([&] { return TextOf(editor) == name; }, 5000)) << TextOf(editor);
        SaveScreen(screenshot);
        Key("Return");
        ASSERT_TRUE(Poll([&] { return Editor(view) == nullptr; }, 5000));
        WaitIdle(view);
    }

    // A dialog of the program's that holds the control, once it is shown.
    HWND WaitForDialog(CWindowProgram& program, int control, int milliseconds = 20000)
    {
        HWND found = nullptr;
        Poll(
            [&] {
                struct Search
                {
                    DWORD process;
                    int control;
                    HWND found = nullptr;
                    static BOOL CALLBACK Each(HWND window, LPARAM data)
                    {
                        auto* search = reinterpret_cast<Search*>(data);
                        DWORD owner = 0;
                        GetWindowThreadProcessId(window, &owner);
                        if (owner == search->process && IsWindowVisible(window) &&
                            (FindDescendant(window, search->control) || GetDlgItem(window, search->control)))
                        {
                            search->found = window;
                            return FALSE;
                        }
                        return TRUE;
                    }
                } search{program.GetProcessId(), control};
                EnumWindows(&Search::Each, reinterpret_cast<LPARAM>(&search));
                found = search.found;
                return found != nullptr;
            },
            milliseconds);
        return found;
    }

    HWND m_header = nullptr;
    HWND m_list = nullptr;
    HWND m_tree = nullptr;
    POINT m_pointer{};
    std::string m_defaultPrinter;
};

TEST_F(ArchiveWindowXdotool, OpensSortsEditsExtractsSavesAndPrintsATenThousandMemberZip)
{
    // Sizes, packing, dates, attributes and comments differ, so that each column puts another member first.
    m_directory.MustRun("python3 -c \"import zipfile\n"
                        "with zipfile.ZipFile('large.zip', 'w') as z:\n"
                        "    z.writestr(zipfile.ZipInfo('docs/', (2001, 1, 1, 0, 0, 0)), '')\n"
                        "    z.writestr('docs/readme.txt', 'read me')\n"
                        "    for i in range(" +
                        std::to_string(kFiles) +
                        "):\n"
                        "        info = zipfile.ZipInfo('f%05d.%s' % (i, 'txt' if i % 3 else 'bin'), "
                        "(1990 + i * 7 % 30, 1 + i % 12, 1 + i % 28, i % 24, 0, 0))\n"
                        "        info.compress_type = zipfile.ZIP_DEFLATED if i % 4 else zipfile.ZIP_STORED\n"
                        "        info.create_system = 0\n"
                        "        info.external_attr = 0x21 if i % 11 == 5 else 0x20\n"
                        "        info.comment = b'note %04d' % (i * 13 % 9973) if i % 50 == 7 else b''\n"
                        "        z.writestr(info, ('%d ' % i) * (i * 31 % 97))\n\"");
    m_directory.Write("out/", "");
    const std::map<std::string, EntryKeys> keys = ReadKeys(m_directory, "large.zip");
    ASSERT_EQ(keys.size(), static_cast<size_t>(kFiles + 1));

    ASSERT_TRUE(InstallPostScriptPrinter(m_directory.UnixPath("printed.ps")));
    ASSERT_TRUE(SetDefaultPrinterA(kPrinter));

    // Starting the program by itself, to tell what opening the archive adds to it.
    const auto bareStart = std::chrono::steady_clock::now();
    {
        CWindowProgram bare("", m_directory.Path());
        const HWND bareMain = bare.WaitForMainWindow();
        ASSERT_TRUE(bareMain);
        ASSERT_TRUE(WaitIdle(bareMain));
        const double bareTime = MillisecondsSince(bareStart);
        std::printf("[bench] program without an archive: started in %.0f ms\n", bareTime);
        RecordProperty("start_ms", static_cast<int>(bareTime));
        EXPECT_EQ(bare.Close(), 0);
    }

    const auto openStart = std::chrono::steady_clock::now();
    CWindowProgram program("large.zip", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Poll([&] { return program.GetChildTitles() == std::vector<std::string>{"large.zip"}; }));
    ASSERT_TRUE(Poll([&] { return FindPanes(main); }));
    ASSERT_TRUE(WaitIdle(m_list));
    const double openTime = MillisecondsSince(openStart);

    // Room for all nine columns: the main window as wide as the screen, the archive window maximised in it.
    SetWindowPos(main, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), 740, SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    const HWND child = GetParent(GetParent(GetParent(m_header)));
    PostMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
    int allColumns = 0;
    for (const int width : kColumnWidths)
        allColumns += width;
    ASSERT_TRUE(Poll([&] {
        const RECT header = WindowRect(m_header);
        return header.right - header.left > allColumns;
    }));
    WaitIdle(main);
    SetForegroundWindow(main);
    SaveScreen("ArchiveWindowXdotool.Opened");

    // Each caption sorts by its column, a second click the other way.
    double slowestSort = 0;
    const auto sortBy = [&](int column) {
        const auto start = std::chrono::steady_clock::now();
        Click(CaptionPoint(column));
        Sleep(30);
        WaitIdle(m_list);
        slowestSort = std::max(slowestSort, MillisecondsSince(start));
    };
    // The list starts sorted by name: that column comes last, so that its click sorts ascending again.
    for (const int column : {1, 2, 3, 4, 5, 6, 7, 8, 0})
    {
        sortBy(column);
        SCOPED_TRACE(GetEntryColumnTitle(column).GetString());
        std::string first = NameOnRow(0);
        // The folder has no checksum: it comes before the files.
        if (column == kColumnCrc)
        {
            EXPECT_EQ(first, "docs");
            first = NameOnRow(1);
        }
        EXPECT_TRUE(SortsFirst(keys, first, column, false)) << first << " before " << FirstOf(keys, column);
        if (column == kColumnCrc)
            SaveScreen("ArchiveWindowXdotool.SortedByCrc");
    }
    for (const int column : {kColumnSize, kColumnName})
    {
        sortBy(column);
        // Not so soon that the two clicks make a double click.
        Sleep(GetDoubleClickTime() + 100);
        sortBy(column);
        SCOPED_TRACE(GetEntryColumnTitle(column).GetString());
        const std::string first = NameOnRow(0);
        EXPECT_TRUE(SortsFirst(keys, first, column, true)) << first;
    }
    SaveScreen("ArchiveWindowXdotool.SortedByNameDescending");
    sortBy(kColumnName);
    ASSERT_EQ(NameOnRow(0), "docs");
    ASSERT_EQ(NameOnRow(1), "f00000.bin");

    // Pages down, to the end and back to the top.
    Click(RowPoint(3, kIconX));
    const auto scrollStart = std::chrono::steady_clock::now();
    Key("--delay 0 --repeat 20 Next");
    Key("End");
    Sleep(30);
    WaitIdle(m_list);
    const double scrollTime = MillisecondsSince(scrollStart);
    SaveScreen("ArchiveWindowXdotool.ScrolledToTheEnd");
    EXPECT_EQ(NameOnLastShownRow(),
              FormatText("f%05d.%s", kFiles - 1, (kFiles - 1) % 3 ? "txt" : "bin").GetString());
    Key("Home");
    WaitIdle(m_list);
    EXPECT_EQ(NameOnRow(1), "f00000.bin");
    std::printf("[bench] program, %d-member ZIP: open %.0f ms, slowest of 13 sorts %.0f ms, "
                "20 pages and to the end %.0f ms\n",
                kFiles + 2, openTime, slowestSort, scrollTime);
    RecordProperty("open_ms", static_cast<int>(openTime));
    RecordProperty("sort_ms", static_cast<int>(slowestSort));
    RecordProperty("scroll_ms", static_cast<int>(scrollTime));

    // Rows 2 to 5 by a click and a shift-click, row 8 added and row 4 taken away again by ctrl-clicks.
    Click(RowPoint(2, kIconX));
    Click(RowPoint(5, kIconX), "shift");
    Click(RowPoint(8, kIconX), "ctrl");
    Click(RowPoint(4, kIconX), "ctrl");
    WaitIdle(m_list);
    SaveScreen("ArchiveWindowXdotool.Selected");
    const std::vector<std::string> selected = {"f00001.txt", "f00002.txt", "f00004.txt", "f00007.txt"};

    // Extracted through the file dialog, whose "Save All" keeps the folder for the other three.
    Key("alt+a");
    Key("e");
    const HWND extract = WaitForDialog(program, kSaveAllId);
    ASSERT_TRUE(extract);
    SaveScreen("ArchiveWindowXdotool.ExtractDialog");
    Xdotool("type --delay 10 '" + std::string(m_directory.Path("out\\f00001.txt").GetString()) + "'");
    Key("alt+a");
    ASSERT_TRUE(Poll([&] { return m_directory.List("out").size() == selected.size(); }, 20000))
        << testing::PrintToString(m_directory.List("out"));
    EXPECT_EQ(m_directory.List("out"), selected);
    for (const std::string& name : selected)
        EXPECT_EQ(m_directory.MustRun("unzip -p large.zip " + name + " | cmp - out/" + name + " && echo same"),
                  "same\n")
            << name;

    // Deleted after the question, which Enter answers.
    WaitIdle(m_list);
    SetForegroundWindow(main);
    Key("Delete");
    const HWND question = WaitForDialog(program, IDYES);
    SaveScreen("ArchiveWindowXdotool.DeleteQuestion");
    ASSERT_TRUE(question);
    Key("Return");
    ASSERT_TRUE(Poll([&] { return !IsWindow(question); }));
    WaitIdle(m_list);
    EXPECT_EQ(NameOnRow(2), "f00003.bin");
    SaveScreen("ArchiveWindowXdotool.Deleted");

    // A member and the folder renamed in place.
    Rename(m_list, RowPoint(1), "first.bin", "ArchiveWindowXdotool.RenamingAMember");
    Rename(m_tree, TreeRowPoint(1), "manuals", "ArchiveWindowXdotool.RenamingTheFolder");
    SaveScreen("ArchiveWindowXdotool.Renamed");

    Key("ctrl+s");
    ASSERT_TRUE(Poll([&] {
        const std::vector<std::string> titles = program.GetChildTitles();
        return titles.size() == 1 && titles[0].find('*') == std::string::npos;
    }));
    WaitIdle(main);
    ASSERT_TRUE(Poll([&] {
        return m_directory.Run("unzip -tqq large.zip").status == 0 &&
               m_directory.MustRun("unzip -Z1 large.zip | grep -c '^first.bin$' || true") == "1\n";
    }));
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 large.zip | wc -l"), std::to_string(kFiles + 2 - 4) + "\n");
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 large.zip | grep -E '^(f0000[01247]|docs/)' || true"), "");
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 large.zip | grep '^manuals/'"), "manuals/\nmanuals/readme.txt\n");
    EXPECT_EQ(m_directory.MustRun("unzip -p large.zip manuals/readme.txt"), "read me");

    // The listing's first two pages printed through the print dialog.
    // Printing is the list's: a click on its empty part makes it the active pane again.
    Click(RowPoint(5));
    WaitIdle(m_list);
    Key("ctrl+p");
    const HWND print = WaitForDialog(program, cmb4);
    SaveScreen("ArchiveWindowXdotool.PrintDialog");
    ASSERT_TRUE(print);
    EXPECT_EQ(TextOf(GetDlgItem(print, cmb4)), kPrinter);
    SendMessageA(GetDlgItem(print, rad3), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(print, edt1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1"));
    SendMessageA(GetDlgItem(print, edt2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
    SaveScreen("ArchiveWindowXdotool.PrintRange");
    Key("Return");
    ASSERT_TRUE(Poll([&] { return !IsWindow(print); }));
    ASSERT_TRUE(Poll([&] {
        return m_directory.Exists("printed.ps") && m_directory.Read("printed.ps").find("%%EOF") != std::string::npos;
    }));
    const auto pages = ReadPostScriptPages(m_directory.Read("printed.ps"));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_GE(pages[0].size(), 10u);
    EXPECT_NE(pages[0][0].find("large.zip"), std::string::npos) << pages[0][0];
    EXPECT_NE(pages[0][0].find("Page 1"), std::string::npos) << pages[0][0];
    EXPECT_NE(pages[1][0].find("Page 2"), std::string::npos) << pages[1][0];
    const auto printed = [&](const std::string& start) {
        for (const auto& page : pages)
        {
            for (const std::string& line : page)
            {
                if (line.rfind(start, 0) == 0)
                    return true;
            }
        }
        return false;
    };
    // The top folder's heading, then its entries in the archive's order.
    EXPECT_EQ(pages[0][2], "\\");
    EXPECT_TRUE(printed("manuals | 0B | 0B | 100% | File Folder")) << testing::PrintToString(pages[0]);
    EXPECT_TRUE(printed("first.bin | "));
    EXPECT_TRUE(printed("f00003.bin | "));
    EXPECT_FALSE(printed("f00001.txt"));
    EXPECT_FALSE(printed("f00000.bin"));

    EXPECT_EQ(program.Close(), 0);
    EXPECT_TRUE(program.CloseMessageBoxes().empty());
}

} // namespace
