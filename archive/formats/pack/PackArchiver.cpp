/*
 * Reads and writes a text that holds one file between a begin line, with an octal mode and a name,
 * and a closing end line. Recognition and reading parse separately: IsPackBeginBlock tests the
 * start of the data strictly, while ReadArchive goes through the begin line again and exposes the
 * bytes up to the end marker as a window on the archive. Writing puts down the begin line, the
 * entry and the end line in that order. The two concrete classes share all of this and differ only
 * in holding their own method table.
 */
#include "archive/formats/pack/PackArchiver.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/MarkerSearch.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPlainBeginEndArchiver, CArchiver)
IMPLEMENT_DYNCREATE(CPackArchiver, CPlainBeginEndArchiver)
IMPLEMENT_DYNCREATE(CSharArchiver, CPlainBeginEndArchiver)

namespace
{

constexpr std::string_view kBegin = "begin";
constexpr std::size_t kMostBlanks = 15;
constexpr std::size_t kMostModeBytes = 25;
constexpr int kHeadLength = 300;
constexpr std::size_t kMostModeDigits = 20;

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

// Accepts up to 15 blanks, at least one octal digit, a blank, the rest of the line, then a data
// line whose first character gives its byte count. For 'M' (77) the count is 77 - 32 = 45, reached
// after 60 characters, as 3 * 60 / 4 = 45. Data that ends before that is refused, so the head
// handed in must reach far enough into the second line.
bool IsPackBeginBlock(std::span<const BYTE> data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!text.starts_with(kBegin))
        return false;
    std::size_t at = kBegin.size();
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at - kBegin.size() > kMostBlanks)
        return false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '7')
        ++at;
    if (at - kBegin.size() > kMostModeBytes || at >= text.size() || text[at] != ' ')
        return false;
    while (at < text.size() && !IsLineEnd(text[at]))
        ++at;
    while (at < text.size() && IsLineEnd(text[at]))
        ++at;
    if (at >= text.size())
        return false;

    // The backquote stands for zero just as the blank does, and a count of zero passes without any
    // data characters.
    const int count = text[at] == '`' ? 0 : static_cast<unsigned char>(text[at]) - 32;
    std::size_t scanned = 0;
    for (++at; at < text.size() && !IsLineEnd(text[at]) && static_cast<int>(3 * scanned / 4) != count; ++at)
    {
        if (text[at] < 0x20 || text[at] > 0x60)
            return false;
        ++scanned;
    }
    const int decoded = static_cast<int>(3 * scanned / 4);
    return decoded == count || decoded == count + 1;
}

CPlainBeginEndArchiver::CPlainBeginEndArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

void CPlainBeginEndArchiver::FillMethods(CCompressMethodArray& methods)
{
    methods.AddMethod("Pack", 0, 10, MethodKind::Compression)->SetCapabilities(kCanDecode | kCanEncode);
}

const FormatDescriptor* CPlainBeginEndArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x20202020}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

bool CPlainBeginEndArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head,
                                           FileSize& offset)
{
    if (head.size() < 12 || !IsPackBeginBlock(head))
        return false;
    offset = position;
    return true;
}

// For "begin 644 a.txt" and a newline, the name takes positions 10 to 14 and the data starts at
// 16. The word "begin" is skipped by its length, without a test.
void CPlainBeginEndArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize, CProgressManager*)
{
    stream.SeekTo(0);
    char head[kHeadLength];
    const int headLength = static_cast<int>(std::min<FileSize>(kHeadLength, file.GetPartsLength()));
    const std::string_view text(head, stream.ReadFully(head, headLength));

    std::size_t at = std::min(kBegin.size(), text.size());
    while (at < text.size() && text[at] == ' ')
        ++at;
    for (std::size_t digits = 0; at < text.size() && text[at] >= '0' && text[at] <= '7' && digits < kMostModeDigits;
         ++digits)
        ++at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    // A name that does not end within the bytes read ends with them.
    const std::size_t nameEnd = std::min(text.find_first_of("\r\n", at), text.size());
    const CString name(text.substr(at, nameEnd - at));
    const FileSize dataStart = std::min<FileSize>(static_cast<FileSize>(nameEnd) + 1, text.size());

    // Without an end line the member runs to the end of the text.
    FileSize end = FindMarkerInStream(&stream, dataStart, "end", true);
    // Marked only after the search, which may still have to read on into a next part.
    // GetPartsLength below is then taken as the total.
    file.SetLengthKnown(true);
    if (end < 0)
        end = file.GetPartsLength();

    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, std::max<FileSize>(end - dataStart, 0)));
    entry->SetCompressMethod(FindCompressMethodByCode(0));
    entry->SetDetailsChanged(false);
}

void CPlainBeginEndArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        ThrowArchiverException(ArchiveError::OneFileRequired);
    // An entry without a data source is opened for writing and closed at once, which gives it
    // empty data before WriteEntry needs it.
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    // A line end in the name would end the begin line early.
    std::string name(entry->GetName().View());
    std::ranges::replace_if(name, IsLineEnd, '_');
    // The mode is a fixed 644 in octal, whatever the entry's attributes are.
    const CString begin = FormatText("begin %o %s\n", 0644, name.c_str());
    output.stream.Write(begin.GetString(), begin.GetLength());
    WriteEntry(*entry, output);
    output.stream.Write("end\n", 4);
}

bool CPlainBeginEndArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    RecordWrittenData(entry, output);
    return true;
}

CCompressMethodArray* CPackArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

CCompressMethodArray* CSharArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}
