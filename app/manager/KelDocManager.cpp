#include "app/manager/KelDocManager.h"

#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/manager/DdeCommandReader.h"
#include "app/manager/DownloadCache.h"
#include "app/manager/KelNewTypeDlg.h"
#include "app/manager/ShortcutTarget.h"
#include "app/progress/GUIProgressManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/ListingPrint.h"
#include "archive/FormatRegistry.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/paths/PathFunctions.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/IOStream.h"
#include "framework/streams/StreamMode.h"
#include "platform/Messages.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/View.h"
#include "resources/strings/frames.h"
#include "resources/windows/frames_ids.h"

namespace
{

constexpr int kMaximumName = 260;

// A name as the shell or a command line passes it: maybe in quotes, and maybe relative.
CString CleanName(const CString& name)
{
    CString clean = name;
    if (clean.Left(1) == "\"")
        clean = clean.Mid(1);
    if (const int quote = clean.Find('"'); quote >= 0)
        clean = clean.Left(quote);
    if (clean.GetLength() >= kMaximumName)
        clean = clean.Left(kMaximumName - 1);
    return clean;
}

CString FullPathOf(const CString& name)
{
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(name, sizeof full, full, nullptr);
    return length && length < sizeof full ? CString(full) : name;
}

void ActivateDocument(CDocument* document)
{
    if (document->GetViews().empty())
        return;
    CFrameWnd* frame = document->GetViews().front()->GetParentFrame();
    if (!frame)
        return;
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->MDIActivate();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd != frame)
        SetForegroundWindow(app->m_pMainWnd->m_hWnd);
}

} // namespace

CDocument* CKelDocManager::OpenDocumentFile(const char* path)
{
    return OpenDocumentFile(CString(path), true, nullptr);
}

CDocument* CKelDocManager::OpenDocumentFile(const CString& name, bool makeVisible, CProgressManager* progress)
{
    try
    {
        const CString clean = CleanName(name);
        m_lastOpenedPath = FullPathOf(clean);
        CRefPtr<CTessaryFile> file;
        CString fullPath;
        if (const auto fromCache = TakeOutOfDownloadCache(m_lastOpenedPath, progress))
        {
            // Null when the user cancelled.
            if (!*fromCache)
                return nullptr;
            file = *fromCache;
            fullPath = file->GetPath('\\');
        }
        else
        {
            CWinApp* app = AfxGetApp();
            fullPath = FullPathOf(ResolveShortcut(clean, app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr));
            if (!FileExists(fullPath))
                throw new CFileException(CQuorlenApplication::kFileNotFound, ERROR_FILE_NOT_FOUND, clean);
            file = g_dosFileSystem.FindByPath(fullPath);
        }
        const TemplateMatch match = FindTemplateForFile(fullPath, true, file.Get(), progress);
        if (match.openDocument)
        {
            ActivateDocument(match.openDocument);
            return match.openDocument;
        }
        if (match.docTemplate)
            return match.docTemplate->OpenDocumentFile(file.Get(), makeVisible, match.offset, progress, true,
                                                       nullptr);
        AfxMessageBox(LoadResourceString(IDS_UNKNOWN_FORMAT), MB_ICONEXCLAMATION);
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_OPEN_DOCUMENT);
    }
    catch (CException* exception)
    {
        const CExceptionPtr owner(exception);
        CQuorlenApplication::ReportFileError(name, exception, false, IDS_FAILED_TO_OPEN_DOCUMENT);
    }
    return nullptr;
}

CKelDocManager::TemplateMatch CKelDocManager::FindTemplateForFile(const CString& fullPath, bool forced,
                                                                  CTessaryFile* file, CProgressManager* progress)
{
    const CString extension = fullPath.Mid(FindExtension(fullPath) + 1);
    if (!forced && !FindTemplateByExtension(extension))
        return {};
    CProgressManager silent;
    if (!progress)
        progress = &silent;
    const CRefPtr<CIOStream> stream = file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress);
    if (!stream)
        return {};
    const IdentifiedFormat found = IdentifyArchiveFormat(*stream, progress);
    stream->Close();
    if (!found.format)
        return {};
    for (CDocTemplate* docTemplate : m_templates)
    {
        auto* archiveTemplate = dynamic_cast<CArcDocTemplate*>(docTemplate);
        if (archiveTemplate && archiveTemplate->GetArchiverClass() == found.format &&
            archiveTemplate->CanIdentify())
            return {archiveTemplate, archiveTemplate->FindOpenDocument(fullPath), found.offset};
    }
    return {};
}

CArcDocTemplate* CKelDocManager::FindTemplateByExtension(const CString& extension) const
{
    CString key = extension;
    key.MakeLower();
    const auto found = m_extensionMap.find(key);
    return found == m_extensionMap.end() ? nullptr : found->second;
}

void CKelDocManager::BuildExtensionMap()
{
    for (CDocTemplate* docTemplate : m_templates)
    {
        auto* archiveTemplate = dynamic_cast<CArcDocTemplate*>(docTemplate);
        if (!archiveTemplate)
            continue;
        for (CDocTypeIterator pieces = archiveTemplate->CreateExtensionIterator(); pieces.Next();)
        {
            CString key = pieces.GetExtension().Mid(1);
            key.MakeLower();
            m_extensionMap[key] = archiveTemplate;
        }
    }
}

bool CKelDocManager::ProcessDDECommand(const CString& command)
{
    CDdeCommandReader reader(command);
    if (reader.Take("[open(\""))
    {
        CString name;
        return reader.ReadUntilQuote(name) && OpenForDde(name);
    }
    const bool printTo = reader.Take("[printto(\"");
    if (!printTo && !reader.Take("[print(\""))
        return false;
    CString name;
    if (!reader.ReadUntilQuote(name))
        return false;
    CString printer;
    if (printTo)
    {
        CString driver, port;
        if (!reader.Take("\",\"") || !reader.ReadUntilQuote(printer) || !reader.Take("\",\"") ||
            !reader.ReadUntilQuote(driver) || !reader.Take("\",\"") || !reader.ReadUntilQuote(port))
            return false;
    }
    return PrintForDde(name, printer);
}

bool CKelDocManager::OpenForDde(const CString& name)
{
    auto* app = dynamic_cast<CQuorlenApplication*>(AfxGetApp());
    if (!app)
        return false;
    app->TakePendingShowState();
    if (CWnd* main = app->m_pMainWnd)
    {
        int show = app->GetShowState();
        if (show == -1 || show == SW_SHOWNORMAL)
            show = IsIconic(main->m_hWnd) ? SW_RESTORE : SW_SHOW;
        main->ShowWindow(show);
        if (show != SW_MINIMIZE)
            SetForegroundWindow(main->m_hWnd);
    }
    // The shell sends the file it has just named on the command line once more.
    if (name.CompareNoCase(m_lastOpenedPath) != 0)
    {
        CGUIProgressManager progress(true, nullptr);
        app->OpenDocumentFile(name, true, &progress);
    }
    else
        m_lastOpenedPath.Empty();
    app->GiveUserControl();
    app->SetShowState(-1);
    return true;
}

bool CKelDocManager::PrintForDde(const CString& name, const CString& printer)
{
    auto* app = dynamic_cast<CQuorlenApplication*>(AfxGetApp());
    if (!app)
        return false;
    app->TakePendingShowState();
    app->SetShowState(SW_HIDE);
    if (CDocument* document = app->OpenDocumentFile(name, false, nullptr))
    {
        PrintListingDirect(document, printer);
        document->OnCloseDocument();
    }
    if (app->m_pMainWnd && !app->IsUserControlled())
        app->m_pMainWnd->PostMessage(WM_CLOSE);
    return true;
}

std::vector<CArcDocTemplate*> CKelDocManager::GetCreatableTemplates() const
{
    std::vector<CArcDocTemplate*> creatable;
    for (CDocTemplate* docTemplate : m_templates)
    {
        auto* archiveTemplate = dynamic_cast<CArcDocTemplate*>(docTemplate);
        if (archiveTemplate && archiveTemplate->CanIdentify() && archiveTemplate->CanCreateNew())
            creatable.push_back(archiveTemplate);
    }
    return creatable;
}

CArcDocTemplate* CKelDocManager::FindTemplateByCommandIndex(int index) const
{
    for (CArcDocTemplate* docTemplate : GetCreatableTemplates())
    {
        if (docTemplate->GetCommandIndex() == index)
            return docTemplate;
    }
    return nullptr;
}

CArcDocTemplate* CKelDocManager::PromptNewDocumentType()
{
    const std::vector<CArcDocTemplate*> creatable = GetCreatableTemplates();
    if (creatable.empty())
    {
        AfxMessageBox(LoadResourceString(IDS_FAILED_TO_CREATE_DOCUMENT));
        return nullptr;
    }
    if (creatable.size() == 1)
        return creatable.front();
    CWinApp* app = AfxGetApp();
    CKelNewTypeDlg dialog(creatable, app ? app->m_pMainWnd : nullptr);
    return dialog.DoModal() == IDOK ? dialog.GetChosenTemplate() : nullptr;
}

CDocument* CKelDocManager::NewDocument(bool addFilesOnNew)
{
    CArcDocTemplate* docTemplate = PromptNewDocumentType();
    return docTemplate ? NewDocumentOfType(docTemplate, addFilesOnNew) : nullptr;
}

CDocument* CKelDocManager::NewDocumentOfType(CArcDocTemplate* docTemplate, bool addFilesOnNew)
{
    return docTemplate->OpenDocumentFile(nullptr, true, 0, nullptr, addFilesOnNew, nullptr);
}

void CKelDocManager::RedrawAllViews()
{
    for (CDocument* document : GetOpenDocuments())
        document->UpdateAllViews(nullptr, HINT_REDRAW);
}

std::vector<CDocument*> CKelDocManager::GetOpenDocuments() const
{
    std::vector<CDocument*> documents;
    for (CDocTemplate* docTemplate : m_templates)
        documents.insert(documents.end(), docTemplate->GetDocuments().begin(), docTemplate->GetDocuments().end());
    return documents;
}
