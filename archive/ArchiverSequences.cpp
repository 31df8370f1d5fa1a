// The fixed sequences in which CArchiver opens, measures and saves an archive.

#include "archive/ArchiveFiles.h"
#include "archive/Archiver.h"
#include "framework/files/CompressData.h"
#include "framework/progress/ProgressManager.h"
#include "framework/settings/Configuration.h"
#include "framework/streams/CounterStream.h"
#include "platform/ScopeExit.h"

void CArchiver::ReadArchive(CChunkyFile&, CIOStream&, FileSize, CProgressManager*) {}

CRefPtr<CChunkyFile> CArchiver::CreateReadFile(CTessaryFile* file, CProgressManager* progress)
{
    return OpenArchiveFile(file, GetPartSearcher(), progress);
}

CRefPtr<CChunkyFile> CArchiver::CreateWriteFile(CTessaryFile* folder, const CString& name,
                                                CDocumentOptionMap& options)
{
    return CreateArchiveFile(folder, name, GetPartSearcher(), options);
}

void CArchiver::OpenArchive(CTessaryFile* file, FileSize offset, CProgressManager* progress)
{
    const CRefPtr<CChunkyFile> archiveFile = CreateReadFile(file, progress);
    const CRefPtr<CIOStream> stream = archiveFile->OpenStream(kModeSharedRead, nullptr, progress);
    m_readProgress = progress;
    m_readLength = stream->GetLength();
    m_readFile = archiveFile.Get();
    const CScopeExit done([this] {
        m_readProgress = nullptr;
        m_readLength = -1;
        m_readFile = nullptr;
    });

    ReadArchive(*archiveFile, *stream, offset, progress);
    stream->CloseAndFinish();
    SetArchiveFile(archiveFile);
    ClearModified();
}

void CArchiver::CloseArchiveStreams()
{
    if (const auto file = DynamicRefCast<CChunkyFile>(m_archiveFile))
        file->CloseStreams();
}

FileSize CArchiver::ComputeArchiveSize(const CString& name, CProgressManager* progress,
                                       CDocumentOptionMap& options)
{
    const CScopeExit forgetWrittenData([this] { SetModified(false, false); });
    const auto counter = MakeRef<CCounterStream>();
    ArchiveOutput output = {nullptr, *counter, name, options, progress};
    WriteArchive(output);
    counter->Close();
    m_computedSize = counter->GetLength();
    return m_computedSize;
}

bool CArchiver::SaveArchive(CTessaryFile* folder, const CString& name, CProgressManager* progress,
                            bool saveCopy, CDocumentOptionMap& options)
{
    // Before anything is written, because some formats put sizes ahead of the entries.
    for (CArchiver* nested : m_subarchives)
        nested->m_parent->SaveSubarchive(progress);

    const CRefPtr<CChunkyFile> file = CreateWriteFile(folder, name, options);
    CScopeExit discard([&] { DiscardSavedFile(*file, progress); });
    WriteNewFile(*file, name, progress, options);
    VerifySavedFile(*file, progress);
    const bool keptAsCopy = CommitSavedFile(*file, saveCopy, progress);
    discard.Dismiss();
    return keptAsCopy;
}

bool CArchiver::CommitSavedFile(CChunkyFile& file, bool saveCopy, CProgressManager* progress)
{
    const bool keptAsCopy = saveCopy || file.UsedRemovableMedia();
    // The old file cannot be replaced while it is open.
    if (!keptAsCopy)
        CloseArchiveStreams();
    file.FinishParts(true, progress);

    SetModified(keptAsCopy, true);
    if (!keptAsCopy)
        SetArchiveFile(&file);
    return keptAsCopy;
}

void CArchiver::DiscardSavedFile(CChunkyFile& file, CProgressManager* progress)
{
    IgnoreErrors([&] { file.FinishParts(false, progress); });
    SetModified(false, false);
}

void CArchiver::WriteNewFile(CChunkyFile& file, const CString& name, CProgressManager* progress,
                             CDocumentOptionMap& options)
{
    progress->SetTotal(ComputeArchiveSize(name, progress, options));

    const CRefPtr<CIOStream> stream = file.OpenStream(kModeReadWrite, nullptr, progress);
    CScopeExit abandon([&] { stream->Abandon(); });
    ArchiveOutput output = {&file, *stream, name, options, progress};
    WriteArchive(output);
    stream->CloseAndFinish();
    abandon.Dismiss();
}

void CArchiver::VerifySavedFile(CChunkyFile& file, CProgressManager* progress)
{
    // The earlier disks are no longer in the drive.
    if (!file.UsedRemovableMedia() && CConfiguration::GetVerifySave())
        TestSavedFile(file, progress);
}

void CArchiver::TestSavedFile(CChunkyFile&, CProgressManager* progress)
{
    const CCompressData everything;
    Test(&everything, progress);
}
