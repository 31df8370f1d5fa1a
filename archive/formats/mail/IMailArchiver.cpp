/*
 * Recognises text that holds mail, lists the parts that CMailMessageReader finds as entries, and
 * writes entries back as one multipart message. Recognition goes line by line, gathers header
 * names in a CMimeRecognizeState and ends with a single full parse. Reading gives each entry a
 * window on the still encoded text and the method that decodes it. Writing first picks a boundary
 * that the entries' data does not hold, then passes each entry through EncodeMisreadText before it
 * goes out. The option kCutOption carries the news of a shortened part from ReadArchive to
 * BeforeOpenEntry.
 */
#include "archive/formats/mail/IMailArchiver.h"

#include "archive/formats/mail/MailHeaders.h"
#include "archive/formats/mail/MailMessageReader.h"
#include "codecs/text/MimeFilters.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/files/ShadowFile.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "platform/Time.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CIMailArchiver, CArchiver)

namespace
{

constexpr int kMaxFiles = 1024;
constexpr std::uint32_t kBoundaryConstant = 0xCABAFEBE;
constexpr std::size_t kLongestHeaderName = 36;
// Set on a part of a multipart message that the end of the file cut short.
constexpr const char* kCutOption = "MailPartCut";

class CMimeRecognizeState : public CLineScanState
{
public:
    // The header lines may lie anywhere in the text, as in a file of saved messages.
    bool IsRecognized() const { return ((fromSeen || mimeVersionSeen) && knownHeaders > 1) || knownHeaders > 6; }

    // From and MIME-Version have flags of their own and are not counted here. With either of them,
    // two further known headers are enough; without both, it takes seven. A header met twice
    // counts twice.
    int knownHeaders = 0;
    bool active = true;
    bool fromSeen = false;
    bool mimeVersionSeen = false;
};

void FillMethods(CCompressMethodArray& methods)
{
    struct Row
    {
        const char* name;
        MailMethod code;
        int level;
    };
    static constexpr Row kStoredRows[] = {
        {"7Bit", MailMethod::SevenBit, 0}, {"8Bit", MailMethod::EightBit, 1}, {"Binary", MailMethod::Binary, 1}};
    for (const Row& row : kStoredRows)
        methods.AddMethod(row.name, static_cast<int>(row.code), row.level, MethodKind::Store)
            ->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);
    methods.AddMethod("Quoted", static_cast<int>(MailMethod::Quoted), -2, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CMime1Filter), false);
    const CRefPtr<CCompressMethod> base64 =
        methods.AddMethod("Base 64", static_cast<int>(MailMethod::Base64), -10, MethodKind::Compression);
    base64->AddFilterClass(RUNTIME_CLASS(CMime2Filter), false);
    // EncodeMisreadText converts entries to this method, so it has to encode as well as decode.
    base64->SetCapabilities(kCanDecode | kCanEncode);
    methods.AddMethod("UUEncode", static_cast<int>(MailMethod::UUEncode), -20, MethodKind::Compression);
}

bool HasParts(CIOStream& stream)
{
    bool found = false;
    stream.SeekTo(0);
    CMailMessageReader(stream, [&](const MailPart&) { found = true; }).Read();
    return found;
}

// Quotes and line ends would end the header early.
CString HeaderText(const CString& name)
{
    std::string text(name.View());
    // Each such character becomes one '_', so a"b.txt is written as a_b.txt.
    std::ranges::replace_if(text, [](char c) { return c == '"' || c == '\r' || c == '\n'; }, '_');
    return CString(text);
}

} // namespace

CIMailArchiver::CIMailArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(kMaxFiles, 0);
}

CCompressMethodArray* CIMailArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

const FormatDescriptor* CIMailArchiver::GetFormatDescriptor() const
{
    static constexpr FormatDescriptor kDescriptor = {.isText = true};
    return &kDescriptor;
}

// Recognition

LineVerdict CIMailArchiver::TestTextLine(CIOStream& stream, FileSize, const CString& line,
                                         std::unique_ptr<CLineScanState>& state, FileSize& offset)
{
    if (!state)
        state = std::make_unique<CMimeRecognizeState>();
    auto& recognize = static_cast<CMimeRecognizeState&>(*state);
    if (!recognize.active)
        return LineVerdict::No;

    const std::string_view text = line.View();
    // The length of 2 is given so that the view includes the NUL, which would otherwise only end
    // the literal. A NUL ahead of the first colon means that the line is no header, as does a
    // colon after more than 36 characters.
    const std::size_t colon = text.find_first_of(std::string_view(":\0", 2));
    if (colon == text.npos || text[colon] != ':' || colon > kLongestHeaderName)
        return LineVerdict::No;
    std::string_view name = text.substr(0, colon);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);

    const int header = FindMailHeaderName(name);
    if (header == kHeaderFrom)
        recognize.fromSeen = true;
    else if (header == kHeaderMimeVersion)
        recognize.mimeVersionSeen = true;
    else if (header >= 0)
        ++recognize.knownHeaders;
    if (!recognize.IsRecognized())
        return LineVerdict::No;

    // Text that merely mentions headers holds no part; it is looked at once.
    recognize.active = false;
    if (!HasParts(stream))
        return LineVerdict::No;
    offset = 0;
    return LineVerdict::Recognized;
}

bool CIMailArchiver::TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                                   FileSize& offset)
{
    constexpr std::size_t kLeastLength = 512;
    if (head.size() < kLeastLength)
        return false;
    CMailHeaders headers;
    if (!CMailHeaderReader(stream).ParseMessageHeaders(headers))
        return false;
    offset = position;
    return true;
}

// Reading

CString CIMailArchiver::GetUnnamedEntryName()
{
    // The number goes up after use, and ReadArchive sets it back to 1 before it parses, so reading
    // the archive again starts from Item1 again.
    return FormatText("Item%d", m_nextItem++);
}

void CIMailArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize, CProgressManager*)
{
    file.SetLengthKnown(true);
    stream.SeekTo(0);
    m_nextItem = 1;
    CMailMessageReader(stream, [&](const MailPart& part) {
        const CRefPtr<CArchiverFile> entry = CreateEntryForPath(part.name);
        // The end is exclusive: a part from 200 to 500 gets a window of 300 bytes. The window
        // shows the text as it stands in the message, so the method set next must match its
        // encoding.
        entry->SetStoredData(MakeRef<CShadowFileFile>(&file, part.start, part.end - part.start));
        entry->SetCompressMethod(FindCompressMethodByCode(static_cast<int>(part.method)));
        if (part.cut)
            entry->SetIntOption(kCutOption, 1);
        entry->SetDetailsChanged(false);
    }).Read();
}

// Its text is there, but whatever it decodes to would be short without a word.
void CIMailArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*, CProgressManager*)
{
    if (!entry->HasOption(kCutOption))
        return;
    // Opening only to write drops the mark, since new data takes the place of the shortened text.
    // A mode that includes reading fails, even if it also writes.
    if (!(mode & kModeRead))
        entry->RemoveOption(kCutOption);
    else
        ThrowArchiverException(ArchiveError::PrematureEof, entry);
}

// Writing

namespace
{

// Looks for the text in a sliding window, so that a match split between two reads is still found:
// the last text.size() characters stay in front of the next chunk. For a boundary of 33
// characters, the window never holds more than 33 + 65536.
bool StreamHolds(CIOStream& stream, std::string_view text, CProgressManager& progress)
{
    constexpr int kChunk = 1 << 16;
    std::string window;
    std::vector<char> chunk(kChunk);
    for (int got; (got = stream.Read(chunk.data(), kChunk)) > 0;)
    {
        progress.Advance(0);
        window.append(chunk.data(), static_cast<std::size_t>(got));
        if (window.find(text) != window.npos)
            return true;
        // The minimum keeps the unsigned subtraction from wrapping. With 10 characters in the
        // window and a text of 33, nothing is erased.
        window.erase(0, window.size() - std::min(window.size(), text.size()));
    }
    return false;
}

// A part whose data holds the boundary would end there when read; a message saved within the same second,
// attached to this one, is enough.
bool AnyDataHolds(const CArchiverFile& folder, std::string_view text, CProgressManager& progress)
{
    return std::ranges::any_of(folder.GetEntries(), [&](const CRefPtr<CArchiverFile>& entry) {
        if (entry->IsFolder())
            return AnyDataHolds(*entry, text, progress);
        if (!entry->GetDataSource())
            return false;
        const CRefPtr<CIOStream> source = entry->OpenRawStream(kModeSharedRead, nullptr, &progress);
        const bool holds = StreamHolds(*source, text, progress);
        source->CloseAndFinish();
        return holds;
    });
}

bool ReadsAsOtherParts(CArchiverFile& entry, CProgressManager& progress)
{
    const CRefPtr<CIOStream> source = entry.OpenRawStream(kModeSharedRead, nullptr, &progress);
    const bool other = CMailMessageReader::TextReadsAsOtherParts(*source);
    source->CloseAndFinish();
    return other;
}

} // namespace

// Text is written back as it was read, unless it would then read as something else, as a uuencoded file does
// once it stands at the start of a part of its own: base64 keeps it as it is.
void CIMailArchiver::EncodeMisreadText(CArchiverFile& entry, CProgressManager& progress)
{
    // The dearest test stands last, as it has to read the entry's data. A cut part is left alone,
    // because BeforeOpenEntry refuses to open it for reading.
    if (static_cast<MailMethod>(entry.GetCompressMethod()->GetCode()) != MailMethod::EightBit ||
        entry.HasOption(kCutOption) || !entry.GetDataSource() || !ReadsAsOtherParts(entry, progress))
        return;
    // The entry is both source and target here. The copy gives CopyFileData something to read
    // while it replaces the entry's own data with base64.
    const CRefPtr<CTessaryFile> text = entry.GetTemporaryCopy(true, true, &progress);
    CopyFileData(text, &entry, CCompressData({.targetMethod = FindCompressMethodByCode(
                                                  static_cast<int>(MailMethod::Base64))}),
                 progress);
}

void CIMailArchiver::WriteArchive(ArchiveOutput& output)
{
    CString boundary;
    // The boundary is the current second and a constant, each as 8 hex digits, after a prefix of
    // 17 characters: 33 in all. When some entry's data holds it, the next second is tried until
    // one is free. Base64 that EncodeMisreadText makes later cannot bring the boundary in, as the
    // base64 alphabet has no underscore.
    for (auto time = static_cast<unsigned>(CTime::Now().GetTime());; ++time)
    {
        boundary.Format("Quorlen_boundary_%08X%08X", time, kBoundaryConstant);
        if (!AnyDataHolds(*this, boundary.View(), *output.progress))
            break;
    }
    CString text;
    // This text ends with a single line end. The line end at the start of the first boundary line
    // then makes the empty line that closes the message headers, so nothing may be written between
    // the two.
    text.Format("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"%s\"\r\n", boundary.GetString());
    output.stream.Write(text.GetString(), text.GetLength());

    for (const CRefPtr<CArchiverFile>& entry : GetEntries())
    {
        if (entry->IsFolder())
            continue;
        // An entry without a data source goes through an empty write first. That comes before the
        // calls below, which go by the entry's method.
        if (!entry->GetDataSource())
            entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
        EncodeMisreadText(*entry, *output.progress);
        text.Format("\r\n--%s\r\n", boundary.GetString());
        output.stream.Write(text.GetString(), text.GetLength());
        WriteEntry(*entry, output);
    }
    // The line end before a boundary belongs to it, so the parts keep their data as they were read.
    text.Format("\r\n--%s--\r\n", boundary.GetString());
    output.stream.Write(text.GetString(), text.GetLength());
}

// Every part is announced with the encoding that its data really has.
bool CIMailArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    if (entry.IsFolder())
        return false;
    const CString name = HeaderText(entry.GetName());
    const MailMethod method = static_cast<MailMethod>(entry.GetCompressMethod()->GetCode());
    // 7Bit and Binary parts are announced as 8bit too, since their data is also stored without any
    // encoding.
    const char* encoding = method == MailMethod::Base64   ? "BASE64"
                           : method == MailMethod::Quoted ? "quoted-printable"
                                                          : "8bit";
    CString text;
    text.Format("Content-Type: Application/octet-stream; name=\"%s\"\r\n", name.GetString());
    if (method == MailMethod::Base64)
        text += FormatText("Content-Description: \"%s base64 encoded by Quorlen\"\r\n", name.GetString());
    text += FormatText("Content-Transfer-Encoding: %s\r\n", encoding);
    // The double line end closes the part's headers, so the data has to follow directly.
    text += FormatText("Content-Disposition: attachment; filename=\"%s\"\r\n\r\n", name.GetString());
    output.stream.Write(text.GetString(), text.GetLength());
    RecordWrittenData(entry, output);
    return true;
}
