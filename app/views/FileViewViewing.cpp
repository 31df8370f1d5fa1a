// The file list's commands that hand its entries to the document's viewers, scanner, installer and nested
// archives, and its printing.

#include "app/views/FileView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"
#include "app/views/ListingPrint.h"
#include "archive/ArchiverFile.h"
#include "framework/errors/TessaryException.h"
#include "platform/Messages.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"
#include "platform/window/win32/ViewPrinting.h"
#include "resources/strings/errors.h"
#include "resources/strings/viewing.h"

#include <algorithm>

namespace
{

// The handlers here catch by pointer, so the exception has to be deleted once it is shown. Handing
// it to owner before ShowError releases it even if showing the message throws.
void ShowAndDelete(CTessaryException* exception, UINT fallbackId)
{
    const CExceptionPtr owner(exception);
    exception->ShowError(fallbackId);
}

} // namespace

// A snapshot in the iterator's order, empty when nothing is selected. The pointers are plain ones:
// the vector keeps no entry alive, so it serves the command at hand and is not to be stored.
std::vector<CTessaryFile*> CFileView::GetSelectedEntries() const
{
    std::vector<CTessaryFile*> selected;
    for (auto iterator = NewSelectionIterator(); iterator->Next();)
        selected.push_back(static_cast<CTessaryFile*>(iterator->Get()));
    return selected;
}

void CFileView::OnView()
{
    CArchiverDocument* document = GetArchiveDocument();
    std::vector<CTessaryFile*> files = GetSelectedEntries();
    // Folders are dropped first, so a selection of folders alone leaves the vector empty and the
    // command does nothing.
    std::erase_if(files, [](const CTessaryFile* entry) { return entry->IsDirectory(); });
    if (document && !files.empty())
        document->ViewEntries(files);
}

// Looks at the first selected entry alone: a file followed by a folder enables the command, and
// OnView then drops the folder.
void CFileView::OnUpdateView(CCmdUI* cmdUI)
{
    const FileListEntry* first = GetFirstSelected();
    cmdUI->Enable(first && !static_cast<CTessaryFile*>(first->item)->IsDirectory());
}

void CFileView::OnExtractAndInstall()
{
    const std::vector<CTessaryFile*> selected = GetSelectedEntries();
    if (CArchiverDocument* document = GetArchiveDocument(); document && !selected.empty())
        document->ExtractAndInstall(selected);
}

void CFileView::OnUpdateNeedsSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetFirstSelected() != nullptr);
}

void CFileView::OnVirusScan()
{
    CArchiverDocument* document = GetArchiveDocument();
    if (!document)
        return;
    // One selected entry is scanned alone; otherwise the shown folder's copy, which holds every selected one.
    const std::vector<CTessaryFile*> selected = GetSelectedEntries();
    // With nothing selected the size is 0, so the shown folder is the target then too. A null
    // m_folder falls through to the document's root.
    CTessaryFile* target = selected.size() == 1 ? selected.front() : m_folder;
    if (!target)
        target = document->GetRootFolder();
    document->VirusScanEntries(target);
}

void CFileView::OnUpdateAlways(CCmdUI* cmdUI)
{
    cmdUI->Enable(true);
}

void CFileView::OnNewSubarchive()
{
    CArchiverDocument* document = GetArchiveDocument();
    // The document's root stands in only when m_folder is null, and the inner test keeps a null
    // document from being asked for it.
    CArchiverFile* folder = m_folder ? m_folder : (document ? document->GetRootFolder() : nullptr);
    if (!document || !folder)
        return;
    try
    {
        document->NewSubarchive(folder);
    }
    catch (CTessaryException* exception)
    {
        // Such as an "Untitled" entry of that name already in the folder.
        ShowAndDelete(exception, IDS_ERR_UNKNOWN_EXCEPTION);
    }
}

void CFileView::OnUpdateNewSubarchive(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsSampleMode() && IsWritable());
}

void CFileView::OnOpenSubarchive()
{
    CArchiverDocument* document = GetArchiveDocument();
    if (!document)
        return;
    CGUIProgressManager progress;
    try
    {
        // The try block surrounds the whole loop, so one failure ends the command: if the second
        // of three entries throws, the third is not tried.
        for (CTessaryFile* entry : GetSelectedEntries())
        {
            if (auto* archived = dynamic_cast<CArchiverFile*>(entry))
                document->OpenSubarchive(archived, false, &progress);
        }
    }
    catch (CCancelException* cancel)
    {
        // A cancel ends the loop without a message, but the exception still has to be deleted
        // here.
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_FAILED_TO_OPEN_SUBARCHIVE);
    }
}

void CFileView::OnUpdateOpenSubarchive(CCmdUI* cmdUI)
{
    const std::vector<CTessaryFile*> selected = GetSelectedEntries();
    // none_of is true for an empty range, hence the separate test for a selection. A single folder
    // or subarchive root among the selected entries is enough to disable the command.
    cmdUI->Enable(!selected.empty() && std::none_of(selected.begin(), selected.end(), [](CTessaryFile* entry) {
        const auto* archived = dynamic_cast<CArchiverFile*>(entry);
        return !archived || archived->IsDirectory() || archived->IsSubarchiveRoot();
    }));
}

void CFileView::OnCloseSubarchive()
{
    CGUIProgressManager progress;
    try
    {
        // The loop walks a copy of the selection, so a selection that changes while archives close
        // does not disturb it.
        for (CTessaryFile* entry : GetSelectedEntries())
        {
            if (auto* archived = dynamic_cast<CArchiverFile*>(entry); archived && archived->IsSubarchiveRoot())
                archived->CloseSubarchive(true, &progress);
        }
    }
    catch (CCancelException* cancel)
    {
        cancel->Delete();
    }
    catch (CTessaryException* exception)
    {
        ShowAndDelete(exception, IDS_ERR_UNKNOWN_EXCEPTION);
    }
}

void CFileView::OnUpdateCloseSubarchive(CCmdUI* cmdUI)
{
    const std::vector<CTessaryFile*> selected = GetSelectedEntries();
    // Stricter than OnCloseSubarchive, which passes over entries that are no subarchive root: here
    // one such entry disables the command. all_of is true for an empty range, so emptiness is
    // tested apart.
    cmdUI->Enable(!selected.empty() && std::all_of(selected.begin(), selected.end(), [](CTessaryFile* entry) {
        const auto* archived = dynamic_cast<CArchiverFile*>(entry);
        return archived && archived->IsSubarchiveRoot();
    }));
}

// Printing ---------------------------------------------------------------------------------------------------

void CFileView::OnFilePrint()
{
    PrintListing(false);
}

void CFileView::OnFilePrintDirect()
{
    PrintListing(true);
}

// A direct print tries the printer named by PrintListingDirect, then the one from Print Setup,
// then the system default without showing a dialog. A print that is not direct goes to the dialog
// whatever those two hold. Returns false when the dialog is cancelled or no device context
// results.
bool CFileView::PrintListing(bool direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    CDC dc;
    if (direct && !GetDirectPrinter().IsEmpty())
        dc.CreateDC(nullptr, GetDirectPrinter(), nullptr);
    else if (direct && !GetChosenPrinter().IsEmpty())
        dc.Attach(CreateChosenPrinterDC());
    else
    {
        // The dialog starts with the printer that Print Setup chose.
        OfferChosenPrinter(*info.m_pPD);
        // Has to follow OfferChosenPrinter, since DoModal shows what the dialog structure holds at
        // that moment.
        if (!(direct ? info.m_pPD->GetDefaults() : info.m_pPD->DoModal() == IDOK))
            return false;
        dc.Attach(info.m_pPD->CreatePrinterDC());
    }
    // One test for all three ways above: each leaves the handle null when its printer cannot be
    // opened.
    if (!dc.m_hDC)
    {
        AfxMessageBox(LoadResourceString(IDS_NO_PRINTER), MB_ICONEXCLAMATION);
        return false;
    }
    const CDocument* document = GetDocument();
    const CString title = document ? document->GetTitle() : CString();
    return PrintViewPages(*this, dc, info, title);
}
