#include "archive/FormatRegistry.h"

#include "framework/progress/ProgressManager.h"
#include "resources/strings/archive.h"

#include <algorithm>
#include <array>

namespace
{

constexpr FileSize kScanLimit = 120000;
constexpr int kBlockSize = 512;
constexpr int kLongestLine = 4090;

struct SignatureFormat
{
    FormatSignature signature;
    bool atStartOnly;
    CRefPtr<CArchiver> prototype;
};

// By the last byte of the signature, shorter signatures first.
std::array<std::vector<SignatureFormat>, 256> g_signatureFormats;
std::vector<CRefPtr<CArchiver>> g_textFormats;

// One pass over the beginning of a stream. Its steps answer true once a format has been recognised.
class CFormatScan
{
public:
    explicit CFormatScan(CIOStream& stream)
        : m_stream(stream), m_limit(std::min(stream.GetLength(), kScanLimit)),
          m_lineStates(g_textFormats.size())
    {
    }

    IdentifiedFormat Run(CProgressManager& progress)
    {
        progress.SetTotal(m_limit);
        BYTE block[kBlockSize];
        while (m_position < m_limit)
        {
            // The tests move the stream.
            const int count = m_stream.ReadAt(block, kBlockSize, m_position);
            if (count == 0)
                break;
            progress.SetPosition(m_position);
            for (int i = 0; i < count && m_position < m_limit; ++i, ++m_position)
            {
                if (FeedLine(block[i]) || FeedSignature(block[i]))
                    return m_result;
            }
        }
        return {};
    }

private:
    // The lines are cut here, byte by byte in the pass that looks for the signatures, and not by
    // ReadNonEmptyLine, whose rules differ: every empty line reaches the text formats, whose state may hang
    // on the line that directly follows another, and only CR LF is one line end, so that CR CR, LF LF and LF
    // CR each end an empty line.
    bool FeedLine(BYTE byte)
    {
        // Only an LF joins a CR into one line end: text with CR alone has its empty lines too.
        if (std::exchange(m_afterCarriageReturn, false) && byte == '\n')
            return false;
        if (byte == '\r' || byte == '\n')
        {
            m_afterCarriageReturn = byte == '\r';
            return TestLine(std::exchange(m_line, {}));
        }
        if (m_line.IsEmpty())
            m_lineStart = m_position;
        if (m_line.GetLength() < kLongestLine)
            m_line += static_cast<char>(byte);
        return false;
    }

    bool TestLine(const CString& line)
    {
        for (std::size_t i = 0; i < g_textFormats.size(); ++i)
        {
            const LineVerdict verdict =
                g_textFormats[i]->TestTextLine(m_stream, m_lineStart, line, m_lineStates[i], m_result.offset);
            if (verdict == LineVerdict::Recognized)
                return Recognize(*g_textFormats[i]);
            if (verdict == LineVerdict::LookFurther && m_position + kBlockSize > m_limit)
                m_limit += kBlockSize;
        }
        return false;
    }

    bool FeedSignature(BYTE byte)
    {
        m_lastBytes = m_lastBytes << 8 | byte;
        for (const auto& [signature, atStartOnly, prototype] : g_signatureFormats[byte])
        {
            const FileSize start = m_position + 1 - signature.size;
            const std::uint32_t mask = 0xFFFFFFFF >> (32 - 8 * signature.size);
            if ((m_lastBytes & mask) == signature.value && (atStartOnly ? start == 0 : start >= 0) &&
                TestSignature(*prototype, start))
                return Recognize(*prototype);
        }
        return false;
    }

    bool TestSignature(CArchiver& prototype, FileSize start)
    {
        BYTE head[kBlockSize];
        m_stream.SeekTo(start);
        const std::size_t count = m_stream.ReadFully(head, kBlockSize);
        return prototype.TestSignature(m_stream, start, {head, count}, m_result.offset);
    }

    bool Recognize(const CArchiver& prototype)
    {
        m_result.format = prototype.GetRuntimeClass();
        return true;
    }

    CIOStream& m_stream;
    FileSize m_limit;
    FileSize m_position = 0;
    std::uint32_t m_lastBytes = 0;

    CString m_line;
    FileSize m_lineStart = 0;
    bool m_afterCarriageReturn = false;
    std::vector<std::unique_ptr<CLineScanState>> m_lineStates;

    IdentifiedFormat m_result;
};

IdentifiedFormat IdentifyByEnd(CIOStream& stream)
{
    for (const std::vector<SignatureFormat>& formats : g_signatureFormats)
    {
        for (const SignatureFormat& format : formats)
        {
            if (format.prototype->TestEnd(stream))
                return {.format = format.prototype->GetRuntimeClass(), .foundByEnd = true};
        }
    }
    return {};
}

} // namespace

void RegisterArchiverClass(FormatSignature signature, bool atStartOnly, const CRuntimeClass* format)
{
    std::vector<SignatureFormat>& formats = g_signatureFormats[signature.value & 0xFF];
    const auto firstLonger = std::find_if(formats.begin(), formats.end(), [&](const SignatureFormat& other) {
        return other.signature.size > signature.size;
    });
    formats.insert(firstLonger, {signature, atStartOnly, CreateObjectAs<CArchiver>(format)});
}

void RegisterArchiverClass(const CRuntimeClass* format)
{
    g_textFormats.emplace_back(CreateObjectAs<CArchiver>(format));
}

void RegisterArchiverFromDescriptor(const CRuntimeClass* format)
{
    const CRefPtr<CArchiver> prototype = CreateObjectAs<CArchiver>(format);
    const FormatDescriptor& descriptor = *prototype->GetFormatDescriptor();
    if (descriptor.isText)
        RegisterArchiverClass(format);
    for (const FormatSignature& signature : descriptor.signatures)
        RegisterArchiverClass(signature, descriptor.atStartOnly, format);
}

void UnregisterArchiverClasses()
{
    g_signatureFormats.fill({});
    g_textFormats.clear();
}

IdentifiedFormat IdentifyArchiveFormat(CIOStream& stream, CProgressManager* progress)
{
    const CProgressTask task(progress, IDS_TASK_IDENTIFYING, {});
    const IdentifiedFormat found = CFormatScan(stream).Run(*progress);
    return found.format ? found : IdentifyByEnd(stream);
}

CRefPtr<CArchiver> OpenRecognizedArchive(CTessaryFile* file, CProgressManager* progress)
{
    const IdentifiedFormat found = IdentifyArchiveFormat(
        *file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress), progress);
    if (!found.format)
        return {};
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(found.format);
    archive->OpenArchive(file, found.offset, progress);
    return archive;
}
