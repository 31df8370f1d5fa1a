/*
 * Lists the members of RAR archives, decodes them and refuses to write. ReadArchive walks the
 * chain of blocks through the volumes and makes entries from the file blocks. A file in one piece
 * outside a solid group becomes a direct window on the archive; the others are kept in m_packed as
 * lists of pieces. BeforeOpenEntry works on those once one is opened: JoinPieces puts split data
 * together, and DecodeSolidGroup unpacks the whole group in one run, since its members share one
 * stream. The state set while reading must therefore stay valid until the entries are opened.
 */
#include "archive/formats/rar/RarArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/rar/RarPartSearcher.h"
#include "archive/formats/rar/RarRecords.h"
#include "codecs/rar/Rar1Filter.h"
#include "codecs/rar/Rar2Filter.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/Attributes.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/StreamCopy.h"
#include "framework/temp/TempFileSystem.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/archive.h"
#include "resources/strings/files.h"
#include "resources/strings/rar.h"

IMPLEMENT_DYNCREATE(CRarArchiver, CArchiver)

namespace
{

constexpr int kMaxEntries = 4000;
constexpr int kStoreCode = 0;
constexpr int kMethod10Code = 1;
constexpr int kMethod20Code = 2;
// Members of the unpack versions that are not decoded get a method of their own, with a code above these.
constexpr int kOtherVersionCodes = 0x100;
// The header flags of a member, for the checks when it is read.
constexpr char kFlagsOption[] = "RarFlags";

constexpr UINT kDosDirectory = 0x10;
constexpr UINT kDosAttributes = 0x27;
constexpr UINT kUnixTypeMask = 0xF000;
constexpr UINT kUnixDirectory = 0x4000;
constexpr UINT kUnixOwnerWrite = 0x80;

void FillMethods(CCompressMethodArray& methods)
{
    AddStoreMethod(methods, LoadResourceString(IDS_METHOD_STORE), kStoreCode);
    methods.GetAt(0)->SetCapabilities(kCanDecode);
    // Decoders only: there is no RAR writer, so no save ever offers these.
    methods.AddMethod("Method10", kMethod10Code, 10, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CRar1Filter), true);
    methods.AddMethod("Method20", kMethod20Code, 12, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CRar2Filter), true);
}

// The dictionary bits are tested first, as their special value marks a folder whatever the host.
// The attributes are read by host: a Unix mode of 0x41ED masks to 0x4000, a folder, and 0x81A4 to
// 0x8000, which is not.
bool IsDirectoryHeader(const rarFileHeader& header)
{
    if (header.GetDictionaryBits() == kRarDirectoryDictionary)
        return true;
    if (header.host == kRarHostUnix)
        return (header.attributes & kUnixTypeMask) == kUnixDirectory;
    return header.attributes & kDosDirectory;
}

// RAR 2.6 kept 2.0's method and only allowed larger files.
bool IsVersion20(BYTE version)
{
    return version == 20 || version == 26;
}

} // namespace

CRarArchiver::CRarArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(kMaxEntries, kMaxEntries);
    SetPathSeparator('/');
}

const FormatDescriptor* CRarArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x52617221}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

CCompressMethodArray* CRarArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CRarArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

std::unique_ptr<CChunkySearcher> CRarArchiver::GetPartSearcher()
{
    return std::make_unique<CRarPartSearcher>();
}

bool CRarArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (head.size() < 12 || !IsRarMarker(head))
        return false;
    offset = position;
    return true;
}

// Reading

void CRarArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // JoinPieces reads through this file when entries are opened, after this method has returned.
    // m_continued is an index into m_packed, so the two have to be reset together.
    m_file = &file;
    m_dictionaryShift = 0;
    m_packed.clear();
    m_continued = -1;
    m_expectVolume = false;
    m_solidDecoded = false;
    m_solidFailed = false;
    BYTE marker[kRarMarkerSize];
    stream.SeekTo(offset);
    stream.ReadExact(marker, kRarMarkerSize);
    ReadBlocks(file, stream, ReadMainHeader(file, stream, offset + kRarMarkerSize));
}

// Reads the fixed part first to learn the full size, then the rest, as the check needs the whole
// header. The size test must come before the resize, or the count of remaining bytes would turn
// negative. Returns the position of the first block after the header.
FileSize CRarArchiver::ReadMainHeader(CChunkyFile& file, CIOStream& stream, FileSize position)
{
    BYTE bytes[kRarMainHeaderSize];
    stream.SeekTo(position);
    stream.ReadExact(bytes, kRarMainHeaderSize);
    const rarBlockHead head = DecodeRarBlockHead(bytes);
    if (head.type != kRarMainBlock || head.size < kRarMainHeaderSize)
        ThrowArchiverException(ArchiveError::NoArchiveHeader, &file);
    std::vector<BYTE> header(bytes, bytes + kRarMainHeaderSize);
    header.resize(head.size);
    stream.ReadExact(header.data() + kRarMainHeaderSize, head.size - kRarMainHeaderSize);
    if (!IsRarHeaderIntact(head, header))
        ThrowArchiverException(ArchiveError::BlockHeader, &file);
    if (head.flags & kRarEncryptedHeaders)
        ThrowArchiverException(ArchiveError::UnsupportedEncryption, &file);

    // ReadBlocks comes back here for each further volume, so the flags are those of the latest
    // volume read.
    m_solid = head.flags & kRarSolid;
    m_volume = head.flags & kRarVolume;
    // Otherwise a read past the end would have the multi-part file look for a next part.
    if (!m_volume)
        file.SetLengthKnown(true);
    return position + head.size;
}

// Visits the blocks by position: a block's header size plus the size of its data gives the start
// of the next. The walk ends at an end block that announces no further volume, or where the data
// stops.
void CRarArchiver::ReadBlocks(CChunkyFile& file, CIOStream& stream, FileSize position)
{
    for (;;)
    {
        // A volume set ends with the volume that says so, or that leaves no member to continue.
        if (position >= file.GetPartsLength() && (!m_volume || (m_continued < 0 && !m_expectVolume)))
        {
            EndWithoutEndBlock(file);
            return;
        }
        // No more than the block's own bytes: a read beyond the last volume would look for another.
        stream.SeekTo(position);
        BYTE bytes[kRarBlockHeadSize] = {};
        const int got = stream.ReadFully(bytes, kRarBlockHeadSize);
        if (got == 0)
        {
            EndWithoutEndBlock(file);
            return;
        }
        if (got < kRarBlockHeadSize)
            ThrowArchiverException(ArchiveError::PrematureEof, &file);
        if (m_volume && IsRarMarker(bytes))
        {
            m_expectVolume = false;
            position = ReadMainHeader(file, stream, position + kRarMarkerSize);
            continue;
        }

        // Only the size counts here; the fields behind the common head, such as the added size,
        // need the full header that is read and decoded next. Without the lower limit, a size of
        // zero could also hold the walk on the same block.
        const std::uint16_t size = DecodeRarBlockHead(bytes).size;
        if (size < kRarBlockHeadSize)
            ThrowArchiverException(ArchiveError::BlockHeader, &file);
        std::vector<BYTE> header(size);
        stream.SeekTo(position);
        stream.ReadExact(header.data(), size);
        const rarBlockHead head = DecodeRarBlockHead(header);
        if (!IsRarHeaderIntact(head, header) ||
            ((head.flags & kRarHasAddedSize || head.type == kRarFileBlock) && size < kRarBlockHeadSize + 4))
            ThrowArchiverException(ArchiveError::BlockHeader, &file);

        if (head.type == kRarEndBlock)
        {
            if (!m_volume || !(head.flags & kRarNextVolume))
            {
                file.SetLengthKnown(true);
                return;
            }
            // The next volume starts with its marker, after whatever pads this one.
            m_expectVolume = true;
            // The block's position picks out the volume it lies in, and the end of that volume is
            // where the next begins. A volume at 1000 with 500 bytes gives 1500, wherever in it
            // the end block stands.
            const CChunkyFile::PartStream part = file.GetPartStream(kModeRead, position, nullptr);
            position = part.start + part.length;
            continue;
        }
        // AddMember gets the position right after the header, where the data starts. A file block
        // with an oversized header is not listed and is passed over like other blocks.
        FileSize next = position + head.size;
        if (head.type == kRarFileBlock && head.size <= kRarMaxFileHeaderSize)
        {
            const rarFileHeader member = DecodeRarFileHeader(header);
            AddMember(member, next, file);
            next += member.packedSize;
        }
        else if (head.flags & kRarHasAddedSize)
        {
            next += head.addedSize;
        }
        // Within a single file, data that reaches beyond the end means a truncated archive. For
        // volumes the length known so far may still grow, so the test would refuse good sets.
        if (!m_volume && next > file.GetPartsLength())
            ThrowArchiverException(ArchiveError::PrematureEof, &file);
        position = next;
    }
}

// Archives from before the end block just stop, though never before their first member.
void CRarArchiver::EndWithoutEndBlock(CChunkyFile& file)
{
    file.SetLengthKnown(true);
    if (GetEntries().empty())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
}

// A member is listed from its first piece, and later pieces only extend it: 700 and 300 packed
// bytes give one entry with a compressed size of 1000. m_continued marks the member that waits for
// its next piece, or is -1.
void CRarArchiver::AddMember(const rarFileHeader& header, FileSize dataStart, CChunkyFile& file)
{
    const dataPiece piece = {dataStart, header.packedSize};
    if (header.flags & kRarSplitBefore)
    {
        // A piece without its start, as in a volume opened without the ones before it, is passed over.
        if (m_continued < 0)
            return;
        packedMember& member = m_packed[m_continued];
        member.pieces.push_back(piece);
        member.entry->SetCompressedSize(member.entry->GetCompressedSize() + header.packedSize);
        if (!(header.flags & kRarSplitAfter))
        {
            // The last piece's CRC replaces the one taken from the first piece's header.
            member.entry->SetCRC(std::make_unique<CCRC32Value>(~header.crc));
            m_continued = -1;
        }
        return;
    }
    // A member that starts here ends the wait for a missing continuation, so later pieces cannot
    // join the wrong entry.
    m_continued = -1;

    const bool directory = IsDirectoryHeader(header);
    CString path = ToForwardSlashes(header.name);
    if (header.host == kRarHostDos && GetArchiverLibrary()->GetLowercaseNames() &&
        HasNoLowercaseLetters(path))
        path.MakeLower();
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(path, directory ? EntryKind::Folder : EntryKind::File);
    if (!entry)
        return;
    entry->SetTime(DosDateTimeToTime(static_cast<std::uint16_t>(header.dosTime >> 16),
                                     static_cast<std::uint16_t>(header.dosTime)));
    if (directory)
    {
        entry->SetDetailsChanged(false);
        return;
    }

    UINT dosAttributes = header.attributes & kDosAttributes;
    // Of a Unix mode only a missing owner write bit is carried over, as read-only: 0x81A4 gives 0
    // and 0x8124 gives 0x01.
    if (header.host == kRarHostUnix)
        dosAttributes = header.attributes & kUnixOwnerWrite ? 0 : 0x01;
    entry->SetDosAttributes(dosAttributes);
    entry->SetIntOption(kFlagsOption, header.flags);
    SetMethod(*entry, header);
    entry->SetSize(header.size);
    entry->SetCompressedSize(header.packedSize);
    entry->SetCRC(std::make_unique<CCRC32Value>(~header.crc));
    if (IsVersion20(header.version) && header.method != kRarMethodStore)
    {
        const int shift = static_cast<int>(header.GetDictionaryBits());
        entry->SetIntOption(CRar2Filter::kShiftOption, shift);
        m_dictionaryShift = std::max(m_dictionaryShift, shift);
    }

    const int code = entry->GetCompressMethod()->GetCode();
    const bool inSolidGroup = m_solid && (code == kMethod10Code || code == kMethod20Code);
    // These get no stored data yet, and the missing data source is what BeforeOpenEntry goes by.
    // Stored members of a solid archive are not part of the group, so an unsplit one still gets a
    // direct window.
    if (inSolidGroup || header.flags & kRarSplitAfter)
    {
        m_packed.push_back({entry, {piece}});
        // An index stays valid when a later push_back moves the elements, as a pointer would not.
        if (header.flags & kRarSplitAfter)
            m_continued = static_cast<int>(m_packed.size()) - 1;
    }
    else
    {
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, header.packedSize));
    }
    entry->SetDetailsChanged(false);
}

// The stored case comes first, as it needs no decoder whatever the version. Versions without a
// decoder get 0x100 plus their number, so version 29 has code 0x11D and is listed as Method29. The
// table is shared by all archives of this class, so an added method stays and is found again the
// next time.
void CRarArchiver::SetMethod(CArchiverFile& entry, const rarFileHeader& header)
{
    int code = kOtherVersionCodes + header.version;
    if (header.method == kRarMethodStore)
        code = kStoreCode;
    else if (header.version == 15)
        code = kMethod10Code;
    else if (IsVersion20(header.version))
        code = kMethod20Code;

    CCompressMethodArray& methods = *GetCompressMethods();
    const auto found = std::ranges::find(methods, code, &CCompressMethod::GetCode);
    CRefPtr<CCompressMethod> method = found != methods.end() ? *found : nullptr;
    if (!method)
    {
        // Listed under the version's own name; reading it fails with the unknown method's error.
        method = methods.AddMethod(FormatText("Method%i", static_cast<int>(header.version)), code, 0,
                                   MethodKind::Compression);
        method->SetCapabilities(0);
    }
    entry.SetCompressMethod(method);
}

// Refuses what cannot be read before any decoding starts. An entry that already has a data source
// needs no more work: it is a direct window, or an earlier call supplied its data.
void CRarArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*,
                                   CProgressManager* progress)
{
    if (mode & kModeWrite)
        throw new CMessageException(IDS_ERR_RAR_READ_ONLY);
    if (!(mode & kModeRead) || entry->IsFolder())
        return;
    if (entry->GetIntOption(kFlagsOption) & kRarEncrypted)
        ThrowArchiverException(ArchiveError::UnsupportedEncryption, entry);
    if (entry->GetCompressMethod() && entry->GetCompressMethod()->GetCode() >= kOtherVersionCodes)
        ThrowCompressMethodException(entry->GetCompressMethod());
    if (entry->GetDataSource())
        return;

    const auto found = std::ranges::find(m_packed, entry, &packedMember::entry);
    if (found == m_packed.end())
        return;
    // After a failed run the group's members without data lie at or behind the damage, so the
    // group is not decoded a second time.
    if (m_solidFailed)
        ThrowArchiverException(ArchiveError::PrematureEof, entry);
    const int code = entry->GetCompressMethod()->GetCode();
    if (!m_solid || (code != kMethod10Code && code != kMethod20Code))
    {
        JoinPieces(*found, progress);
        return;
    }
    if (m_solidDecoded)
        return;
    // For members A, B and C with damage in B, opening A succeeds although the run failed, as A
    // got its data before the error. Opening B or C first passes the error on, and later attempts
    // on them throw at once.
    try
    {
        DecodeSolidGroup(progress);
    }
    catch (CTessaryException* error)
    {
        // The damage lies after this member.
        if (!entry->GetDataSource())
            throw;
        error->Delete();
    }
}

// The member's pieces, one after another in the temporary store.
CRefPtr<CTessaryFile> CRarArchiver::JoinPieces(packedMember& member, CProgressManager* progress)
{
    if (member.pieces.size() == 1)
        return MakeRef<CShadowFileFile>(m_file, member.pieces[0].offset, member.pieces[0].length);

    const CRefPtr<CTessaryFile> joined = g_tempFileSystem->CreateFile(LoadResourceString(IDS_UNTITLED));
    const CRefPtr<CIOStream> target = joined->OpenStream(kModeWrite, nullptr, progress);
    FileSize total = 0;
    for (const dataPiece& piece : member.pieces)
    {
        const auto window = MakeRef<CShadowFileFile>(m_file, piece.offset, piece.length);
        const CRefPtr<CIOStream> source = window->OpenStream(kModeSharedRead, nullptr, progress);
        CopyCount(*source, *target, piece.length);
        source->CloseAndFinish();
        total += piece.length;
    }
    target->CloseAndFinish();
    const auto data = MakeRef<CShadowFileFile>(joined, 0, total);
    if (!m_solid)
        member.entry->SetStoredData(data);
    return data;
}

void CRarArchiver::DecodeSolidGroup(CProgressManager* progress)
{
    m_solidDecoded = true;
    std::vector<packedMember*> members;
    FileSize total = 0;
    for (packedMember& member : m_packed)
    {
        const int code = member.entry->GetCompressMethod()->GetCode();
        // m_packed may also hold stored members split over volumes, which take no part in the
        // shared stream.
        if (code == kMethod10Code || code == kMethod20Code)
        {
            members.push_back(&member);
            total += member.entry->GetSize();
        }
    }
    if (members.empty())
        return;

    CProgressManager silent;
    if (!progress)
        progress = &silent;
    CProgressTask task(progress, IDS_RAR_DECOMPRESSING_SOLID, CString());
    progress->SetTotal(total);

    // One decoder for the whole group, chosen by its first member, with the largest window of any.
    CRefPtr<CRar1Filter> rar1;
    CRefPtr<CRar2Filter> rar2;
    CRefPtr<CHugeLZSSFilter> decoder;
    if (members.front()->entry->GetCompressMethod()->GetCode() == kMethod20Code)
        decoder = rar2 = MakeRef<CRar2Filter>();
    else
        decoder = rar1 = MakeRef<CRar1Filter>();
    decoder->Open(nullptr, 0, kModeRead);
    // So that it decodes no further than each member.
    decoder->SetBufferSize(0);
    if (rar2)
        rar2->SetDictionaryShift(m_dictionaryShift);

    // All members go into one file, back to back: sizes of 500 and 300 give windows at 0 and 500.
    const CRefPtr<CTessaryFile> plain = g_tempFileSystem->CreateFile(LoadResourceString(IDS_UNTITLED));
    const CRefPtr<CIOStream> target = plain->OpenStream(kModeWrite, nullptr, progress);
    const CRefPtr<CCompressMethod> store = FindCompressMethodByCode(kStoreCode);
    FileSize done = 0;
    FileSize position = 0;
    try
    {
        for (std::size_t i = 0; i < members.size(); ++i)
        {
            packedMember& member = *members[i];
            const CRefPtr<CTessaryFile> packed = JoinPieces(member, progress);
            const CRefPtr<CIOStream> source = packed->OpenStream(kModeSharedRead, nullptr, progress);
            decoder->SetSource(source);
            // Only the first member starts the decoder afresh. Later ones may refer back to the
            // text of earlier members, so the window must survive the change of source.
            if (i == 0)
                decoder->Start();
            else if (rar1)
                rar1->BeginNextSolidFile();
            else
                decoder->DiscardPendingMatch();
            CopyCount(*decoder, *target, member.entry->GetSize(), [&](int copied) {
                done += copied;
                if (progress)
                    progress->SetPosition(done);
            });
            source->CloseAndFinish();
            // Attached only when the whole member is copied, so in BeforeOpenEntry a data source
            // proves that the member was decoded. With the method changed to store, a later open
            // does not send the plain bytes through a decoder again.
            member.entry->SetStoredData(MakeRef<CShadowFileFile>(plain, position, member.entry->GetSize()));
            member.entry->SetCompressMethod(store);
            position += member.entry->GetSize();
        }
    }
    catch (CTessaryException*)
    {
        // The stream runs through all the members: those after the damage cannot be decoded. Those before
        // it keep what they have.
        m_solidFailed = true;
        // Closed before the error goes on, since the entries finished so far read from this file.
        target->CloseAndFinish();
        throw;
    }
    target->CloseAndFinish();
}

// Writing

void CRarArchiver::WriteArchive(ArchiveOutput&)
{
    throw new CMessageException(IDS_ERR_RAR_READ_ONLY);
}
