/*
 * Reads and writes gzip files as archives of one entry. ReadArchive parses the header and creates
 * the entry, then finds its data: deflated data is decoded once to learn its end and size, while
 * other data is measured back from the end of the file. On writing, WriteEntryHeader emits the
 * header and the data, and AfterEntry closes with the trailer fields. The two directions share
 * m_namePresent and an option on the entry that keeps the size of the earlier members, so that the
 * last size field comes out right.
 */
#include "archive/formats/gzip/GZipArchiver.h"

#include "codecs/deflate/GZip8Filter.h"
#include "codecs/deflate/GZipHeader.h"
#include "codecs/huffman/HuffmanException.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/ShadowFile.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "resources/strings/files.h"

IMPLEMENT_DYNCREATE(CGZipArchiver, CArchiver)

namespace
{

constexpr int kMaxCommentLength = 255;

// The bytes of an entry that come before its last member, which the last size field does not count.
constexpr const char* kEarlierSizeOption = "GZipEarlierSize";

void FillMethods(CCompressMethodArray& methods)
{
    // Never written, because gzip itself refuses this method. Deflate stores what it cannot shrink.
    methods.AddMethod(IDS_METHOD_STORE, GZipHeader::kStore, 0, MethodKind::Store)
        ->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);

    const CRefPtr<CCompressMethod> deflate =
        methods.AddMethod("Deflate", GZipHeader::kDeflate, 1, MethodKind::Compression);
    deflate->AddFilterClass(RUNTIME_CLASS(CGZip8Filter), true);
    deflate->SetCapabilities(kCanDecode | kCanEncode);
}

bool IsDeflated(const CArchiverFile& entry)
{
    return entry.GetCompressMethod()->GetCode() == GZipHeader::kDeflate;
}

CString NameAfterFile(const CString& fileName)
{
    // Only the last extension goes: "a.txt.gz" gives "a.txt", and "a.tgz" gives "a.tar". A name
    // with no dot, or with its only dot in front, is kept whole, so the result is empty only when
    // the file name is.
    const int dot = fileName.ReverseFind('.');
    if (dot <= 0)
        return fileName;
    return fileName.Left(dot) + (fileName.Mid(dot).CompareNoCase(".tgz") == 0 ? ".tar" : "");
}

// Decodes the data without keeping it. Null when it is damaged, which whoever reads the entry will be told.
CRefPtr<CGZip8Filter> DecodeToEnd(CTessaryFile& data, CProgressManager& progress)
{
    // The decoder is held apart from the chain because the caller asks it afterwards where the
    // data ended and how many bytes came out. Those answers hold only once the transfer has run to
    // the end.
    const auto decoder = MakeRef<CGZip8Filter>();
    decoder->Open(nullptr, 0, kModeRead);
    const auto chain = MakeRef<CFilterManager>(kModeRead);
    chain->SetBaseStream(data.OpenStream(kModeSharedRead, nullptr, &progress));
    chain->AddFilter(decoder);
    try
    {
        chain->Link();
        TransferStream(*chain, nullptr, progress);
        return decoder;
    }
    catch (CTessaryException* error)
    {
        // Only errors about the data itself count as damage. Others, such as a failed read, go on
        // to the caller, since they say nothing about the archive.
        if (!error->IsKindOf(RUNTIME_CLASS(CArchiverException)) &&
            !error->IsKindOf(RUNTIME_CLASS(CHuffmanException)))
            throw;
        error->Delete();
        return {};
    }
}

// Only decoding finds where the data ends and how much there is of it. The file's last four bytes may be
// padding, or the size of just the last member, and they count modulo 4 GB.
void LocateDeflatedData(CArchiverFile& entry, CChunkyFile& file, FileSize start, CProgressManager& progress)
{
    const auto rest = MakeRef<CShadowFileFile>(&file, start, file.GetPartsLength() - start);
    const CRefPtr<CGZip8Filter> decoder = DecodeToEnd(*rest, progress);
    if (!decoder)
    {
        // With no known end, the entry gets everything up to the end of the file, and its size is
        // left unset.
        entry.SetStoredData(rest);
        return;
    }

    const CGZip8Filter::Ending& ending = decoder->GetEnding();
    entry.SetStoredData(MakeRef<CShadowFileFile>(&file, start, ending.position));
    entry.SetSize(decoder->GetPosition());
    // For members of 100 and 40 bytes the size is 140 and the last member's is 40, so 100 is kept
    // here. AfterEntry takes it off again and writes 40, which is what the last size field must
    // hold.
    entry.SetDwordOption(kEarlierSizeOption,
                         static_cast<std::uint32_t>(entry.GetSize() - ending.lastMemberSize));
    if (ending.flaw)
    {
        // A flaw found at the end is reported without throwing, so the entry keeps the range and
        // size set above.
        CArchiverException warning(*ending.flaw, &file);
        progress.ReportError(&warning, false);
    }
}

} // namespace

CGZipArchiver::CGZipArchiver()
{
    SetCommentLimits(0, kMaxCommentLength);
    SetCountLimits(1, 0);
}

const FormatDescriptor* CGZipArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, GZipHeader::kSignature},
                                                      {2, GZipHeader::kOtherSignature}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CGZipArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (!GZipHeader::IsPlausible(head))
        return false;
    offset = position;
    return true;
}

CCompressMethodArray* CGZipArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CGZipArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

CString CGZipArchiver::GetUnnamedEntryName()
{
    const CString name = NameAfterFile(GetReadFileName());
    return name.IsEmpty() ? CArchiver::GetUnnamedEntryName() : name;
}

void CGZipArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                                CProgressManager* progress)
{
    file.SetLengthKnown(true);
    stream.SeekTo(offset);
    // A file of just the signature is what WriteArchive leaves for an archive without an entry, so
    // it reads back as an empty one.
    const bool isBareSignature = file.GetPartsLength() - offset == sizeof GZipHeader::kSignature;
    if (isBareSignature || !GZipHeader::HasSignature(stream.PeekWindow(sizeof GZipHeader::kSignature)))
        return;

    GZipHeader header;
    header.Read(stream);
    const CString storedName = ResolveEntryPath(header.name).name;
    // Remembered for WriteEntryHeader, so that a file that came with a name is written with one
    // again.
    m_namePresent = !storedName.IsEmpty();

    const CRefPtr<CArchiverFile> entry =
        CreateEntryForPath(m_namePresent ? storedName : header.name);
    entry->SetCompressMethod(FindCompressMethodByCode(header.method));
    entry->SetTime(CTime(header.time));
    entry->SetComment(header.comment);
    if (IsDeflated(*entry))
        LocateDeflatedData(*entry, file, stream.GetPosition(), *progress);
    else
        LocatePlainData(*entry, file, stream);
    entry->SetDetailsChanged(false);
}

void CGZipArchiver::LocatePlainData(CArchiverFile& entry, CChunkyFile& file, CIOStream& stream)
{
    const FileSize start = stream.GetPosition();
    // Two fields, the CRC and the size, stand behind the data. With data starting at 10 in a file
    // of 118 bytes, the end is 110 and the data is 100 bytes long. A file too short for both
    // fields gives an end before the start.
    const FileSize end = file.GetPartsLength() - 2 * kGZipFieldSize;
    if (end < start)
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
    entry.SetStoredData(MakeRef<CShadowFileFile>(&file, start, end - start));

    stream.SeekTo(end);
    // The CRC comes before the size, and each read moves the stream on, so these two calls must
    // stay in this order.
    ReadTrailer(stream);
    entry.SetSize(ReadGZipField(stream));
}

void CGZipArchiver::ReadTrailer(CIOStream& stream)
{
    // The file holds the finished, inverted CRC, while the entry keeps the value before that
    // inversion; WriteTrailer finishes it again. The entry must already exist, which is why
    // ReadArchive creates it before locating the data.
    GetFirstFileEntry()->SetCRC(std::make_unique<CCRC32Value>(~ReadGZipField(stream)));
}

void CGZipArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*, CProgressManager*)
{
    // New contents replace all the old members, so the size of the earlier ones must not be taken
    // off the new size.
    if (!(mode & kModeRead))
        entry->RemoveOption(kEarlierSizeOption);
}

void CGZipArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
    {
        output.stream.PutBits(GZipHeader::kSignature, 16);
        return;
    }
    // Even an entry that was never written to needs a last block and a CRC.
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    WriteEntry(*entry, output);
}

bool CGZipArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // Once set, this stays set. A file that came without a name gets one when its entry's name
    // differs from its title.
    m_namePresent = m_namePresent || entry.GetName() != entry.GetTitle();
    const std::int64_t time = entry.GetTime().GetTime();
    // The header has 32 unsigned bits for the time. A time before 1970 or too late for them is
    // written as 0, which in gzip means that no time is given.
    const GZipHeader header = {.method = entry.GetCompressMethod()->GetCode(),
                               .time =
                                   std::in_range<std::uint32_t>(time) ? static_cast<std::uint32_t>(time) : 0,
                               .name = m_namePresent ? entry.GetName() : CString(),
                               .comment = entry.GetComment()};
    header.Write(output.stream);
    RecordWrittenData(entry, output);
    return true;
}

void CGZipArchiver::AfterEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    // Deflated data already ends with its CRC, so a second one here would damage the file. The
    // size is still missing in both cases.
    if (!IsDeflated(entry))
        WriteTrailer(output.stream);
    // Unsigned wrapping gives the right size modulo 4 GB even when the total is larger. With
    // 4294967290 earlier bytes and 10 in the last member, the total is cut to 4, and 4 -
    // 4294967290 wraps to 10.
    WriteGZipField(output.stream, static_cast<std::uint32_t>(entry.GetRecordedSize()) -
                                      entry.GetDwordOption(kEarlierSizeOption));
}

void CGZipArchiver::WriteTrailer(CIOStream& stream)
{
    WriteGZipField(stream, GetFinalCRC32(GetFirstFileEntry()->GetCRC()));
}
