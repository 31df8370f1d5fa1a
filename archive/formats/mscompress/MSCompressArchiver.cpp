/*
 * Reads and writes an archive that is one compressed file behind a short header. Reading checks
 * the magic, parses the header and adds a single member whose data starts right after it; writing
 * builds the header from the member and lets WriteEntry add the data. The layout of the header is
 * left to the Szdd functions.
 */
#include "archive/formats/mscompress/MSCompressArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "archive/formats/mscompress/SzddHeader.h"
#include "codecs/mscompress/MSCompressFilter.h"
#include "framework/multipart/ChunkyFile.h"

IMPLEMENT_DYNCREATE(CMSCompressArchiver, COneMemberArchiver)

namespace
{

constexpr std::size_t kShortestHead = 12;

CString RestoreName(CString name, char replaced)
{
    // "SETUP.EX_" with the character "E" becomes "SETUP.EXE". A zero character or a name without
    // the "_" leaves the name unchanged.
    if (replaced != 0 && !name.IsEmpty() && name.GetAt(name.GetLength() - 1) == '_')
        name.SetAt(name.GetLength() - 1, replaced);
    return name;
}

} // namespace

const FormatDescriptor* CMSCompressArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x535A4444}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CMSCompressArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head,
                                        FileSize& offset)
{
    if (head.size() < kShortestHead || !HasSzddMagic(head))
        return false;
    // The archive starts at the tested position itself, with nothing to skip before the magic.
    offset = position;
    return true;
}

CCompressMethodArray* CMSCompressArchiver::GetCompressMethods() const
{
    // Built once, on the first call, and shared by all archivers of this class. The method has the
    // code that WriteArchive stores as the mode.
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method =
            table.AddMethod("MS Compress", kSzddModeLZ, 10, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CMSCompressFilter), false);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

void CMSCompressArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    SzddHeaderBytes bytes;
    stream.SeekTo(offset);
    stream.ReadExact(bytes.data(), kSzddHeaderSize);
    const SzddHeader header = ParseSzddHeader(bytes);

    const CString name = RestoreName(file.GetPartFileName(0), header.replacedCharacter);
    const CRefPtr<CArchiverFile> entry = AddMember(name, file, offset + kSzddHeaderSize, header.mode);
    entry->SetSize(header.size);
    entry->SetDetailsChanged(false);
}

void CMSCompressArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = RequireMember(output);
    // The header has four bytes for the size, so 4294967295 is the largest that fits. Tested
    // before the first write, so that a refused member leaves no header behind.
    if (!std::in_range<std::uint32_t>(entry->GetSize()))
        ThrowValueOutOfRange(entry->GetPath('/'));
    const CString name = entry->GetName();
    // The last character is stored whatever the file will be called; for an empty name it is zero,
    // which RestoreName ignores.
    const SzddHeader header = {.mode = kSzddModeLZ,
                               .replacedCharacter = name.IsEmpty() ? '\0' : name.GetAt(name.GetLength() - 1),
                               .size = static_cast<std::uint32_t>(entry->GetSize())};
    output.stream.Write(FormatSzddHeader(header).data(), kSzddHeaderSize);
    WriteEntry(*entry, output);
}
