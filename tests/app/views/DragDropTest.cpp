#include "app/documents/ArchiverDocument.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "framework/registry/Registry.h"
#include "platform/Messages.h"
#include "platform/window/win32/CreateContext.h"
#include "resources/windows/operations_ids.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/views/TreeViewItem.h"

#include <gtest/gtest.h>

// The system's OLE headers come after our own, whose names they would shadow.
#include "app/dragdrop/ShellClipboardFormats.h"
#include "app/dragdrop/ShellItemsIterator.h"
#include "platform/window/win32/OleDataSource.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

std::vector<BYTE> ReadBlock(IDataObject* data, WORD format)
{
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&request, &medium)))
        return {};
    std::vector<BYTE> block(GlobalSize(medium.hGlobal));
    if (const void* bytes = GlobalLock(medium.hGlobal))
    {
        memcpy(block.data(), bytes, block.size());
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return block;
}

DWORD DwordAt(const std::vector<BYTE>& block, std::size_t offset)
{
    DWORD value = 0;
    if (offset + sizeof value <= block.size())
        memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// The files below a path, counted as the target would find them; 0 for a file.
int FilesBelow(const std::wstring& path)
{
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
        return 0;
    int count = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(path, error))
        count += item.is_regular_file() ? 1 : 0;
    return count;
}

// What a drop of files looks like when Explorer is the source: a wide file list, shell items, and perhaps
// the names to give the files.
class CExplorerSource : public COleDataSource
{
public:
    CExplorerSource(const std::vector<std::wstring>& paths, const std::vector<std::string>& names)
    {
        RegisterShellClipboardFormats();
        std::vector<BYTE> list(sizeof(DROPFILES));
        auto* header = reinterpret_cast<DROPFILES*>(list.data());
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        for (const std::wstring& path : paths)
        {
            const auto* bytes = reinterpret_cast<const BYTE*>(path.c_str());
            list.insert(list.end(), bytes, bytes + (path.size() + 1) * sizeof(wchar_t));
        }
        list.insert(list.end(), sizeof(wchar_t), 0);
        CacheGlobalData(CF_HDROP, Global(list));
        // The targets look for shell items only; what they read is the file list.
        CacheGlobalData(g_cfShellIdListArray, Global(std::vector<BYTE>(8, 0)));
        if (!names.empty())
        {
            std::vector<BYTE> map;
            for (const std::string& name : names)
                map.insert(map.end(), name.c_str(), name.c_str() + name.size() + 1);
            map.push_back(0);
            CacheGlobalData(g_cfFileNameMap, Global(map));
        }
    }

    static HGLOBAL Global(const std::vector<BYTE>& bytes)
    {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        return memory;
    }

protected:
    ~CExplorerSource() override = default;
};

void SetLeftButton(bool down)
{
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

void CALLBACK LetGo(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    SetLeftButton(false);
}

// The system's drag loop reads the button from the thread's key state: held, the pointer hovers over the
// target first, and the drop comes when the button is let go, from inside the loop.
void HoldButtonFor(int milliseconds)
{
    SetLeftButton(true);
    SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), LetGo);
}

std::wstring Wide(const char* text)
{
    wchar_t buffer[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, MAX_PATH);
    return buffer;
}

// Stands in for Explorer as the target of a drag: a window whose drop target reads what the drag offers,
// when the pointer comes in and again at the drop.
class CShellStandIn : public IDropTarget
{
public:
    struct Reading
    {
        std::vector<std::wstring> paths;
        std::vector<std::string> narrowPaths;
        std::vector<int> filesBelow;
    };

    explicit CShellStandIn(RECT place)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        windowClass.lpszClassName = "ShellStandIn";
        // A second registration in the same run fails harmlessly.
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(WS_EX_TOPMOST, "ShellStandIn", "Shell", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                   place.left, place.top, place.right - place.left, place.bottom - place.top,
                                   nullptr, nullptr, nullptr, nullptr);
        RegisterDragDrop(m_window, this);
    }
    ~CShellStandIn()
    {
        RevokeDragDrop(m_window);
        // Wine waits for the display to confirm the activation that a destroyed active window hands on.
        SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        DestroyWindow(m_window);
    }
    HWND Window() const { return m_window; }
    POINT Centre() const
    {
        RECT rect;
        GetWindowRect(m_window, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    Reading onEnter;
    Reading onDrop;
    std::vector<BYTE> idLists;
    std::vector<BYTE> offsets;
    std::string sourcePath;
    bool wide = false;
    bool dropped = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDropTarget ? static_cast<IDropTarget*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        onEnter = Read(data);
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        dropped = true;
        onDrop = Read(data);
        idLists = ReadBlock(data, g_cfShellIdListArray);
        offsets = ReadBlock(data, g_cfShellObjectOffsets);
        const std::vector<BYTE> source = ReadBlock(data, g_cfArchiveSourcePath);
        sourcePath = std::string(source.begin(), source.end()).c_str();
        const std::vector<BYTE> list = ReadBlock(data, CF_HDROP);
        wide = list.size() >= sizeof(DROPFILES) && reinterpret_cast<const DROPFILES*>(list.data())->fWide;
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }

private:
    static Reading Read(IDataObject* data)
    {
        Reading reading;
        FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&request, &medium)))
            return reading;
        const auto drop = static_cast<HDROP>(medium.hGlobal);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index)
        {
            wchar_t path[MAX_PATH] = {};
            DragQueryFileW(drop, index, path, MAX_PATH);
            reading.paths.emplace_back(path);
            reading.filesBelow.push_back(FilesBelow(path));
            char narrow[MAX_PATH] = {};
            DragQueryFileA(drop, index, narrow, MAX_PATH);
            reading.narrowPaths.emplace_back(narrow);
        }
        ReleaseStgMedium(&medium);
        return reading;
    }

    HWND m_window = nullptr;
};

// Data that offers nothing.
class CEmptySource : public COleDataSource
{
protected:
    ~CEmptySource() override = default;
};

std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

std::string FileContents(const std::wstring& path)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buffer[4096];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

std::string Narrow(const std::wstring& text)
{
    char buffer[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

// One archive shown in the two panes of an archive window.
struct CArchivePanes
{
    CArchiverDocument* document =
        static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    CDirectoryView* tree = nullptr;
    CBiView* pane = nullptr;
    CFileView* list = nullptr;

    // With a template the document is one of its own, as the program makes them.
    bool Open(const CString& path, CWnd& frame, int left, CArcDocTemplate* docTemplate = nullptr)
    {
        CProgressManager progress;
        if (docTemplate)
        {
            delete document;
            document = dynamic_cast<CArchiverDocument*>(docTemplate->CreateNewDocument());
        }
        else
        {
            document->SetArchiver(CreateObjectAs<CArchiver>(RUNTIME_CLASS(CZipArchiver)));
        }
        document->m_bAutoDelete = false;
        if (!document->OpenArchive(path, 0, &progress))
            return false;
        CCreateContext context;
        context.m_pCurrentDoc = document;
        tree = new CDirectoryView;
        pane = new CBiView;
        if (!tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                          RECT{left, 0, left + 130, 280}, &frame, 1, &context) ||
            !pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{left + 132, 0, left + 380, 280},
                          &frame, 2, &context))
            return false;
        list = pane->GetFileView();
        tree->SetFileView(list);
        list->SetDirectoryView(tree);
        tree->OnInitialUpdate();
        list->OnInitialUpdate();
        list->SetViewMode(CNListView::kModeDetails);
        return true;
    }
    void Close()
    {
        if (tree)
            tree->DestroyWindow();
        if (pane)
            pane->DestroyWindow();
        delete document;
    }
    CArchiver* Archive() const { return document->GetArchiver(); }
    // The screen point on an item's label.
    POINT ItemPoint(const char* path) const
    {
        const ListItemRects rects = list->GetItemRect(list->FindItem(GetEntry(Archive(), path).Get()));
        return ScreenPoint(*list, POINT{rects.label.left + 4, (rects.label.top + rects.label.bottom) / 2});
    }
    POINT TreePoint(const char* name)
    {
        for (int row = 0; row < tree->GetRowCount(); ++row)
        {
            if (strcmp(tree->GetRow(row).item->GetText(), name) == 0)
            {
                const RECT label = tree->GetRowRects(row).label;
                return ScreenPoint(*tree, POINT{label.left + 4, (label.top + label.bottom) / 2});
            }
        }
        return POINT{-1, -1};
    }
    // Below every row of the list.
    POINT EmptyListPoint() const
    {
        RECT client;
        GetClientRect(list->m_hWnd, &client);
        return ScreenPoint(*list, POINT{client.right / 2, client.bottom - 12});
    }
    static POINT ScreenPoint(const CWnd& window, POINT client)
    {
        ClientToScreen(window.m_hWnd, &client);
        return client;
    }
};

} // namespace

class DragDrop : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        RegisterShellClipboardFormats();
        g_registry.WriteInt("Settings", "OpenSubarchives", 0);
        // Stored, without the dialog; the dialog has its own test.
        g_registry.WriteInt("Settings", "DragDropCompress", 3);
        m_directory.Write("in/alpha/one.txt", "one");
        m_directory.Write("in/alpha/inner/deep.txt", "deep");
        m_directory.Write("in/beta/two.txt", std::string(500, 't'));
        m_directory.Write("in/big.bin", std::string(3000, 'b'));
        m_directory.Write("in/small.txt", "s");
        m_directory.MustRun("cd in && zip -qr ../views.zip alpha beta big.bin small.txt");
        m_frame = s_frame.get();
        ASSERT_TRUE(m_panes.Open(m_directory.Path("views.zip"), m_frame->Wnd(), 0));
        PumpMessages(50);
    }

    void TearDown() override
    {
        m_panes.Close();
        m_second.Close();
        OleUninitialize();
    }

    // The pointer rests where the drag will end: the system's drag loop drops at once where it is, since no
    // button is held.
    static void PointAt(POINT screen)
    {
        SetCursorPos(screen.x, screen.y);
        PumpMessages(20);
    }

    // Selects the entries of the shown folder and drags them with the mouse; the drop happens at the pointer,
    // after a hover when the button is held.
    void DragFromList(CArchivePanes& panes, const std::vector<const char*>& paths, POINT dropAt, int hold = 0)
    {
        panes.list->DeselectAllExcept(-1);
        for (const char* path : paths)
            panes.list->SelectItem(panes.list->FindItem(GetEntry(panes.Archive(), path).Get()), true);
        PointAt(dropAt);
        POINT start = panes.ItemPoint(paths.front());
        ScreenToClient(panes.list->m_hWnd, &start);
        if (hold > 0)
            HoldButtonFor(hold);
        Drag(*panes.list, start, POINT{start.x + 40, start.y + 40});
        SetLeftButton(false);
        PumpMessages(50);
    }

    // Files of the scratch folder dragged in from "Explorer" and dropped at the point.
    DWORD DropFiles(const std::vector<std::string>& relatives, POINT dropAt,
                    const std::vector<std::string>& names = {})
    {
        std::vector<std::wstring> paths;
        for (const std::string& relative : relatives)
            paths.push_back(Wide(m_directory.Path(relative)));
        auto* source = new CExplorerSource(paths, names);
        PointAt(dropAt);
        const DWORD effect = source->DoDragDrop(DROPEFFECT_COPY);
        source->InternalRelease();
        PumpMessages(50);
        return effect;
    }

    std::string SavedListing(CArchiver* archive, const char* name)
    {
        SaveTestArchive(archive, m_directory, name);
        return m_directory.MustRun(std::string("unzip -Z1 ") + name + " | sort | tr '\\n' ' '");
    }

    // Closing a top-level window takes Wine a while: the suite shares one.
    static void SetUpTestSuite() { s_frame = std::make_unique<CTestFrame>("Drag and drop", SIZE{780, 320}); }
    static void TearDownTestSuite() { s_frame.reset(); }
    static inline std::unique_ptr<CTestFrame> s_frame;

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CTestFrame* m_frame = nullptr;
    CArchivePanes m_panes;
    CArchivePanes m_second;
};

TEST_F(DragDrop, EntriesDraggedOutArriveAsFilesWithShellItemsAndTheirFoldersFilledAtTheDrop)
{
    CShellStandIn shell(RECT{600, 380, 760, 500});
    DragFromList(m_panes, {"alpha", "small.txt"}, shell.Centre(), 400);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "DragDropOut");

    ASSERT_TRUE(shell.dropped);
    ASSERT_EQ(shell.onDrop.paths.size(), 2U);
    EXPECT_TRUE(shell.wide);
    // When the pointer came in, the folder was there without its contents; at the drop it is complete.
    EXPECT_EQ(shell.onEnter.paths, shell.onDrop.paths);
    EXPECT_EQ(shell.onEnter.filesBelow, (std::vector<int>{0, 0}));
    EXPECT_EQ(shell.onDrop.filesBelow, (std::vector<int>{2, 0}));
    const std::wstring folder = shell.onDrop.paths[0];
    EXPECT_EQ(folder.substr(folder.rfind(L'\\') + 1), L"alpha");
    EXPECT_EQ(FileContents(folder + L"\\inner\\deep.txt"), "deep");
    EXPECT_EQ(FileContents(shell.onDrop.paths[1]), "s");
    EXPECT_EQ(shell.onDrop.narrowPaths[1], Narrow(shell.onDrop.paths[1]));

    // Two items: the count, three offsets, the folder's list at 16; each item's list names its copy.
    ASSERT_GE(shell.idLists.size(), 16U);
    EXPECT_EQ(DwordAt(shell.idLists, 0), 2U);
    EXPECT_EQ(DwordAt(shell.idLists, 4), 16U);
    const auto* folderList = reinterpret_cast<LPCITEMIDLIST>(shell.idLists.data() + 16);
    for (int item = 0; item < 2; ++item)
    {
        const auto* itemList =
            reinterpret_cast<LPCITEMIDLIST>(shell.idLists.data() + DwordAt(shell.idLists, 8 + 4 * item));
        LPITEMIDLIST full = ILCombine(folderList, itemList);
        wchar_t path[MAX_PATH] = {};
        EXPECT_TRUE(SHGetPathFromIDListW(full, path));
        EXPECT_EQ(std::wstring(path), shell.onDrop.paths[item]);
        CoTaskMemFree(full);
    }
    // The anchor, then each item's place relative to it.
    ASSERT_EQ(shell.offsets.size(), 24U);
    const std::vector<int> points{50, 50, -20, -40, -20, 35};
    for (std::size_t index = 0; index < points.size(); ++index)
        EXPECT_EQ(static_cast<int>(DwordAt(shell.offsets, 4 * index)), points[index]) << index;
    EXPECT_EQ(shell.sourcePath, m_panes.Archive()->GetFullPath().GetString());
}

// The temporary copies carry the names that the archive shows; a member whose stored name the code page lacks
// is shown and copied under a name that it can spell, so no target is handed a path that names another file
// or none. The file list is in UTF-16, which no code page of the target narrows.
TEST_F(DragDrop, AMemberNamedOutsideTheCodePageArrivesAsTheFileItsCopyIs)
{
    m_directory.MustRun("python3 -c \"import zipfile\n"
                        "with zipfile.ZipFile('names.zip', 'w') as z:\n"
                        "    z.writestr('\\u03a9mega \\u4e2d.txt', 'omega')\n"
                        "    z.writestr('plain.txt', 'plain')\n\"");
    ASSERT_TRUE(m_second.Open(m_directory.Path("names.zip"), m_frame->Wnd(), 390));
    ASSERT_EQ(m_second.list->GetItemCount(), 2);
    const auto* member = static_cast<CTessaryFile*>(m_second.list->GetItemObject(0));
    const CString shown = member->GetName() == "plain.txt"
                              ? static_cast<CTessaryFile*>(m_second.list->GetItemObject(1))->GetName()
                              : member->GetName();
    CShellStandIn shell(RECT{600, 380, 760, 500});
    DragFromList(m_second, {shown, "plain.txt"}, shell.Centre());

    ASSERT_TRUE(shell.dropped);
    ASSERT_EQ(shell.onDrop.paths.size(), 2U);
    EXPECT_TRUE(shell.wide);
    EXPECT_EQ(FileContents(shell.onDrop.paths[0]), "omega");
    EXPECT_EQ(FileContents(shell.onDrop.paths[1]), "plain");
    const std::wstring name = shell.onDrop.paths[0].substr(shell.onDrop.paths[0].rfind(L'\\') + 1);
    EXPECT_EQ(name, Wide(shown));
    // Readers of the narrow form get the same file.
    EXPECT_EQ(FileContents(Wide(shell.onDrop.narrowPaths[0].c_str())), "omega");
}

// Files dragged in from the shell go into the folder under the pointer, or else into the shown folder, under
// the names the drop gives them; a file row takes nothing.
TEST_F(DragDrop, FilesDroppedFromTheShellAreAddedWhereThePointerIs)
{
    m_directory.Write("add/new.txt", "new file");
    m_directory.Write("add/more/deeper.txt", "deeper");
    struct Case
    {
        const char* where;
        std::vector<std::string> names;
        DWORD effect;
        const char* listing;
    };
    const Case cases[] = {
        {"empty", {}, DROPEFFECT_COPY, "more/ more/deeper.txt new.txt "},
        {"beta", {}, DROPEFFECT_COPY, "beta/more/ beta/more/deeper.txt beta/new.txt "},
        {"tree alpha", {}, DROPEFFECT_COPY, "alpha/more/ alpha/more/deeper.txt alpha/new.txt "},
        {"empty", {"renamed.txt", "folder"}, DROPEFFECT_COPY, "folder/ folder/deeper.txt renamed.txt "},
        {"small.txt", {}, DROPEFFECT_NONE, ""},
    };
    int run = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.where) + (c.names.empty() ? "" : " with names"));
        m_panes.Close();
        m_panes = CArchivePanes();
        ASSERT_TRUE(m_panes.Open(m_directory.Path("views.zip"), m_frame->Wnd(), 0));
        PumpMessages(50);
        const std::string where = c.where;
        const POINT at = where == "empty"               ? m_panes.EmptyListPoint()
                         : where.rfind("tree ", 0) == 0 ? m_panes.TreePoint(where.substr(5).c_str())
                                                        : m_panes.ItemPoint(c.where);
        EXPECT_EQ(DropFiles({"add/new.txt", "add/more"}, at, c.names), c.effect);
        if (run++ == 1)
            SaveScreenshot(m_frame->Wnd().m_hWnd, "DragDropIntoFolder");

        const std::string name = "dropped" + std::to_string(run) + ".zip";
        SaveTestArchive(m_panes.Archive(), m_directory, name.c_str());
        // What was there stays; the case's entries come in addition.
        EXPECT_EQ(m_directory.MustRun("unzip -Z1 " + name +
                                      " | sort > now; unzip -Z1 views.zip | sort > before; "
                                      "comm -13 now before | wc -l; comm -23 now before | tr '\\n' ' '"),
                  std::string("0\n") + c.listing);
        if (c.effect == DROPEFFECT_COPY)
        {
            // Stored, as "DragDropCompress" 3 says, and whole.
            EXPECT_EQ(m_directory.MustRun("unzip -tq " + name),
                      "No errors detected in compressed data of " + name + ".\n");
            EXPECT_EQ(m_directory.MustRun("unzip -v " + name +
                                          " | grep -E 'new.txt|renamed.txt' | awk '{print $2}'"),
                      "Stored\n");
            const std::string file = c.names.empty() ? "new.txt" : "renamed.txt";
            const std::string folder = std::string(c.listing).substr(0, std::string(c.listing).rfind(file));
            EXPECT_EQ(m_directory.MustRun("unzip -p " + name + " '" + folder.substr(folder.rfind(' ') + 1) +
                                          file + "'"),
                      "new file");
        }
    }
}

// Entries dragged from one archive window to another arrive there; a drop back on the folder they came from
// is refused, one on another folder of the same archive is taken.
TEST_F(DragDrop, EntriesMoveBetweenArchiveWindowsButNotOntoTheirOwnFolder)
{
    m_directory.Write("other/kept.txt", "kept");
    m_directory.MustRun("cd other && zip -q ../other.zip kept.txt");
    ASSERT_TRUE(m_second.Open(m_directory.Path("other.zip"), m_frame->Wnd(), 390));
    PumpMessages(50);

    DragFromList(m_panes, {"big.bin", "beta"}, m_second.EmptyListPoint(), 200);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "DragDropBetweenWindows");
    // The folder tree drags its selected folder.
    m_panes.tree->SelectFolder(GetEntry(m_panes.Archive(), "alpha").Get());
    PointAt(m_second.TreePoint("other.zip"));
    POINT start = m_panes.TreePoint("alpha");
    ScreenToClient(m_panes.tree->m_hWnd, &start);
    Drag(*m_panes.tree, start, POINT{start.x + 40, start.y + 40});
    PumpMessages(50);

    SaveTestArchive(m_second.Archive(), m_directory, "other2.zip");
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 other2.zip | sort | tr '\\n' ' '"),
              "alpha/ alpha/inner/ alpha/inner/deep.txt alpha/one.txt beta/ beta/two.txt big.bin kept.txt ");
    EXPECT_EQ(m_directory.MustRun("unzip -p other2.zip big.bin"), std::string(3000, 'b'));
    EXPECT_EQ(m_directory.MustRun("unzip -p other2.zip alpha/inner/deep.txt"), "deep");

    // Back onto the folder they were shown in: nothing comes, nothing changes.
    m_panes.tree->SelectFolder(m_panes.Archive());
    DragFromList(m_panes, {"small.txt"}, m_panes.EmptyListPoint());
    EXPECT_FALSE(m_panes.document->IsModified());
    // Onto a folder of the same archive: taken.
    DragFromList(m_panes, {"small.txt"}, m_panes.ItemPoint("beta"));
    EXPECT_TRUE(GetEntry(m_panes.Archive(), "beta/small.txt"));
    SaveTestArchive(m_panes.Archive(), m_directory, "views2.zip");
    EXPECT_EQ(m_directory.MustRun("unzip -p views2.zip beta/small.txt"), "s");
}

namespace
{

// Runs while a dialog of the drop is open: finds it, lets the test act on it, and stops.
std::function<void(HWND)> g_onAddDialog;

void CALLBACK LookForAddDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND dialog = FindWindowA("#32770", "Add to Archive");
    if (!dialog || !IsWindowVisible(dialog) || !g_onAddDialog)
        return;
    KillTimer(nullptr, id);
    const auto act = std::move(g_onAddDialog);
    g_onAddDialog = nullptr;
    act(dialog);
}

} // namespace

// With "Always Prompt" the drop asks how to add: what the dialog chose is used, and its Cancel adds nothing
// and says nothing.
TEST_F(DragDrop, AlwaysPromptAsksWithTheDropAddDialog)
{
    g_registry.WriteInt("Settings", "DragDropCompress", 0);
    m_directory.Write("add/new.txt", "new");
    CArcDocTemplate zipTemplate{0,       RUNTIME_CLASS(CArchiverDocument), nullptr,
                                nullptr, RUNTIME_CLASS(CZipArchiver),      0};
    m_panes.Close();
    m_panes = CArchivePanes();
    ASSERT_TRUE(m_panes.Open(m_directory.Path("views.zip"), m_frame->Wnd(), 0, &zipTemplate));
    PumpMessages(50);
    const MessageBoxHandler oldHandler = SetMessageBoxHandler(RecordMessage);
    g_messages.clear();

    std::vector<std::string> methods;
    g_onAddDialog = [&](HWND dialog) {
        methods = ComboItems(dialog, IDC_ADD_METHOD);
        SaveScreenshot(dialog, "DragDropAddPrompt");
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    SetTimer(nullptr, 0, 50, LookForAddDialog);
    EXPECT_EQ(DropFiles({"add/new.txt"}, m_panes.EmptyListPoint()), DWORD{DROPEFFECT_NONE});
    EXPECT_FALSE(m_panes.document->IsModified());
    EXPECT_EQ(g_messages, std::vector<std::string>{});
    ASSERT_EQ(methods, (std::vector<std::string>{"Store", "Deflate"}));

    // Each method the dialog offers is the one used; Deflate is its first choice, Store is not.
    const struct
    {
        int method;
        const char* file;
        const char* stored;
    } chosen[] = {{0, "store.txt", "Stored\n"}, {1, "deflate.txt", "Defl:N\n"}};
    for (const auto& c : chosen)
    {
        m_directory.Write(std::string("add/") + c.file, std::string(4000, 'n'));
        const int method = c.method;
        g_onAddDialog = [method](HWND dialog) {
            SelectComboItem(dialog, IDC_ADD_METHOD, method);
            Press(dialog, IDOK);
        };
        SetTimer(nullptr, 0, 50, LookForAddDialog);
        EXPECT_EQ(DropFiles({std::string("add/") + c.file}, m_panes.EmptyListPoint()),
                  DWORD{DROPEFFECT_COPY});
    }
    SetMessageBoxHandler(oldHandler);
    SaveTestArchive(m_panes.Archive(), m_directory, "prompted.zip");
    for (const auto& c : chosen)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(m_directory.MustRun(std::string("unzip -p prompted.zip ") + c.file),
                  std::string(4000, 'n'));
        EXPECT_EQ(m_directory.MustRun(std::string("unzip -v prompted.zip | grep ") + c.file +
                                      " | awk '{print $2}'"),
                  c.stored);
    }
    m_panes.Close();
    m_panes = CArchivePanes();
}

// The iterator reads each file of a drop, with the name the drop gives it, or none when it offers no file
// list.
TEST_F(DragDrop, TheShellItemsIteratorReadsEachDroppedFileAndItsName)
{
    m_directory.Write("a.txt", "a");
    m_directory.Write("b.txt", "b");
    // A name that the ANSI code page cannot spell is found by its short name.
    const std::wstring odd = Wide(m_directory.Path()) + L"\\\u4e2d\u03a9.txt";
    const HANDLE file = CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "odd", 3, &written, nullptr);
    CloseHandle(file);

    struct Case
    {
        std::vector<std::wstring> paths;
        std::vector<std::string> names;
        std::vector<std::string> expected; // path | name
    };
    const std::string a = m_directory.Path("a.txt").GetString();
    const std::string b = m_directory.Path("b.txt").GetString();
    const Case cases[] = {
        {{Wide(a.c_str()), Wide(b.c_str())}, {}, {a + "|", b + "|"}},
        {{Wide(a.c_str()), Wide(b.c_str())}, {"first"}, {a + "|first", b + "|"}},
    };
    for (const Case& c : cases)
    {
        auto* source = new CExplorerSource(c.paths, c.names);
        COleDataObject data;
        data.Attach(source->GetDataObject());
        source->InternalRelease();
        std::vector<std::string> read;
        const std::unique_ptr<CShellItemsIterator> items = CreateShellItemsIterator(&data);
        while (items->Next())
            read.push_back(std::string(items->GetPath().GetString()) + "|" +
                           items->GetMappedName().GetString());
        EXPECT_EQ(read, c.expected);
    }

    auto* source = new CExplorerSource({odd}, {});
    COleDataObject data;
    data.Attach(source->GetDataObject());
    source->InternalRelease();
    const std::unique_ptr<CShellItemsIterator> items = CreateShellItemsIterator(&data);
    ASSERT_TRUE(items->Next());
    EXPECT_EQ(FileContents(Wide(items->GetPath())), "odd") << items->GetPath().GetString();
    EXPECT_FALSE(items->Next());

    // Data without a file list yields no files.
    auto* empty = new CEmptySource;
    COleDataObject none;
    none.Attach(empty->GetDataObject());
    empty->InternalRelease();
    EXPECT_FALSE(CreateShellItemsIterator(&none)->Next());
}

// A drop whose file has gone is said so, takes no effect, and what the drop brought before it stays.
TEST_F(DragDrop, AFailedDropIsShownAndGivesNoEffect)
{
    m_directory.Write("add/first.txt", "first");
    const MessageBoxHandler oldHandler = SetMessageBoxHandler(RecordMessage);
    g_messages.clear();
    EXPECT_EQ(DropFiles({"add/first.txt", "add/gone.txt"}, m_panes.EmptyListPoint()), DWORD{DROPEFFECT_NONE});
    SetMessageBoxHandler(oldHandler);
    ASSERT_EQ(g_messages.size(), 1U);
    EXPECT_NE(g_messages[0].find("gone.txt"), std::string::npos) << g_messages[0];
    SaveTestArchive(m_panes.Archive(), m_directory, "partly.zip");
    EXPECT_EQ(m_directory.MustRun("unzip -p partly.zip first.txt"), "first");
}
