// How CChunkyFile makes the parts of a new archive.

#include "framework/disk/Formatter.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/multipart/ReplaceTransaction.h"
#include "framework/progress/ProgressManager.h"

#include <algorithm>

namespace
{

// A fresh disk lacks the folder that was chosen on the first.
void RecreateFolder(CTessaryFile* folder)
{
    const CRefPtr<CTessaryFile> parent = folder->GetParent();
    if (!parent || folder->Exists())
        return;
    RecreateFolder(parent);
    parent->CreateChild(folder->GetName(), kAttrDirectory);
}

int WriteAt(CIOStream& stream, FileSize position, const BYTE* data, int length, FileSize room)
{
    // Seeking would flush the stream at every write.
    if (stream.GetPosition() != position)
        stream.SeekTo(position);
    const int count = static_cast<int>(std::min<FileSize>(length, room));
    stream.Write(data, count);
    return count;
}

} // namespace

void CChunkyFile::SetDestination(CTessaryFile* folder, const CString& name)
{
    m_destination = folder;
    m_name = name;
}

void CChunkyFile::SetSplitting(FileSize maxPartSize, SplitMode mode)
{
    m_splitMode = mode;
    SetMaxPartSize(mode == SplitMode::MaximumSize ? maxPartSize : kUnlimitedSize);
}

CChunkyFile::Part& CChunkyFile::GetWritePart(CProgressManager* progress)
{
    if (!m_destination)
        ThrowFileException(os::kErrorAccessDenied, this);
    if (!HasWritePart())
        NextWritePart(progress);
    return m_parts.back();
}

void CChunkyFile::EndWritePart()
{
    if (!IsSplitting() || !HasWritePart() || m_parts.back().length == 0)
        return;
    m_parts.back().capacity = 0;
    ClosePart(m_parts.back());
}

void CChunkyFile::NextWritePart(CProgressManager* progress)
{
    const bool removable = m_destination->IsRemovable();
    const bool spanning = removable && IsSplitting();
    m_usedRemovableMedia = m_usedRemovableMedia || removable;

    const CString name = IsSplitting() ? m_searcher->MakePartName(m_name, GetPartCount(), removable) : m_name;
    CProgressManager silent;
    AppendPart(spanning ? CreateSpannedPart(name, progress ? progress : &silent) : CreateTemporaryPart(name));

    Part& part = m_parts.back();
    part.capacity = spanning ? std::min(m_maxPartSize, m_destination->GetFreeSpace()) : m_maxPartSize;
    if (part.capacity <= 0)
        ThrowFileException(os::kErrorDiskFull, part.file);
}

CChunkyFile::Part CChunkyFile::CreateTemporaryPart(const CString& name) const
{
    // One part would take the other's place.
    if (std::ranges::any_of(m_parts, [&](const Part& part) { return part.name.CompareNoCase(name) == 0; }))
        ThrowFileExceptionForName(os::kErrorAlreadyExists, name);
    return {m_destination->CreateTemporaryFile(), name, PartState::Temporary};
}

CChunkyFile::Part CChunkyFile::CreateSpannedPart(const CString& name, CProgressManager* progress)
{
    if (!m_parts.empty())
    {
        ClosePart(m_parts.back());
        m_parts.back().file = nullptr;
        progress->AskForDisk(GetPartCount() + 1);
    }
    PrepareDisk(m_searcher->GetVolumeLabel(GetPartCount()), progress);
    RecreateFolder(m_destination);
    return {m_destination->CreateChild(name, 0, IfExists::Truncate), name, PartState::Spanned};
}

void CChunkyFile::PrepareDisk(const CString& label, CProgressManager* progress) const
{
    if (m_splitMode == SplitMode::SpanAndFormatHighest || m_splitMode == SplitMode::SpanAndFormatFirst)
    {
        const MediaChoice media =
            m_splitMode == SplitMode::SpanAndFormatHighest ? MediaChoice::Highest : MediaChoice::First;
        CFormatter(progress).Format(m_destination->GetPath('\\'), media, "FAT", label, false, 0);
        return;
    }
    if (m_splitMode == SplitMode::SpanAndErase)
        m_destination->DeleteContents();
    m_destination->SetLabel(label);
}

int CChunkyFile::Overwrite(FileSize position, const BYTE* data, int length, CProgressManager* progress)
{
    if (!m_destination)
        ThrowFileException(os::kErrorAccessDenied, this);
    const PartStream part = GetPartStream(kModeWrite, position, progress);
    const FileSize offset = position - part.start;
    return WriteAt(*part.stream, part.dataOffset + offset, data, length, part.length - offset);
}

int CChunkyFile::Append(const BYTE* data, int length, CProgressManager* progress)
{
    if (const Part& current = GetWritePart(progress); current.length == current.capacity)
        EndWritePart();
    Part& part = GetWritePart(progress);
    // Only a limit without a way to split leaves the part full.
    if (part.length == part.capacity)
        ThrowFileExceptionForName(os::kErrorDiskFull, part.name);

    OpenPart(part, kModeWrite, progress);
    const int count = WriteAt(*part.stream, part.length, data, length, part.capacity - part.length);
    part.length += count;
    return count;
}

void CChunkyFile::FinishParts(bool commit, CProgressManager* progress)
{
    if (commit && m_destination)
        CommitParts(progress);
    for (Part& part : m_parts)
    {
        if (part.state != PartState::Temporary && part.state != PartState::Spanned)
            continue;
        if (commit)
            part.state = PartState::Permanent;
        else
            DiscardPart(part);
    }
    m_complete = m_complete || m_destination;
    m_destination = nullptr;
}

void CChunkyFile::CommitParts(CProgressManager* progress)
{
    // An archive of no bytes is a file too.
    if (m_parts.empty())
        NextWritePart(progress);
    CloseStreams();

    std::vector<Part> placed = m_parts;
    const auto first = std::ranges::find(placed, PartState::Temporary, &Part::state);
    if (first == placed.end())
        return;

    // The first part, by which the archive is known, is the one that is replaced in one step.
    CReplaceTransaction transaction(m_destination, progress);
    for (Part& part : std::span(first + 1, placed.end()))
        part.file = transaction.Place(part.file, part.name);
    first->file = transaction.PlaceLast(first->file, first->name);
    m_parts = std::move(placed);
}
