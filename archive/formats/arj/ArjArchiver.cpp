/*
 * Reads and writes ARJ archives, including those split over several volumes. ReadArchive takes a
 * main header for each volume and ReadVolume hands every member header to AddMember, which either
 * makes an entry or lets TakeLaterPiece add to a split one. The pieces of a split member are just
 * noted in m_split; BeforeOpenEntry has JoinPieces decode them into a temporary file when the
 * entry is first read. That makes m_file, m_split and m_continued shared state that outlives or
 * spans the reading of single headers. Writing produces one main header, the members and an end
 * marker.
 */
#include "archive/formats/arj/ArjArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/arj/ArjHeader.h"
#include "codecs/arj/Arj1Filter.h"
#include "codecs/arj/Arj2Filter.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/streams/StreamCopy.h"
#include "framework/temp/TempFileSystem.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/archive.h"
#include "resources/strings/files.h"

#include <algorithm>
#include <array>
#include <vector>

IMPLEMENT_DYNCREATE(CArjArchiver, CArchiver)

namespace
{

constexpr int kMaxEntryComment = 2048;
constexpr int kMaxCount = 8192;
// Lies above the values of a method byte, so garbled members get codes that FillMethods does not
// add. Method 1 becomes 0x101 on reading, and WriteEntryHeader gets the 1 back by cutting the code
// to a byte.
constexpr int kGarbledCodeBase = 0x100;
// What a member had and we do not show, so that saving keeps it.
constexpr const char* kHostOsOption = "ArjHostOs";
constexpr const char* kAccessModeOption = "ArjAccessMode";
// The byte that garbling takes for its password modifier.
constexpr const char* kReservedOption = "ArjReserved";

void FillMethods(CCompressMethodArray& table)
{
    AddStoreMethod(table, LoadResourceString(IDS_METHOD_STORE), 0);
    // Methods 1 to 3 are decoded by the same filter and differ in their level, which is 3, 4 and
    // 5.
    for (int code = 1; code <= 3; ++code)
    {
        const CRefPtr<CCompressMethod> method =
            table.AddMethod(FormatText("Method %i", code), code, code + 2, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CArj1Filter), true);
        method->SetCapabilities(kCanDecode | kCanEncode);
    }
    table.AddMethod("Method 4", 4, 6, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CArj2Filter), true);
}

// arj on Unix keeps the seconds since 1970 where the others keep an MS-DOS time.
constexpr BYTE kUnixHost = 2;

CTime TimeOf(std::uint32_t value, BYTE hostOs)
{
    if (hostOs == kUnixHost)
        return CTime(value);
    // The date is in the high half and the time in the low half, the way StoredTimeOf packs them.
    return DosDateTimeToTime(static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value));
}

std::uint32_t StoredTimeOf(CTime time, BYTE hostOs)
{
    // The field has 32 unsigned bits, so a time before 1970 or too late for it is stored as 0.
    if (hostOs == kUnixHost)
        return std::in_range<std::uint32_t>(time.GetTime()) ? static_cast<std::uint32_t>(time.GetTime()) : 0;
    const DosDateTime dos = TimeToDosDateTime(time);
    return dos.time | std::uint32_t{dos.date} << 16;
}

// The CRC-32 of two runs of bytes one after the other, from the CRCs of each and the second one's length: a
// split member is listed with the CRC of the whole file, which none of its headers holds.
using Gf2Matrix = std::array<std::uint32_t, 32>;

// Entry i of the matrix is what bit i of the vector turns into, and the results are added by XOR.
// The vector 5 has bits 0 and 2 set and gives matrix[0] ^ matrix[2].
std::uint32_t MultiplyGf2(const Gf2Matrix& matrix, std::uint32_t vector)
{
    std::uint32_t sum = 0;
    for (int i = 0; vector; ++i, vector >>= 1)
        if (vector & 1)
            sum ^= matrix[i];
    return sum;
}

Gf2Matrix SquareGf2(const Gf2Matrix& matrix)
{
    Gf2Matrix square;
    // Applying the matrix to its own columns gives the operator that does its step twice.
    for (int i = 0; i < 32; ++i)
        square[i] = MultiplyGf2(matrix, matrix[i]);
    return square;
}

std::uint32_t CombineCrc32(std::uint32_t first, std::uint32_t second, FileSize secondLength)
{
    if (secondLength == 0)
        return first;
    // The operator for one zero bit, then for two, four and so on: each step of the loop squares it.
    Gf2Matrix odd;
    // One zero bit shifts the CRC right by one: bit i moves to i - 1, and bit 0 drops out and
    // brings in the polynomial.
    odd[0] = kCRC32SwappedPolynomial;
    for (int i = 1; i < 32; ++i)
        odd[i] = std::uint32_t{1} << (i - 1);
    // This gives the operator for two zero bits in even, and the next line the one for four in
    // odd.
    Gf2Matrix even = SquareGf2(odd);
    odd = SquareGf2(even);
    // Now odd shifts by one zero byte.
    for (;;)
    {
        // The first squaring goes from four zero bits to eight, which is one byte, and each later
        // one doubles the count. The bits of secondLength choose which operators apply: for 5,
        // binary 101, those for one and four bytes are used and the one for two is skipped. The
        // two matrices take turns, so that none is overwritten while it is being squared.
        even = SquareGf2(odd);
        if (secondLength & 1)
            first = MultiplyGf2(even, first);
        secondLength >>= 1;
        if (secondLength == 0)
            break;
        odd = SquareGf2(even);
        if (secondLength & 1)
            first = MultiplyGf2(odd, first);
        secondLength >>= 1;
        if (secondLength == 0)
            break;
    }
    // first now stands for the first run followed by as many zero bytes as the second run has, and
    // XOR puts the real bytes in their place.
    return first ^ second;
}

// Writes the block, or refuses the entry whose name and comment do not fit.
void WriteBlock(CIOStream& stream, const ArjHeader& header, const CString& path)
{
    const std::string block = EncodeArjBlock(header);
    if (block.empty())
        ThrowNameTooLong(path);
    stream.Write(block.data(), static_cast<int>(block.size()));
}

} // namespace

CArjArchiver::CArjArchiver()
{
    SetCommentLimits(0, kMaxEntryComment);
    SetCountLimits(kMaxCount, kMaxCount);
    SetPathSeparator('/');
}

const FormatDescriptor* CArjArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, 0x60EA}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

CCompressMethodArray* CArjArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CArjArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

// The two id bytes are common in other data, a self-extractor's program among them: only a main header whose
// CRC is right counts.
bool CArjArchiver::TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                                 FileSize& offset)
{
    if (head.size() <= 9 || head[0] != ArjHeader::kId[0] || head[1] != ArjHeader::kId[1])
        return false;
    const int size = head[2] | head[3] << 8;
    // A size of zero means an end marker, which has no CRC to check, so it is accepted just at the
    // very start of a file.
    if (size == 0 && position != 0)
        return false;
    if (size != 0)
    {
        if (size > ArjHeader::kMaxBasicSize)
            return false;
        std::vector<BYTE> block(head.begin(), head.end());
        // A block has 2 id bytes, 2 size bytes, the header itself and a 4-byte CRC, so a size of
        // 43 takes 51 bytes. When head holds fewer, the whole block is read again from the stream.
        if (std::ssize(block) < size + 8)
        {
            block.resize(size + 8);
            stream.SeekTo(position);
            if (stream.ReadFully(block.data(), size + 8) != size + 8)
                return false;
        }
        if (!IsValidArjBlock(block))
            return false;
    }
    offset = position;
    return true;
}

// Reading

void CArjArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // JoinPieces needs the file long after this method has returned. The other two are reset so
    // that no pieces of an earlier reading remain.
    m_file = &file;
    m_split.clear();
    m_continued = -1;
    for (;;)
    {
        stream.SeekTo(offset);
        std::optional<ArjHeader> main;
        try
        {
            main = ReadArjBlock(stream);
        }
        catch (CArchiverException* error)
        {
            // A wrong id where a main header belongs means that this is no archive. Other errors
            // go on unchanged, and the caught one is deleted before it is replaced.
            if (error->GetCode() != ArchiveError::Signature)
                throw;
            error->Delete();
            ThrowArchiverException(ArchiveError::NoArchiveHeader, &file);
        }
        if (!main)
            ThrowArchiverException(ArchiveError::NoArchiveHeader, &file);
        // The further volumes are the following parts of the file; a single archive ends here.
        const bool volume = main->flags & ArjHeader::kFlagVolume;
        if (!volume)
            file.SetLengthKnown(true);
        // The returned position lies behind the end marker. In a volume the next main header is
        // expected there, and the loop goes on until a main header comes without the volume flag.
        offset = ReadVolume(file, stream, stream.GetPosition());
        if (!volume)
            return;
    }
}

FileSize CArjArchiver::ReadVolume(CChunkyFile& file, CIOStream& stream, FileSize position)
{
    for (;;)
    {
        stream.SeekTo(position);
        const std::optional<ArjHeader> header = ReadArjBlock(stream);
        if (!header)
            return stream.GetPosition();
        const FileSize dataStart = stream.GetPosition();
        AddMember(*header, file, dataStart);
        // Reading the header left the stream at the data, so adding the compressed size gives the
        // next header.
        position = dataStart + header->compressedSize;
    }
}

void CArjArchiver::AddMember(const ArjHeader& header, CChunkyFile& file, FileSize dataStart)
{
    // Must run for every header, because it also clears m_continued and so ends a chain that the
    // next header does not carry on.
    if (TakeLaterPiece(header, dataStart))
        return;
    CString name = header.name;
    if (header.hostOs == 0 && GetArchiverLibrary()->GetLowercaseNames() && HasNoLowercaseLetters(name))
        name.MakeLower();
    const bool folder = header.fileType == ArjHeader::kFileTypeFolder;
    const CRefPtr<CArchiverFile> entry =
        CreateEntryForPath(name, folder ? EntryKind::Folder : EntryKind::File, '/');
    // m_continued is already -1 here, so later pieces of a member that got no entry are passed
    // over as well.
    if (!entry)
        return;
    if (!entry->IsFolder())
    {
        // We cannot take garbled data apart: it is kept, under a method that refuses to decode.
        const int code =
            header.flags & ArjHeader::kFlagGarbled ? kGarbledCodeBase + header.method : header.method;
        entry->SetCompressMethod(FindCompressMethodByCode(code));
        if (header.flags & ArjHeader::kFlagVolume)
        {
            // No stored data is set, which is how BeforeOpenEntry knows that the pieces still have
            // to be joined. m_continued is an index because growing the vector would make a
            // pointer invalid.
            m_split.push_back({entry, {{dataStart, header.compressedSize, header.size, header.crc, code}}});
            m_continued = static_cast<int>(m_split.size()) - 1;
        }
        else
        {
            entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, header.compressedSize));
        }
        entry->SetCompressedSize(header.compressedSize);
        entry->SetSize(header.size);
        // The header has the finished CRC, while CCRC32Value takes the value before the final
        // inversion. GetFinalCRC32 turns it back for CombineCrc32 and WriteEntryHeader.
        entry->SetCRC(std::make_unique<CCRC32Value>(~header.crc));
    }
    entry->SetTime(TimeOf(header.time, header.hostOs));
    entry->SetComment(header.comment);
    entry->SetIntOption(kHostOsOption, header.hostOs);
    entry->SetIntOption(kAccessModeOption, header.accessMode);
    entry->SetIntOption(kReservedOption, header.reserved);
    entry->SetDetailsChanged(false);
}

bool CArjArchiver::TakeLaterPiece(const ArjHeader& header, FileSize dataStart)
{
    const int previous = std::exchange(m_continued, -1);
    if (!(header.flags & ArjHeader::kFlagContinued) || header.fileType == ArjHeader::kFileTypeFolder)
        return false;
    // Without its start, as in a volume opened without the ones before it, a piece is passed over.
    if (previous < 0)
        return true;
    splitMember& member = m_split[previous];
    CArchiverFile& entry = *member.entry;
    const FileSize before = entry.GetRecordedSize();
    // After 1000 bytes the next piece must say that it starts at 1000 and carry the same name. A
    // piece that does not is still added, but the member never becomes complete and JoinPieces
    // refuses it.
    const bool follows = header.piecePosition == before && header.name == member.entry->GetPath('/');
    const int code =
        header.flags & ArjHeader::kFlagGarbled ? kGarbledCodeBase + header.method : header.method;
    member.pieces.push_back({dataStart, header.compressedSize, header.size, header.crc, code});
    entry.SetSize(before + header.size);
    entry.SetCompressedSize(entry.GetCompressedSize() + header.compressedSize);
    entry.SetCRC(
        std::make_unique<CCRC32Value>(~CombineCrc32(GetFinalCRC32(entry.GetCRC()), header.crc, header.size)));
    entry.SetDetailsChanged(false);
    if (!follows)
        return true;
    // The volume flag on a piece says that another one follows, so the member is complete with the
    // first piece that lacks it.
    if (header.flags & ArjHeader::kFlagVolume)
        m_continued = previous;
    else
        member.complete = true;
    return true;
}

void CArjArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*,
                                   CProgressManager* progress)
{
    // Once joined, the entry has a data source and is not joined again.
    if (!(mode & kModeRead) || entry->IsFolder() || entry->GetDataSource())
        return;
    const auto found = std::ranges::find(m_split, entry, &splitMember::entry);
    if (found != m_split.end())
        JoinPieces(*found, progress);
}

// Each piece is decoded, and checked against its own CRC, by an entry of its own that lies in no folder.
void CArjArchiver::JoinPieces(splitMember& member, CProgressManager* progress)
{
    if (!member.complete)
        ThrowArchiverException(ArchiveError::PrematureEof, member.entry);
    const CRefPtr<CTessaryFile> joined = g_tempFileSystem->CreateFile(LoadResourceString(IDS_UNTITLED));
    const CRefPtr<CIOStream> target = joined->OpenStream(kModeWrite, nullptr, progress);
    FileSize total = 0;
    for (const splitPiece& piece : member.pieces)
    {
        const CRefPtr<CArchiverFile> part = CreateEntry(member.entry->GetName(), false);
        part->SetStoredData(MakeRef<CShadowFileFile>(m_file, piece.offset, piece.compressedSize));
        part->SetCompressMethod(FindCompressMethodByCode(piece.code));
        part->SetCompressedSize(piece.compressedSize);
        part->SetSize(piece.size);
        part->SetCRC(std::make_unique<CCRC32Value>(~piece.crc));
        const CRefPtr<CIOStream> source = part->OpenStream(kModeSharedRead, nullptr, nullptr);
        // Copies the decoded size, not the compressed one, since part unpacks as it is read.
        CopyCount(*source, *target, piece.size);
        source->CloseAndFinish();
        total += piece.size;
    }
    // The file has to be finished before the entry gets a window on it. The entry changes just
    // after all pieces have succeeded, so a failure leaves it unjoined and the next opening tries
    // again.
    target->CloseAndFinish();
    member.entry->SetStoredData(MakeRef<CShadowFileFile>(joined, 0, total));
    // Goes with the line before: the joined data is unpacked, so the piece's old method would no
    // longer suit it.
    member.entry->SetCompressMethod(FindCompressMethodByCode(0));
}

// Writing

void CArjArchiver::WriteArchive(ArchiveOutput& output)
{
    ArjHeader main;
    main.flags = ArjHeader::kFlagPathSeparators;
    main.fileType = ArjHeader::kFileTypeMain;
    main.time = StoredTimeOf(GetTime(), main.hostOs);
    // In a main header this place holds a second time, that of the last change, and not a size.
    main.compressedSize = main.time;
    main.nameStart = 11;
    main.name = output.name;
    main.comment = GetComment();
    WriteBlock(output.stream, main, output.name);
    WriteChildren(*this, output);
    const std::string end = EncodeArjEndMarker();
    output.stream.Write(end.data(), static_cast<int>(end.size()));
}

bool CArjArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    const CString path = entry.GetPath('/');
    const bool folder = entry.IsFolder();
    // The header has 32 bits for each size, so a larger member is refused before any of it is
    // written.
    if (!folder && (!std::in_range<std::uint32_t>(entry.GetCompressedSize()) ||
                    !std::in_range<std::uint32_t>(entry.GetSize())))
        ThrowValueOutOfRange(path);

    ArjHeader header;
    const int code = folder ? 0 : entry.GetCompressMethod()->GetCode();
    // Readers take '/' for a separator only when this flag says that the path has it.
    header.flags = ArjHeader::kFlagPathSeparators | (code >= kGarbledCodeBase ? ArjHeader::kFlagGarbled : 0);
    header.method = static_cast<BYTE>(code);
    header.fileType = folder ? ArjHeader::kFileTypeFolder : 0;
    header.hostOs = static_cast<BYTE>(entry.GetIntOption(kHostOsOption));
    header.accessMode = static_cast<std::uint16_t>(entry.GetIntOption(kAccessModeOption));
    const int slash = path.ReverseFind('/');
    // For "docs/a.txt" the slash is at 4 and the name starts at 5. Without a slash ReverseFind
    // gives -1, and the start is 0.
    header.nameStart = static_cast<std::uint16_t>(slash + 1);
    // A member read from an archive keeps its byte, and a new one gets the length of its bare
    // name, 10 - 4 - 1 = 5 for "docs/a.txt".
    header.reserved = static_cast<BYTE>(entry.HasOption(kReservedOption) ? entry.GetIntOption(kReservedOption)
                                                                         : path.GetLength() - slash - 1);
    // Uses the host just restored, so that a time read as Unix seconds is written as Unix seconds
    // again.
    header.time = StoredTimeOf(entry.GetTime(), header.hostOs);
    if (!folder)
    {
        header.compressedSize = static_cast<std::uint32_t>(entry.GetCompressedSize());
        header.size = static_cast<std::uint32_t>(entry.GetSize());
        header.crc = GetFinalCRC32(entry.GetCRC());
    }
    header.name = path;
    header.comment = entry.GetComment();
    // The data must follow the header directly, since ReadVolume looks for it there.
    WriteBlock(output.stream, header, path);
    RecordWrittenData(entry, output);
    return true;
}
