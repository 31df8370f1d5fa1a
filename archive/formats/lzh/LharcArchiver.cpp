#include "archive/formats/lzh/LharcArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/lzh/LharcHeader.h"
#include "codecs/lzh/Lharc1Filter.h"
#include "codecs/lzh/Lharc2Filter.h"
#include "codecs/lzh/Lharc3Filter.h"
#include "codecs/lzh/Lharc4Filter.h"
#include "codecs/lzh/Lharc5Filter.h"
#include "framework/checksums/CRC16.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/files.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CLharcArchiver, CArchiver)

namespace
{

constexpr std::uint16_t kCRC16Polynomial = 0xA001;
// Folders and symbolic links: never any data.
constexpr std::string_view kDirectoryMethod = "-lhd-";
// lha for Unix names a link "link|target".
constexpr char kLinkMark = '|';
constexpr const char* kLinkTargetOption = "LharcLinkTarget";

void AddDecoder(CCompressMethodArray& table, const CString& name, const char* code, int level,
                const CRuntimeClass* codec)
{
    table.AddMethod(name, CMethodCode(code), level, MethodKind::Compression)->AddFilterClass(codec, true);
}

void FillMethods(CCompressMethodArray& table)
{
    AddStoreMethod(table, LoadResourceString(IDS_METHOD_STORE), CMethodCode("-lh0-"));
    AddDecoder(table, "Dynamic 4K", "-lh1-", 3, RUNTIME_CLASS(CLharc1Filter));
    AddDecoder(table, "Dynamic 8K", "-lh2-", 4, RUNTIME_CLASS(CLharc2Filter));
    AddDecoder(table, "Static 8K", "-lh3-", 5, RUNTIME_CLASS(CLharc3Filter));
    // Its data is that of -lh5- with a smaller dictionary.
    AddDecoder(table, "Static 4K", "-lh4-", 6, RUNTIME_CLASS(CLharc4Filter));
    const CRefPtr<CCompressMethod> best =
        table.AddMethod("Static 8K2", CMethodCode("-lh5-"), 20, MethodKind::Compression);
    best->AddFilterClass(RUNTIME_CLASS(CLharc4Filter), true);
    best->SetCapabilities(kCanDecode | kCanEncode);
    best->AddLevelName("Normal");
    best->AddLevelName("Maximum");
    AddDecoder(table, "2K", "-lzs-", 1, RUNTIME_CLASS(CLharc5Filter));
    const CRefPtr<CCompressMethod> store2 =
        table.AddMethod("Store 2", CMethodCode("-lz4-"), 0, MethodKind::Compression);
    store2->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);
    AddDecoder(table, "4K", "-lz5-", 2, RUNTIME_CLASS(CLharc6Filter));
    // What a link's entry reads as: nothing.
    AddDecoder(table, "Directory", kDirectoryMethod.data(), 0, RUNTIME_CLASS(CIdentityFilter));
}

std::uint16_t GetStoredCRC(const CArchiverFile& entry)
{
    const auto* value = dynamic_cast<const CCRC16Value*>(entry.GetCRC());
    return value ? value->GetCRC() : 0;
}

} // namespace

CLharcArchiver::CLharcArchiver()
{
    SetCommentLimits(0, 0);
    SetPathSeparator('/');
}

const FormatDescriptor* CLharcArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, 0x2D6C}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

CCompressMethodArray* CLharcArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CLharcArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC16SwappedFilter>(kCRC16Polynomial, 0);
}

// Recognition. The signature stands two bytes into a header, and is looked for anywhere, so that archives
// behind a self-extractor's program open. A program has such bytes too: a header of level 0 or 1 must also
// have its checksum right.
bool CLharcArchiver::TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                                   FileSize& offset)
{
    if (position < 2 || head.size() <= 9 || !IsLharcMethodHead(head))
        return false;
    // A file that starts as an archive is that archive: a later header is one of its members, behind a first
    // one that is damaged.
    BYTE first[7];
    stream.SeekTo(0);
    if (position > 2 && stream.ReadFully(first, 7) == 7 &&
        (first[2] == '-') + (first[3] == 'l') + (first[6] == '-') >= 2)
        return false;
    BYTE start[2];
    stream.SeekTo(position - 2);
    if (stream.ReadFully(start, 2) != 2)
        return false;
    constexpr int kLevelOffset = 18;
    if (head[kLevelOffset] != 2)
    {
        std::vector<BYTE> header = {start[0], start[1]};
        header.insert(header.end(), head.begin(), head.end());
        if (!HasValidLharcChecksum(header))
            return false;
    }
    offset = position - 2;
    return true;
}

// Reading

void CLharcArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // An archive is one file; what follows its end is no further part of it.
    file.SetLengthKnown(true);
    const FileSize length = file.GetPartsLength();
    for (;;)
    {
        stream.SeekTo(offset);
        const std::optional<LharcHeader> header = ReadLharcHeader(stream);
        if (!header)
            break;
        // Stored data has no other length than its size.
        const std::string_view method = header->GetMethod();
        if ((method == "-lh0-" || method == "-lz4-") && header->packedSize != header->size)
            ThrowArchiverException(ArchiveError::BadEntry, &file);
        const FileSize dataStart = offset + header->headerSize;
        if (dataStart + header->packedSize > length)
            ThrowArchiverException(ArchiveError::PrematureEof, &file);
        AddMember(*header, file, dataStart);
        offset = dataStart + header->packedSize;
    }
}

// A -lhd- entry is a folder when it has a name; lha for Unix also writes one with an empty name for each
// folder at level 0, which adds nothing, and its symbolic links as "link|target", which become empty files
// under the link's name that are written back as links while they stay empty, as tar's are.
void CLharcArchiver::AddMember(const LharcHeader& header, CChunkyFile& file, FileSize dataStart)
{
    CString name = header.name;
    CString linkTarget;
    const bool directoryMethod = header.GetMethod() == kDirectoryMethod;
    if (directoryMethod)
    {
        const int mark = name.Find(kLinkMark);
        if (mark >= 0)
        {
            linkTarget = name.Mid(mark + 1);
            name = name.Left(mark);
        }
        else if (!name.IsEmpty() && !name.View().ends_with('/'))
        {
            name += "/";
        }
        if (name.IsEmpty() || name == "/")
            return;
    }
    if (GetArchiverLibrary()->GetLowercaseNames() && HasNoLowercaseLetters(name))
        name.MakeLower();
    const ResolvedEntryPath path = ResolveEntryPath(name, '/');
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name, path.isFolder, '/');
    if (!entry)
        return;
    if (!entry->IsFolder())
    {
        const std::uint32_t packedSize = directoryMethod ? 0 : header.packedSize;
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, packedSize));
        entry->SetCompressMethod(GetCompressMethods()->FindOrAddByCodeBytes(header.GetMethod()));
        entry->SetCompressedSize(packedSize);
        entry->SetSize(directoryMethod ? 0 : header.size);
        entry->SetCRC(std::make_unique<CCRC16Value>(directoryMethod ? std::uint16_t{0} : header.crc));
        if (directoryMethod)
            entry->SetStringOption(kLinkTargetOption, linkTarget);
    }
    entry->SetTime(header.level == 2 ? CTime(header.time)
                                     : DosDateTimeToTime(static_cast<std::uint16_t>(header.time >> 16),
                                                         static_cast<std::uint16_t>(header.time & 0xFFFF)));
    entry->SetDosAttributes(header.attribute);
    entry->SetDetailsChanged(false);
}

// Writing

void CLharcArchiver::WriteArchive(ArchiveOutput& output)
{
    WriteChildren(*this, output);
    output.stream.PutByte(0);
}

// A folder has no header: its members carry their paths.
bool CLharcArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (entry.IsFolder())
        return true;
    const CString path = entry.GetPath('/');
    if (!std::in_range<std::uint32_t>(entry.GetCompressedSize()) ||
        !std::in_range<std::uint32_t>(entry.GetSize()))
        ThrowValueOutOfRange(path);

    LharcHeader header;
    const std::string_view method = entry.GetCompressMethod()->GetCodeBytes();
    std::memcpy(header.method, method.data(),
                std::min<std::size_t>(method.size(), LharcHeader::kMethodLength));
    header.packedSize = static_cast<std::uint32_t>(entry.GetCompressedSize());
    header.size = static_cast<std::uint32_t>(entry.GetSize());
    const DosDateTime time = TimeToDosDateTime(entry.GetTime());
    header.time = time.time | std::uint32_t{time.date} << 16;
    const std::int64_t seconds = entry.GetTime().GetTime();
    header.unixTime = std::in_range<std::uint32_t>(seconds) ? static_cast<std::uint32_t>(seconds) : 0;
    header.crc = GetStoredCRC(entry);
    header.name = path;
    // A link that has not been given contents stays a link; anything else of that method would read as a
    // folder.
    const CString linkTarget = entry.GetStringOption(kLinkTargetOption);
    if (method == kDirectoryMethod && (entry.GetCompressedSize() != 0 || linkTarget.IsEmpty()))
        std::memcpy(header.method, "-lh0-", LharcHeader::kMethodLength);
    else if (method == kDirectoryMethod)
        header.name += kLinkMark + linkTarget;
    const std::string bytes = EncodeLharcHeader(header);
    if (bytes.empty())
        ThrowNameTooLong(path);
    output.stream.Write(bytes.data(), static_cast<int>(bytes.size()));
    RecordWrittenData(entry, output);
    return true;
}
