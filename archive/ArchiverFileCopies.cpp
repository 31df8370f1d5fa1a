// The side of CArchiverFile that keeps temporary copies on disk and opens archives inside archives.

#include "archive/Archiver.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/CompressData.h"
#include "framework/files/TreeCopier.h"
#include "framework/progress/ProgressManager.h"
#include "framework/temp/TempFileManager.h"
#include "platform/ScopeExit.h"
#include "resources/strings/files.h"

// Works in both directions of the tree: making a copy climbs to the parents for a folder to put it
// in, filling it descends to the children. The archive root owns no copy and answers with the
// archive's temporary directory, which ends the climb.
CRefPtr<CTessaryFile> CArchiverFile::GetTemporaryCopy(bool asFile, bool fill, CProgressManager* progress)
{
    if (m_subarchive && !asFile)
        return m_subarchive->GetTemporaryCopy(false, fill, progress);

    if (!IsArchiveRoot() && !(m_temporaryCopy && m_temporaryCopy->Exists()))
        MakeTemporaryCopy(progress);
    if (fill && !m_isFolder && !m_copyIsCurrent)
        FillTemporaryCopy(progress);
    if (fill)
    {
        // With asFile false, a nested archive opened below is extracted as a folder with its
        // contents.
        for (CArchiverFile* child : m_children.GetAll())
            child->GetTemporaryCopy(false, true, progress);
    }
    return IsArchiveRoot() ? GetArchive().GetTemporaryDirectory() : m_temporaryCopy;
}

void CArchiverFile::MakeTemporaryCopy(CProgressManager* progress)
{
    m_copyIsCurrent = false;
    // The parent is asked without fill, so that one entry's copy does not extract all its
    // siblings. An entry without a parent goes directly into the archive's directory.
    const CRefPtr<CTessaryFile> folder =
        (m_parent ? *m_parent : GetArchive()).GetTemporaryCopy(false, false, progress);
    m_temporaryCopy =
        folder->CreateChildOrTemporary(folder->MakeSafeChildName(m_name), m_isFolder ? kAttrDirectory : 0);
}

void CArchiverFile::FillTemporaryCopy(CProgressManager* progress)
{
    const CProgressTask task(progress, IDS_TASK_EXTRACTING, m_name);
    // A failed extraction must not leave half a file behind. If even the deletion fails, the
    // reference stays, but the copy is still not current and is filled again next time.
    CScopeExit discard([&] { DiscardTemporaryItem(m_temporaryCopy, nullptr); });
    // An outdated copy may be longer, and read-only.
    m_temporaryCopy->SetAttributes(0, kAttrAll);
    m_temporaryCopy->GetParent()->CreateChild(m_temporaryCopy->GetName(), 0, IfExists::Truncate);

    CopyFileData(this, m_temporaryCopy, CCompressData(), *progress);
    CopyFileDetails(this, m_temporaryCopy);
    // Set only after copying. Were it set earlier, OpenStream would read this entry from the very
    // copy that is being filled.
    m_copyIsCurrent = true;
    discard.Dismiss();
}

bool CArchiverFile::DeleteTemporaryCopy(CTempFileManager* manager)
{
    bool allDeleted = true;
    if (m_subarchive)
        allDeleted = m_subarchive->DeleteTemporaryCopy(manager);
    // The recursive call stands before the &&, so one copy that cannot be deleted does not spare
    // its siblings. Children go first, since they lie inside this entry's folder.
    for (CArchiverFile* child : m_children.GetAll())
        allDeleted = child->DeleteTemporaryCopy(manager) && allDeleted;
    return DiscardTemporaryItem(m_temporaryCopy, manager) && allDeleted;
}

bool CArchiverFile::DiscardTemporaryItem(CRefPtr<CTessaryFile>& item, CTempFileManager* manager)
{
    try
    {
        if (item)
            DeleteTemporaryItem(item);
    }
    catch (CTessaryFileException* exception)
    {
        // Read before Delete, which ends the exception object.
        const FileErrorClass cause = exception->GetErrorClass();
        exception->Delete();
        // Only an item that is in use or denied is handed on for later. After other errors the
        // caller keeps its reference and gets false.
        if (!manager || (cause != FileErrorClass::SharingViolation && cause != FileErrorClass::AccessDenied))
            return false;
        manager->Add(item);
    }
    item = nullptr;
    return true;
}

CRefPtr<CArchiver> CArchiverFile::GetSubarchive() const
{
    return m_subarchive;
}

void CArchiverFile::AttachSubarchive(CArchiver* nested)
{
    m_subarchive = nested;
    nested->m_parent = this;
    AnnounceSubarchiveState(true);
    GetArchive().AttachSubFileSystem(this, nested);
    nested->Rename(m_name);
}

CRefPtr<CArchiverFile> CArchiverFile::CreateSubarchiveEntry(const CString& name, CArchiver* nested)
{
    const CRefPtr<CArchiverFile> entry = DynamicRefCast<CArchiverFile>(CreateChild(name));
    entry->AttachSubarchive(nested);
    return entry;
}

void CArchiverFile::SaveSubarchive(CProgressManager* progress)
{
    // A new nested archive may be unmodified and yet have no data in this entry, so it is saved
    // all the same.
    if (!m_subarchive->IsModifiedRecursive() && GetDataSource())
        return;

    const CRefPtr<CTessaryFile> copy = GetTemporaryCopy(true, false, progress);
    copy->SetAttributes(0, kAttrAll);
    CDocumentOptionMap options;
    m_subarchive->SaveArchive(copy->GetParent(), copy->GetName(), progress, false, options);

    // The nested archive now counts as saved. Until this entry holds the result, it is not.
    CScopeExit stillModified([&] { m_subarchive->IncrementChangeCount(); });
    StoreTemporaryCopy(progress);
    stillModified.Dismiss();
}

// Makes the temporary copy the entry's data, stored as before.
void CArchiverFile::StoreTemporaryCopy(CProgressManager* progress)
{
    // A method that can only decode cannot be kept, so the archive's best one replaces it.
    const bool keepsMethod = m_data.method && m_data.method->CanEncode();
    const CCompressData options(
        {.targetMethod = keepsMethod ? m_data.method : GetArchive().GetBestCompressMethod(),
         .encryptionMethod = m_data.encryption,
         .addMode = true,
         .password = GetPassword()});
    const CProgressTask task(progress, IDS_TASK_COMPRESSING, m_name);
    // Encoding goes into a separate entry, so a failure midway leaves the old data in place until
    // CommitReplace.
    const CRefPtr<CTessaryFile> staged = BeginReplace();
    CopyFileData(m_temporaryCopy, staged, options, *progress);
    CommitReplace(staged);
    // The swap in CommitReplace has cleared this flag, but the copy is what was just encoded.
    m_copyIsCurrent = true;
}

void CArchiverFile::CloseSubarchive(bool save, CProgressManager* progress)
{
    // Comes first, so that an exception while saving leaves the nested archive attached.
    if (save)
        SaveSubarchive(progress);

    // The local reference keeps the nested archive alive through the steps below, while listeners
    // already see the entry as closed.
    const CRefPtr<CArchiver> nested = std::exchange(m_subarchive, nullptr);
    nested->CloseSubFileSystems();
    // It may live on in someone's hands, but must not keep this entry's temporary copy open.
    nested->CloseArchiveStreams();
    nested->m_parent = nullptr;
    AnnounceSubarchiveState(false);
    GetArchive().DetachSubFileSystem(this, nested);
}

void CArchiverFile::AnnounceSubarchiveState(bool opened)
{
    NotifyChangeLists(this, ChangeCode::Subarchive);
    GetArchive().OnFileStateChanged(this, opened);
}
