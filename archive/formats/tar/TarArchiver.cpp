#include "archive/formats/tar/TarArchiver.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/StoreMethod.h"
#include "archive/formats/tar/TarEntries.h"
#include "archive/formats/tar/TarReader.h"
#include "archive/formats/tar/TarWriter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/TextDetection.h"
#include "platform/ScopeExit.h"
#include "resources/strings/files.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTarArchiver, CArchiver)

namespace
{

constexpr int kStoreCode = 0;
constexpr int kTextSampleSize = 4096;

// An archive without members is nothing but zeros. Only the lengths that tars give it tell it from a wiped
// file: one end block, two, or a whole record of twenty.
bool IsEmptyArchive(CIOStream& stream)
{
    const FileSize length = stream.GetLength();
    if (length != kTarBlockSize && length != 2 * kTarBlockSize && length != 20 * kTarBlockSize)
        return false;
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    stream.SeekToBegin();
    stream.ReadExact(bytes.data(), static_cast<int>(length));
    return std::ranges::all_of(bytes, [](BYTE byte) { return byte == 0; });
}

// Judges up to this many bytes.
bool IsTarTextData(CIOStream& stream, FileSize size)
{
    // A PDF file may be all text, but its index counts bytes.
    constexpr std::string_view kPdfMagic = "%PDF-";
    if (std::ranges::mismatch(kPdfMagic, stream.PeekWindow(kPdfMagic.size())).in1 == kPdfMagic.end())
        return false;

    CTextDetector detector;
    BYTE block[kTextSampleSize];
    while (const int count = stream.Read(block, static_cast<int>(std::min<FileSize>(size, sizeof block))))
    {
        detector.Update(std::span(block).first(count));
        // The holes of a sparse file may take hours to read.
        if (detector.IsSurelyBinary())
            break;
        size -= count;
    }
    return detector.IsText();
}

bool IsFolderMember(const tarHeaderData& header)
{
    return header.linkFlag == TarType::Folder || header.linkFlag == TarType::FolderWithListing ||
           header.name.IsEmpty() || header.name == ".";
}

} // namespace

CTarArchiver::CTarArchiver()
{
    SetCommentLimits(0, 0);
    SetPathSeparator('/');
    // Updating a tar appends the new version of a file.
    SetLaterEntryKeepsName();
}

const FormatDescriptor* CTarArchiver::GetFormatDescriptor() const
{
    // There is no magic number, but every header has some padding.
    static constexpr FormatSignature kSignatures[] = {{4, 0}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures};
    return &kDescriptor;
}

CCompressMethodArray* CTarArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        AddStoreMethod(table, LoadResourceString(IDS_METHOD_STORE), kStoreCode);
    });
    return &methods;
}

// Recognition

bool CTarArchiver::TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE>,
                                 FileSize& offset)
{
    // Wherever in the first block the zeros are, the archive has to start with the file.
    if (position >= kTarBlockSize)
        return false;
    TarBlock block = {};
    stream.SeekToBegin();
    stream.ReadFully(block.data(), kTarBlockSize);
    if (!IsTarHeader(block) && !(position == 0 && IsEmptyArchive(stream)))
        return false;
    offset = 0;
    return true;
}

// Reading

void CTarArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                               CProgressManager* progress)
{
    file.SetLengthKnown(true);
    CTarReader reader(file, stream, offset, progress);
    CHardLinkResolver hardLinks;
    while (reader.Next())
    {
        const TarMember& member = reader.GetMember();
        const CRefPtr<CArchiverFile> entry = AddMember(member, reader.GetData());
        if (!entry || entry->IsFolder())
            continue;
        if (GetArchiverLibrary()->GetAutoDetectASCII())
            entry->SetText(IsTarTextData(stream, std::min<FileSize>(member.header.size, kTextSampleSize)));
        hardLinks.Add(*entry, member.header);
    }
    MarkImpliedTarFolders(*this);
    m_preamble = reader.GetPreamble();
}

CRefPtr<CArchiverFile> CTarArchiver::AddMember(const TarMember& member, CTessaryFile* data)
{
    const CRefPtr<CArchiverFile> entry =
        CreateEntryForPath(m_names.DecodeUnmarkedPath(member.header.name), IsFolderMember(member.header));
    if (!entry)
        return {};
    if (!entry->IsFolder())
    {
        entry->SetStoredData(data);
        entry->SetCompressMethod(FindCompressMethodByCode(kStoreCode));
        entry->SetSize(member.header.size);
    }
    SetTarDetails(*entry, member);
    return entry;
}

// Listing has seen only the beginning, and the line ends of an entry that is marked as text get converted.
void CTarArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*,
                                   CProgressManager* progress)
{
    if (!(mode & kModeRead) || !entry->IsText())
        return;
    entry->SetText(GetArchiverLibrary()->GetAutoDetectASCII() &&
                   IsTarTextData(*entry->OpenRawStream(kModeSharedRead, nullptr, progress), kUnlimitedSize));
}

// Writing

void CTarArchiver::WriteArchive(ArchiveOutput& output)
{
    const CScopeExit forgetSources([this] { m_writtenSources.clear(); });
    WriteTarPreamble(m_preamble, output.stream);
    WriteChildren(*this, output);
    // GNU tar warns of an archive that ends with one.
    output.stream.WriteZeros(2 * kTarBlockSize);
}

// Of the names of one file, whichever comes first now gets the data: the one that had it may be gone.
void CTarArchiver::CopyEntryData(CArchiverFile& entry, ArchiveOutput& output)
{
    const CRefPtr<CTessaryFile> source = entry.GetDataSource();
    const auto [first, isFirst] = m_writtenSources.try_emplace(source, &entry);
    if (source && !isFirst)
        WriteHardLink(entry, *first->second, output);
    else
        CArchiver::CopyEntryData(entry, output);
}

CString CTarArchiver::GetMemberPath(const CArchiverFile& entry) const
{
    return m_names.EncodeUnmarkedPath(entry.GetPath('/')) + (entry.IsFolder() ? "/" : "");
}

void CTarArchiver::WriteHardLink(CArchiverFile& entry, const CArchiverFile& target, ArchiveOutput& output)
{
    TarMember member = DescribeTarEntry(entry, GetMemberPath(entry));
    member.header.linkFlag = TarType::HardLink;
    member.header.linkName = GetMemberPath(target);
    member.header.size = 0;
    WriteTarMember(member, output.stream);
    entry.SetWrittenData(target.GetDataSource());
    entry.MarkWritten();
}

bool CTarArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (NeedsTarHeader(entry))
        WriteTarMember(DescribeTarEntry(entry, GetMemberPath(entry)), output.stream);
    RecordWrittenData(entry, output);
    return true;
}

void CTarArchiver::AfterEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    output.stream.WriteZeros(GetTarPadding(entry.GetCompressedSize()));
}
