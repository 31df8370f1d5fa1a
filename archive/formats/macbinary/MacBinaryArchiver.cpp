/*
 * Opens a MacBinary file as an archive with one entry, a window on the data fork. TestSignature
 * checks the bytes at a candidate position and hands that position back as the offset. ReadArchive
 * reads the header there again, tests it before decoding it, and builds the entry on the archive
 * file itself, without a copy. The resource fork is neither offered nor checked for length, and a
 * save is refused.
 */
#include "archive/formats/macbinary/MacBinaryArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/macbinary/MacBinaryHeader.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"

IMPLEMENT_DYNCREATE(CMacBinaryArchiver, CArchiver)

namespace
{

constexpr int kStoreCode = 0;

} // namespace

CMacBinaryArchiver::CMacBinaryArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

const FormatDescriptor* CMacBinaryArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{1, 0x00}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

CCompressMethodArray* CMacBinaryArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(
        [](CCompressMethodArray& table) { AddStoreMethod(table, "Store", kStoreCode); });
    return &methods;
}

bool CMacBinaryArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head,
                                       FileSize& offset)
{
    if (!IsMacBinaryHeader(head))
        return false;
    offset = position;
    return true;
}

void CMacBinaryArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    std::array<BYTE, kMacBinaryHeaderSize> bytes;
    stream.SeekTo(offset);
    stream.ReadExact(bytes.data(), kMacBinaryHeaderSize);
    if (!IsMacBinaryHeader(bytes))
        ThrowArchiverException(ArchiveError::Signature, &file);
    const macBinaryData header = DecodeMacBinaryHeader(bytes);

    // The offset counts from the start of the file, dataOffset from the start of the header. With
    // offset 0, dataOffset 128 and a data fork of 300 bytes, the file needs at least 428 bytes.
    // The padding after the fork is not asked for, so a file that ends right there still opens.
    const FileSize start = offset + header.dataOffset;
    if (start + header.dataLength > file.GetPartsLength())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(header.name, EntryKind::File, '/');
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, header.dataLength));
    entry->SetCompressMethod(FindCompressMethodByCode(kStoreCode));
    entry->SetSize(header.dataLength);
    entry->SetTime(CTime(MacToUnixTime(header.modified)));
    entry->SetDetailsChanged(false);
}

// Writing the header and forks is not done, and anything else in its place would be another format.
void CMacBinaryArchiver::WriteArchive(ArchiveOutput& output)
{
    ThrowFormatNotWritable(output.name);
}
