// The file list's commands on its selection: they hand the work to the document and to the entries.

#include "app/documents/ArchiverDocument.h"
#include "app/views/FileView.h"
#include "app/views/PaneCommands.h"
#include "archive/ArchiverFile.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "framework/paths/Wildcard.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/FrameWnd.h"

std::vector<CRefPtr<CTessaryFile>> CFileView::GetSelectedEntries() const
{
    std::vector<CRefPtr<CTessaryFile>> selected;
    for (auto iterator = NewSelectionIterator(); iterator->Next();)
        selected.emplace_back(static_cast<CTessaryFile*>(iterator->Get()));
    return selected;
}

void CFileView::OnUpdateNeedsSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetFirstSelected() != nullptr);
}

void CFileView::OnExtract()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ExtractPaneEntries(*document, GetSelectedEntries()); });
}

void CFileView::OnTest()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { TestPaneEntries(*document, GetSelectedEntries()); });
}

void CFileView::OnCompare()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ComparePaneEntries(*document, GetSelectedEntries()); });
}

void CFileView::OnAdd()
{
    CArchiverDocument* document = GetArchiveDocument();
    if (document && m_folder && IsWritable() && !IsSampleMode())
        RunPaneCommand([&] { document->AddFiles(m_folder); });
}

void CFileView::OnUpdateAdd(CCmdUI* cmdUI)
{
    const FileListEntry* first = GetFirstSelected();
    cmdUI->Enable(!IsSampleMode() && IsWritable() && m_folder &&
                  (!first || HasRoomForFiles(static_cast<CTessaryFile*>(first->item))));
}

void CFileView::OnNewDirectory()
{
    if (!IsWritable() || !m_folder)
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    if (GetLabelEditor() && !EndEditLabel(false))
        return;
    RunPaneCommand([&] {
        // The document's hint has listed the folder by now.
        const CRefPtr<CTessaryFile> folder = m_folder->CreateNewItem(true);
        if (folder)
            EditLabelOf(folder.Get());
    });
}

void CFileView::OnProperties()
{
    RunPaneCommand([&] { ShowPaneProperties(GetSelectedEntries()); });
}

void CFileView::OnSetPassword()
{
    RunPaneCommand([&] { SetPanePasswords(GetSelectedEntries()); });
}

void CFileView::OnOpenSubarchive()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { OpenPaneSubarchives(*document, GetSelectedEntries()); });
}

void CFileView::OnUpdateOpenSubarchive(CCmdUI* cmdUI)
{
    const std::vector<CRefPtr<CTessaryFile>> selected = GetSelectedEntries();
    bool enable = !selected.empty();
    for (const CRefPtr<CTessaryFile>& entry : selected)
        enable = enable && !entry->IsDirectory() && !entry->IsFileSystemRoot();
    cmdUI->Enable(enable);
}

void CFileView::OnCloseSubarchive()
{
    RunPaneCommand([&] { ClosePaneSubarchives(GetSelectedEntries()); });
}

void CFileView::OnUpdateCloseSubarchive(CCmdUI* cmdUI)
{
    const std::vector<CRefPtr<CTessaryFile>> selected = GetSelectedEntries();
    bool enable = !selected.empty();
    for (const CRefPtr<CTessaryFile>& entry : selected)
        enable = enable && entry->IsFileSystemRoot();
    cmdUI->Enable(enable);
}

void CFileView::OnSelectWildcard()
{
    CGetWildcardText dialog(GetParentFrame());
    if (dialog.DoModal() != IDOK)
        return;
    // The focus stays where it was.
    for (int index = 0; index < GetItemCount(); ++index)
    {
        const auto* entry = static_cast<const CTessaryFile*>(GetItemObject(index));
        const bool selected = GetEntry(index).state & FileListEntry::kSelected;
        if (MatchesWildcardList(entry->GetName(), dialog.m_wildcard))
        {
            if (!selected)
                SelectItem(index, false);
        }
        else if (selected)
        {
            DeselectItem(index, false);
        }
    }
}
