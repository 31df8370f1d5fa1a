/*
 * Checks how the format of a stream is found, with two small archivers in place of the real
 * formats: one found by its signature, one by lines of text. Identify writes bytes to a temporary
 * file, lets the registry scan it and gives back the class and offset of the winner. The registry
 * and g_lines are global, so the fixture swaps the registered classes for each test and Identify
 * clears the lines before each scan.
 */
#include "archive/FormatRegistry.h"

#include "archive/formats/Formats.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"

namespace
{

// Accepts its signature when a '!' follows.
class CSignedArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CSignedArchiver)

    const FormatDescriptor* GetFormatDescriptor() const override
    {
        // Values are matched with the most significant byte first: the second stands for the bytes
        // 0, 0, 0, 'A', so data that starts with 'A' alone does not match.
        static constexpr FormatSignature signatures[] = {{1, '#'}, {4, 0x00000041}};
        static constexpr FormatDescriptor descriptor = {signatures};
        return &descriptor;
    }

    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override
    {
        // Moves the stream away, so the scan finds later signatures only if it keeps its own
        // place.
        stream.SeekToBegin();
        offset = position;
        return head.size() > 4 && head[4] == '!';
    }
};

// Global because the registry creates the archivers itself and a test never holds one.
std::vector<std::pair<FileSize, CString>> g_lines;

// Recognised by the line "end" after the line "begin".
class CLinedArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CLinedArchiver)

    LineVerdict TestTextLine(CIOStream&, FileSize lineStart, const CString& line,
                             std::unique_ptr<CLineScanState>& state, FileSize& offset) override
    {
        g_lines.emplace_back(lineStart, line);
        offset = lineStart;
        // The state stays null until "begin" and is kept by the scan between calls. A verdict of
        // No does not end the scan: later lines are still offered.
        if (line == "begin")
            state = std::make_unique<CLineScanState>();
        return !state ? LineVerdict::No : line == "end" ? LineVerdict::Recognized : LineVerdict::LookFurther;
    }
};

IMPLEMENT_DYNCREATE(CSignedArchiver, CArchiver)
IMPLEMENT_DYNCREATE(CLinedArchiver, CArchiver)

} // namespace

class Recognition : public testing::Test
{
protected:
    Recognition()
    {
        UnregisterArchiverClasses();
        RegisterArchiverClass({2, 0x5354}, true, RUNTIME_CLASS(CSignedArchiver));
        RegisterArchiverFromDescriptor(RUNTIME_CLASS(CSignedArchiver));
        RegisterArchiverClass(RUNTIME_CLASS(CLinedArchiver));
    }

    ~Recognition() override
    {
        // The real formats come back for tests that run after this one in the same process.
        UnregisterArchiverClasses();
        RegisterArchiveFormats();
    }

    std::string Identify(const std::string& bytes)
    {
        g_lines.clear();
        const IdentifiedFormat found =
            IdentifyArchiveFormat(*TempFile(bytes)->OpenStream(kModeRead, nullptr, nullptr), &progress);
        EXPECT_EQ(progress.openTasks, 0);
        return found.format ? found.format->m_lpszClassName + ('@' + std::to_string(found.offset)) : "none";
    }

    CRecordingProgress progress;
};

TEST_F(Recognition, TheFirstSignatureOrLineToBeAcceptedWins)
{
    const std::string signature("\0\0\0A!", 5);
    std::string filler;
    while (filler.size() < 119900)
        filler += "nineteen characters\n";

    // Signatures and first lines count only within the first 120000 bytes. The four signature
    // bytes at 119996 just fit, those at 119997 do not. A text scan that has begun may go on
    // beyond: the filler is 119900 bytes, "begin" starts there, and "end" is found at 119900 + 6 +
    // 119900 = 239806. The signature at 510 reaches across byte 512. "ST" is registered for the
    // start only, so one space before it is enough to lose it.
    const std::pair<std::string, const char*> cases[] = {
        {"", "none"},
        {"ST..!", "CSignedArchiver@0"},
        {" ST..!", "none"},
        {"A...!", "none"},
        {"#....#...!", "CSignedArchiver@5"},
        {std::string(510, ' ') + signature, "CSignedArchiver@510"},
        {std::string(119996, ' ') + signature, "CSignedArchiver@119996"},
        {std::string(119997, ' ') + signature, "none"},
        {"begin\r\nend\r\n" + signature, "CLinedArchiver@7"},
        {"begin\n" + signature + "\nend\n", "CSignedArchiver@6"},
        {filler + "begin\n" + filler + "end\n", "CLinedArchiver@239806"},
        {filler + filler + "begin\nend\n", "none"},
    };
    for (const auto& [bytes, result] : cases)
        EXPECT_EQ(Identify(bytes), result) << bytes.substr(0, 20);
}

TEST_F(Recognition, TextFormatsGetEachLineWithItsPosition)
{
    // The line of 5000 characters is handed on once, cut to 4090, and the text after the last line
    // end not at all.
    Identify("a\n\nb\r\rc\r\n" + std::string(5000, 'x') + "\nunfinished");
    // CR CR is an empty line, as LF LF is.
    EXPECT_EQ(g_lines, (decltype(g_lines){
                           {0, "a"}, {0, ""}, {3, "b"}, {3, ""}, {6, "c"}, {9, CString('x', 4090)}}));
}
