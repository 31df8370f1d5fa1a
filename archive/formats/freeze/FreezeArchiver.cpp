/*
 * Handles a file made of two magic bytes and one Freeze stream. TestSignature accepts the file and
 * sets the offset, ReadArchive makes one member whose data starts behind the magic, and
 * WriteArchive puts the magic back in front of that member.
 */
#include "archive/formats/freeze/FreezeArchiver.h"

#include "codecs/freeze/FreezeFilter.h"

IMPLEMENT_DYNCREATE(CFreezeArchiver, COneMemberArchiver)

namespace
{

constexpr int kMethodCode = 0;
constexpr int kMagicSize = 2;
// The magic, the table and the end symbol: an empty file as we write it.
constexpr std::size_t kShortestFile = 7;

} // namespace

CCompressMethodArray* CFreezeArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method = table.AddMethod("Freeze", kMethodCode, 10, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CFreezeFilter), false);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

const FormatDescriptor* CFreezeArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{kMagicSize, kMagic}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CFreezeArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    // The length is tested first, so both bytes exist when they are compared. The magic 0x1F9F is
    // held high byte first: 0x1F, then 0x9F.
    if (head.size() < kShortestFile || head[0] != kMagic >> 8 || head[1] != (kMagic & 0xFF))
        return false;
    offset = position;
    return true;
}

void CFreezeArchiver::ReadArchive(CChunkyFile& file, CIOStream&, FileSize offset, CProgressManager*)
{
    // The codec gets the stream without the magic: for an archive at offset 0 the data starts at
    // 2.
    AddMember(TitleOfFile(file), file, offset + kMagicSize, kMethodCode);
}

void CFreezeArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = RequireMember(output);
    output.stream.PutBits(kMagic, 16);
    WriteEntry(*entry, output);
}
