#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

// The system's OLE headers come after our own, whose names they would shadow.
#include "platform/window/win32/OleDataSource.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Files dragged from another program, as the shell offers them: a wide file list.
class CFileListSource : public COleDataSource
{
public:
    explicit CFileListSource(const std::vector<CString>& paths)
    {
        std::vector<BYTE> list(sizeof(DROPFILES));
        reinterpret_cast<DROPFILES*>(list.data())->pFiles = sizeof(DROPFILES);
        reinterpret_cast<DROPFILES*>(list.data())->fWide = TRUE;
        for (const CString& path : paths)
        {
            wchar_t wide[MAX_PATH] = {};
            const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
            const auto* bytes = reinterpret_cast<const BYTE*>(wide);
            list.insert(list.end(), bytes, bytes + length * sizeof(wchar_t));
        }
        list.insert(list.end(), sizeof(wchar_t), 0);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, list.size());
        memcpy(GlobalLock(memory), list.data(), list.size());
        GlobalUnlock(memory);
        CacheGlobalData(CF_HDROP, memory);
    }

protected:
    ~CFileListSource() override = default;
};

class MainWindowDrop : public CProgramTest
{
protected:
    MainWindowDrop()
    {
        OleInitialize(nullptr);
        m_directory.MustRun("echo one >a.txt && zip -q a.zip a.txt && tar cf b.tar a.txt");
    }
    ~MainWindowDrop() override { OleUninitialize(); }

    // Drags the files from this process over the middle of the program's free space and lets go there.
    DWORD DropOnMainWindow(HWND main, const std::vector<CString>& paths)
    {
        const HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
        RECT rect{};
        GetWindowRect(client, &rect);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        PumpMessages(50);
        auto* source = new CFileListSource(paths);
        // No button is held: the system's drag loop drops at once where the pointer is.
        const DWORD effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        source->InternalRelease();
        return effect;
    }
};

} // namespace

TEST_F(MainWindowDrop, ArchivesDraggedOntoTheMainWindowOpen)
{
    CWindowProgram program("", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    SetForegroundWindow(main);
    PumpMessages(200);

    EXPECT_EQ(DropOnMainWindow(main, {m_directory.Path("a.zip"), m_directory.Path("b.tar")}),
              DWORD{DROPEFFECT_COPY});
    // The last one opened is on top.
    EXPECT_TRUE(program.WaitForChildTitles({"b.tar", "a.zip"}));
    SaveScreenshot(main, "main_window_ole_drop");

    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}
