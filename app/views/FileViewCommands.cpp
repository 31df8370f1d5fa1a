// The file list's commands on its selection: they hand the work to the document and to the entries.

#include "app/documents/ArchiverDocument.h"
#include "app/views/FileView.h"
#include "app/views/PaneCommands.h"
#include "archive/ArchiverFile.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "framework/paths/Wildcard.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/FrameWnd.h"

namespace
{

// Held for the command: the hints of an operation may take entries out of the list while it runs.
EntryList SelectedOf(const CFileView& view)
{
    EntryList selected;
    for (auto iterator = view.NewSelectionIterator(); iterator->Next();)
        selected.emplace_back(static_cast<CTessaryFile*>(iterator->Get()));
    return selected;
}

} // namespace

void CFileView::OnExtract()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ExtractPaneEntries(*document, SelectedOf(*this)); });
}

void CFileView::OnTest()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { TestPaneEntries(*document, SelectedOf(*this)); });
}

void CFileView::OnCompare()
{
    if (CArchiverDocument* document = GetArchiveDocument())
        RunPaneCommand([&] { ComparePaneEntries(*document, SelectedOf(*this)); });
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
    RunPaneCommand([&] { ShowPaneProperties(SelectedOf(*this)); });
}

void CFileView::OnSetPassword()
{
    RunPaneCommand([&] { SetPanePasswords(SelectedOf(*this)); });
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
