/*
 * Finds BinHex text by its lines, decodes all of it into a temporary file and offers the data fork
 * there as a single stored entry. The decoded bytes are the header, the data fork and the resource
 * fork, each followed by its CRC. ReadArchive remembers the header and the resource fork beside
 * the entry they came with, and a save uses them only for that same entry. When writing,
 * WriteArchive puts an encoding chain around the output, so that the header, the forks and their
 * CRCs all pass through it as one text.
 */
#include "archive/formats/binhex/BinHexArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "codecs/text/BinHexFilter.h"
#include "codecs/text/EncodedLines.h"
#include "framework/checksums/CRC16.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/temp/TempFileSystem.h"
#include "resources/strings/archive.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CBinHexArchiver, CArchiver)

namespace
{

constexpr std::uint16_t kPolynomial = 0x1021;
constexpr const char* kMethodName = "BinHex";
// The colon at the end opens the encoded text; WriteArchive writes the closing one.
constexpr const char* kIntroduction = "(This file must be converted with BinHex 4.0)\r\n:";
constexpr int kBlockSize = 8192;
constexpr int kLongestLine = 4096;
// Only the beginning of the introduction, so that a line which goes on differently is still taken
// as an announcement.
constexpr std::string_view kAnnouncement = "(This file must be converted";

// In read mode the chain gives decoded bytes from the stream, in write mode it encodes into the
// stream what is written to it. The caller closes it.
CRefPtr<CFilterManager> MakeChain(CIOStream& stream, UINT mode)
{
    const auto chain = MakeRef<CFilterManager>(mode);
    chain->SetBaseStream(&stream);
    const auto filter = MakeRef<CBinHexFilter>();
    filter->Open(nullptr, 0, mode);
    chain->AddFilter(filter);
    chain->Link();
    return chain;
}

void PutBigEndian16(CIOStream& stream, std::uint16_t value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    stream.Write(bytes, 2);
}

} // namespace

CBinHexArchiver::CBinHexArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

CCompressMethodArray* CBinHexArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method = table.AddMethod(kMethodName, 0, 0, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CBinHexFilter), true);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

// The data fork as it is, with its CRC.
CRefPtr<CCompressMethod> CBinHexArchiver::GetStoredDataMethod()
{
    // It has the name of the method in the table but passes bytes through unchanged, because the
    // data fork in the temporary file is already decoded.
    static const CRefPtr<CCompressMethod> method = [] {
        const auto stored = MakeRef<CCompressMethod>(kMethodName, 0, 0, MethodKind::Store);
        stored->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);
        stored->SetCapabilities(kCanDecode | kCanEncode);
        return stored;
    }();
    return method;
}

void CBinHexArchiver::AdjustEntryMethod(CArchiverFile*, CRefPtr<CCompressMethod>& method)
{
    // Whatever method was chosen is replaced. The chain in WriteArchive encodes everything, so an
    // entry with an encoding method of its own would be encoded twice.
    method = GetStoredDataMethod();
}

std::unique_ptr<CCRCBase> CBinHexArchiver::CreateChecksumFilter() const
{
    // The same polynomial and start as in ComputeBinHexCRC, so an entry's checksum can stand
    // behind the data fork as it is.
    return std::make_unique<CCRC16Filter>(kPolynomial, 0);
}

const FormatDescriptor* CBinHexArchiver::GetFormatDescriptor() const
{
    static constexpr FormatDescriptor kDescriptor = {.isText = true};
    return &kDescriptor;
}

// A long enough line of BinHex characters is BinHex wherever it stands. A shorter one, as of a file of a
// few bytes, is when it follows the line that announces BinHex, as BinHex itself and macutils write it.
LineVerdict CBinHexArchiver::TestTextLine(CIOStream&, FileSize lineStart, const CString& line,
                                          std::unique_ptr<CLineScanState>& state, FileSize& offset)
{
    const std::size_t start = SkipQuotePrefix(line.View());
    const std::string_view text = line.View().substr(start);
    // A state exists only while nothing but empty lines has followed an announcement.
    const bool announced = state != nullptr;
    if (text.starts_with(kAnnouncement))
    {
        state = std::make_unique<CLineScanState>();
        return LineVerdict::LookFurther;
    }
    if (announced && text.empty())
        return LineVerdict::LookFurther;
    // Any other line uses up the announcement, whether it is recognized or not.
    state.reset();
    if (IsBinHexLine(text) < 0 && !(announced && IsShortBinHexLine(text)))
        return LineVerdict::No;
    // Points one past the first character of the text, behind any quote prefix: a line at 100 with
    // a prefix of two characters gives 103. The result is therefore never 0.
    offset = lineStart + static_cast<FileSize>(start) + 1;
    return LineVerdict::Recognized;
}

// Reading

CRefPtr<CTessaryFile> CBinHexArchiver::DecodeToTemporaryFile(CIOStream& stream, BinHexHeader& header,
                                                             FileSize& dataStart, std::uint16_t& dataCRC)
{
    // Has to come before g_tempFileSystem is used in the next step.
    CreateTempFileSystem({});
    const CRefPtr<CTessaryFile> decoded = g_tempFileSystem->CreateFile(LoadResourceString(IDS_UNTITLED));
    {
        // The inner block finishes the output before the same file is opened again for reading.
        const CRefPtr<CIOStream> output = decoded->OpenStream(kModeWrite, nullptr, nullptr);
        const CRefPtr<CFilterManager> chain = MakeChain(stream, kModeRead);
        std::vector<BYTE> block(kBlockSize);
        while (const int count = chain->Read(block.data(), kBlockSize))
            output->Write(block.data(), count);
        chain->Close();
        output->CloseAndFinish();
    }

    const CRefPtr<CIOStream> input = decoded->OpenStream(kModeSharedRead, nullptr, nullptr);
    // Room for the longest case, 1 + 255 + 19 + 2 = 277 bytes. The name length comes from one
    // byte, so it can't exceed this.
    BYTE bytes[1 + BinHexHeader::kLongestName + BinHexHeader::kFieldsLength + 2];
    // Empty output counts as a name of no length; the next read then fails and reports the
    // premature end.
    const int nameLength = input->ReadFully(bytes, 1) == 1 ? bytes[0] : 0;
    const int headerLength = 1 + nameLength + BinHexHeader::kFieldsLength;
    // Reads the rest of the header and its CRC. With a name of five letters the header has 25
    // bytes, 26 more are read here, the CRC stands at 25 and 26, and the data fork starts at 27.
    if (input->ReadFully(bytes + 1, headerLength + 1) != headerLength + 1)
        ThrowArchiverException(ArchiveError::PrematureEof);
    if (ComputeBinHexCRC({bytes, static_cast<std::size_t>(headerLength)}) !=
        (bytes[headerLength] << 8 | bytes[headerLength + 1]))
        ThrowArchiverException(ArchiveError::CrcMismatch);
    header = ParseBinHexHeader({bytes, static_cast<std::size_t>(headerLength)});

    dataStart = headerLength + 2;
    BYTE crc[2];
    // The CRC behind the data fork is only fetched here, to become the entry's CRC. Failing to
    // read it also reveals a text that was cut short within the data.
    input->SeekTo(dataStart + header.dataLength);
    if (input->ReadFully(crc, 2) != 2)
        ThrowArchiverException(ArchiveError::PrematureEof);
    dataCRC = static_cast<std::uint16_t>(crc[0] << 8 | crc[1]);
    input->CloseAndFinish();
    return decoded;
}

namespace
{

// Opened without recognition, the text before the first BinHex line is passed over as recognition would.
FileSize FindBinHexText(CIOStream& stream)
{
    stream.SeekTo(0);
    CString line;
    for (FileSize lineStart = 0; !stream.IsAtEnd(); lineStart = stream.GetPosition())
    {
        stream.ReadLine(line, kLongestLine);
        const std::size_t start = SkipQuotePrefix(line.View());
        // Asks for more than TestTextLine, which also accepts a result of zero.
        if (IsBinHexLine(line.View().substr(start)) > 0)
            return lineStart + static_cast<FileSize>(start) + 1;
    }
    // With no such line, decoding starts at the top of the stream.
    return 0;
}

} // namespace

void CBinHexArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    // Zero can stand for "not recognized" because TestTextLine never answers it.
    stream.SeekTo(offset == 0 ? FindBinHexText(stream) : offset);
    BinHexHeader header;
    FileSize dataStart = 0;
    std::uint16_t dataCRC = 0;
    const CRefPtr<CTessaryFile> decoded = DecodeToTemporaryFile(stream, header, dataStart, dataCRC);

    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(header.name);
    // The entry reads a window of the decoded file, without the header before it or the CRC after
    // it.
    entry->SetStoredData(MakeRef<CShadowFileFile>(decoded, dataStart, header.dataLength));
    entry->SetSize(header.dataLength);
    entry->SetCRC(std::make_unique<CCRC16Value>(dataCRC));
    entry->SetCompressMethod(GetStoredDataMethod());
    entry->SetDetailsChanged(false);
    m_readMember = entry;
    // Must be set before KeepResourceFork, which takes the fork's length out of it. The 2 added
    // below passes over the data fork's CRC.
    m_readHeader = header;
    KeepResourceFork(decoded, dataStart + header.dataLength + 2);
}

void CBinHexArchiver::KeepResourceFork(const CRefPtr<CTessaryFile>& decoded, FileSize forkStart)
{
    // The length is cleared first and put back only when the fork proves whole, so a header saved
    // without the fork doesn't announce one.
    const std::uint32_t length = std::exchange(m_readHeader.resourceLength, 0);
    m_resourceFork = nullptr;
    // The fork's CRC must be there too: a fork of 50 bytes at 129 needs a decoded file of at least
    // 181.
    if (length == 0 || decoded->GetSize() < forkStart + length + 2)
        return;
    BYTE crc[2];
    const CRefPtr<CIOStream> input = decoded->OpenStream(kModeSharedRead, nullptr, nullptr);
    input->SeekTo(forkStart + length);
    input->ReadExact(crc, 2);
    input->CloseAndFinish();
    m_resourceCRC = static_cast<std::uint16_t>(crc[0] << 8 | crc[1]);
    m_resourceFork = MakeRef<CShadowFileFile>(decoded, forkStart, length);
    m_readHeader.resourceLength = length;
}

// Writing

void CBinHexArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        return;
    // An entry without data is opened for writing and closed at once, which makes it an empty file
    // before WriteEntry needs its data.
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    // The length must fit in one byte. This is tested before the first write to the output.
    if (entry->GetName().GetLength() > BinHexHeader::kLongestName)
        ThrowNameTooLong(entry->GetPath('/'));

    output.stream.Write(kIntroduction, static_cast<int>(std::strlen(kIntroduction)));
    const CRefPtr<CFilterManager> encoder = MakeChain(output.stream, kModeWrite);
    // The same output with the encoder in place of the stream, so whatever WriteEntry writes is
    // encoded.
    ArchiveOutput encoded{output.file, *encoder, output.name, output.options, output.progress};
    WriteEntry(*entry, encoded);
    // The encoder is closed before the final colon, so that encoded text it still holds can't land
    // behind it.
    encoder->Close();
    output.stream.Write(":\r\n", 3);
}

bool CBinHexArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (entry.IsFolder())
        return false;
    const bool isReadMember = &entry == m_readMember.Get();
    // Type, creator and flags of the member that was read are kept; another entry gets the
    // defaults. Name and data length are always taken anew.
    BinHexHeader header = isReadMember ? m_readHeader : BinHexHeader();
    // This condition must agree with the one in AfterEntry: the length announced here is the
    // length of the fork written there.
    if (!isReadMember || !m_resourceFork)
        header.resourceLength = 0;
    header.name = entry.GetName();
    header.dataLength = static_cast<std::uint32_t>(entry.GetSize());
    if (!std::in_range<std::uint32_t>(entry.GetSize()))
        ThrowValueOutOfRange(entry.GetPath('/'));
    const std::vector<BYTE> bytes = FormatBinHexHeader(header);
    output.stream.Write(bytes.data(), static_cast<int>(bytes.size()));
    PutBigEndian16(output.stream, ComputeBinHexCRC(bytes));
    // The new file holds the data only encoded; the entry goes on reading the plain data that it has.
    if (output.file)
        entry.SetWrittenData(entry.GetDataSource());
    return true;
}

void CBinHexArchiver::AfterEntry(CArchiverFile& entry, ArchiveOutput& output)
{
    // The data's CRC can only be written now, after the data. An entry that has no CRC-16 value
    // gets zero.
    const auto* crc = dynamic_cast<const CCRC16Value*>(entry.GetCRC());
    PutBigEndian16(output.stream, crc ? crc->GetCRC() : 0);
    if (&entry != m_readMember.Get() || !m_resourceFork)
    {
        // The CRC of the empty resource fork.
        PutBigEndian16(output.stream, 0);
        return;
    }
    const CRefPtr<CIOStream> fork = m_resourceFork->OpenStream(kModeSharedRead, nullptr, output.progress);
    TransferStream(*fork, &output.stream, *output.progress);
    fork->CloseAndFinish();
    // Written as it was read, since the fork is copied unchanged.
    PutBigEndian16(output.stream, m_resourceCRC);
}
