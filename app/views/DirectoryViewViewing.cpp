// The folder tree's commands that hand the selected folder to the document's scanner, installer and nested
// archives.

#include "app/views/DirectoryView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"
#include "archive/ArchiverFile.h"
#include "framework/errors/TessaryException.h"
#include "platform/window/win32/CmdUI.h"
#include "resources/strings/errors.h"
#include "ui/views/TreeViewItem.h"

void CDirectoryView::OnExtractAndInstall()
{
    CArchiverDocument* document = GetArchiveDocument();
    // The document is tested together with the folder, so nothing happens if either is lacking.
    if (CArchiverFile* folder = GetSelectedFolder(); document && folder)
        document->ExtractAndInstall({folder});
}

void CDirectoryView::OnUpdateExtractAndInstall(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSelectedItem() != nullptr);
}

void CDirectoryView::OnVirusScan()
{
    CArchiverDocument* document = GetArchiveDocument();
    if (!document)
        return;
    CArchiverFile* folder = GetSelectedFolder();
    // Without a selected folder the scan covers the whole archive from its root, which is why the
    // command stays enabled at all times.
    document->VirusScanEntries(folder ? folder : document->GetRootFolder());
}

void CDirectoryView::OnUpdateVirusScan(CCmdUI* cmdUI)
{
    cmdUI->Enable(true);
}

void CDirectoryView::OnNewSubarchive()
{
    CArchiverDocument* document = GetArchiveDocument();
    CArchiverFile* folder = GetSelectedFolder();
    // The assignment inside the condition falls back to the root when nothing is selected; the
    // method gives up only when there is no document or no root either.
    if (!document || (!folder && (folder = document->GetRootFolder()) == nullptr))
        return;
    try
    {
        document->NewSubarchive(folder);
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_ERR_UNKNOWN_EXCEPTION);
    }
}

void CDirectoryView::OnUpdateNewSubarchive(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsWritable());
}

void CDirectoryView::OnCloseSubarchive()
{
    CArchiverFile* folder = GetSelectedFolder();
    // Only an entry on which a nested archive is open can be closed; on a plain folder the command
    // does nothing.
    if (!folder || !folder->IsSubarchiveRoot())
        return;
    CGUIProgressManager progress;
    try
    {
        folder->CloseSubarchive(true, &progress);
    }
    catch (CCancelException* cancel)
    {
        // Stands before the general handler so that a cancel shows no message. No owner takes this
        // exception, so it is deleted by hand.
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_ERR_UNKNOWN_EXCEPTION);
    }
}

void CDirectoryView::OnUpdateCloseSubarchive(CCmdUI* cmdUI)
{
    const CArchiverFile* folder = GetSelectedFolder();
    // The top item is ruled out separately: it is the window's own archive, not one nested in it.
    cmdUI->Enable(GetSelectedItem() != GetTopItem() && folder && folder->IsSubarchiveRoot());
}
