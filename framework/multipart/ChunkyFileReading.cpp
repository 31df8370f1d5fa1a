// How CChunkyFile finds the parts of an existing archive.

#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "framework/temp/TempFileSystem.h"

#include <algorithm>

namespace
{

// Opens streams of its own, which leaves those of the parts where they are. If one file is the
// beginning of the other, the loop ends without a difference and the last test tells them apart.
bool HaveSameContents(CTessaryFile* a, CTessaryFile* b)
{
    const CRefPtr<CIOStream> first = a->OpenStream(kModeSharedRead, nullptr, nullptr);
    const CRefPtr<CIOStream> second = b->OpenStream(kModeSharedRead, nullptr, nullptr);
    while (!first->IsAtEnd() && !second->IsAtEnd())
    {
        if (first->GetByte() != second->GetByte())
            return false;
    }
    return first->IsAtEnd() && second->IsAtEnd();
}

// Each disk of a set may hold its part under the same path, so that says nothing.
bool AreCopiesOfOneFile(CTessaryFile* a, CTessaryFile* b)
{
    // Name and time are compared first, so contents are read only when both agree.
    return a->GetName().CompareNoCase(b->GetName()) == 0 && a->GetTime() == b->GetTime() &&
           HaveSameContents(a, b);
}

} // namespace

void CChunkyFile::OpenExisting(CTessaryFile* file, CProgressManager* progress)
{
    Part part = MakeReadPart(file, progress);
    // The searcher's answer is not used here: the first file becomes a part even if refused,
    // unlike in AppendPartFile.
    LocatePart(part, progress);
    // Without a destination the file counts as being read, which FindNextPart requires.
    m_destination = nullptr;
    // Must come before the part is moved into the list.
    m_name = part.name;
    AppendPart(std::move(part));
}

void CChunkyFile::AddNextPart(CProgressManager* progress)
{
    // Each refused candidate joins the list that FindNextPart leaves out, so a round brings a
    // different file or ends in an exception.
    for (std::vector<Part> rejected;;)
    {
        Part part = FindNextPart(rejected, progress);
        if (!IsAmong(part, m_parts) && LocatePart(part, progress))
            return AppendPart(std::move(part));
        // LocatePart may have opened a stream. It is closed, but the file stays in the list for
        // later comparisons.
        ClosePart(part);
        rejected.push_back(std::move(part));
    }
}

bool CChunkyFile::AppendPartFile(CTessaryFile* file, CProgressManager* progress)
{
    Part part{file, file->GetName()};
    const bool accepted = LocatePart(part, progress);
    if (accepted)
        AppendPart(std::move(part));
    return accepted;
}

void CChunkyFile::AddWritePart(CTessaryFile* file, FileSize dataOffset, FileSize length)
{
    // AppendPart fills in the start. The capacity stays 0, so HasWritePart doesn't take this for a
    // part still being written.
    AppendPart({.file = file,
                .name = file->GetName(),
                .dataOffset = dataOffset,
                .length = length < 0 ? file->GetSize() : length});
}

void CChunkyFile::SetPartDataOffset(int index, FileSize offset)
{
    Part& part = m_parts[index];
    // Moving the offset of a 100-byte part from 0 to 20 leaves 80 bytes. Moving it to 150 is cut
    // to 100 and leaves the part empty. A smaller offset makes the difference negative, and the
    // part grows.
    const FileSize lost = std::min(offset - part.dataOffset, part.length);
    part.dataOffset += lost;
    part.length -= lost;
    // Later parts move by the same amount, so that the range has no gaps and the search in
    // GetPartStream still works.
    for (Part& later : std::span(m_parts).subspan(index + 1))
        later.start -= lost;
}

CRefPtr<CTessaryFile> CChunkyFile::CopyToTemporary(CTessaryFile* file, CProgressManager* progress)
{
    // The temporary store has to exist before the copy below uses it.
    CreateTempFileSystem({});
    const CCompressData options;
    CProgressManager silent;
    return file->CopyTo(g_tempFileSystem, {}, &options, progress ? progress : &silent);
}

CChunkyFile::Part CChunkyFile::MakeReadPart(CTessaryFile* file, CProgressManager* progress)
{
    // The part keeps the name of the original file, whatever its copy is called.
    if (file->IsRemovable())
        return {CopyToTemporary(file, progress), file->GetName(), PartState::Copied};
    return {file, file->GetName()};
}

bool CChunkyFile::IsAmong(const Part& part, const std::vector<Part>& parts)
{
    return std::ranges::any_of(parts, [&](const Part& other) {
        // Two copies of the same file are separate files in the temporary store, so they are
        // compared by what they hold. In other cases the files' identity decides.
        if (part.state == PartState::Copied && other.state == PartState::Copied)
            return AreCopiesOfOneFile(part.file, other.file);
        return part.file->IsSameFile(other.file);
    });
}

bool CChunkyFile::LocatePart(Part& part, CProgressManager* progress)
{
    // The searcher is handed the open stream, so this comes first. The part's data offset and
    // length are left to LocateData, and AppendPart needs the length to place whatever follows.
    OpenPart(part, kModeRead, progress);
    return m_searcher->LocateData(part.file, part.stream, part.dataOffset, part.length);
}

CChunkyFile::Part CChunkyFile::FindNextPart(const std::vector<Part>& rejected,
                                            CProgressManager* progress) const
{
    // A file being written has no further parts to find, and GuessNextFiles needs a last part to
    // start from.
    if (m_destination || m_parts.empty())
        ThrowArchiverException(ArchiveError::PrematureEof);

    // The guesses start over at each call, and those already rejected are skipped. Only when none
    // is left is the user asked, by number: with two parts known, for part 3.
    for (const CRefPtr<CTessaryFile>& file : GuessNextFiles())
    {
        if (Part part = MakeReadPart(file, progress); !IsAmong(part, rejected))
            return part;
    }
    // A wrong answer earns another question, but the same wrong answer twice ends the search.
    if (const CRefPtr<CTessaryFile> file = progress ? progress->AskForPart(GetPartCount() + 1) : nullptr)
    {
        if (Part part = MakeReadPart(file, progress); !IsAmong(part, rejected))
            return part;
    }
    ThrowArchiverException(ArchiveError::PrematureEof);
}

std::vector<CRefPtr<CTessaryFile>> CChunkyFile::GuessNextFiles() const
{
    // A copy in the temporary store lies in no folder.
    const CRefPtr<CTessaryFile> last = m_parts.back().file;
    const CRefPtr<CTessaryFile> folder = last ? last->GetParent() : nullptr;
    // With no guesses, FindNextPart goes straight on to asking the user.
    if (!folder || !m_guessPartNames)
        return {};

    std::vector<CRefPtr<CTessaryFile>> files;
    for (const CString& name : m_searcher->GuessNextNames(*last))
    {
        if (const CRefPtr<CTessaryFile> file = folder->FindChild(name); file && !file->IsDirectory())
            files.push_back(file);
    }
    return files;
}
