/*
 * Handles a file of the Unix compress program as an archive of one member. Reading leaves out only
 * the two magic bytes, so the flags byte stays at the front of the stored data, and writing puts
 * the magic back before the entry.
 */
#include "archive/formats/compress/CompressArchiver.h"

#include "codecs/lzw/CompressFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "resources/strings/files.h"

IMPLEMENT_DYNCREATE(CCompressArchiver, COneMemberArchiver)

namespace
{

constexpr int kMethodCode = 0;
constexpr int kMagicSize = 2;
// With its flags byte: compress writes no more for an empty file.
constexpr std::size_t kShortestFile = kMagicSize + 1;

} // namespace

const FormatDescriptor* CCompressArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{kMagicSize, kMagic}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CCompressArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head,
                                      FileSize& offset)
{
    // The size is tested first, so the two bytes can be read. The magic is stored high byte first.
    if (head.size() < kShortestFile || head[0] != kMagic >> 8 || head[1] != (kMagic & 0xFF))
        return false;
    offset = position;
    return true;
}

CCompressMethodArray* CCompressArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method =
            table.AddMethod(IDS_METHOD_COMPRESSED, kMethodCode, 10, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CCompressFilter), false);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

void CCompressArchiver::ReadArchive(CChunkyFile& file, CIOStream&, FileSize offset, CProgressManager*)
{
    // The member is named after the file, in lower case.
    CString name = TitleOfFile(file);
    name.MakeLower();
    // For a file that starts at 0, the stored data begins at 2, with the flags byte.
    const CRefPtr<CArchiverFile> entry = AddMember(name, file, offset + kMagicSize, kMethodCode);
    entry->SetCRC(nullptr);
}

void CCompressArchiver::WriteArchive(ArchiveOutput& output)
{
    // The member is fetched before any byte is written.
    const CRefPtr<CArchiverFile> entry = RequireMember(output);
    output.stream.PutBits(kMagic, 16);
    WriteEntry(*entry, output);
}
