/*
 * Reads and writes one file as btoa text: a begin line, encoded lines, and a trailer line with the
 * byte count and three check values. The part searcher first finds the block in the stream and
 * leaves its positions in m_block, which it shares with the archiver. ReadArchive relies on them:
 * the entry's data is the text between the two lines, and its size and checks come from the
 * trailer. When writing, the trailer goes last because it is filled from the finished entry.
 */
#include "archive/formats/btoa/BToAArchiver.h"

#include "codecs/text/BToAFilter.h"
#include "framework/checksums/BToACRC.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/streams/TextLines.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CBToAArchiver, CArchiver)

namespace
{

constexpr std::string_view kBeginLine = "xbtoa Begin";
constexpr std::string_view kEndLine = "xbtoa End";
// Serves both sscanf and the writer, so the two can't drift apart. The count appears twice, in
// decimal and in hexadecimal: 255 is written as "N 255 ff".
constexpr const char* kTrailerFormat = "xbtoa End N %ld %lx E %lx S %lx R %lx\n";
constexpr std::uint32_t kSignature = 0x7862746F; // "xbto"
constexpr int kTrailerLength = 200;
constexpr std::size_t kLineBuffer = 2047;

class CBToAPartSearcher : public CChunkySearcher
{
public:
    explicit CBToAPartSearcher(std::shared_ptr<BToABlock> block) : m_block(std::move(block)) {}

    bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length) override
    {
        const FileSize size = file->GetSize();
        *m_block = {};
        // Until a begin line is found, the window is the whole file.
        start = 0;
        length = size;
        NonEmptyLine line;
        do
        {
            line = ReadNonEmptyLine(*stream, kLineBuffer);
            // A begin line has to be ended, since the data starts on the line after it.
            if (!line.ended)
                return false;
        } while (!IsBToABeginLine(line.text));
        start = line.start;
        // Positions in the block count from the begin line, not from the file: "xbtoa Begin" with
        // a one-byte line end gives 12, wherever it stands.
        m_block->dataStart = stream->GetPosition() - start;

        for (;;)
        {
            line = ReadNonEmptyLine(*stream, kLineBuffer);
            // The text ran out before a trailer. The window goes to the end of the file and the
            // trailer's position stays unset, which ReadArchive reports as a premature end.
            if (line.text.empty())
            {
                length = size - start;
                return true;
            }
            switch (ClassifyBToALine(line.text))
            {
            case 2:
                // The trailer line belongs to the window, because ReadArchive reads the count and
                // the checks from it.
                m_block->trailerPosition = line.start - start;
                length = stream->GetPosition() - start;
                return true;
            case 1:
                // Only an ended line can have another after it; one without a line end is the last
                // in the file.
                if (line.ended)
                    continue;
                length = size - start;
                return true;
            default:
                // A line that can't be encoded text ends the window in front of it, again without
                // a trailer.
                length = line.start - start;
                return true;
            }
        }
    }

private:
    std::shared_ptr<BToABlock> m_block;
};

} // namespace

bool IsBToABeginLine(std::string_view line)
{
    return line.starts_with(kBeginLine);
}

// Answers 2 for the trailer, 1 for a line made up of characters from '!' to 'z', and 0 for
// anything else.
int ClassifyBToALine(std::string_view line)
{
    // Tested first because the trailer contains spaces, which lie below '!' and would make it a 0.
    if (line.starts_with(kEndLine))
        return 2;
    return std::ranges::all_of(line, [](char c) { return c >= '!' && c <= 'z'; }) ? 1 : 0;
}

CBToAArchiver::CBToAArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

CCompressMethodArray* CBToAArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        const CRefPtr<CCompressMethod> method = table.AddMethod("Encode", 0, -30, MethodKind::Compression);
        method->AddFilterClass(RUNTIME_CLASS(CBToAFilter), true);
        method->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

std::unique_ptr<CCRCBase> CBToAArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CBToACRCFilter>(0, 0, 0);
}

const FormatDescriptor* CBToAArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, kSignature}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures};
    return &kDescriptor;
}

bool CBToAArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    // The signature covers just "xbto"; this asks for the whole begin line, 11 characters, and at
    // least one byte after it.
    if (head.size() < 12 || !text.starts_with(kBeginLine))
        return false;
    offset = position;
    return true;
}

std::unique_ptr<CChunkySearcher> CBToAArchiver::GetPartSearcher()
{
    // The searcher fills the object that m_block points to, so the result outlives the searcher.
    return std::make_unique<CBToAPartSearcher>(m_block);
}

// Reading

void CBToAArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize, CProgressManager*)
{
    // The block is the window of the first part; no further part is looked for.
    file.SetLengthKnown(true);
    const BToABlock block = *m_block;
    // A negative position means that the searcher didn't find the line.
    if (block.dataStart < 0)
        ThrowArchiverException(ArchiveError::Signature, &file);
    // Without its trailer the text has no byte count and no checks to hold it to.
    if (block.trailerPosition < 0)
        ThrowArchiverException(ArchiveError::PrematureEof, &file);

    char trailer[kTrailerLength + 1];
    stream.SeekTo(block.trailerPosition);
    // At most kTrailerLength bytes are read, so the closing zero that sscanf needs fits in the
    // extra byte.
    trailer[stream.ReadFully(trailer, kTrailerLength)] = 0;
    long count = 0;
    unsigned long countAgain = 0;
    unsigned long xorCheck = 0;
    unsigned long sum = 0;
    unsigned long rotate = 0;
    // All five numbers must be there. The count becomes the entry's size, so a negative one is
    // refused.
    if (std::sscanf(trailer, kTrailerFormat, &count, &countAgain, &xorCheck, &sum, &rotate) != 5 || count < 0)
        ThrowArchiverException(ArchiveError::Integrity, &file);

    // The text names no file; the archive's own name is all there is.
    CString name = CFileSystemPath(file.GetPartFileName(0)).GetTitle();
    name.MakeLower();
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name.IsEmpty() ? CString("untitled") : name);
    // Leaves out both the begin line and the trailer: with data from 12 and the trailer at 500,
    // the entry has 488 bytes of text.
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, block.dataStart, block.trailerPosition - block.dataStart));
    entry->SetCompressMethod(FindCompressMethodByCode(0));
    entry->SetSize(count);
    entry->SetCRC(std::make_unique<CBToACRCValue>(static_cast<std::uint32_t>(xorCheck),
                                                  static_cast<std::uint32_t>(sum),
                                                  static_cast<std::uint32_t>(rotate)));
    entry->SetDetailsChanged(false);
}

// Writing

void CBToAArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        ThrowArchiverException(ArchiveError::OneFileRequired);
    // Gives an entry without data an empty content, so that WriteEntry has something to read.
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    output.stream.Write("xbtoa Begin\n", 12);
    WriteEntry(*entry, output);

    // Fetched only after WriteEntry, when the data has been written. If the entry has no checks of
    // this kind, zeros are written.
    const auto* checks = dynamic_cast<const CBToACRCValue*>(entry->GetCRC());
    const long count = static_cast<long>(entry->GetSize());
    const CString trailer = FormatText(kTrailerFormat, count, static_cast<unsigned long>(count),
                                       static_cast<unsigned long>(checks ? checks->GetXor() : 0),
                                       static_cast<unsigned long>(checks ? checks->GetSum() : 0),
                                       static_cast<unsigned long>(checks ? checks->GetRotate() : 0));
    output.stream.Write(trailer.GetString(), trailer.GetLength());
}

bool CBToAArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // No bytes are written for the entry itself, as WriteArchive has already written the begin
    // line.
    RecordWrittenData(entry, output);
    return true;
}

void CBToAArchiver::CopyEntryData(CArchiverFile& entry, ArchiveOutput& output)
{
    CopyEntryText(entry, output);
}
