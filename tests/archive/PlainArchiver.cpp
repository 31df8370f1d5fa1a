/*
 * Reads and writes entries behind plain text header lines. Reading copies no data: each entry gets
 * a window onto its bytes in the archive file. Writing is split between the tree walk, the header
 * and the data, with RecordWrittenData called once the header line is out and before the data
 * follows.
 */
#include "tests/archive/PlainArchiver.h"

#include "archive/formats/StoreMethod.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "resources/strings/files.h"

IMPLEMENT_DYNCREATE(CPlainArchiver, CArchiver)

CCompressMethodArray* CPlainArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(
        [](CCompressMethodArray& table) { AddStoreMethod(table, LoadResourceString(IDS_METHOD_STORE), 0); });
    return &methods;
}

std::unique_ptr<CCRCBase> CPlainArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(0xEDB88320, kCRC32Initial);
}

CRefPtr<CPlainArchiver> CPlainArchiver::Open(CTessaryFile* file)
{
    CProgressManager silent;
    const auto archive = MakeRef<CPlainArchiver>();
    archive->OpenArchive(file, 0, &silent);
    return archive;
}

void CPlainArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize, CProgressManager*)
{
    // Ends at the empty line that WriteArchive puts last, or when ReadLine returns true.
    for (CString line; !stream.ReadLine(line, 1000) && !line.IsEmpty();)
    {
        const std::vector<CString> fields = SplitText(line, ' ');
        const FileSize size = std::atoi(fields[0]);
        const CRefPtr<CArchiverFile> entry = CreateEntryForPath(fields[2]);
        entry->SetSize(size);
        entry->SetCRC(std::make_unique<CCRC32Value>(std::strtoul(fields[1], nullptr, 16)));
        // ReadLine has left the stream on the first data byte, so the window is made before the
        // seek below moves on to the next header.
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, stream.GetPosition(), size));
        stream.Seek(size, SeekOrigin::Current);
    }
}

void CPlainArchiver::WriteArchive(ArchiveOutput& output)
{
    WriteChildren(*this, output);
    output.stream.PutByte('\n');
}

bool CPlainArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    const CString line = FormatText("%d %s %s%s\n", static_cast<int>(entry.GetRecordedSize()),
                                    entry.HasCRC() ? entry.GetCRC()->ToString().GetString() : "FFFFFFFF",
                                    entry.GetPath('/').GetString(), entry.IsFolder() ? "/" : "");
    output.stream.Write(line, line.GetLength());
    RecordWrittenData(entry, output);
    // The flag converts to a count of 0 or 1: when set, one zero byte slips in between header and
    // data, so the data begins one byte later than a reader expects.
    output.stream.WriteZeros(writesWrongly);
    return true;
}

void CPlainArchiver::CopyEntryData(CArchiverFile& entry, ArchiveOutput& output)
{
    copiesLines ? CopyEntryText(entry, output) : CArchiver::CopyEntryData(entry, output);
}
