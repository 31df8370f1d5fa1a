// The folder tree's commands on its selected folder: they hand the work to the document and to the entries.

#include "app/documents/ArchiverDocument.h"
#include "app/views/DirectoryView.h"
#include "app/views/PaneCommands.h"
#include "archive/ArchiverFile.h"
#include "platform/window/win32/CmdUI.h"
#include "ui/views/TreeViewItem.h"

namespace
{

// Stops at the first file: the answer is wanted at every idle update of the menus and buttons.
bool HoldsAFile(CTessaryFile* folder)
{
    for (const CRefPtr<CTessaryFile>& child : folder->GetChildren())
    {
        if (!child->IsDirectory() || HoldsAFile(child.Get()))
            return true;
    }
    return false;
}

} // namespace

std::vector<CRefPtr<CTessaryFile>> CDirectoryView::GetCommandEntries() const
{
    std::vector<CRefPtr<CTessaryFile>> entries;
    CTreeViewItem* selected = GetSelectedItem();
    if (!selected)
        return entries;
    CTessaryFile* folder = static_cast<CTessaryFile*>(selected->GetData());
    // The archive's contents go out, not a folder named after the archive.
    if (selected == m_top)
        return folder->GetChildren();
    entries.emplace_back(folder);
    return entries;
}

void CDirectoryView::OnUpdateNeedsSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSelectedItem() != nullptr);
}

void CDirectoryView::OnSelectParent()
{
    CTreeViewItem* selected = GetSelectedItem();
    if (selected && selected != m_top && selected->GetParent())
        SelectItem(selected->GetParent());
}

void CDirectoryView::OnUpdateSelectParent(CCmdUI* cmdUI)
{
    const CTreeViewItem* selected = GetSelectedItem();
    cmdUI->Enable(selected && selected != m_top);
}

void CDirectoryView::OnExtract()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ExtractPaneEntries(*document, GetCommandEntries()); });
}

void CDirectoryView::OnTest()
{
    CArchiverDocument* document = GetArchiveDocument();
    CArchiverFile* folder = GetSelectedFolder();
    if (document && folder)
        RunPaneCommand([&] { TestPaneEntries(*document, {CRefPtr<CTessaryFile>(folder)}); });
}

void CDirectoryView::OnUpdateTest(CCmdUI* cmdUI)
{
    CArchiverFile* folder = GetSelectedFolder();
    cmdUI->Enable(folder && HoldsAFile(folder));
}

void CDirectoryView::OnCompare()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ComparePaneEntries(*document, GetCommandEntries()); });
}

void CDirectoryView::OnAdd()
{
    CArchiverDocument* document = GetArchiveDocument();
    CArchiverFile* folder = GetSelectedFolder();
    if (document && folder && IsWritable())
        RunPaneCommand([&] { document->AddFiles(folder); });
}

void CDirectoryView::OnUpdateAdd(CCmdUI* cmdUI)
{
    CArchiverFile* folder = GetSelectedFolder();
    cmdUI->Enable(IsWritable() && folder && HasRoomForFiles(folder));
}

void CDirectoryView::OnProperties()
{
    if (CArchiverFile* folder = GetSelectedFolder())
        RunPaneCommand([&] { ShowPaneProperties({CRefPtr<CTessaryFile>(folder)}); });
}

void CDirectoryView::OnSetPassword()
{
    if (CArchiverFile* folder = GetSelectedFolder())
        RunPaneCommand([&] { SetPanePasswords({CRefPtr<CTessaryFile>(folder)}); });
}

void CDirectoryView::OnOpenSubarchive()
{
    CArchiverDocument* document = GetArchiveDocument();
    CArchiverFile* folder = GetSelectedFolder();
    if (document && folder)
        RunPaneCommand([&] { OpenPaneSubarchives(*document, {CRefPtr<CTessaryFile>(folder)}); });
}

// Folder items are folders: only an item of an entry that is neither a folder nor a nested archive would do.
void CDirectoryView::OnUpdateOpenSubarchive(CCmdUI* cmdUI)
{
    const CArchiverFile* folder = GetSelectedFolder();
    cmdUI->Enable(folder && GetSelectedItem() != m_top && !folder->IsFileSystemRoot() && !folder->IsDirectory());
}
