// The operations that move data between the disk and the entries of an archive document.

#include "app/documents/ArchiverDocument.h"

#include "app/documents/CompareException.h"
#include "app/progress/GUIProgressManager.h"
#include "framework/files/CompressData.h"
#include "framework/files/TreeCopier.h"
#include "framework/streams/IOStream.h"
#include "platform/ScopeExit.h"
#include "resources/strings/documents.h"
#include "resources/strings/files.h"

#include <vector>

namespace
{

constexpr int kBlockSize = 8192;

// Reads until the block is full or the stream has ended.
int ReadFully(CIOStream& stream, BYTE* buffer, int length)
{
    int total = 0;
    while (total < length)
    {
        // A read may deliver less than was asked for. With 8192 bytes wanted and 5000 delivered,
        // the next call asks for 3192 at offset 5000.
        const int count = stream.Read(buffer + total, length - total);
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace

// The progress manager is dereferenced at once, so it must not be null here, nor in
// ExtractEntries.
CRefPtr<CTessaryFile> CArchiverDocument::AddFile(CTessaryFile* source, CTessaryFile* destination,
                                                 const CString& name, const CCompressData& options,
                                                 CProgressManager* progress)
{
    // What replaces an entry is written aside and takes its place only once it is whole.
    CTreeCopier copier(options, *progress, options.GetOperation() == CopyOperation::Move);
    return copier.Copy(source, destination, name);
}

CRefPtr<CTessaryFile> CArchiverDocument::ExtractEntries(CTessaryFile* entry, CTessaryFile* destination,
                                                        const CString& name, const CCompressData& options,
                                                        CProgressManager* progress)
{
    // A member that fails its checksum or password leaves the file that it was to replace as it was.
    CTreeCopier copier(options, *progress, options.GetOperation() == CopyOperation::Move);
    return copier.Copy(entry, destination, name);
}

void CArchiverDocument::ExtractAllTo(CTessaryFile* entry, CTessaryFile* destination, CProgressManager* progress)
{
    const CCompressData defaults;
    // The archive's contents arrive, not a folder named after the archive.
    if (entry->IsFileSystemRoot())
    {
        for (const CRefPtr<CTessaryFile>& child : entry->GetChildren(progress))
            child->CopyTo(destination, {}, &defaults, progress);
    }
    else
    {
        entry->CopyTo(destination, {}, &defaults, progress);
    }
}

// Works down the tree by calling itself. A file's failure leaves as an exception and is caught in
// the loop of the folder that holds it, so a caller that passes a single file has to catch the
// failure itself.
void CArchiverDocument::TestEntries(CTessaryFile* entry, const CCompressData& options,
                                    CGUIProgressManager* progress)
{
    if (!entry->IsDirectory())
        return TestOneEntry(entry, options, progress);

    for (const CRefPtr<CTessaryFile>& child : entry->GetChildren(progress))
    {
        // Without the recursive option the files directly in the given folder are still tested;
        // its subfolders are passed over without a log line.
        if (child->IsDirectory() && !options.IsRecursive())
            continue;
        CString failure;
        try
        {
            // A folder handles the failures of its own children, so what a subfolder still throws
            // to this point comes from listing its contents, and the log then names the subfolder.
            TestEntries(child, options, progress);
            continue;
        }
        catch (CCancelException*)
        {
            // Cancelling must end the test at every level, so it is passed on and not logged as a
            // damaged member.
            throw;
        }
        catch (CTessaryException* exception)
        {
            const CExceptionPtr owner(exception);
            failure = exception->Describe(IDS_TEST_LOG_FAILED);
        }
        catch (CException* exception)
        {
            exception->Delete();
            failure = LoadResourceString(IDS_TEST_LOG_FAILED);
        }
        // One damaged member does not keep the others from being tested.
        progress->AppendLog(FormatResourceString(IDS_TEST_LOG_ITEM, child->GetName()), true);
        progress->AppendLog(failure, true);
        progress->MarkFailed();
    }
}

// Decodes the whole entry and drops the data: reading to the end without an exception is the test.
void CArchiverDocument::TestOneEntry(CTessaryFile* entry, const CCompressData& options,
                                     CGUIProgressManager* progress)
{
    progress->SetTask(IDS_TASK_TESTING, entry->GetName());
    const CRefPtr<CIOStream> input = entry->OpenStream(kModeSharedRead, &options, progress);
    std::vector<BYTE> block(kBlockSize);
    FileSize reported = 0;
    // The stream tells a running position while Advance takes a step, so the difference is passed
    // on. Positions 4000 and then 9000 give steps of 4000 and 5000.
    auto advance = [&] {
        const FileSize position = input->GetProgressPosition();
        progress->Advance(position - reported);
        reported = position;
    };
    while (input->Read(block.data(), kBlockSize))
        advance();
    // The read that returned 0 may have moved the position past the last report, and the loop body
    // did not run for it.
    advance();
    input->CloseAndFinish();
}

bool CArchiverDocument::TestAll(CTessaryFile* root, CGUIProgressManager* progress)
{
    const CCompressData defaults;
    root->Test(&defaults, progress);
    // Test returns nothing that is used here; the verdict is taken from the progress manager,
    // which must therefore be the one given to Test.
    return progress->Succeeded();
}

// Looks for the counterpart of an entry by name in diskFolder. A name that is given replaces the
// entry's own for this one call; children get an empty one and so are looked up under their own
// names.
void CArchiverDocument::CompareEntries(CTessaryFile* entry, CTessaryFile* diskFolder, const CString& name,
                                       int depth, CProgressManager* progress)
{
    CString diskName = name.IsEmpty() ? entry->GetName() : name;
    // This may change the name, so it has to run before the lookup; the task line below shows the
    // changed name as well.
    progress->FixFileName(diskName);
    const CRefPtr<CTessaryFile> counterpart = diskFolder->FindChild(diskName);

    if (entry->IsDirectory())
    {
        // A folder without a counterpart still moves the progress by the size of all its data, as
        // if its files had been compared.
        if (!counterpart || !counterpart->IsDirectory())
            return progress->Advance(GetTreeDataSize(entry));
        for (const CRefPtr<CTessaryFile>& child : entry->GetChildren(progress))
        {
            if (!child->IsDirectory())
                CompareEntries(child, counterpart, {}, depth, progress);
        }
        return;
    }
    // What is missing on the disk is no difference.
    if (!counterpart || counterpart->IsDirectory())
        return progress->Advance(entry->GetSize());

    progress->SetTask(IDS_TASK_COMPARING, diskName);
    try
    {
        // A difference arrives as an exception and is logged here, so the caller's loop goes on
        // with the next file. Other exceptions, such as a failed open, are not caught and end the
        // comparison.
        CompareFileData(entry, counterpart, progress);
    }
    catch (CCompareException* difference)
    {
        const CExceptionPtr owner(difference);
        progress->LogError(difference);
    }
}

// The entry sets the pace: each block of it is matched against as many bytes from the disk. The
// first difference throws, so a file yields at most one report.
void CArchiverDocument::CompareFileData(CTessaryFile* entry, CTessaryFile* diskFile, CProgressManager* progress)
{
    const CRefPtr<CIOStream> archived = entry->OpenStream(kModeSharedRead, nullptr, progress);
    const CRefPtr<CIOStream> onDisk = diskFile->OpenStream(kModeSharedRead, nullptr, progress);
    std::vector<BYTE> ours(kBlockSize);
    std::vector<BYTE> theirs(kBlockSize);
    FileSize reported = 0;
    while (true)
    {
        const int count = archived->Read(ours.data(), kBlockSize);
        if (count == 0)
        {
            // All of the entry has matched by now. One more byte from the disk file tells a longer
            // file from an equal one, and two empty files pass as equal.
            BYTE extra;
            if (onDisk->Read(&extra, 1) == 1)
                ThrowCompareException(CompareDifference::DiskFileLonger, entry, diskFile);
            break;
        }
        // A plain read could return early and look like the end of the file. Take an entry of
        // 10000 bytes, read in full blocks, and a disk file of 9000: the first 8192 match, then
        // 1808 are wanted and 808 arrive, which is reported as a shorter disk file.
        const int matched = ReadFully(*onDisk, theirs.data(), count);
        if (matched < count)
            ThrowCompareException(CompareDifference::DiskFileShorter, entry, diskFile);
        // Just the first count bytes belong to this block; what lies behind them is left from an
        // earlier one.
        if (!std::equal(ours.begin(), ours.begin() + count, theirs.begin()))
            ThrowCompareException(CompareDifference::ByteDiffers, entry, diskFile);
        const FileSize position = archived->GetProgressPosition();
        progress->Advance(position - reported);
        reported = position;
    }
    // Reached only when everything matched, as each difference leaves the function by its
    // exception.
    archived->CloseAndFinish();
}
