/*
 * Treats one bzip2 stream as an archive with a single member. TestSignature accepts a head by its
 * four header bytes and the record behind them. ReadArchive opens a window on what follows the
 * header and keeps the block size digit as an option of the entry. WriteArchive rebuilds the
 * header from that option and from the method's code, then hands the entry to WriteEntry.
 */
#include "archive/formats/bzip2/BZipArchiver.h"

#include "codecs/bzip2/BZipFilter.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/paths/FileSystemPath.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBZipArchiver, CArchiver)

namespace
{

// Both the code in the method table and the third header byte, so ReadArchive can look the method
// up by header[2] and WriteArchive can write the code back.
constexpr BYTE kMethodCode = 'h';
constexpr int kMaxEntryComment = 255;
// The four header bytes and the six of the first record; TestSignature's subspan needs them all
// present.
constexpr std::size_t kShortestHead = 10;
constexpr BYTE kBlockRecord[] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x59};
constexpr BYTE kEndRecord[] = {0x17, 0x72, 0x45, 0x38, 0x50, 0x90};

bool IsHeader(std::span<const BYTE> bytes)
{
    return bytes.size() >= CBZipFilter::kHeaderSize && bytes[0] == 'B' && bytes[1] == 'Z' &&
           bytes[2] == kMethodCode && bytes[3] >= '1' && bytes[3] <= '9';
}

} // namespace

CBZipArchiver::CBZipArchiver()
{
    SetCommentLimits(0, kMaxEntryComment);
    SetCountLimits(1, 0);
}

CCompressMethodArray* CBZipArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method =
            table.AddMethod("Block Huffman", kMethodCode, 1, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CBZipFilter), true);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

std::unique_ptr<CCRCBase> CBZipArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

const FormatDescriptor* CBZipArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, 0x425A}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CBZipArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (head.size() < kShortestHead || !IsHeader(head))
        return false;
    const std::span<const BYTE> record = head.subspan(CBZipFilter::kHeaderSize, sizeof kBlockRecord);
    // A stream with no data has the end record straight after the header, so either record will
    // do.
    if (!std::ranges::equal(record, kBlockRecord) && !std::ranges::equal(record, kEndRecord))
        return false;
    offset = position;
    return true;
}

void CBZipArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    stream.SeekTo(offset);
    BYTE header[CBZipFilter::kHeaderSize] = {};
    if (stream.Read(header, sizeof header) != sizeof header || !IsHeader(header))
        return;

    const CString fileName = file.GetPartFileName(0);
    const CString name = fileName.Find('.') >= 0 ? CFileSystemPath(fileName).GetTitle() : fileName;
    const FileSize start = offset + CBZipFilter::kHeaderSize;
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, file.GetPartsLength() - start));
    entry->SetCompressMethod(FindCompressMethodByCode(header[2]));
    // The digit '9' is kept as 9, and WriteArchive turns it into '9' again.
    entry->SetIntOption(kBZipBlockSizeOption, header[3] - '0');
    entry->SetCRC(nullptr);
    entry->SetDetailsChanged(false);
}

void CBZipArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        return;
    // A member without a data source is opened for writing and closed with nothing written, before
    // the first header byte goes out.
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    const int blockSize = entry->HasOption(kBZipBlockSizeOption) ? entry->GetIntOption(kBZipBlockSizeOption) : 1;
    // The clamp keeps the digit between '1' and '9', the range IsHeader accepts; an option of 12
    // is written as '9'.
    const BYTE header[] = {'B', 'Z', static_cast<BYTE>(entry->GetCompressMethod()->GetCode()),
                           static_cast<BYTE>('0' + std::clamp(blockSize, 1, 9))};
    output.stream.Write(header, sizeof header);
    WriteEntry(*entry, output);
}

bool CBZipArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // WriteArchive has already put out the header, so there is nothing to write here.
    RecordWrittenData(entry, output);
    return true;
}
