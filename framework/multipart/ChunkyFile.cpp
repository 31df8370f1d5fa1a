/*
 * Keeps the ordered list of parts that form one range of bytes, and opens, closes and discards
 * their files. GetPartStream turns a position into a part, adding parts until the range reaches
 * that far. Streams are opened on demand and may be closed between uses.
 */
#include "framework/multipart/ChunkyFile.h"

#include "framework/errors/TessaryFileException.h"
#include "framework/multipart/ChunkyFileStream.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CChunkyFile, CTessaryFile)

CChunkyFile::~CChunkyFile()
{
    // Temporary parts are discarded first, so the loop closes only the streams that remain. Errors
    // are ignored because a destructor must not throw.
    CChunkyFile::Delete();
    for (Part& part : m_parts)
        IgnoreErrors([&] { ClosePart(part); });
}

CString CChunkyFile::GetName() const
{
    return m_parts.empty() ? "(Empty)" : "CChunkyFile (\"" + m_parts[0].name + "\")";
}

CString CChunkyFile::GetPath(char separator) const
{
    return !m_parts.empty() && m_parts[0].file ? m_parts[0].file->GetPath(separator) : CString();
}

CRefPtr<CTessaryFile> CChunkyFile::GetParent() const
{
    return !m_parts.empty() && m_parts[0].file ? m_parts[0].file->GetParent() : nullptr;
}

CRefPtr<CIOStream> CChunkyFile::OpenStream(UINT mode, const CCompressData*, CProgressManager* progress)
{
    const auto stream = MakeRef<CChunkyFileStream>(mode, this);
    // Balanced by OnStreamClosed, which the stream calls once when it leaves the file.
    ++m_openStreams;
    stream->SetProgressManager(progress);
    return stream;
}

void CChunkyFile::Delete()
{
    for (Part& part : m_parts)
    {
        if (part.state == PartState::Temporary)
            DiscardPart(part);
    }
}

void CChunkyFile::SetSearcher(std::unique_ptr<CChunkySearcher> searcher)
{
    m_installedSearcher = std::move(searcher);
    // The previous searcher is gone by now, so the pointer must move to the new one before it is
    // used.
    m_searcher = m_installedSearcher.get();
    m_searcher->SetExtractorType(GetExtractorType());
}

void CChunkyFile::SetExtractorType(int type)
{
    CChunkySearcher::SetExtractorType(type);
    m_searcher->SetExtractorType(type);
}

FileSize CChunkyFile::GetKnownLength() const
{
    return m_lengthKnown || m_complete ? GetPartsLength() : kUnlimitedSize;
}

CChunkyFile::PartStream CChunkyFile::GetPartStream(UINT mode, FileSize position, CProgressManager* progress)
{
    // Ends when the parts reach the position, or when AddNextPart throws.
    while (position >= GetPartsLength())
        AddNextPart(progress);
    // Finds the first part that ends after the position. With parts ending at 100 and 250,
    // position 99 is in the first and 100 in the second; an empty part is passed over.
    Part& part = *std::ranges::upper_bound(m_parts, position, {}, &Part::GetEnd);
    OpenPart(part, mode, progress);
    return {part.stream, part.start, part.length, part.dataOffset};
}

void CChunkyFile::CloseStreams()
{
    for (Part& part : m_parts)
        ClosePart(part);
}

void CChunkyFile::AppendPart(Part part)
{
    part.start = GetPartsLength();
    m_parts.push_back(std::move(part));
}

void CChunkyFile::OpenPart(Part& part, UINT mode, CProgressManager* progress)
{
    const bool write = mode & kModeWrite;
    // A writable stream also serves for reading, but a read-only one is closed and reopened for
    // writing.
    if (part.stream && (!write || part.stream->IsWritable()))
        return;
    ClosePart(part);
    if (part.file)
        part.stream = part.file->OpenStream(write ? kModeReadWrite : kModeSharedRead | kModeRandomAccess,
                                            nullptr, progress);
    if (!part.stream)
        ThrowFileExceptionForName(os::kErrorFileNotFound, part.name);
}

void CChunkyFile::ClosePart(Part& part)
{
    // The part gives up its stream before closing it, so an error here can't lead to a second
    // close.
    if (const CRefPtr<CIOStream> stream = std::exchange(part.stream, nullptr))
        stream->CloseAndFinish();
}

void CChunkyFile::DiscardPart(Part& part)
{
    if (const CRefPtr<CIOStream> stream = std::exchange(part.stream, nullptr))
        stream->Abandon();
    if (const CRefPtr<CTessaryFile> file = std::exchange(part.file, nullptr))
        IgnoreErrors([&] { file->Delete(); });
    // With this state, a later Delete passes over the part.
    part.state = PartState::Permanent;
}
