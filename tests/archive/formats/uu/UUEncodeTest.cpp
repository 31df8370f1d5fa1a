#include "archive/ArchiverLibrary.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "framework/multipart/ChunkyFile.h"
#include "tests/support/Files.h"
#include "platform/ScopeExit.h"
#include "tests/support/Archives.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

constexpr const char* kHeaders = "From: someone@example.org\nSubject: the picture\n\nHere it is:\n\n";
constexpr const char* kSignature = "\n-- \nsomeone\n";

class UUEncode : public testing::Test
{
protected:
    std::string ExtractOnly(CArchiver* archive, const std::string& expectedName)
    {
        ExtractAll(archive, dir, "out");
        std::vector<std::string> files = dir.List("out");
        std::erase_if(files, [](const std::string& path) { return path.ends_with('/'); });
        EXPECT_EQ(files, std::vector<std::string>{expectedName});
        return dir.Read("out/" + expectedName);
    }

    CTestDirectory dir;
};

TEST_F(UUEncode, ReadsWhatUuencodeAndUuenviewWrite)
{
    // Shorter uuencoded files have too few lines to be told from text.
    for (const std::size_t length : {90, 100, 3000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length, static_cast<unsigned>(length) + 7);
        dir.Write("photo.jpg", plain);
        // Each inside a mail, with a signature after it.
        for (const char* encoder : {"uuencode photo.jpg photo.jpg", "uuenview -u photo.jpg", "uuenview -x photo.jpg"})
        {
            SCOPED_TRACE(encoder);
            dir.MustRun(std::string("{ printf '") + kHeaders + "'; " + encoder + "; printf '" + kSignature +
                        "'; } > mail.txt");
            const CRefPtr<CArchiver> archive = OpenTestArchive(dir, "mail.txt");
            EXPECT_TRUE(archive->IsKindOf(std::string_view(encoder).ends_with("-x photo.jpg")
                                              ? RUNTIME_CLASS(CXXEncodeArchiver)
                                              : RUNTIME_CLASS(CUUEncodeArchiver)));
            EXPECT_TRUE(ExtractOnly(archive, "photo.jpg") == plain);
            dir.MustRun("rm -rf out");
        }
    }
}

TEST_F(UUEncode, UudecodeAndUudeviewReadWhatWeWrite)
{
    for (const std::size_t length : {0, 10, 45, 90, 5000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length, static_cast<unsigned>(length));
        for (const CRuntimeClass* format : {RUNTIME_CLASS(CUUEncodeArchiver), RUNTIME_CLASS(CXXEncodeArchiver)})
        {
            const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(format);
            AddEntry(archive, "x.bin", plain);
            SaveTestArchive(archive, dir, "saved.txt");
            const std::string saved = dir.Read("saved.txt");
            EXPECT_TRUE(saved.starts_with("begin 644 x.bin\n"));
            EXPECT_TRUE(saved.ends_with("\nend\n"));
            // uudeview passes over short encoded files, even those that it writes itself.
            if (length > 1000)
            {
                dir.MustRun("rm -rf dec && mkdir dec && uudeview -i -q -p dec saved.txt");
                EXPECT_TRUE(dir.Read("dec/x.bin") == plain);
            }
            if (format == RUNTIME_CLASS(CUUEncodeArchiver))
            {
                dir.MustRun("uudecode -o sharutils.bin saved.txt");
                EXPECT_TRUE(dir.Read("sharutils.bin") == plain);
            }
            // However short, what we write is recognised again.
            dir.MustRun("rm -rf out");
            const CRefPtr<CArchiver> reopened = OpenTestArchive(dir, "saved.txt");
            EXPECT_TRUE(reopened->IsKindOf(format));
            EXPECT_TRUE(ExtractOnly(reopened, "x.bin") == plain);
        }
    }
}

TEST_F(UUEncode, JoinsAPostingSplitOverSeveralFiles)
{
    const std::string plain = RandomBytes(20000);
    dir.Write("data.bin", plain);
    dir.MustRun("uuenview -u -200 -o data.bin && rm data.bin && ls data.003 && ! ls data.004");
    for (const char* part : {"data.001", "data.002", "data.003"})
        dir.Write(part, kHeaders + dir.Read(part) + kSignature);
    // An unrelated file that the next part's name would fit.
    dir.Write("data.004", "begin 644 other\n#0V%T\n`\nend\n");
    GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames);
    const CScopeExit reset([] { GetArchiverLibrary()->SetChunkSettings(0); });
    const std::string joined = ExtractOnly(OpenTestArchive(dir, "data.001"), "data.bin");
    EXPECT_EQ(joined.size(), plain.size());
    EXPECT_TRUE(joined == plain);
}

TEST_F(UUEncode, NeedsABeginLineAndEnoughEncodedLines)
{
    struct Case
    {
        const char* what;
        std::string text;
        // Of the opening; Signature when the text is not recognised.
        std::optional<ArchiveError> error;
    };
    constexpr std::optional<ArchiveError> kOpens;
    constexpr std::optional<ArchiveError> kNotRecognized = ArchiveError::Signature;
    const std::string line = "M" + std::string(60, 'A') + "\n";
    const Case cases[] = {
        {"begin, one data line and end", "begin 644 a\n" + line + "`\nend\n", kOpens},
        {"begin, one short line and end", "begin 644 a\n#0V%T\n`\nend\n", kOpens},
        {"begin and end alone", "begin 644 a\nend\n", kNotRecognized},
        {"begin, a line of text and end", "begin 644 of them\nwere printed\nend\n", kNotRecognized},
        {"begin and one data line without end", "begin 644 a\n" + line + "`\nmore text\n", kNotRecognized},
        {"begin and two data lines", "begin 644 a\n" + line + line + "`\nend\n", kOpens},
        {"three full lines", "text\n" + line + line + line + "`\nend\n", kOpens},
        // Recognised, but quoted lines are not taken as data.
        {"quoted", "> begin 644 a\n> " + line + "> " + line + ">`\nend\n", ArchiveError::NoEncodedData},
        {"CR line ends with an empty line", "Hello\r\rbegin 644 a\r" + line + line + "`\rend\r", kOpens},
        {"a paragraph", "The files begin 644 here\nand end\n", kNotRecognized},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::string text = test.text;
        if (text.find('\r') != text.npos)
            std::replace(text.begin(), text.end(), '\n', '\r');
        dir.Write("in.txt", text);
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(dir, "in.txt"); }), test.error);
    }
}

TEST_F(UUEncode, TakesTheNameOfTheBeginLineInsideTheDestination)
{
    struct Case
    {
        std::string beginLine;
        std::string name;
    };
    const Case cases[] = {
        {"begin 600 a b.txt\r\n", "a b.txt"},
        {"begin644 ../../etc/x\n", "x"},
        {"begin 644 /tmp/y\n", "y"},
        {"begin 644 \n", "NoTitle"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.beginLine);
        dir.Write("in.uu", test.beginLine + "#0V%T\n#0V%T\n#0V%T\n`\nend\n");
        dir.MustRun("rm -rf out");
        EXPECT_EQ(ExtractOnly(OpenTestArchive(dir, "in.uu"), test.name), "CatCatCat");
    }
}

TEST_F(UUEncode, IncompleteTextIsAnErrorAndNoHang)
{
    const std::string line = "M" + std::string(60, 'A') + "\n";
    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no end line", "begin 644 a\n" + line + line + line},
        {"no zero-length line", "begin 644 a\n" + line + line + line + "end\n"},
        {"a line longer than any buffer", "begin 644 a\n" + line + line + line + std::string(100000, 'M')},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.Write("in.uu", test.text);
        EXPECT_EQ(ArchiveErrorOf([&] { ExtractAll(OpenTestArchive(dir, "in.uu"), dir, "out"); }),
                  ArchiveError::PrematureEof);
        dir.MustRun("rm -rf out");
    }
}

} // namespace

namespace
{

TEST_F(UUEncode, ASplitSaveIsAPostingThatUudeviewJoins)
{
    const std::string plain = RandomBytes(20000);
    const CRefPtr<CArchiver> archive = MakeRef<CUUEncodeArchiver>();
    AddEntry(archive, "big.bin", plain);
    CProgressManager silent;
    CDocumentOptionMap options;
    options.SetInt("FormatOperation", static_cast<int>(SplitMode::MaximumSize));
    options.SetInt("MaximumSize", 10000);
    archive->SaveArchive(DiskFile(dir), "post.uue", &silent, false, options);

    std::vector<std::string> parts = dir.List();
    std::erase_if(parts, [](const std::string& name) { return !name.starts_with("post"); });
    ASSERT_GE(parts.size(), 3u);
    for (const std::string& part : parts)
    {
        const std::string text = dir.Read(part);
        // No line is cut between two parts.
        EXPECT_TRUE(text.ends_with('\n'));
        EXPECT_LE(text.size(), 10000u);
    }
    std::string all;
    for (const std::string& part : parts)
        all += part + " ";
    dir.MustRun("mkdir dec && uudeview -i -q -p dec " + all);
    EXPECT_TRUE(dir.Read("dec/big.bin") == plain);

    GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames);
    const CScopeExit reset([] { GetArchiverLibrary()->SetChunkSettings(0); });
    EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, parts.front()), "big.bin") == plain);
}

} // namespace

namespace
{

// Without its begin line the text has no name: it is read as "NoTitle", and saved under that name it reads
// back to the same bytes.
TEST_F(UUEncode, TextWithoutItsBeginLineIsSavedAndReadBack)
{
    dir.Write("data.bin", RandomBytes(700));
    const char* const texts[] = {
        "uuencode data.bin data.bin | sed 1d",
        "uuenview -x data.bin | sed 1d",
        "(printf 'Subject: the data\\n\\nHere:\\n'; uuenview -x data.bin | sed 1d; printf -- '-- \\nme\\n')",
        "uuenview -x data.bin | sed 1d | sed 's/$/\\r/'",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        dir.MustRun(std::string(text) + " >in.txt && rm -rf out");
        EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "in.txt"), "NoTitle") == dir.Read("data.bin"));
        SaveTestArchive(OpenTestArchive(dir, "in.txt"), dir, "saved.txt");
        EXPECT_TRUE(dir.Read("saved.txt").starts_with("begin 644 NoTitle\n"));
        dir.MustRun("rm -rf out");
        EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "saved.txt"), "NoTitle") == dir.Read("data.bin"));
    }
}

} // namespace


namespace
{

// A body cut out of a posting, without its begin line, its end line or both, from uuencode and uuenview, as
// mail may bring it. What is read is saved, and the copy reads back to the same file, also for the tools.
TEST_F(UUEncode, WhatIsReadIsSavedAsATextThatReadsBack)
{
    dir.Write("data.bin", RandomBytes(1500, 35));
    dir.Write("short.bin", "CatCatCat");
    // The second line of 42 bytes starts with "e", and with these bytes, "end".
    dir.Write("endlike.bin", RandomBytes(45, 36) + "\xCE\x90" + RandomBytes(40, 37));
    dir.MustRun("uuenview -x endlike.bin | grep -q '^end.'");
    const auto inMail = [](const std::string& command) {
        return std::string("(printf '") + kHeaders + "'; " + command + "; printf '" + kSignature + "')";
    };
    struct Case
    {
        const char* what;
        std::string command;
        const char* file;
        const char* name;
        // Of the reading, and then of the copy's.
        const char* failure;
    };
    const Case cases[] = {
        {"xx without its begin line", "uuenview -x data.bin | sed 1d", "data.bin", "NoTitle", ""},
        {"uu without its begin line", "uuencode data.bin data.bin | sed 1d", "data.bin", "NoTitle", ""},
        {"xx without begin and end lines", "uuenview -x data.bin | sed -e 1d -e '/^end$/d'", "data.bin", "NoTitle",
         ""},
        {"uu without begin and end lines", "uuencode data.bin data.bin | sed -e 1d -e '/^end$/d'", "data.bin",
         "NoTitle", ""},
        {"xx without begin and end lines, CR LF", "uuenview -x data.bin | sed -e 1d -e '/^end$/d' -e 's/$/\\r/'",
         "data.bin", "NoTitle", ""},
        {"xx without begin and end lines, in a mail",
         inMail("uuenview -x data.bin | sed -e 1d -e '/^end$/d'"), "data.bin",
         "NoTitle", ""},
        {"uu without begin and end lines, in a mail",
         inMail("uuencode data.bin data.bin | sed -e 1d -e '/^end$/d'"),
         "data.bin", "NoTitle", ""},
        {"xx without begin and end lines and the last line end",
         "uuenview -x data.bin | sed -e 1d -e '/^end$/d' -e '/^$/d' | head -c -1", "data.bin", "NoTitle", ""},
        {"uu without its end line", "uuencode data.bin data.bin | sed '/^end$/d'", "data.bin", "data.bin", ""},
        {"xx without its end line, CR LF", "uuenview -x data.bin | sed -e '/^end$/d' -e 's/$/\\r/'", "data.bin",
         "data.bin", ""},
        {"short uu, CR LF", "uuencode short.bin short.bin | sed 's/$/\\r/'", "short.bin", "short.bin", ""},
        {"short xx, CR LF", "uuenview -x short.bin | sed 's/$/\\r/'", "short.bin", "short.bin", ""},
        {"xx whose last line starts with end", "uuenview -x endlike.bin", "endlike.bin", "endlike.bin", ""},
        {"xx without begin line, quoted", "uuenview -x data.bin | sed -e 1d -e 's/^/> /'", "data.bin", "NoTitle",
         "Couldn't find start of encoded data."},
        {"xx without begin line, with text among its lines", "uuenview -x data.bin | sed -e 1d -e '5i some text'",
         "data.bin", "NoTitle", "Premature EOF in archive."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.MustRun(test.command + " > in.txt && rm -rf out saved.txt dec tool.bin");
        const CRuntimeClass* format = nullptr;
        std::string failure = FailureOf([&] {
            const CRefPtr<CArchiver> archive = OpenTestArchive(dir, "in.txt");
            format = archive->GetRuntimeClass();
            EXPECT_TRUE(ExtractOnly(archive, test.name) == dir.Read(test.file));
        });
        EXPECT_EQ(failure, test.failure);
        if (!format)
            continue;

        EXPECT_EQ(FailureOf([&] { SaveTestArchive(OpenTestArchive(dir, "in.txt"), dir, "saved.txt"); }), "");
        const std::string saved = dir.Read("saved.txt");
        EXPECT_TRUE(saved.starts_with(std::string("begin 644 ") + test.name + "\n")) << saved.substr(0, 40);
        EXPECT_TRUE(saved.ends_with("\nend\n")) << saved.substr(saved.size() - std::min<std::size_t>(saved.size(), 20));
        dir.MustRun("rm -rf out");
        failure = FailureOf([&] {
            const CRefPtr<CArchiver> copy = OpenTestArchive(dir, "saved.txt");
            EXPECT_EQ(copy->GetRuntimeClass(), format);
            EXPECT_TRUE(ExtractOnly(copy, test.name) == dir.Read(test.file));
        });
        EXPECT_EQ(failure, test.failure);
        if (*test.failure)
            continue;
        // uudeview passes over short encoded files.
        if (format == RUNTIME_CLASS(CUUEncodeArchiver))
        {
            EXPECT_TRUE(dir.MustRun("uudecode -o tool.bin saved.txt && cat tool.bin") == dir.Read(test.file));
        }
        else if (dir.Read(test.file).size() > 1000)
        {
            EXPECT_TRUE(dir.MustRun("mkdir dec && uudeview -i -q -p dec saved.txt && cat dec/*") ==
                        dir.Read(test.file));
        }
    }
}

} // namespace
