#include "archive/formats/arj/ArjArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/arj/ArjHeader.h"
#include "codecs/arj/Arj1Filter.h"
#include "codecs/arj/Arj2Filter.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/files.h"

#include <vector>

IMPLEMENT_DYNCREATE(CArjArchiver, CArchiver)

namespace
{

constexpr int kMaxEntryComment = 2048;
constexpr int kMaxCount = 8192;
constexpr int kGarbledCodeBase = 0x100;
// What a member had and we do not show, so that saving keeps it.
constexpr const char* kHostOsOption = "ArjHostOs";
constexpr const char* kAccessModeOption = "ArjAccessMode";
// The byte that garbling takes for its password modifier.
constexpr const char* kReservedOption = "ArjReserved";

void FillMethods(CCompressMethodArray& table)
{
    AddStoreMethod(table, LoadResourceString(IDS_METHOD_STORE), 0);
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
    return DosDateTimeToTime(static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value));
}

std::uint32_t StoredTimeOf(CTime time, BYTE hostOs)
{
    if (hostOs == kUnixHost)
        return std::in_range<std::uint32_t>(time.GetTime()) ? static_cast<std::uint32_t>(time.GetTime()) : 0;
    const DosDateTime dos = TimeToDosDateTime(time);
    return dos.time | std::uint32_t{dos.date} << 16;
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
    if (size == 0 && position != 0)
        return false;
    if (size != 0)
    {
        if (size > ArjHeader::kMaxBasicSize)
            return false;
        std::vector<BYTE> block(head.begin(), head.end());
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
        position = dataStart + header->compressedSize;
    }
}

void CArjArchiver::AddMember(const ArjHeader& header, CChunkyFile& file, FileSize dataStart)
{
    CString name = header.name;
    if (header.hostOs == 0 && GetArchiverLibrary()->GetLowercaseNames() && HasNoLowercaseLetters(name))
        name.MakeLower();
    const bool folder = header.fileType == ArjHeader::kFileTypeFolder;
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name, folder, '/');
    if (!entry)
        return;
    if (!entry->IsFolder())
    {
        // We cannot take garbled data apart: it is kept, under a method that refuses to decode.
        const int code =
            header.flags & ArjHeader::kFlagGarbled ? kGarbledCodeBase + header.method : header.method;
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, header.compressedSize));
        entry->SetCompressMethod(FindCompressMethodByCode(code));
        entry->SetCompressedSize(header.compressedSize);
        entry->SetSize(header.size);
        entry->SetCRC(std::make_unique<CCRC32Value>(~header.crc));
    }
    entry->SetTime(TimeOf(header.time, header.hostOs));
    entry->SetComment(header.comment);
    entry->SetIntOption(kHostOsOption, header.hostOs);
    entry->SetIntOption(kAccessModeOption, header.accessMode);
    entry->SetIntOption(kReservedOption, header.reserved);
    entry->SetDetailsChanged(false);
}

// Writing

void CArjArchiver::WriteArchive(ArchiveOutput& output)
{
    ArjHeader main;
    main.flags = ArjHeader::kFlagPathSeparators;
    main.fileType = ArjHeader::kFileTypeMain;
    main.time = StoredTimeOf(GetTime(), main.hostOs);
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
    header.nameStart = static_cast<std::uint16_t>(slash + 1);
    header.reserved = static_cast<BYTE>(entry.HasOption(kReservedOption) ? entry.GetIntOption(kReservedOption)
                                                                         : path.GetLength() - slash - 1);
    header.time = StoredTimeOf(entry.GetTime(), header.hostOs);
    if (!folder)
    {
        header.compressedSize = static_cast<std::uint32_t>(entry.GetCompressedSize());
        header.size = static_cast<std::uint32_t>(entry.GetSize());
        header.crc = GetFinalCRC32(entry.GetCRC());
    }
    header.name = path;
    header.comment = entry.GetComment();
    WriteBlock(output.stream, header, path);
    RecordWrittenData(entry, output);
    return true;
}
