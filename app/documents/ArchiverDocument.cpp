#include "app/documents/ArchiverDocument.h"

#include "app/ArchiveTypes.h"
#include "app/documents/WaitCursor.h"
#include "archive/FormatRegistry.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/files/MultiDirectoryIterator.h"
#include "framework/settings/Configuration.h"
#include "framework/temp/TempFileManager.h"
#include "platform/Messages.h"
#include "platform/os/win32/Win32.h"
#include "resources/strings/documents.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CArchiverDocument, CDocument)

namespace
{

// An archive that holds itself, or a chain of them, would otherwise be opened without end.
constexpr int kMaxAutomaticNesting = 4;

enum OpenSubarchivesSetting
{
    kAlwaysPrompt = 0,
    kAlwaysOpen = 1
};

// Only entries named as archives are looked into as the archive opens: recognising one reads it whole into the
// temporary store, which for every member of a large archive would take as long as extracting it. A member
// under another name is opened on request.
bool IsNamedAsArchive(const CTessaryFile* entry)
{
    const CString extension = entry->GetExtension();
    if (extension.IsEmpty())
        return false;
    const ArchiveType& type = GetArchiveTypeForExtension(extension);
    return extension.CompareNoCase(type.name) == 0 ||
           (type.otherExtension && extension.CompareNoCase(type.otherExtension) == 0) ||
           extension.CompareNoCase("TGZ") == 0;
}

void ShowAndDelete(CTessaryException* exception, UINT fallbackId)
{
    const CExceptionPtr owner(exception);
    exception->ShowError(fallbackId);
}

} // namespace

CArchiverDocument::CArchiverDocument() : m_archivers(1)
{
}

CArchiverDocument::~CArchiverDocument()
{
    if (CArchiver* archiver = GetArchiver())
    {
        IgnoreErrors([&] {
            archiver->DeleteTemporaryCopy(&g_tempFileManager);
            archiver->CloseSubFileSystems();
        });
        archiver->SetDocument(nullptr);
        m_archivers.front() = nullptr;
    }
    IgnoreErrors([] { g_tempFileManager.DeleteAll(false); });
}

void CArchiverDocument::SetArchiver(CArchiver* archiver)
{
    m_archivers.front() = archiver;
}

CString CArchiverDocument::GetPassword() const
{
    return GetArchiver() ? GetArchiver()->GetPassword() : CString();
}

bool CArchiverDocument::IsReadOnly() const
{
    const CArchiver* archiver = GetArchiver();
    if (!archiver)
        return true;
    // Asked of the disk each time: the attribute may change while the archive is open.
    const CRefPtr<CTessaryFile> file = FindDocumentFile();
    return archiver->IsReadOnly() || (file && file->IsReadOnly());
}

bool CArchiverDocument::CanModifyInPlace() const
{
    return GetArchiver() && GetArchiver()->CanModifyInPlace();
}

bool CArchiverDocument::CanMakeExtractor() const
{
    return GetArchiver() && GetArchiver()->CanMakeExtractor();
}

bool CArchiverDocument::CanSpan() const
{
    return GetArchiver() && GetArchiver()->CanSpan();
}

bool CArchiverDocument::OpenArchive(const CString& path, FileSize offset, CProgressManager* progress)
{
    CArchiver* archiver = GetArchiver();
    try
    {
        const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(path, '\\');
        archiver->SetDocument(this);
        DeleteContents();
        const CWaitCursor wait;
        // The views take the whole tree when they are first updated: a hint for each entry read would make
        // them sort and lay out again ten thousand times over for a large archive.
        archiver->SetDocument(nullptr);
        archiver->OpenArchive(file, offset, progress);
        archiver->SetDocument(this);
    }
    catch (CTessaryException* exception)
    {
        archiver->SetDocument(this);
        DeleteContents();
        ShowAndDelete(exception, IDS_FAILED_TO_OPEN_DOCUMENT);
        return false;
    }

    const int setting = CConfiguration::GetOpenSubarchives();
    if (setting != kAlwaysPrompt && setting != kAlwaysOpen)
        return true;
    try
    {
        OpenNestedArchives(archiver, setting == kAlwaysPrompt, 1, progress);
    }
    catch (CTessaryException* exception)
    {
        // The archive itself is open; only the nested ones that did not open are missing.
        ShowAndDelete(exception, IDS_FAILED_TO_OPEN_SUBARCHIVE);
    }
    return true;
}

bool CArchiverDocument::OpenSubarchive(CArchiverFile* entry, bool ask, CProgressManager* progress)
{
    if (entry->IsDirectory() || entry->IsSubarchiveRoot())
        return false;
    const CRefPtr<CArchiver> nested = OpenRecognizedArchive(entry, progress);
    if (!nested)
        return false;
    if (ask && AfxMessageBox(FormatResourceString(IDS_OPEN_SUBARCHIVE_QUESTION, entry->GetName()),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The nested archive starts out unchanged: reading it is no change of the entry.
    nested->ClearModified();
    entry->AttachSubarchive(nested);
    return true;
}

void CArchiverDocument::OpenNestedArchives(CArchiver* archive, bool ask, int depth, CProgressManager* progress)
{
    // Opening one turns its entry into a folder, which must not happen under a walk of the same tree: the
    // candidates are found first.
    std::vector<CRefPtr<CArchiverFile>> candidates;
    CMultiDirectoryIterator walk(archive);
    while (walk.Next())
    {
        const CRefPtr<CTessaryFile> item = walk.GetCurrent();
        if (!item->IsDirectory() && IsNamedAsArchive(item))
            candidates.push_back(DynamicRefCast<CArchiverFile>(item));
    }

    for (const CRefPtr<CArchiverFile>& entry : candidates)
    {
        if (!entry || !OpenSubarchive(entry, ask, progress))
            continue;
        if (depth < kMaxAutomaticNesting)
            OpenNestedArchives(entry->GetSubarchive(), ask, depth + 1, progress);
    }
}

void CArchiverDocument::Hint(UpdateHint hint, CTessaryFile* file)
{
    UpdateAllViews(nullptr, hint, file);
}

void CArchiverDocument::OnFileAdded(CTessaryFile* file)
{
    Hint(HINT_FILE_ADDED, file);
}

void CArchiverDocument::OnFileRemoved(CTessaryFile* file)
{
    Hint(HINT_FILE_REMOVED, file);
}

void CArchiverDocument::OnFileChanged(CTessaryFile* file)
{
    Hint(HINT_FILE_CHANGED, file);
}

void CArchiverDocument::OnFileUpdated(CTessaryFile* file)
{
    Hint(HINT_FILE_UPDATED, file);
}

void CArchiverDocument::OnFileAttributesChanged(CTessaryFile* file)
{
    Hint(HINT_FILE_ATTRIBUTES_CHANGED, file);
}

void CArchiverDocument::OnFileCommentChanged(CTessaryFile* file)
{
    Hint(HINT_FILE_COMMENT_CHANGED, file);
}

void CArchiverDocument::OnFileOpenedAsArchive(CTessaryFile* file, bool /*opened*/)
{
    Hint(HINT_FILE_OPENED_AS_ARCHIVE, file);
}

void CArchiverDocument::OnSubarchiveOpened(CTessaryFile* entry, CArchiver* nested)
{
    m_archivers.emplace_back(nested);
    nested->SetDocument(this);
    Hint(HINT_SUBARCHIVE_OPENED, entry);
}

void CArchiverDocument::OnSubarchiveClosed(CTessaryFile* entry, CArchiver* nested)
{
    const auto found = std::find(m_archivers.begin() + 1, m_archivers.end(), nested);
    if (found != m_archivers.end())
    {
        (*found)->SetDocument(nullptr);
        m_archivers.erase(found);
    }
    Hint(HINT_SUBARCHIVE_CLOSED, entry);
}

void CArchiverDocument::SetTitle(const char* title)
{
    CDocument::SetTitle(title);
    if (CArchiver* archiver = GetArchiver())
        archiver->Rename(title);
}

void CArchiverDocument::SetPathName(const char* path)
{
    CDocument::SetPathName(path);
    if (CArchiver* archiver = GetArchiver())
    {
        const CString fullPath = path;
        archiver->Rename(fullPath.Mid(std::max(fullPath.ReverseFind('\\'), fullPath.ReverseFind('/')) + 1));
    }
    Hint(HINT_PATH_CHANGED, nullptr);
}

bool CArchiverDocument::IsModified() const
{
    return std::any_of(m_archivers.begin(), m_archivers.end(),
                       [](const CRefPtr<CArchiver>& archiver) { return archiver && archiver->IsModified(); });
}

void CArchiverDocument::SetModifiedFlag(bool)
{
}
