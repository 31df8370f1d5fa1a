/*
 * Treats whatever follows a two-byte signature as one member, without decoding it. TestSignature
 * compares the signature, ReadArchive turns the rest of the file into a window on the archive, and
 * WriteArchive puts the same two bytes back before the entry. The format stores no name, so the
 * member takes that of the archive's first part without its extension.
 */
#include "archive/formats/packit/PackitArchiver.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"

IMPLEMENT_DYNCREATE(CPackitArchiver, CArchiver)

namespace
{

constexpr int kHuffmanCode = 0;
constexpr BYTE kSignature[] = {0x1F, 0x9F};
constexpr std::size_t kMinimumHead = 12;

// Only a dot after the first character counts: "notes.txt" gives "notes" and "a.tar.z" gives
// "a.tar", while ".profile" and a name with no dot stay whole. The result is therefore empty only
// for an empty name.
CString WithoutExtension(const CString& fileName)
{
    const int dot = fileName.ReverseFind('.');
    return dot <= 0 ? fileName : fileName.Left(dot);
}

} // namespace

CPackitArchiver::CPackitArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

const FormatDescriptor* CPackitArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x20202020}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

// A chain for this method has no filter, so the bytes pass as they are.
CCompressMethodArray* CPackitArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        table.AddMethod("Huffman", kHuffmanCode, 10, MethodKind::Compression)
            ->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

bool CPackitArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (head.size() < kMinimumHead || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()))
        return false;
    offset = position;
    return true;
}

// With the signature at 0 in a file of 10 bytes, the member starts at 2 and has 8 bytes. A file
// that ends right after the signature gives an empty member; a shorter one throws.
void CPackitArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    const FileSize length = stream.GetLength();
    const FileSize start = offset + sizeof kSignature;
    if (length < start)
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
    stream.SeekTo(length);
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(WithoutExtension(file.GetPartFileName(0)), false, '/');
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, length - start));
    entry->SetCompressMethod(FindCompressMethodByCode(kHuffmanCode));
    entry->SetSize(length - start);
    entry->SetDetailsChanged(false);
}

void CPackitArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        ThrowArchiverException(ArchiveError::OneFileRequired, this);
    output.stream.Write(kSignature, sizeof kSignature);
    WriteEntry(*entry, output);
}

bool CPackitArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (entry.IsFolder())
        return false;
    RecordWrittenData(entry, output);
    return true;
}
