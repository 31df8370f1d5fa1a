/*
 * Supplies the shell formats for dragging archive entries out of the program. SetSourceFolder
 * starts the blocks and must come before the AddItem calls, which append one entry to each list;
 * DelayRenderAll then offers the formats and DoDragDropCopy runs the drag. When a target asks for
 * a format, OnRenderGlobalData copies the matching block into global memory. The drop source
 * shares one flag with the data source: it is set at the drop, and from then on rendering first
 * completes the temporary copies.
 */
#include "app/dragdrop/MyDataSource.h"

#include "app/dragdrop/ShellClipboardFormats.h"
#include "app/progress/GUIProgressManager.h"
#include "framework/errors/TessaryException.h"
#include "platform/ScopeExit.h"
#include "platform/app/win32/WinApp.h"

#include <cstring>

namespace
{

// As the file system spells the name that the A functions were given.
std::wstring Widen(const CString& text)
{
    // The first call measures and the second converts. As the length is passed explicitly, no
    // ending zero is counted or written, and AddItem adds its own.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), length);
    return wide;
}

void AppendDword(std::vector<BYTE>& block, DWORD value)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    block.insert(block.end(), bytes, bytes + sizeof value);
}

void StoreDword(std::vector<BYTE>& block, std::size_t offset, DWORD value)
{
    memcpy(block.data() + offset, &value, sizeof value);
}

HWND OwnerWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

// Parses a path or name through the folder; throws the memory exception, as every shell failure here does.
LPITEMIDLIST ParseName(IShellFolder* folder, const CString& name)
{
    std::wstring wide = Widen(name);
    if (wide.size() > MAX_PATH)
        wide.resize(MAX_PATH);
    LPITEMIDLIST list = nullptr;
    // The list that comes back belongs to the caller, who frees it with CoTaskMemFree.
    if (FAILED(folder->ParseDisplayName(OwnerWindow(), nullptr, wide.data(), nullptr, &list, nullptr)) || !list)
        ThrowMemoryException();
    return list;
}

// The caller owns the returned handle. Null means that the memory could not be allocated or
// locked, and nothing is left allocated then.
HGLOBAL SharedCopy(const void* data, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, size);
    if (!memory)
        return nullptr;
    if (void* target = GlobalLock(memory))
    {
        memcpy(target, data, size);
        GlobalUnlock(memory);
        return memory;
    }
    GlobalFree(memory);
    return nullptr;
}

} // namespace

CMyDataSource::CMyDataSource(int itemCount) : m_itemCount(itemCount) {}

CMyDataSource::~CMyDataSource()
{
    if (m_folder)
        m_folder->Release();
}

void CMyDataSource::SetSourceFolder(CTessaryFile* folder, POINT anchor, const CString& sourcePath)
{
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop)
        ThrowMemoryException();
    const CScopeExit releaseDesktop([&] { desktop->Release(); });

    m_folderPath = folder->GetPath('\\');
    const char* text = sourcePath;
    // The extra character is the ending zero, which belongs to the block.
    m_sourcePath.assign(text, text + sourcePath.GetLength() + 1);

    const LPITEMIDLIST list = ParseName(desktop, m_folderPath);
    const CScopeExit freeList([&] { CoTaskMemFree(list); });
    m_idLists.clear();
    // The block starts with the item count, followed by one offset for the folder and one for each
    // item. With 2 items the head takes 4 + 4 * 3 = 16 bytes, so the folder's list begins at 16.
    AppendDword(m_idLists, static_cast<DWORD>(m_itemCount));
    m_idLists.resize(4 + 4 * (static_cast<std::size_t>(m_itemCount) + 1), 0);
    m_nextIndex = 0;
    // The folder has to be the first list, because the format takes offset 0 for the parent and
    // the others as relative to it.
    AppendIdList(list);
    void* bound = nullptr;
    if (FAILED(desktop->BindToObject(list, nullptr, IID_IShellFolder, &bound)) || !bound)
        ThrowMemoryException();
    // The earlier folder is released only when the new one is bound, so a failure above leaves
    // m_folder valid.
    if (m_folder)
        m_folder->Release();
    m_folder = static_cast<IShellFolder*>(bound);

    m_anchor = anchor;
    m_offsets.clear();
    // The first point is the anchor itself; AddItem stores the others relative to it. With the
    // anchor at (100, 50), an item at (130, 70) is stored as (30, 20).
    AppendDword(m_offsets, static_cast<DWORD>(anchor.x));
    AppendDword(m_offsets, static_cast<DWORD>(anchor.y));
    m_dropFiles.clear();
    // AddItem appends bare names to this path, so it must end with a separator.
    if (!m_folderPath.IsEmpty() && m_folderPath[m_folderPath.GetLength() - 1] != '\\')
        m_folderPath += '\\';
}

void CMyDataSource::AppendIdList(LPCITEMIDLIST list)
{
    // Only as many as the head has room for.
    if (m_nextIndex > m_itemCount)
        return;
    // The block's present size is where the new list will start, so the offset is stored before
    // the bytes are appended.
    StoreDword(m_idLists, 4 + 4 * static_cast<std::size_t>(m_nextIndex), static_cast<DWORD>(m_idLists.size()));
    const auto* bytes = reinterpret_cast<const BYTE*>(list);
    m_idLists.insert(m_idLists.end(), bytes, bytes + ILGetSize(list));
    ++m_nextIndex;
}

void CMyDataSource::AddItem(CArchiverFile* entry, POINT point)
{
    if (!m_folder)
        ThrowMemoryException();
    // Holds a reference, as the entries are needed again when a target asks for data after the
    // drop.
    m_entries.emplace_back(entry);
    // A file's data now; a folder's contents once the drop has happened.
    CGUIProgressManager progress(false);
    const CRefPtr<CTessaryFile> copy = entry->GetTemporaryCopy(false, !entry->IsDirectory(), &progress);

    // Parsed through the source folder, which gives a list relative to it, as the item format
    // requires. The copy must exist by now for the shell to find its name.
    const LPITEMIDLIST list = ParseName(m_folder, copy->GetName());
    const CScopeExit freeList([&] { CoTaskMemFree(list); });
    AppendIdList(list);

    AppendDword(m_offsets, static_cast<DWORD>(point.x - m_anchor.x));
    AppendDword(m_offsets, static_cast<DWORD>(point.y - m_anchor.y));

    m_dropFiles += Widen(m_folderPath + copy->GetName());
    m_dropFiles += L'\0';
}

void CMyDataSource::DelayRenderAll()
{
    // The ids are zero until registered, so this has to precede the offers.
    RegisterShellClipboardFormats();
    DelayRenderData(g_cfShellIdListArray);
    DelayRenderData(g_cfShellObjectOffsets);
    DelayRenderData(CF_HDROP);
    DelayRenderData(g_cfArchiveSourcePath);
}

DWORD CMyDataSource::DoDragDropCopy()
{
    // The drop source can live on the stack because DoDragDrop returns only when the drag is over.
    CMyDropSource source(this);
    return DoDragDrop(DROPEFFECT_COPY, &source);
}

std::vector<BYTE> CMyDataSource::FileListBlock() const
{
    // The wide form: a code page would turn what it lacks into other names.
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::vector<BYTE> block(sizeof header);
    memcpy(block.data(), &header, sizeof header);
    // c_str() guarantees a zero behind the last character; the "+ 1" below takes it along as the
    // second zero that ends the list.
    const auto* names = reinterpret_cast<const BYTE*>(m_dropFiles.c_str());
    // The names with their zeros, and the final zero of the list.
    block.insert(block.end(), names, names + (m_dropFiles.size() + 1) * sizeof(wchar_t));
    return block;
}

bool CMyDataSource::OnRenderGlobalData(const FORMATETC& format, HGLOBAL* memory)
{
    // While the user is still dragging, a target that asks for data does not cause folders to be
    // unpacked. After the drop each request passes here before its block is handed out, so the
    // contents are in place when the target reads the paths.
    if (m_dropped)
    {
        CGUIProgressManager progress(true);
        for (const CRefPtr<CArchiverFile>& entry : m_entries)
            entry->GetTemporaryCopy(false, true, &progress);
    }
    const std::vector<BYTE>* block = nullptr;
    // Declared outside the branches, since block may point to it until SharedCopy has run.
    std::vector<BYTE> fileList;
    if (format.cfFormat == g_cfShellIdListArray)
        block = &m_idLists;
    else if (format.cfFormat == g_cfShellObjectOffsets)
        block = &m_offsets;
    else if (format.cfFormat == CF_HDROP)
        block = &(fileList = FileListBlock());
    else if (format.cfFormat == g_cfArchiveSourcePath)
        block = &m_sourcePath;
    else
        return COleDataSource::OnRenderGlobalData(format, memory);
    *memory = SharedCopy(block->data(), block->size());
    return *memory != nullptr;
}

SCODE CMyDropSource::QueryContinueDrag(bool escapePressed, DWORD keyState)
{
    const SCODE answer = COleDropSource::QueryContinueDrag(escapePressed, keyState);
    // OLE asks this before it calls the target's Drop, so the flag is set by the time the target
    // fetches the data for the drop.
    if (answer == DRAGDROP_S_DROP)
        m_data->MarkDropped();
    return answer;
}
