/*
 * Decides whether a folder may take a drop and runs the drag of entries out of an archive. Both
 * sides meet in the archive source path: a drag out hands it to the data source, and a later drop
 * compares it with the target folder.
 */
#include "app/views/EntryDragDrop.h"

#include "app/dragdrop/MyDataSource.h"
#include "app/dragdrop/ShellClipboardFormats.h"
#include "app/progress/GUIProgressManager.h"
#include "platform/ScopeExit.h"

#include <cstring>

namespace
{

CString ArchiveSourcePathOf(COleDataObject* data)
{
    STGMEDIUM medium;
    // Data without the format gives an empty path, as does a block that can't be locked.
    if (!data->GetData(g_cfArchiveSourcePath, &medium))
        return {};
    CString text;
    if (const auto* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal)))
    {
        const SIZE_T size = GlobalSize(medium.hGlobal);
        // The text ends at the first zero byte or, failing that, at the end of the block: "docs"
        // and a zero in a block of 16 bytes give 4 characters.
        text = CString(bytes, static_cast<int>(strnlen(bytes, size)));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return text;
}

} // namespace

bool FolderAcceptsDrop(const CArchiverFile* folder, COleDataObject* data)
{
    // The format ids used below have to be registered before they are asked for.
    RegisterShellClipboardFormats();
    if (!folder || !data)
        return false;
    // Files come as shell items; programs of the X desktop give Wine a file list alone.
    if (!data->IsDataAvailable(g_cfShellIdListArray) && !data->IsDataAvailable(CF_HDROP))
        return false;
    if (!data->IsDataAvailable(g_cfArchiveSourcePath))
        return true;
    const CString source = ArchiveSourcePathOf(data);
    // Entries dragged from docs are refused on docs but accepted on another folder. An empty path
    // names no folder and refuses nothing.
    return source.IsEmpty() || source != folder->GetFullPath();
}

void DragEntriesOut(const std::vector<CArchiverFile*>& entries, const CString& sourcePath, POINT first, int step)
{
    if (entries.empty())
        return;
    auto* source = new CMyDataSource(static_cast<int>(entries.size()));
    // Gives up this function's reference on every way out, including an exception while the copy
    // is made.
    const CScopeExit release([&] { source->InternalRelease(); });

    CGUIProgressManager progress(false);
    const CRefPtr<CTessaryFile> copy = entries.front()->GetTemporaryCopy(false, false, &progress);
    const CRefPtr<CTessaryFile> folder = copy->GetParent();
    // The folder of the first entry's temporary copy stands for all entries; a copy without a
    // parent serves itself.
    source->SetSourceFolder(folder ? folder.Get() : copy.Get(), POINT{50, 50}, sourcePath);
    int position = 0;
    for (CArchiverFile* entry : entries)
        source->AddItem(entry, POINT{first.x, first.y + step * position++});
    source->DelayRenderAll();
    source->DoDragDropCopy();
}
