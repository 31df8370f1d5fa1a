// The file list's side of drag and drop: entries dragged out, files dropped in.

#include "app/views/FileView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/views/EntryChanges.h"
#include "app/views/EntryDragDrop.h"
#include "platform/window/win32/OleDropTarget.h"

void CFileView::RegisterDropTarget()
{
    if (!m_dropTarget)
        m_dropTarget = std::make_unique<COleDropTarget>();
    m_dropTarget->Register(this);
}

void CFileView::OnDestroy()
{
    if (m_dropTarget)
        m_dropTarget->Revoke();
    CNListView::OnDestroy();
}

void CFileView::BeginDrag()
{
    if (IsSampleMode() || !m_folder)
        return;
    std::vector<CArchiverFile*> entries;
    const std::unique_ptr<CSelectionIterator> selection = NewSelectionIterator();
    while (selection->Next())
    {
        if (auto* entry = dynamic_cast<CArchiverFile*>(selection->Get()))
            entries.push_back(entry);
    }
    // The entries stay while the drag runs, whatever the archive does meanwhile.
    std::vector<CRefPtr<CArchiverFile>> held(entries.begin(), entries.end());
    DragEntriesOut(entries, m_folder->GetFullPath(), POINT{30, 10}, 75);
}

CArchiverFile* CFileView::DropFolderAt(COleDataObject* data, POINT point, int& highlight)
{
    highlight = -1;
    if (!IsWritable() || IsSampleMode())
        return nullptr;
    const ListHit hit = HitTest(point);
    if (hit.index >= 0 && (hit.flags & kOnItem))
    {
        // A file takes nothing; a folder takes what it accepts.
        auto* item = dynamic_cast<CArchiverFile*>(GetItemObject(hit.index));
        if (!item || !item->IsDirectory() || !FolderAcceptsDrop(item, data))
            return nullptr;
        highlight = hit.index;
        return item;
    }
    return FolderAcceptsDrop(m_folder, data) ? m_folder : nullptr;
}

DWORD CFileView::OnDragEnter(COleDataObject* data, DWORD keyState, POINT point)
{
    return OnDragOver(data, keyState, point);
}

DWORD CFileView::OnDragOver(COleDataObject* data, DWORD, POINT point)
{
    int highlight = -1;
    const CArchiverFile* folder = DropFolderAt(data, point, highlight);
    SetDropHighlight(highlight);
    return folder ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void CFileView::OnDragLeave()
{
    SetDropHighlight(-1);
}

DWORD CFileView::OnDropEx(COleDataObject* data, DWORD, DWORD, POINT point)
{
    int highlight = -1;
    CArchiverFile* folder = DropFolderAt(data, point, highlight);
    DWORD effect = DROPEFFECT_NONE;
    CArchiverDocument* document = GetArchiveDocument();
    if (folder && document)
        effect = DropFilesInto(*document, folder, data);
    SetDropHighlight(-1);
    return effect;
}
