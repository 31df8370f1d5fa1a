/*
 * Copies or moves a file or a whole tree into a destination folder. Copy leads through CopyItem to
 * CopyFolder, MergeFolder or CopyOneFile, and the folder methods come back to Copy for each child
 * they do not leave out. With a parallel compressor, small files are handed over, and closing
 * their outputs and setting the details of new folders become steps that run later in the order of
 * the tree. Code that asks the user, or that needs earlier files complete, therefore calls
 * FinishHandedOver first. Sources of a move are deleted only after their copies are done.
 */
#include "framework/files/TreeCopier.h"

#include "framework/errors/ArchiverException.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/CompressData.h"
#include "framework/filters/FilterManager.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/DiskFileStream.h"
#include "framework/streams/IOStream.h"
#include "platform/ScopeExit.h"
#include "resources/strings/files.h"

#include <algorithm>

namespace
{

bool IsCompressing(const CCompressMethod* method)
{
    // A method of level 0 only stores, so it counts the same as no method.
    return method && method->GetLevel() != 0;
}

UINT ChooseTaskTitle(const CTessaryFile* source, const CCompressData& options)
{
    // The source's method is set against the target's. A compressed entry going to a plain folder
    // is extracted and one going to a compressing archive is converted, while a plain file is
    // compressed or copied.
    const bool compresses = IsCompressing(options.GetTargetMethod());
    if (IsCompressing(source->GetCompressMethod()))
        return compresses ? IDS_TASK_CONVERTING : IDS_TASK_EXTRACTING;
    return compresses ? IDS_TASK_COMPRESSING : IDS_TASK_COPYING;
}

// A comment that the target's format cannot hold is dropped.
void CopyComment(const CTessaryFile* source, CTessaryFile* target)
{
    try
    {
        target->SetComment(source->GetComment());
    }
    catch (CArchiverException* exception)
    {
        if (exception->GetCode() != ArchiveError::FileComment)
            throw;
        exception->Delete();
    }
}

// The copy has the read-only bit now, and the source must still go.
void DeleteMovedSource(CTessaryFile* source)
{
    // Windows refuses to delete a read-only file. The mask limits the change to that one bit.
    if (source->IsReadOnly())
        source->SetAttributes(0, kAttrReadOnly);
    source->Delete();
}

std::vector<BYTE> ReadToEnd(CIOStream& input, FileSize expected)
{
    std::vector<BYTE> data;
    // Only saves reallocations. The loop runs until a read gives 0, so the data may turn out
    // longer or shorter than expected.
    data.reserve(static_cast<std::size_t>(expected));
    for (;;)
    {
        const std::size_t size = data.size();
        // Makes room for a full block, and the second resize cuts it back to what was read. After
        // 10 bytes the vector has grown by 10, and the next block starts right behind them.
        data.resize(size + kTransferBlockSize);
        const int count = input.Read(data.data() + size, kTransferBlockSize);
        data.resize(size + static_cast<std::size_t>(count));
        if (count == 0)
            return data;
    }
}

// Into a file made for the copy, whose stream may take the details too: says whether it did.
bool WriteNewCopy(CTessaryFile* source, CIOStream& output, CTessaryFile* target, CProgressManager& progress)
{
    // Set before the source is opened, so that a source that cannot be opened abandons the output
    // too.
    CScopeExit abandon([&] { output.Abandon(); });
    const CRefPtr<CIOStream> input = source->OpenStream(kModeSharedRead, nullptr, &progress);
    TransferStream(*input, &output, progress);
    // The input first: finishing it is what finds a wrong checksum.
    input->CloseAndFinish();
    // Closes the output. That can still fail, so the guard is dismissed only afterwards.
    const bool detailed = target->FinishCopy(output, source);
    abandon.Dismiss();
    return detailed;
}

} // namespace

CTreeCopier::CTreeCopier(const CCompressData& options, CProgressManager& progress, bool move)
    : m_options(options), m_progress(progress), m_move(move)
{
    // Deleting the sources of a move would have to wait for their copies.
    if (!move && IsCompressing(options.GetTargetMethod()) && CParallelCompressor::IsUseful())
    {
        // The callback captures this, which holds because the compressor is a member and goes with
        // the copier.
        m_compressor = std::make_unique<CParallelCompressor>(
            progress, [this](CTessaryFile* source, const std::function<void()>& finish) {
                FinishInTurn(source, finish);
            });
    }
}

// What is still handed over is abandoned.
CTreeCopier::~CTreeCopier() = default;

CRefPtr<CTessaryFile> CTreeCopier::Copy(CTessaryFile* source, CTessaryFile* destination,
                                        const CString& newName)
{
    // Only the outermost call waits for the compressor. Children come back here with a depth above
    // 0 and are copied directly, since waiting after each of them would leave nothing to run in
    // parallel.
    if (!m_compressor || m_depth > 0)
        return CopyItem(source, destination, newName);
    ++m_depth;
    const CScopeExit leave([this] { --m_depth; });
    CRefPtr<CTessaryFile> copy;
    RunInTurn([&] { copy = CopyItem(source, destination, newName); });
    m_compressor->FinishAll();
    return copy;
}

void CTreeCopier::FinishHandedOver()
{
    if (m_compressor)
        m_compressor->FinishAll();
}

void CTreeCopier::RunInTurn(const std::function<void()>& action)
{
    // Without a compressor nothing is pending, and exceptions go straight out. With one, a failure
    // is handed to the compressor, because files that come before it in the tree may still be
    // unfinished.
    if (!m_compressor)
        return action();
    try
    {
        action();
    }
    catch (...)
    {
        m_compressor->FinishBefore(std::current_exception());
    }
}

CRefPtr<CTessaryFile> CTreeCopier::CopyItem(CTessaryFile* source, CTessaryFile* destination,
                                            const CString& newName)
{
    if (!source->IsDirectory())
        return CopyOneFile(source, destination, ChooseName(source, destination, newName));

    // It would go on copying its own copies.
    if (destination->IsInside(source))
        ThrowFileException(os::kErrorAccessDenied, destination);
    if (!m_options.IgnoresFolders())
        return CopyFolder(source, destination, ChooseName(source, destination, newName));
    // With folders ignored, the children land directly in the destination: copying folder "a" with
    // "b.txt" in it makes "b.txt" there and no "a". The destination itself is returned as the
    // copy.
    CopyChildren(source, destination);
    return destination;
}

void CTreeCopier::CopyChild(CTessaryFile* child, CTessaryFile* target)
{
    // A child left out of a move stays in its folder, which CopyChildren then finds not empty and
    // keeps.
    if (!IsLeftOut(child))
        Copy(child, target, {});
}

bool CTreeCopier::ConfirmReplace(CTessaryFile* source, CTessaryFile* existing)
{
    return m_progress.ConfirmReplace(source, existing);
}

bool CTreeCopier::IsLeftOut(const CTessaryFile* child) const
{
    // Asked only about children. A folder given to Copy by the caller is entered even without
    // recursion, and its files are copied.
    return child->IsDirectory() && !m_options.IsRecursive();
}

CString CTreeCopier::ChooseName(CTessaryFile* source, CTessaryFile* destination, const CString& newName)
{
    CString name = newName;
    // A given name wins over the source's own. The progress manager may then change it, and the
    // destination makes it safe last, so that the name checked is the one used.
    if (name.IsEmpty())
        name = m_options.UsesShortNames() ? source->GetShortName() : source->GetName();
    m_progress.FixFileName(name);

    const CString safeName = destination->MakeSafeChildName(name);
    if (safeName != name)
    {
        // The notice has to come after the files that precede this one.
        FinishHandedOver();
        m_progress.OnUnsafeName(name, safeName);
    }
    return safeName;
}

CRefPtr<CTessaryFile> CTreeCopier::CopyFolder(CTessaryFile* source, CTessaryFile* destination,
                                              const CString& name)
{
    // A folder of the name is merged with, not made again. Null from there means that it was
    // skipped.
    if (const CRefPtr<CTessaryFile> existing = destination->FindChild(name))
        return MergeFolder(source, existing);

    const CRefPtr<CTessaryFile> target = destination->CreateChild(name, kAttrDirectory);
    // A failure of a file handed over before would have kept the folder from being made.
    if (m_compressor)
        m_compressor->AddStep([] {}, [target] { IgnoreErrors([&] { target->Delete(); }); });
    // Taken first, because a move changes and then deletes the source. Set last, because filling the target
    // does.
    const CTime time = source->GetTime();
    const UINT attributes = source->GetAttributes();
    // Tells CreateInNewFolder that this folder holds only what this copy put there. Nested folders
    // are added and taken off again as on a stack, also when a child throws.
    m_newFolders.push_back(target);
    CScopeExit leave([this] { m_newFolders.pop_back(); });
    CopyChildren(source, target);
    // Holds its own reference to the target and copies of the time and attributes, because as a
    // step of the compressor it may run after this method has returned. Its place in the queue
    // puts it behind the files of the folder.
    const auto finish = [target, time, attributes] {
        target->SetTimeAndAttributes(time, attributes, kAttrDos);
    };
    if (m_compressor)
        m_compressor->AddStep(finish, {});
    else
        finish();
    return target;
}

CRefPtr<CTessaryFile> CTreeCopier::MergeFolder(CTessaryFile* source, CTessaryFile* existing)
{
    // A folder moved to where it already is must stay. An empty one would otherwise be deleted at
    // the end of CopyChildren.
    if (existing->IsSameFile(source))
        return existing;
    FinishHandedOver();
    // When only newer files are copied, the times decide for each file and no question is asked.
    // Null tells the caller that the folder was skipped.
    if (m_options.GetOperation() != CopyOperation::OnlyNewer && !ConfirmReplace(source, existing))
        return {};
    if (!existing->IsDirectory())
        ThrowFileException(os::kErrorAlreadyExists, existing);

    // The answer for the folder holds for everything in it.
    const bool replacedAll = m_progress.SetReplaceAll(true);
    // Also runs when a child throws, so that the answer does not spread to the folder's
    // neighbours.
    const CScopeExit restore([&] { m_progress.SetReplaceAll(replacedAll); });
    // A merged folder takes over the attributes but, unlike a new one in CopyFolder, keeps its
    // time.
    existing->SetAttributes(source->GetAttributes(), kAttrDos);
    CopyChildren(source, existing);
    return existing;
}

void CTreeCopier::CopyChildren(CTessaryFile* source, CTessaryFile* target)
{
    // The list is taken beforehand, so a move can delete children while the loop goes through
    // them.
    for (const CRefPtr<CTessaryFile>& child : source->GetChildren(&m_progress))
        CopyChild(child, target);
    // Whatever is still there was skipped, and exists nowhere else.
    if (m_move && !source->HasChildren())
        DeleteMovedSource(source);
}

// In a folder that this copy made, a name is in use only where the source repeats it, and making the file
// tells that as well as looking for it first does, at half the cost: under Wine, looking for a name that is
// not there reads the whole folder.
CRefPtr<CIOStream> CTreeCopier::CreateInNewFolder(CTessaryFile* destination, const CString& name,
                                                  CRefPtr<CTessaryFile>& target)
{
    // Null sends CopyOneFile on to look the name up. That is needed in a folder that was there
    // before, and when only existing files are to be replaced, since nothing new may be made then.
    if (m_options.GetOperation() == CopyOperation::OnlyExisting ||
        std::find(m_newFolders.begin(), m_newFolders.end(), destination) == m_newFolders.end())
        return {};
    try
    {
        return destination->CreateChildForWriting(name, kModeWrite, &m_options, &m_progress, target);
    }
    catch (CTessaryFileException* exception)
    {
        if (exception->GetErrorClass() != FileErrorClass::AlreadyExists)
            throw;
        exception->Delete();
        // The source has two items of this name. The caller now finds the copy of the first and
        // treats it like any other existing file.
        return {};
    }
}

CRefPtr<CTessaryFile> CTreeCopier::CopyOneFile(CTessaryFile* source, CTessaryFile* destination,
                                               const CString& name)
{
    CRefPtr<CTessaryFile> made;
    // The quick way for folders made by this copy: a stream means that the name was free.
    if (const CRefPtr<CIOStream> output = CreateInNewFolder(destination, name, made))
        return CopyIntoNewFile(source, made, output, name);

    const CopyOperation operation = m_options.GetOperation();
    const CRefPtr<CTessaryFile> existing = destination->FindChild(name);
    if (!existing && operation == CopyOperation::OnlyExisting)
        return {};
    if (existing)
    {
        // Equal times count as up to date: if both files are from 10:00, the existing one stays.
        // Returning here also leaves the source of a move in place.
        if (existing->IsSameFile(source) ||
            (operation == CopyOperation::OnlyNewer && existing->GetTime() >= source->GetTime()))
            return existing;
        // The existing file may be an earlier copy of this same run that is still being
        // compressed. It has to be complete before it is asked about and replaced.
        FinishHandedOver();
        if (operation != CopyOperation::OnlyNewer && !ConfirmReplace(source, existing))
            return {};
        // A file cannot take the place of a folder, even when the user agreed.
        if (existing->IsDirectory())
            ThrowFileException(os::kErrorAlreadyExists, existing);
    }
    else if (m_compressor)
    {
        // With a compressor, a file under a free name goes the same way as in a new folder, so
        // that it can be handed over.
        CRefPtr<CTessaryFile> target;
        const CRefPtr<CIOStream> output =
            destination->CreateChildForWriting(name, kModeWrite, &m_options, &m_progress, target);
        if (!output)
            ThrowFileException(os::kErrorAccessDenied, destination);
        return CopyIntoNewFile(source, target, output, name);
    }

    const CProgressTask task(&m_progress, ChooseTaskTitle(source, m_options), name);
    // Reached when an existing file is replaced, or when there is no compressor.
    const CRefPtr<CTessaryFile> copy = WriteCopy(source, destination, name, existing);
    // The source goes only after WriteCopy has returned, so a copy that fails leaves it in place.
    if (m_move)
        DeleteMovedSource(source);
    return copy;
}

CRefPtr<CTessaryFile> CTreeCopier::CopyIntoNewFile(CTessaryFile* source, CTessaryFile* target,
                                                   CIOStream* output, const CString& name)
{
    // Covers the time until someone else answers for the new file: the hand-over, or FillNewCopy.
    CScopeExit discard([&] {
        output->Abandon();
        IgnoreErrors([&] { target->Delete(); });
    });
    if (std::optional<CParallelCompressor::File> file = PrepareHandOver(source, target, output, name))
    {
        // From here on the abandon function inside the hand-over does what this guard did.
        discard.Dismiss();
        m_compressor->HandOver(std::move(*file));
        // The target is returned while its data may still be on the way.
        return target;
    }
    const CProgressTask task(&m_progress, ChooseTaskTitle(source, m_options), name);
    // FillNewCopy and WriteNewCopy have guards of their own for the same two steps, which would
    // otherwise be done twice.
    discard.Dismiss();
    FillNewCopy(source, target, output);
    if (m_move)
        DeleteMovedSource(source);
    return target;
}

std::optional<CParallelCompressor::File> CTreeCopier::PrepareHandOver(CTessaryFile* source,
                                                                      CTessaryFile* target, CIOStream* output,
                                                                      const CString& name)
{
    // An empty result means that the caller writes the file itself.
    if (!m_compressor)
        return {};
    // A large file is compressed here, and whatever waits goes first.
    if (!source->IsSizeKnown() || source->GetSize() > CParallelCompressor::kLargestFile ||
        !CParallelCompressor::CanTake(*output))
    {
        // The caller compresses this file at once, so the files before it are finished to keep the
        // order.
        FinishHandedOver();
        return {};
    }

    CParallelCompressor::File file;
    file.taskTitle = ChooseTaskTitle(source, m_options);
    file.taskName = name;
    // A plain file of the disk is opened and read by the worker, which uses nothing that another thread does;
    // anything else is read here.
    if ((file.input = source->PrepareDiskStream(kModeSharedRead, file.inputPath)))
    {
        file.inputMode = kModeSharedRead;
        file.size = source->GetSize();
        // The file is not opened yet and no stream can be asked for its progress, so the size
        // stands for both values.
        file.progressLength = file.progressEnd = file.size;
    }
    else
    {
        ReadHandedOverFile(source, file);
    }
    file.source = source;
    // A reference cast throws std::bad_cast where a pointer cast would give null, so a stream of
    // another kind does not get through as a null pointer.
    file.output = &dynamic_cast<CFilterManager&>(*output);
    // Runs after this method has returned, so it takes counted references in place of the plain
    // pointers. It also captures this, so the copier has to outlive it.
    file.finish = [this, source = CRefPtr(source), target = CRefPtr(target), output = CRefPtr(output)] {
        FinishHandedOverFile(source, target, output);
    };
    file.abandon = [target = CRefPtr(target), output = CRefPtr(output)] {
        output->Abandon();
        IgnoreErrors([&] { target->Delete(); });
    };
    return file;
}

void CTreeCopier::ReadHandedOverFile(CTessaryFile* source, CParallelCompressor::File& file)
{
    // Tells the handler whether there is any progress to show. A source that could not be opened
    // has none.
    bool opened = false;
    try
    {
        const CRefPtr<CIOStream> input = source->OpenStream(kModeSharedRead, nullptr, &m_progress);
        opened = true;
        // Kept for later, because the task that shows this progress begins only when the file's
        // turn comes.
        file.progressLength = input->GetProgressLength();
        file.data = ReadToEnd(*input, source->GetSize());
        // Counts the bytes that were really read, which may differ from the size the source gives.
        file.size = static_cast<FileSize>(file.data.size());
        file.progressEnd = input->GetProgressPosition();
        // Finishing it is what finds a wrong checksum.
        input->CloseAndFinish();
    }
    catch (...)
    {
        // In its turn, and within its task, as if it had been read there.
        m_compressor->FinishBefore(std::current_exception(), [&] {
            const CProgressTask task(&m_progress, file.taskTitle, file.taskName);
            if (opened)
            {
                m_progress.SetTotal(file.progressLength);
                m_progress.SetPosition(file.progressEnd);
            }
        });
    }
}

void CTreeCopier::FinishHandedOverFile(CTessaryFile* source, CTessaryFile* target, CIOStream* output)
{
    // Closing the output can still fail after all data has been compressed, and the incomplete
    // target then has to go.
    CScopeExit discard([&] {
        output->Abandon();
        IgnoreErrors([&] { target->Delete(); });
    });
    const bool detailed = target->FinishCopy(*output, source);
    // Dismissed before the details are copied: a complete copy is not deleted because its time or
    // comment could not be set.
    discard.Dismiss();
    if (!detailed)
        CopyFileDetails(source, target);
}

CRefPtr<CTessaryFile> CTreeCopier::WriteCopy(CTessaryFile* source, CTessaryFile* destination,
                                             const CString& name, CTessaryFile* existing)
{
    if (existing)
    {
        // The data goes to a staged file, so the existing one stays whole until the commit. A
        // failure before that deletes only the staged file.
        const CRefPtr<CTessaryFile> target = existing->BeginReplace();
        CScopeExit discard([&] { IgnoreErrors([&] { target->Delete(); }); });
        // Closes both streams before it returns, so the staged file is no longer open when the
        // commit renames it.
        CopyFileData(source, target, m_options, m_progress);
        const CRefPtr<CTessaryFile> copy = existing->CommitReplace(target);
        discard.Dismiss();
        // The details go to the returned file, which has the place now and need not be the staged
        // object.
        CopyFileDetails(source, copy);
        return copy;
    }

    CRefPtr<CTessaryFile> target;
    const CRefPtr<CIOStream> output =
        destination->CreateChildForWriting(name, kModeWrite, &m_options, &m_progress, target);
    // Null comes from a destination that cannot hold files.
    if (!output)
        ThrowFileException(os::kErrorAccessDenied, destination);
    FillNewCopy(source, target, output);
    return target;
}

void CTreeCopier::FillNewCopy(CTessaryFile* source, CTessaryFile* target, CIOStream* output)
{
    // The guard in WriteNewCopy runs first when an exception passes through, so the output is
    // abandoned before its file is deleted.
    CScopeExit discard([&] { IgnoreErrors([&] { target->Delete(); }); });
    const bool detailed = WriteNewCopy(source, *output, target, m_progress);
    discard.Dismiss();
    if (!detailed)
        CopyFileDetails(source, target);
}

void TransferStream(CIOStream& input, CIOStream* output, CProgressManager& progress)
{
    // Left as it comes: clearing it would cost a small file more than its copy.
    const auto block = std::make_unique_for_overwrite<BYTE[]>(kCopyBlockSize);
    // Total and position both come from the input, so they share one measure whatever the output
    // does.
    progress.SetTotal(input.GetProgressLength());
    while (const int count = input.Read(block.get(), kCopyBlockSize))
    {
        // CTessaryFile::Test passes no output and only wants the data read.
        if (output)
            output->Write(block.get(), count);
        progress.SetPosition(input.GetProgressPosition());
    }
    // The last read gives 0 and skips the call in the loop, but may have moved the input's
    // progress. For an empty input this is the only call.
    progress.SetPosition(input.GetProgressPosition());
}

void CopyFileData(CTessaryFile* source, CTessaryFile* target, const CCompressData& options,
                  CProgressManager& progress)
{
    const CRefPtr<CIOStream> input = source->OpenStream(kModeSharedRead, nullptr, &progress);
    const CRefPtr<CIOStream> output = target->OpenStream(kModeWrite, &options, &progress);
    // Declared after both streams, so on a failure it runs while they still exist.
    CScopeExit abandon([&] { output->Abandon(); });
    TransferStream(*input, output, progress);
    // The input first: finishing it is what finds a wrong checksum.
    input->CloseAndFinish();
    // Closing can fail too, so the guard stays active until it has succeeded.
    output->CloseAndFinish();
    abandon.Dismiss();
}

void CopyFileDetails(const CTessaryFile* source, CTessaryFile* target)
{
    // The comment goes first, because the attributes may make the target read-only.
    CopyComment(source, target);
    target->SetTimeAndAttributes(source->GetTime(), source->GetAttributes(), kAttrDos);
}
