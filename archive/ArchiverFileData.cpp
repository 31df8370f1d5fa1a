// The side of CArchiverFile that reads and writes the entry's data.

#include "archive/Archiver.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/CRLFFilter.h"
#include "framework/filters/FilterManager.h"
#include "framework/temp/TempFileSystem.h"
#include "resources/strings/archive.h"

namespace
{

// The most that NTFS can hold. However many entries claim it, their sum does not overflow.
constexpr FileSize kLargestEntry = FileSize{1} << 44;

CRefPtr<CTessaryFile> CreateDataFile()
{
    return g_tempFileSystem->CreateFile(LoadResourceString(IDS_UNTITLED));
}

// Callers add their filters from the file's side outwards, and call Link once the last one is in.
CRefPtr<CFilterManager> StartChain(CArchiverFile* entry, UINT mode, CIOStream* baseStream)
{
    const auto chain = MakeRef<CFilterManager>(mode);
    chain->AttachOwner(entry);
    chain->SetBaseStream(baseStream);
    return chain;
}

} // namespace

// Any mode without kModeRead replaces the entry's data. Random access is served from the decoded
// copy, made now if need be; other reading decodes on the way, unless a current copy spares the
// work.
CRefPtr<CIOStream> CArchiverFile::OpenStream(UINT mode, const CCompressData* options,
                                             CProgressManager* progress)
{
    GetArchive().BeforeOpenEntry(this, mode, options, progress);
    if (!(mode & kModeRead))
        return OpenEncoder(mode, options, progress);

    // Verifying a save is pointless unless it reads what was written.
    if ((mode & kModeRandomAccess) || (HasCurrentCopy() && !m_data.isWritten))
        return GetTemporaryCopy(true, true, progress)->OpenStream(kModeSharedRead, nullptr, progress);
    return OpenDecoder(progress);
}

CRefPtr<CIOStream> CArchiverFile::OpenDecoder(CProgressManager* progress)
{
    // An entry without data reads as an empty file, whatever its method, instead of failing.
    if (!GetDataSource())
        return OpenRawStream(kModeSharedRead, nullptr, progress);
    if (!m_data.method || !m_data.method->CanDecode())
        ThrowArchiverException(ArchiveError::UnknownFormat, this);

    const CRefPtr<CIOStream> raw = OpenRawStream(kModeSharedRead, nullptr, progress);
    // A large member is read in a few large pieces, each one call of the system, rather than in thousands.
    if (GetDataSource()->GetSize() >= kCopyBlockSize)
        raw->SetBuffer(std::unique_ptr<BYTE[]>(new BYTE[kCopyBlockSize]), kCopyBlockSize);
    // Bytes pass from the raw stream through decryption, then decompression and the checksum, and
    // last through the line-end filter. Adding them in another order would decode garbage.
    const CRefPtr<CFilterManager> chain = StartChain(this, kModeRead, raw);
    if (m_data.encryption)
        m_data.encryption->BuildDecoder(*chain, nullptr, this);
    m_data.method->BuildDecoder(*chain, GetArchive().CreateChecksumFilter(), this);
    // Chosen before the line-end filter joins, so progress does not follow a length that the
    // conversion may change.
    chain->SetProgressFilterToLast();
    if (m_data.isText)
    {
        const auto lineEnds = MakeRef<CCRLFFilter>();
        lineEnds->Open(this, 0, kModeRead);
        chain->AddFilter(lineEnds);
    }
    chain->SetProgressManager(progress);
    chain->Link();
    return chain;
}

CRefPtr<CIOStream> CArchiverFile::OpenEncoder(UINT mode, const CCompressData* options,
                                              CProgressManager* progress)
{
    CArchiver& archive = GetArchive();
    // The caller's method comes first, then the archive's default, then its best.
    // AdjustEntryMethod may still change the choice, so it is checked only afterwards.
    CRefPtr<CCompressMethod> method = options ? options->GetTargetMethod() : nullptr;
    if (!method)
        method = archive.GetDefaultCompressMethod();
    if (!method)
        method = archive.GetBestCompressMethod();
    archive.AdjustEntryMethod(this, method);
    if (!method || !method->CanEncode())
        ThrowArchiverException(ArchiveError::UnknownFormat, this);

    // Sizes, checksum, text mark and stored data all described the old contents. The checks above
    // come before this, so a refused method leaves the entry as it was.
    m_data = {};
    m_data.own = CreateDataFile();
    m_data.method = method;
    m_copyIsCurrent = false;
    // The archive may settle the encryption itself; only when it does not are the options asked.
    if (!archive.TakeEntryEncryption(this, mode, options, progress) && options)
        m_data.encryption = options->GetEncryptionMethod();

    const CRefPtr<CFilterManager> chain =
        StartChain(this, kModeWrite, m_data.own->OpenStream(kModeWrite, nullptr, progress));
    if (m_data.encryption)
    {
        SetPassword(options->GetPassword());
        m_data.encryption->BuildEncoder(*chain, nullptr, nullptr, this);
    }
    // Added after the encryption, and so farther from the file: data is compressed first and then
    // encrypted.
    method->BuildEncoder(*chain, options, archive.CreateChecksumFilter(), this);
    chain->SetProgressManager(progress);
    chain->Link();
    return chain;
}

// Bytes pass undecoded, and method, sizes and checksum stay as they are. Writing to an entry that
// has only stored data goes to a new file of its own, never into the archive. Reading without any
// data opens an empty temporary file.
CRefPtr<CIOStream> CArchiverFile::OpenRawStream(UINT mode, const CCompressData*, CProgressManager* progress)
{
    if ((mode & kModeWrite) && !m_data.own)
        m_data.own = CreateDataFile();
    const CRefPtr<CTessaryFile> source = GetDataSource();
    return (source ? source : CreateDataFile())->OpenStream(mode, nullptr, progress);
}

CRefPtr<CTessaryFile> CArchiverFile::GetDataSource() const
{
    if (m_data.isWritten && m_data.written)
        return m_data.written;
    // Own data is newer than the stored data, so it wins until a save is committed.
    return m_data.own ? m_data.own : m_data.stored;
}

CRefPtr<CTessaryFile> CArchiverFile::BeginReplace()
{
    return GetArchive().CreateEntry(m_name, false);
}

CRefPtr<CTessaryFile> CArchiverFile::CommitReplace(CTessaryFile* staged)
{
    // The old data moves to the staged entry and goes when that does. This entry keeps its
    // identity, so references to it stay good.
    SwapContents(staged, nullptr);
    SetTime(staged->GetTime());
    GetArchive().OnFileChanged(this);
    return this;
}

void CArchiverFile::SwapContents(CTessaryFile* other, CProgressManager*)
{
    // Throws std::bad_cast for a file that is not an archive entry. Name, place in the tree, time
    // and comment are not exchanged.
    CArchiverFile& entry = dynamic_cast<CArchiverFile&>(*other);
    std::swap(m_data, entry.m_data);
    m_options.SwapWith(entry.m_options);
    // A temporary copy bears its entry's name, so it stays with it, and is filled again when needed.
    m_copyIsCurrent = entry.m_copyIsCurrent = false;
    m_detailsChanged = entry.m_detailsChanged = true;
}

UpdateMode CArchiverFile::GetUpdateMode() const
{
    return GetArchive().CanModifyInPlace() ? UpdateMode::InPlace : UpdateMode::Rewrite;
}

void CArchiverFile::SetModified(bool modified, bool commit)
{
    // A nested archive is not among the children: it has saves of its own, and only its entry took part in
    // this one.
    for (CArchiverFile* child : m_children.GetAll())
        child->SetModified(modified, commit);

    if (commit && !modified)
    {
        // The written window takes over even from older stored data. Own data is dropped only once
        // there is a window to replace it, so an entry for which the save wrote none keeps its
        // bytes.
        m_data.stored = m_data.written;
        if (m_data.stored)
            m_data.own = nullptr;
    }
    m_data.written = nullptr;
    m_data.isWritten = false;
}

FileSize CArchiverFile::GetSize() const
{
    return m_copyIsCurrent && m_temporaryCopy ? m_temporaryCopy->GetSize() : GetRecordedSize();
}

void CArchiverFile::SetSize(FileSize size)
{
    // The limit itself is allowed: 1 << 44 is 17,592,186,044,416 bytes, or 16 TiB, and one byte
    // more throws. The earlier size then stays.
    if (size < 0 || size > kLargestEntry)
        ThrowArchiverException(ArchiveError::BadEntry, this);
    m_data.size = size;
}

FileSize CArchiverFile::GetCompressedSize() const
{
    // The real length of the data beats the recorded number, which counts only while there is no
    // data. Unlike GetDataSource, this ignores what a running save has written.
    const CRefPtr<CTessaryFile>& data = m_data.own ? m_data.own : m_data.stored;
    return data ? data->GetSize() : m_data.compressedSize.value_or(0);
}

void CArchiverFile::SetCompressedSize(FileSize size)
{
    if (m_data.own)
        m_data.own->SetSize(size);
    m_data.compressedSize = size;
}

bool CArchiverFile::IsCompressedSizeKnown() const
{
    // Tests whether a size was set, not its value, so a recorded 0 counts as known.
    return m_isFolder || m_data.own || m_data.stored || m_data.compressedSize;
}

CCompressMethodArray* CArchiverFile::GetCompressMethods() const
{
    // For an opened nested archive these are the methods of that archive, not of the one that
    // holds it.
    return Contents().GetArchive().GetCompressMethods();
}
