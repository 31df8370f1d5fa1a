// The folder tree's side of drag and drop: a folder dragged out, files dropped onto folders.

#include "app/views/DirectoryView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/views/EntryChanges.h"
#include "app/views/EntryDragDrop.h"
#include "platform/window/win32/OleDropTarget.h"
#include "ui/views/TreeViewItem.h"

void CDirectoryView::RegisterDropTarget()
{
    // The target is created once and used again if registration is repeated.
    if (!m_dropTarget)
        m_dropTarget = std::make_unique<COleDropTarget>();
    m_dropTarget->Register(this);
}

void CDirectoryView::OnDestroy()
{
    // Revoked before the base class handles the message, while the window still exists. The target
    // is null if the view was destroyed before its initial update.
    if (m_dropTarget)
        m_dropTarget->Revoke();
    CNTreeView::OnDestroy();
}

void CDirectoryView::BeginDrag()
{
    if (m_sampleMode)
        return;
    // Held for the whole drag, during which the tree may change.
    const CRefPtr<CArchiverFile> folder = GetSelectedFolder();
    if (!folder)
        return;
    // The archive path of the folder that holds it; none when that is no entry of an archive.
    const auto* parent = dynamic_cast<const CArchiverFile*>(folder->GetParent().Get());
    DragEntriesOut({folder.Get()}, parent ? parent->GetFullPath() : CString(), POINT{30, 10}, 0);
}

CTreeViewItem* CDirectoryView::DropItemAt(COleDataObject* data, POINT point)
{
    if (m_sampleMode || !IsWritable())
        return nullptr;
    const TreeHit hit = HitTest(point);
    // Only the icon and the label take a drop; the expand button, which does open the context
    // menu, refuses it.
    if (!hit.item || !(hit.flags & (kOnIcon | kOnLabel)))
        return nullptr;
    const auto* folder = dynamic_cast<const CArchiverFile*>(static_cast<CObject*>(hit.item->GetData()));
    return FolderAcceptsDrop(folder, data) ? hit.item : nullptr;
}

DWORD CDirectoryView::OnDragEnter(COleDataObject* data, DWORD keyState, POINT point)
{
    return OnDragOver(data, keyState, point);
}

DWORD CDirectoryView::OnDragOver(COleDataObject* data, DWORD, POINT point)
{
    CTreeViewItem* item = DropItemAt(data, point);
    // Touched only when the target changes, as this runs again with every move of the mouse.
    if (item != GetDropHighlight())
        SetDropHighlight(item);
    return item ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void CDirectoryView::OnDragLeave()
{
    SetDropHighlight(nullptr);
}

DWORD CDirectoryView::OnDropEx(COleDataObject* data, DWORD, DWORD, POINT point)
{
    // Worked out afresh from the drop point instead of trusting the last highlight.
    CTreeViewItem* item = DropItemAt(data, point);
    CArchiverDocument* document = GetArchiveDocument();
    DWORD effect = DROPEFFECT_NONE;
    if (item && document)
    {
        // Marks the receiving folder while the files go in; the mark is cleared below whether or
        // not they did.
        SetDropHighlight(item);
        effect = DropFilesInto(*document, dynamic_cast<CArchiverFile*>(item->GetData()), data);
    }
    SetDropHighlight(nullptr);
    return effect;
}
