// A plain program that stands where Explorer would at the other end of a drag with the archive window:
//   DragPeer target X Y WIDTH HEIGHT FOLDER LOG
//     shows a window that takes dropped files, copies them (folders with all they hold) into FOLDER, and then
//     writes LOG: one line for each name received, in UTF-8.
//   DragPeer source X Y WIDTH HEIGHT LOG FILE...
//     shows a window; a press of the left button on it drags the files as a wide file list, and once the drag
//     is over LOG holds the effect that the target gave ("effect 1" for a copy).
// It uses nothing of the program, so that the drags cross between programs that share no code.

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Filled once by ReadSettings before the window exists and only read after that, by WinMain, the
// window procedure, the drop target and WriteLog. The folder is set only for a target, the files
// only for a source.
struct Settings
{
    bool source = false;
    // Holds edges, not sizes: right and bottom already include left and top.
    RECT place{};
    std::wstring folder;
    std::wstring log;
    std::vector<std::wstring> files;
};

Settings g_settings;

// Converts in two calls: the first only measures, the second fills a string of exactly that size.
// The length is passed explicitly, so no terminator is counted, and an empty text gives an empty
// string.
std::string Utf8(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

// Whole or not at all: the test reads the log as soon as it exists.
void WriteLog(const std::string& text)
{
    const std::wstring pending = g_settings.log + L".pending";
    // Opened without sharing, so the handle has to be closed before the file can be renamed below.
    const HANDLE file = CreateFileW(pending.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // The pending name lies beside the log, so this is a rename within one folder; it replaces the
    // log of an earlier drag.
    MoveFileExW(pending.c_str(), g_settings.log.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The part after the last separator of either kind: "C:\a\b.txt" gives "b.txt". A path without a
// separator comes back whole.
std::wstring NameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// As Explorer copies what is dropped on a folder.
bool CopyItem(const std::wstring& from, const std::wstring& to)
{
    const DWORD attributes = GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // FALSE lets the copy overwrite a file that is already there.
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
    // The result is not looked at, since the folder may exist already; the contents are then
    // merged into it.
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool copied = true;
    do
    {
        const std::wstring name = found.cFileName;
        // The search also lists the folder itself and its parent; following them would recurse
        // without end. CopyItem stands left of the &&, so the remaining items are still copied
        // after one has failed, while a single failure keeps the result false.
        if (name != L"." && name != L"..")
            copied = CopyItem(from + L"\\" + name, to + L"\\" + name) && copied;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return copied;
}

// Registered for the window in target mode; OLE then calls it while WinMain's loop or OLE itself
// handles messages. It accepts a drag by its format on entry and does all the copying in Drop.
class CDropTarget : public IDropTarget
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDropTarget ? static_cast<IDropTarget*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The counts are fixed because the one instance is a global: no Release may delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Remembered for DragOver, which is called repeatedly but is not given the data object.
        m_accepts = data->QueryGetData(&request) == S_OK;
        *effect = m_accepts ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = m_accepts ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        return S_OK;
    }
    // Nothing to let go of, as DragEnter keeps no reference to the data.
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&request, &medium)))
        {
            // A log is written here too, so that whoever waits for it learns that the drop has
            // arrived.
            WriteLog("no file list\n");
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        std::string log;
        const auto drop = static_cast<HDROP>(medium.hGlobal);
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index)
        {
            // The length is reported without the terminator, hence one more; for "C:\a" it is 4
            // and the buffer holds 5.
            std::vector<wchar_t> path(DragQueryFileW(drop, index, nullptr, 0) + 1);
            DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size()));
            const std::wstring name = path.data();
            log += Utf8(name) + (CopyItem(name, g_settings.folder + L"\\" + NameOf(name)) ? "\n" : " (not copied)\n");
        }
        // The drop handle is the medium's own memory, so it may be released only after the last
        // name has been read.
        ReleaseStgMedium(&medium);
        // Comes after all the copying, so once the log exists the copies are finished.
        WriteLog(log);
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }

private:
    bool m_accepts = false;
};

// Only what a target asks of the files that a shell gives: the wide file list.
class CFileListData : public IDataObject
{
public:
    // Builds the block that CF_HDROP prescribes: a header, each path with its terminator, then one
    // more terminator that ends the list. For the single path "C:\a" that is 20 + 5 * 2 + 2 = 32
    // bytes.
    explicit CFileListData(const std::vector<std::wstring>& files)
    {
        DROPFILES header{};
        // The offset from the start of the block to the first path, which follows the header
        // directly.
        header.pFiles = sizeof header;
        header.fWide = TRUE;
        const auto* head = reinterpret_cast<const BYTE*>(&header);
        m_list.assign(head, head + sizeof header);
        for (const std::wstring& file : files)
        {
            const auto* bytes = reinterpret_cast<const BYTE*>(file.c_str());
            m_list.insert(m_list.end(), bytes, bytes + (file.size() + 1) * sizeof(wchar_t));
        }
        m_list.insert(m_list.end(), sizeof(wchar_t), 0);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDataObject ? static_cast<IDataObject*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Not counted: the instance lives on the stack of the window procedure, which outlasts the
    // drag.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        // Each request gets a block of its own, because the receiver frees it.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, m_list.size());
        if (!memory)
            return E_OUTOFMEMORY;
        memcpy(GlobalLock(memory), m_list.data(), m_list.size());
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        // Null means that ReleaseStgMedium frees the memory itself, which hands its ownership to
        // the caller.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        // The medium is a bit mask, as a caller may accept several kinds; it is enough that global
        // memory is among them.
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* result) override
    {
        result->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::vector<BYTE> m_list;
};

// Steers the drag for DoDragDrop, which asks it again whenever the keys or buttons change.
class CDropSource : public IDropSource
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDropSource ? static_cast<IDropSource*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        // Tested first, so that Escape cancels even while the button is still held.
        if (escape)
            return DRAGDROP_S_CANCEL;
        // Other keys do not matter: with Shift held the state is 5, and 5 & 1 continues the drag;
        // once the button is up it is 4, and the files are dropped.
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

CDropTarget g_target;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        if (g_settings.source)
        {
            // Both objects may live on the stack, since DoDragDrop returns only when the drag is
            // over.
            CFileListData data(g_settings.files);
            CDropSource source;
            DWORD effect = DROPEFFECT_NONE;
            // Whether a refused drop counts as dropped or cancelled differs between systems; the effect is
            // what the target said.
            DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
            // Written after a cancelled or refused drag as well; without an effect the line is
            // "effect 0".
            WriteLog("effect " + std::to_string(effect) + "\n");
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it the system would keep sending
        // WM_PAINT.
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(g_settings.source ? COLOR_INFOBK : COLOR_WINDOW));
        const wchar_t* text = g_settings.source ? L"Drag from here" : L"Drop here";
        DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool ReadSettings(int count, wchar_t** arguments)
{
    // The program's name, the mode, four numbers and at least two more: folder and log for a
    // target, log and one file for a source.
    if (count < 8)
        return false;
    const std::wstring mode = arguments[1];
    if (mode != L"target" && mode != L"source")
        return false;
    g_settings.source = mode == L"source";
    const int left = _wtoi(arguments[2]);
    const int top = _wtoi(arguments[3]);
    // With X 100 and WIDTH 300 the right edge becomes 400; WinMain subtracts again to get the
    // width.
    g_settings.place = RECT{left, top, left + _wtoi(arguments[4]), top + _wtoi(arguments[5])};
    if (g_settings.source)
    {
        g_settings.log = arguments[6];
        g_settings.files.assign(arguments + 7, arguments + count);
        return true;
    }
    g_settings.folder = arguments[6];
    g_settings.log = arguments[7];
    // A source takes any number of files, but a target rejects extra arguments.
    return count == 8;
}

} // namespace

// The exit code tells how far it came: 2 for bad arguments, 3 if OLE did not start, 4 if there is
// no window, 0 after the message loop has ended.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    int count = 0;
    // Parsed from the wide command line, because WinMain's own parameter is not Unicode and could
    // lose characters of the paths.
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || !ReadSettings(count, arguments))
        return 2;
    // Drag and drop needs OleInitialize, not just COM, on the thread that owns the window; it must
    // precede RegisterDragDrop and DoDragDrop.
    if (FAILED(OleInitialize(nullptr)))
        return 3;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = g_settings.source ? L"DragPeerSource" : L"DragPeerTarget";
    RegisterClassW(&windowClass);
    const RECT& place = g_settings.place;
    // Topmost, so that other windows do not cover the place where the mouse is to press or drop.
    // The class name differs by mode and serves as the title too.
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, windowClass.lpszClassName,
                                        WS_POPUP | WS_BORDER | WS_VISIBLE, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                        instance, nullptr);
    if (!window)
        return 4;
    if (!g_settings.source)
        RegisterDragDrop(window, &g_target);

    MSG message{};
    // Stops at 0, which is WM_QUIT, and also at -1, which reports an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (!g_settings.source)
        RevokeDragDrop(window);
    OleUninitialize();
    // The settings hold copies of the arguments, so the array can go.
    LocalFree(arguments);
    return 0;
}
