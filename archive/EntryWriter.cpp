#include "archive/EntryWriter.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/files/TreeCopier.h"
#include "framework/multipart/ChunkyFileStream.h"
#include "framework/progress/ProgressManager.h"

#include <algorithm>

namespace
{

void ReportPosition(const ArchiveOutput& output)
{
    if (!output.IsCountingOnly())
        output.progress->SetPosition(output.stream.GetPosition());
}

void CopyBlocks(CIOStream& source, FileSize size, ArchiveOutput& output)
{
    BYTE block[kTransferBlockSize] = {};
    while (size > 0)
    {
        const int count = static_cast<int>(std::min<FileSize>(size, std::ssize(block)));
        if (!output.stream.IsCountingOnly())
            source.ReadExact(block, count);
        output.stream.Write(block, count);
        size -= count;
        ReportPosition(output);
    }
}

// With its line end: CR LF, or a CR or an LF alone. Not ReadNonEmptyLine of framework/streams: a copy keeps
// every byte, its line ends and empty lines too, stops at the entry's size even inside a line, and finds an
// entry cut when its data ends first; that reader drops line ends and empty lines, takes any run of CR and LF
// for one line end, reads a long line through and ends the last line at the end of the stream.
std::string TakeLine(CIOStream& source, FileSize limit)
{
    std::string line;
    while (std::ssize(line) < limit && !line.ends_with('\n'))
    {
        const std::span<const BYTE> ahead = source.PeekWindow();
        if (ahead.empty())
            ThrowArchiverException(ArchiveError::PrematureEof);
        if (line.ends_with('\r') && ahead[0] != '\n')
            break;
        line += static_cast<char>(source.GetByte());
    }
    return line;
}

void CopyLines(CIOStream& source, FileSize size, ArchiveOutput& output)
{
    auto* const parts = dynamic_cast<CChunkyFileStream*>(&output.stream);
    while (size > 0)
    {
        const std::string line = TakeLine(source, size);
        const int length = static_cast<int>(line.size());
        if (parts)
            parts->EnsureRoomInPart(length);
        output.stream.Write(line.data(), length);
        size -= length;
        ReportPosition(output);
    }
}

} // namespace

void CEntryWriter::WriteEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    // Lets the user cancel, also while measuring and among entries without data.
    output.progress->Advance(0);
    if (entry.IsSubarchiveRoot())
        WriteSubarchiveEntry(entry, output);
    else if (entry.IsFolder())
        WriteFolder(entry, output);
    else
        CopyEntryData(entry, output);
}

void CEntryWriter::WriteChildren(const CArchiverFile& folder, ArchiveOutput& output)
{
    for (CArchiverFile* child : folder.GetEntries())
        WriteEntry(*child, output);
}

void CEntryWriter::WriteFolder(CArchiverFile& folder, ArchiveOutput& output)
{
    if (!WriteEntryHeader(folder, output))
        return;
    WriteChildren(folder, output);
    AfterFolder(folder, output);
}

void CEntryWriter::WriteSubarchiveEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    entry.SaveSubarchive(output.progress);
    CopyEntryData(entry, output);
}

void CEntryWriter::CopyEntryData(CArchiverFile& entry, ArchiveOutput& output)
{
    WriteFileEntry(entry, output, CopyBlocks);
}

void CEntryWriter::CopyEntryText(CArchiverFile& entry, ArchiveOutput& output)
{
    WriteFileEntry(entry, output, CopyLines);
}

void CEntryWriter::WriteFileEntry(CArchiverFile& entry, ArchiveOutput& output, CopyFunction copy)
{
    if (!WriteEntryHeader(entry, output))
        return;
    const CRefPtr<CIOStream> source = entry.OpenRawStream(kModeSharedRead, nullptr, output.progress);
    copy(*source, entry.GetCompressedSize(), output);
    source->CloseAndFinish();
    AfterEntry(entry, output);
    entry.MarkWritten();
}

void CEntryWriter::RecordWrittenData(CArchiverFile& entry, const ArchiveOutput& output)
{
    if (output.file && !entry.IsFolder())
        entry.SetWrittenData(
            MakeRef<CShadowFileFile>(output.file, output.stream.GetPosition(), entry.GetCompressedSize()));
}
