/*
 * Reads and writes a chain of members in which each header tells where the next one begins.
 * ReadArchive starts at the offset that TestSignature reported, decodes a header, makes an entry
 * whose data is a window on the archive file, and jumps over that data until it meets the end
 * marker. WriteArchive puts out the children and then the marker, with WriteEntryHeader writing a
 * header followed by the entry's stored data. The byte layout itself is left to ArcRecords.
 */
#include "archive/formats/arc/ArcArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/arc/ArcRecords.h"
#include "codecs/arc/ArcDLEFilter.h"
#include "codecs/arc/ArcLZWFilters.h"
#include "codecs/arc/ArcSqueezeFilter.h"
#include "framework/checksums/CRC16.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CArcArchiver, CArchiver)

namespace
{

constexpr int kMaxEntryComment = 2048;
constexpr int kMaxFiles = 1024;
constexpr int kMaxFolders = 4096;
constexpr std::size_t kShortestHead = 5;
constexpr std::size_t kLongestName = 150;
constexpr BYTE kEndMarker[] = {kArcMarker, 0};

// Only what arc and nomarch read alike. The old LZW methods 5 to 7 are left to the unknown method.
void FillMethods(CCompressMethodArray& methods)
{
    struct Row
    {
        int code;
        const char* name;
        int level;
        MethodKind kind;
        std::vector<const CRuntimeClass*> filters;
    };
    const Row rows[] = {
        {1, "Store", 0, MethodKind::Store, {RUNTIME_CLASS(CIdentityFilter)}},
        {2, "Standard Packing", 3, MethodKind::Compression, {RUNTIME_CLASS(CIdentityFilter)}},
        {3, "Standard Packing RLE", 4, MethodKind::Compression,
         {RUNTIME_CLASS(CIdentityFilter), RUNTIME_CLASS(CArcDLEFilter)}},
        {4, "Non-repeat Packing", 5, MethodKind::Compression,
         {RUNTIME_CLASS(CArcSqueezeFilter), RUNTIME_CLASS(CArcDLEFilter)}},
        {8, "Dynamic Lempel Zev", 9, MethodKind::Compression,
         {RUNTIME_CLASS(CArc8Filter), RUNTIME_CLASS(CArcDLEFilter)}},
        {9, "Squash", 10, MethodKind::Compression, {RUNTIME_CLASS(CArc9Filter)}},
    };
    for (const Row& row : rows)
    {
        const CRefPtr<CCompressMethod> method = methods.AddMethod(row.name, row.code, row.level, row.kind);
        // The flag is set for the last filter of a row. It is found by comparing classes, so a row
        // must not name its last class a second time further up.
        for (const CRuntimeClass* filter : row.filters)
            method->AddFilterClass(filter, filter == row.filters.back());
        method->SetCapabilities(kCanDecode);
    }
}

} // namespace

CArcArchiver::CArcArchiver()
{
    SetCommentLimits(0, kMaxEntryComment);
    SetCountLimits(kMaxFiles, kMaxFolders);
    SetPathSeparator('/');
}

CCompressMethodArray* CArcArchiver::GetCompressMethods() const
{
    // Filled by FillMethods at the first call and then shared by all archivers of this class, so
    // callers must not free it.
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CArcArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC16SwappedFilter>(kCRC16SwappedPolynomial, std::uint16_t{0});
}

const FormatDescriptor* CArcArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, 0x1A00}, {2, 0x1A01}, {2, 0x1A02}, {2, 0x1A03},
                                                      {2, 0x1A04}, {2, 0x1A05}, {2, 0x1A06}, {2, 0x1A07}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CArcArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (head.size() < kShortestHead || head[0] != kArcMarker || head[1] > kArcHighestMethod)
        return false;
    // Looks for the zero that ends the name in at most 197 bytes. When there is none, the distance
    // is the length searched: 197 exceeds 150 and is refused, while a head of 5 bytes leaves 3 to
    // search and passes.
    const auto text = head.subspan(2, std::min(head.size() - 2, std::size_t{197}));
    if (static_cast<std::size_t>(std::ranges::find(text, 0) - text.begin()) > kLongestName)
        return false;
    offset = position;
    return true;
}

void CArcArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // The members are found one after the other, so the whole file counts as this archive at once.
    file.SetLengthKnown(true);
    FileSize position = offset;
    for (;;)
    {
        stream.SeekTo(position);
        BYTE bytes[kArcHeaderSize] = {};
        const int read = stream.ReadFully(bytes, kArcHeaderSize);
        // Tested before the length, because the end marker has just two bytes and a short read is
        // normal there.
        if (read >= 2 && bytes[0] == kArcMarker && bytes[1] == 0)
            break;
        // Two bytes are needed to know the method, and the method tells whether 25 or 29 bytes
        // make a whole header. A file that stops without an end marker ends up here too.
        if (read < 2 || read < ArcHeaderSize(bytes[1]))
            ThrowArchiverException(ArchiveError::PrematureEof, &file);
        if (bytes[0] != kArcMarker || bytes[1] > kArcHighestMethod)
            ThrowArchiverException(ArchiveError::Signature, &file);

        arcHeaderData header = DecodeArcHeader(bytes);
        if (GetArchiverLibrary()->GetLowercaseNames())
            header.name.MakeLower();
        // For method 1 the last 4 of the 29 bytes read already belong to the data, which starts 25
        // bytes in.
        const FileSize start = position + ArcHeaderSize(header.method);
        const CRefPtr<CArchiverFile> entry = CreateEntryForPath(header.name, EntryKind::File);
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, header.packedSize));
        entry->SetCompressMethod(FindCompressMethodByCode(header.method));
        entry->SetTime(header.time);
        entry->SetCompressedSize(header.packedSize);
        entry->SetSize(header.size);
        entry->SetCRC(std::make_unique<CCRC16Value>(header.crc));
        entry->SetDetailsChanged(false);
        // A member of method 8 at position 0 with 100 packed bytes puts the next header at 0 + 29
        // + 100 = 129.
        position = start + header.packedSize;
    }
}

void CArcArchiver::WriteArchive(ArchiveOutput& output)
{
    WriteChildren(*this, output);
    output.stream.Write(kEndMarker, sizeof kEndMarker);
}

bool CArcArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // Folders get no record. Members are written under their bare name, so the folder they lie in
    // is not stored.
    if (entry.IsFolder() && !entry.IsSubarchiveRoot())
        return true;
    // An entry without a CRC, or with one of another kind, gives null here and is written with CRC
    // 0.
    const auto* crc = dynamic_cast<const CCRC16Value*>(entry.GetCRC());
    const arcHeaderData header = {.method = static_cast<BYTE>(entry.GetCompressMethod()->GetCode()),
                                  .name = entry.GetName(),
                                  .packedSize = static_cast<std::uint32_t>(entry.GetCompressedSize()),
                                  .time = entry.GetTime(),
                                  .crc = crc ? crc->GetCRC() : std::uint16_t{0},
                                  .size = static_cast<std::uint32_t>(entry.GetSize())};
    // The encoded header has 29 bytes whatever the method. For method 1 just the first 25 are
    // written, which leaves out the size field that its readers do not expect. A name that is too
    // long throws here, before anything of the entry is written.
    output.stream.Write(EncodeArcHeader(header).data(), ArcHeaderSize(header.method));
    RecordWrittenData(entry, output);
    return true;
}
