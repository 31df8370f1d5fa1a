/*
 * Handles the frame around a single compressed member: a two-byte marker in front and a CRC-32
 * behind. WriteArchive refuses an archive with a file in it and otherwise writes the marker alone,
 * while ReadArchive only positions the stream and creates no entry. The trailer methods convert
 * between the CRC in the stream and the complemented value that the archiver holds.
 */
#include "archive/formats/quorlen/QuorlenArchiver.h"

#include "codecs/quorlen/QuorlenFilter.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CQuorlenArchiver, CArchiver)

namespace
{

constexpr int kMaxEntryComment = 255;
constexpr int kMaxEntries = 0x7FFF;
constexpr BYTE kMarker[] = {0x1F, 0x8B};

} // namespace

CQuorlenArchiver::CQuorlenArchiver()
{
    SetCommentLimits(0, kMaxEntryComment);
    SetCountLimits(kMaxEntries, kMaxEntries);
}

// Nothing reads what the filter writes, so the method offers neither direction.
CCompressMethodArray* CQuorlenArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method = table.AddMethod("Quorlen ELS", 1, 1, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CQuorlenFilter), true);
        method->SetCapabilities(0);
    });
    return &methods;
}

std::unique_ptr<CCRCBase> CQuorlenArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

const FormatDescriptor* CQuorlenArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0xFACEFEED}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

void CQuorlenArchiver::ReadArchive(CChunkyFile&, CIOStream& stream, FileSize offset, CProgressManager*)
{
    stream.SeekTo(offset);
}

// A member would be lost, as its data cannot be written.
void CQuorlenArchiver::WriteArchive(ArchiveOutput& output)
{
    // Thrown before the marker is written, so a refused save puts nothing into the output stream.
    if (GetFirstFileEntry())
        ThrowArchiverException(ArchiveError::UnknownFormat);
    output.stream.Write(kMarker, sizeof kMarker);
}

bool CQuorlenArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    RecordWrittenData(entry, output);
    return true;
}

// Starts at the next whole byte and takes the lowest byte first: 78 56 34 12 gives 0x12345678, and
// its complement 0xEDCBA987 is what SetCRC gets.
void CQuorlenArchiver::ReadTrailer(CIOStream& stream)
{
    stream.AlignToByte();
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= stream.GetBits(8) << shift;
    SetCRC(std::make_unique<CCRC32Value>(~value));
}

// Undoes the complement made by ReadTrailer. Without a CRC, or with one of another kind, the value
// is ~(~0u) = 0, so four zero bytes are written.
void CQuorlenArchiver::WriteTrailer(CIOStream& stream)
{
    const auto* crc = dynamic_cast<const CCRC32Value*>(GetCRC());
    const std::uint32_t value = ~(crc ? crc->GetCRC() : ~0u);
    for (int shift = 0; shift < 32; shift += 8)
        stream.PutBits(value >> shift & 0xFF, 8);
}
