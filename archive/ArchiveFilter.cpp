/*
 * Ties an archive to the filter interface: files are made through the shared helpers with this
 * format's part searcher, and a finished save is tested before it is committed.
 */
#include "archive/ArchiveFilter.h"

#include "archive/ArchiveFiles.h"
#include "framework/files/CompressData.h"
#include "framework/streams/CounterStream.h"
#include "platform/ScopeExit.h"

IMPLEMENT_DYNCREATE(CArchiveFilter, CFileFilter)

CRefPtr<CChunkyFile> CArchiveFilter::CreateReadFile(CTessaryFile* file, CProgressManager* progress)
{
    return OpenArchiveFile(file, GetPartSearcher(), progress);
}

CRefPtr<CChunkyFile> CArchiveFilter::CreateWriteFile(CTessaryFile* folder, const CString& name,
                                                     CDocumentOptionMap& options)
{
    return CreateArchiveFile(folder, name, GetPartSearcher(), options);
}

void CArchiveFilter::FinishOpen(CTessaryFile* file)
{
    GetArchive().SetArchiveFile(file);
    GetArchive().ClearModified();
}

void CArchiveFilter::FinishSave(CTessaryFile* file, bool success, CDocumentOptionMap& options,
                                CProgressManager* progress)
{
    // A file of another type throws std::bad_cast here, before the discard guard exists.
    CChunkyFile& saved = dynamic_cast<CChunkyFile&>(*file);
    // Covers a failed save and an exception from the test or the commit; only a completed commit
    // dismisses it.
    CScopeExit discard([&] { GetArchive().DiscardSavedFile(saved, progress); });
    if (!success)
        return;
    // A file that used removable media is committed without this test.
    if (const CCompressData everything; !saved.UsedRemovableMedia())
        GetArchive().Test(&everything, progress);
    GetArchive().CommitSavedFile(saved, options.GetBool(kSaveCopyOption), progress);
    discard.Dismiss();
}

FileSize CArchiveFilter::ComputeSize()
{
    // The size comes from a full write into a counting stream, so the archive's modified state is
    // reset afterwards, even if writing throws.
    const CScopeExit forgetWrittenData([this] { GetArchive().SetModified(false, false); });
    const auto counter = MakeRef<CCounterStream>();
    WriteFrom(GetContainer(), counter);
    counter->Close();
    return counter->GetLength();
}
