#include "archive/Archiver.h"

#include "archive/EntryIcons.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/icons/IconCache.h"
#include "resources/strings/archive.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CArchiver, CArchiverFile)

namespace
{

constexpr const char* kExtractorOptions[] = {
    "SEAutoDeleteTemp", "SEAutoExtract", "SEAutoOverwrite", "SEUseCtl3D",        "SEAllowDirectoryChange",
    "SEExtractorType",  "SECommand",     "SEWaitModule",    "SEDirectoryString", "SEDirectoryOption",
    "SEMainIcon",       "SEHelpText",    "SEGreetingText",  "SEMainText"};

constexpr std::pair<const char*, UINT> kDefaultExtractorTexts[] = {
    {"SEHelpText", IDS_SFX_DEFAULT_HELP},
    {"SEGreetingText", IDS_SFX_DEFAULT_GREETING},
    {"SEMainText", IDS_SFX_DEFAULT_MAIN}};

constexpr int kDefaultExtractorType = 3;

} // namespace

void CArchiver::OnFinalRelease()
{
    // Not in the destructor, because the steps below take references to this archive.
    AddRef();
    m_document = nullptr;
    IgnoreErrors([this] {
        CloseSubFileSystems();
        CloseArchiveStreams();
    });
    DiscardTemporaryItem(m_temporaryFolder, nullptr);
    ForgetArchive();
    delete this;
}

bool CArchiver::IsModifiedRecursive() const
{
    return IsModified() || std::any_of(m_subarchives.begin(), m_subarchives.end(),
                                       std::mem_fn(&CArchiver::IsModifiedRecursive));
}

void CArchiver::SetModified(bool modified, bool commit)
{
    CArchiverFile::SetModified(modified, commit);
    if (commit && !modified)
        ClearModified();
}

bool CArchiver::TestSignature(CIOStream&, FileSize, std::span<const BYTE>, FileSize&)
{
    return false;
}

LineVerdict CArchiver::TestTextLine(CIOStream&, FileSize, const CString&, std::unique_ptr<CLineScanState>&,
                                    FileSize&)
{
    return LineVerdict::No;
}

CRefPtr<CCompressMethod> CArchiver::GetBestCompressMethod() const
{
    CCompressMethod* best = nullptr;
    if (const CCompressMethodArray* methods = GetCompressMethods())
    {
        for (CCompressMethod* method : *methods)
        {
            if (method->CanEncode() && method->GetKind() != MethodKind::Encryption &&
                (!best || method->GetLevel() > best->GetLevel()))
                best = method;
        }
    }
    return best;
}

CRefPtr<CCompressMethod> CArchiver::FindCompressMethodByCode(int code) const
{
    return GetCompressMethods()->FindOrAddByCode(code);
}

CRefPtr<CCompressMethod> CArchiver::FindCompressMethodByName(std::string_view codeBytes) const
{
    return GetCompressMethods()->FindOrAddByCodeBytes(codeBytes);
}

CRefPtr<CArchiverFile> CArchiver::CreateEntry(const CString& name, bool folder)
{
    const auto entry = MakeRef<CArchiverFile>(name, folder, *this);
    entry->SetCompressMethod(GetDefaultCompressMethod());
    return entry;
}

CRefPtr<CArchiverFile> CArchiver::GetFirstFileEntry() const
{
    for (CArchiverFile* entry : GetEntries())
    {
        if (!entry->IsFolder())
            return entry;
    }
    return {};
}

void CArchiver::BeforeOpenEntry(CArchiverFile*, UINT, const CCompressData*, CProgressManager*) {}

bool CArchiver::TakeEntryEncryption(CArchiverFile*, UINT, const CCompressData*, CProgressManager*)
{
    return false;
}

void CArchiver::RecordChange(DocumentEvent event, CTessaryFile* file)
{
    IncrementChangeCount();
    if (m_document)
        (m_document->*event)(file);
}

void CArchiver::OnFileAdded(CTessaryFile* file)
{
    RecordChange(&IArchiverDocument::OnFileAdded, file);
}

void CArchiver::OnFileRemoved(CTessaryFile* file)
{
    RecordChange(&IArchiverDocument::OnFileRemoved, file);
}

void CArchiver::OnFileChanged(CTessaryFile* file)
{
    // The root's name is not part of the archive.
    if (file != this)
        IncrementChangeCount();
    if (m_document)
        m_document->OnFileChanged(file);
}

void CArchiver::OnFileMoved(CTessaryFile* file, CTessaryFile*)
{
    OnFileChanged(file);
}

void CArchiver::OnFileAttributesChanged(CTessaryFile* file)
{
    RecordChange(&IArchiverDocument::OnFileAttributesChanged, file);
}

void CArchiver::OnFileCommentChanged(CTessaryFile* file)
{
    RecordChange(&IArchiverDocument::OnFileCommentChanged, file);
}

void CArchiver::OnFileProcessed(CTessaryFile* file, CProgressManager*)
{
    // The views know nothing of a staged entry.
    if (m_document && file->GetParent())
        m_document->OnFileUpdated(file);
}

void CArchiver::OnFileStateChanged(CTessaryFile* file, bool openedAsArchive)
{
    if (m_document)
        m_document->OnFileOpenedAsArchive(file, openedAsArchive);
}

void CArchiver::AttachSubFileSystem(CTessaryFile* entry, CFileSystem* nested)
{
    m_subarchives.push_back(static_cast<CArchiver*>(nested));
    if (m_document)
        m_document->OnSubarchiveOpened(entry, m_subarchives.back());
}

void CArchiver::DetachSubFileSystem(CTessaryFile* entry, CFileSystem* nested)
{
    std::erase(m_subarchives, nested);
    if (m_document)
        m_document->OnSubarchiveClosed(entry, static_cast<CArchiver*>(nested));
}

void CArchiver::CloseSubFileSystems()
{
    while (!m_subarchives.empty())
        m_subarchives.front()->m_parent->CloseSubarchive(false, nullptr);
}

CRefPtr<CTessaryFile> CArchiver::GetTemporaryDirectory()
{
    if (!m_temporaryFolder || !m_temporaryFolder->Exists())
        m_temporaryFolder = g_dosFileSystem.GetTempDirectory()->CreateTemporaryDirectory();
    return m_temporaryFolder;
}

bool CArchiver::DeleteTemporaryCopy(CTempFileManager* manager)
{
    const bool copiesDeleted = CArchiverFile::DeleteTemporaryCopy(manager);
    return DiscardTemporaryItem(m_temporaryFolder, manager) && copiesDeleted;
}

bool CArchiver::HasOption(const CString& name, bool includeDefaults) const
{
    return CArchiverFile::HasOption(name, includeDefaults) ||
           std::find(std::begin(kExtractorOptions), std::end(kExtractorOptions), name) !=
               std::end(kExtractorOptions);
}

int CArchiver::GetIntOption(const CString& name) const
{
    return name == "SEExtractorType" && !m_options.HasOption(name) ? kDefaultExtractorType
                                                                   : m_options.GetInt(name);
}

CString CArchiver::GetStringOption(const CString& name) const
{
    for (const auto& [option, stringId] : kDefaultExtractorTexts)
    {
        if (name == option && !m_options.HasOption(name))
            return LoadResourceString(stringId);
    }
    return m_options.GetString(name);
}

FileTypeInfo CArchiver::GetTypeInfo(int) const
{
    return {GetName(), m_docTemplate ? m_docTemplate->GetFileNewName() : CString(),
            CIconCache::GetProgramIcon(IDI_ARCHIVE)};
}

IconLocation CArchiver::GetIconLocation(bool) const
{
    return GetProgramIconLocation(GetName(), IDI_ARCHIVE);
}
