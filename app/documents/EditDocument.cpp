/*
 * Loads a text file into the document's edit view and writes the view's text back to disk. Opening
 * reads the whole file into one string before the view gets it. Both save commands go through
 * DoSave, which asks for a name if it has none, lets OnSaveDocument write the file and then
 * records the path. File errors arrive as CTessaryException pointers; the open and save methods
 * show them and return false, so the callers see only a result.
 */
#include "app/documents/EditDocument.h"

#include "app/documents/DocumentCommands.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/IOStream.h"
#include "platform/ScopeExit.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/documents.h"

#include <vector>

IMPLEMENT_DYNCREATE(CEditDocument, CDocument)

BEGIN_MESSAGE_MAP(CEditDocument, CDocument)
ON_COMMAND(kIdFileSave, OnFileSave)
ON_COMMAND(kIdFileSaveAs, OnFileSaveAs)
END_MESSAGE_MAP()

namespace
{

constexpr int kBlockSize = 8192;

CString ReadWholeFile(const CString& path)
{
    // Handed to OpenStream in place of a progress display, and declared first so that it outlives
    // the stream that was opened with it.
    CProgressManager silent;
    const CRefPtr<CIOStream> input =
        g_dosFileSystem.FindByPath(path, '\\')->OpenStream(kModeSharedRead, nullptr, &silent);
    std::vector<char> text;
    std::vector<char> block(kBlockSize);
    // A count of zero ends the loop. A short read adds just its own bytes: 10000 bytes read in
    // full blocks arrive as 8192 and then 1808.
    while (const int count = input->Read(reinterpret_cast<BYTE*>(block.data()), kBlockSize))
        text.insert(text.end(), block.begin(), block.begin() + count);
    input->CloseAndFinish();
    return CString(text.data(), static_cast<int>(text.size()));
}

// Written aside first, so that a failure leaves the old file as it was.
void WriteWholeFile(const CString& path, const CString& text)
{
    CProgressManager silent;
    const CFileSystemPath parts(path);
    const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(parts.GetDirectory(), '\\');
    const CRefPtr<CTessaryFile> existing = folder->FindChild(parts.GetFileName());
    const CRefPtr<CTessaryFile> target = existing ? existing->BeginReplace() : folder->CreateChild(parts.GetFileName());
    // Until Dismiss, every way out deletes the target, so a failed write leaves no partial file.
    // The guard can run while an exception is unwinding, so errors of the deletion itself are
    // swallowed.
    CScopeExit discard([&] { IgnoreErrors([&] { target->Delete(); }); });
    const CRefPtr<CIOStream> output = target->OpenStream(kModeWrite, nullptr, &silent);
    output->Write(reinterpret_cast<const BYTE*>(text.GetString()), text.GetLength());
    output->CloseAndFinish();
    // The stream must be finished before this, so that the old file gives way only to a completely
    // written one. A throw here still runs the guard.
    if (existing)
        existing->CommitReplace(target);
    discard.Dismiss();
}

} // namespace

// Looks at the first view only. The result is null when there is no view or the first one is no
// CEditView, so callers must check it.
CEditView* CEditDocument::GetEditView() const
{
    return GetViews().empty() ? nullptr : dynamic_cast<CEditView*>(GetViews().front());
}

bool CEditDocument::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

bool CEditDocument::OnOpenDocument(const char* path)
{
    if (!CDocument::OnOpenDocument(path))
        return false;
    try
    {
        // The text is complete before the view is touched, so a read error cannot leave half a
        // file in it.
        const CString text = ReadWholeFile(path);
        if (CEditView* view = GetEditView())
            view->SetText(text);
    }
    catch (CTessaryException* exception)
    {
        // Takes ownership of the caught exception, which is released when the handler ends, after
        // the message was shown.
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_OPEN_DOCUMENT);
        return false;
    }
    // Comes after SetText, so that filling the view does not leave the new document marked as
    // changed.
    SetModifiedFlag(false);
    return true;
}

bool CEditDocument::OnSaveDocument(const char* path)
{
    const CEditView* view = GetEditView();
    try
    {
        WriteWholeFile(path, view ? view->GetText() : CString());
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_SAVE_DOCUMENT);
        return false;
    }
    // Reached only after the write succeeded; after an error the document keeps its modified
    // state.
    SetModifiedFlag(false);
    return true;
}

bool CEditDocument::DoSave(const CString& requestedName)
{
    CString name = requestedName;
    if (name.IsEmpty())
    {
        // Never a guess in the current folder: the user says where.
        name = GetTitle();
        if (!DoPromptFileName(name))
            return false;
    }
    if (!OnSaveDocument(name))
        return false;
    // The document takes the new path only once the file is written, so a cancelled or failed save
    // leaves the old path in place.
    SetPathName(name);
    return true;
}

// The name goes in as the dialog's proposal and comes out as the chosen path; on cancel it is
// unchanged.
bool CEditDocument::DoPromptFileName(CString& name)
{
    // The filter is made of pairs of label and pattern, split by '|' and closed by "||". A
    // template with "Text" and ".txt" adds "Text|*.txt|" before the pair for all files.
    CString filter;
    if (const CDocTemplate* docTemplate = GetDocTemplate())
        filter = docTemplate->GetDocString(CDocTemplate::filterName) + "|*" +
                 docTemplate->GetDocString(CDocTemplate::filterExt) + "|";
    filter += LoadResourceString(IDS_ALL_FILES_FILTER) + "|*.*||";
    CFileDialog dialog(false, "txt", name, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, filter,
                       AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    // The dialog structure keeps only a pointer to the title, so this string has to live until
    // DoModal returns.
    const CString title = LoadResourceString(IDS_SAVE_AS_TITLE);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetPathName();
    return true;
}

void CEditDocument::OnFileSave()
{
    // A document without a path passes an empty name here, which makes DoSave ask as for Save As.
    DoSave(GetPathName());
}

void CEditDocument::OnFileSaveAs()
{
    DoSave({});
}
