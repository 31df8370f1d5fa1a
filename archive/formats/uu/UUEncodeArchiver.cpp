#include "archive/formats/uu/UUEncodeArchiver.h"

#include "archive/formats/uu/EncodedPartSearcher.h"
#include "archive/formats/uu/EncodedRun.h"
#include "codecs/text/SixBitLineFilter.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/multipart/ChunkyFile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLineEncodedArchiver, CArchiver)
IMPLEMENT_DYNCREATE(CUUEncodeArchiver, CLineEncodedArchiver)
IMPLEMENT_DYNCREATE(CXXEncodeArchiver, CLineEncodedArchiver)

namespace
{

constexpr int kMethodCode = 0;
constexpr int kMethodLevel = -30;
// A begin line that does not end within them gives the name that they hold.
constexpr int kHeadLength = 300;
constexpr const char* kNoTitle = "NoTitle";
constexpr int kUULinesNeeded = 3;
constexpr int kXXLinesNeeded = 1;

class CEncodedMatchState : public CLineScanState
{
public:
    bool afterBegin = false;
    FileSize beginPosition = 0;
    int lineCount = 0;
};

// A begin line longer than the bytes read gives the name that they hold; the data start after its end.
FileSize SkipRestOfLine(CIOStream& stream, const CChunkyFile& file, FileSize position)
{
    stream.SeekTo(position);
    while (position < file.GetPartsLength())
    {
        ++position;
        const BYTE byte = stream.GetByte();
        if (byte == '\r' || byte == '\n')
            break;
    }
    return position;
}

// A text read without its end line may also lack its last line end, which the new end line must not join.
bool EndsInLineEnd(CArchiverFile& entry, CProgressManager* progress)
{
    const FileSize size = entry.GetCompressedSize();
    if (size <= 0)
        return true;
    const CRefPtr<CIOStream> source = entry.OpenRawStream(kModeSharedRead, nullptr, progress);
    source->SeekTo(size - 1);
    const BYTE last = source->GetByte();
    source->CloseAndFinish();
    return last == '\n' || last == '\r';
}

} // namespace

CLineEncodedArchiver::CLineEncodedArchiver(EncodedLineTest test, int linesNeeded)
    : m_test(test), m_linesNeeded(linesNeeded)
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

void CLineEncodedArchiver::FillMethods(CCompressMethodArray& methods, const CString& name,
                                       const CRuntimeClass* filter)
{
    const CRefPtr<CCompressMethod> method = methods.AddMethod(name, kMethodCode, kMethodLevel,
                                                              MethodKind::Compression);
    method->AddFilterClass(filter, false);
    method->SetCapabilities(kCanDecode | kCanEncode);
}

const FormatDescriptor* CLineEncodedArchiver::GetFormatDescriptor() const
{
    static constexpr FormatDescriptor kDescriptor = {.isText = true};
    return &kDescriptor;
}

std::unique_ptr<CChunkySearcher> CLineEncodedArchiver::GetPartSearcher()
{
    return std::make_unique<CEncodedPartSearcher>(m_test);
}

// Recognition

LineVerdict CLineEncodedArchiver::TestTextLine(CIOStream&, FileSize lineStart, const CString& line,
                                               std::unique_ptr<CLineScanState>& state, FileSize& offset)
{
    const std::string_view text = line.View().substr(SkipQuotePrefix(line.View()));
    const FileSize textStart = lineStart + static_cast<FileSize>(line.View().size() - text.size());
    if (!state)
        state = std::make_unique<CEncodedMatchState>();
    auto& match = static_cast<CEncodedMatchState&>(*state);

    if (IsBeginLine(text))
    {
        match = {};
        match.afterBegin = true;
        match.beginPosition = textStart;
        return LineVerdict::LookFurther;
    }
    // A short file is all there is of it: its begin line, lines whose lengths check, and its end line.
    if (match.afterBegin && match.lineCount > 0 && IsEndLine(text))
    {
        offset = match.beginPosition;
        return LineVerdict::Recognized;
    }
    if (m_test(text, match.afterBegin) == EncodedLine::Consistent)
    {
        if (++match.lineCount < m_linesNeeded)
            return LineVerdict::LookFurther;
        offset = match.afterBegin ? match.beginPosition : textStart;
        return LineVerdict::Recognized;
    }
    match = {};
    return LineVerdict::No;
}

// Reading

void CLineEncodedArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize, CProgressManager*)
{
    stream.SeekTo(0);
    // The begin line lies in the first part; reading on would look for the next one.
    char head[kHeadLength];
    const int headLength = static_cast<int>(std::min<FileSize>(kHeadLength, file.GetPartsLength()));
    const std::string_view text(head, stream.ReadFully(head, headLength));

    CString name = kNoTitle;
    FileSize dataStart = 0;
    const bool named = IsBeginLine(text);
    if (named)
    {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        name = GetBeginLineName(text);
        if (name.IsEmpty())
            name = kNoTitle;
        dataStart = lineEnd == text.npos ? SkipRestOfLine(stream, file, static_cast<FileSize>(text.size()))
                                         : static_cast<FileSize>(lineEnd) + 1;
    }

    // The data is what a saved copy holds between its new begin line and its end line. Without an end line
    // the text runs to the end of the last part that is found.
    const EncodedRun run = FindEncodedRun(stream, file, dataStart, m_test, named);
    file.SetLengthKnown(true);
    // Recognition passes over quote marks, but the lines are decoded as they stand: a text whose full lines
    // are all quoted holds nothing to decode.
    if (!named && run.lineCount == 0)
        ThrowArchiverException(ArchiveError::NoEncodedData);
    // Parts that end at the begin line have lost the data, which must not read as an empty file.
    if (!run.endLineFound && run.lineCount == 0)
        ThrowArchiverException(ArchiveError::PrematureEof);

    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, run.start, run.end - run.start));
    entry->SetCompressMethod(FindCompressMethodByCode(kMethodCode));
    entry->SetDetailsChanged(false);
}

CString CLineEncodedArchiver::GetUnnamedEntryName()
{
    return kNoTitle;
}

// Writing

void CLineEncodedArchiver::WriteArchive(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        ThrowArchiverException(ArchiveError::OneFileRequired);
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();

    // A line end would end the begin line, and the rest of the name would spoil the encoded lines.
    std::string name(entry->GetPath('/').View());
    std::ranges::replace_if(name, [](char c) { return c == '\r' || c == '\n'; }, '_');
    CString begin;
    begin.Format("begin %o %s\n", 0644, name.c_str());
    output.stream.Write(begin.GetString(), begin.GetLength());
    const bool lineEnded = EndsInLineEnd(*entry, output.progress);
    WriteEntry(*entry, output);
    if (!lineEnded)
        output.stream.Write("\n", 1);
    output.stream.Write("end\n", 4);
}

bool CLineEncodedArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    RecordWrittenData(entry, output);
    return true;
}

void CLineEncodedArchiver::CopyEntryData(CArchiverFile& entry, ArchiveOutput& output)
{
    CopyEntryText(entry, output);
}

// The two formats

CUUEncodeArchiver::CUUEncodeArchiver() : CLineEncodedArchiver(CheckUULine, kUULinesNeeded) {}

CCompressMethodArray* CUUEncodeArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        FillMethods(table, "UUEncode", RUNTIME_CLASS(CUUEncodeFilter));
    });
    return &methods;
}

CXXEncodeArchiver::CXXEncodeArchiver() : CLineEncodedArchiver(CheckXXLine, kXXLinesNeeded) {}

CCompressMethodArray* CXXEncodeArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        FillMethods(table, "XXEncode", RUNTIME_CLASS(CXXEncodeFilter));
    });
    return &methods;
}
