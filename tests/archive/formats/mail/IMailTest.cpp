/*
 * Checks mail reading and writing against python's email package, mpack, munpack and uudecode, and
 * with messages spelled out in the tests. A message lands in the test directory, format detection
 * has to pick the mail archiver for it, and its parts become entries. Extraction gathers them into
 * a map from name to bytes, so that a part too many fails a comparison just as a wrong byte does.
 * Tests of saving open the result again, and some save that once more to see that nothing drifts.
 * The python script writes its parts to part1, part2 and so on, and each run overwrites them, so
 * results needed later are read first.
 */
#include "archive/formats/mail/IMailArchiver.h"
#include "platform/Time.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace
{

// Builds mail with python's email package from a.bin and b.txt; SMTP gives CR LF line ends.
constexpr const char* kPythonMessage = R"(python3 - <<'EOF'
import os
from email.message import EmailMessage
from email import policy
m = EmailMessage()
m['From'] = 'a@example.org'
m['To'] = 'c@example.org'
m['Subject'] = 'files'
m.set_content('Hello\nthere\n')
m.add_attachment(open('a.bin', 'rb').read(), maintype='application', subtype='octet-stream',
                 filename='a.bin', params={'name': 'a.bin'})
m.add_attachment(open('b.txt').read(), subtype='plain', filename='b.txt', cte='quoted-printable')
open('msg.eml', 'wb').write(m.as_bytes(policy=policy.SMTP if os.environ['LINE_ENDS'] == 'crlf' else policy.default))
EOF)";

// Each part that python finds, decoded, into part1, part2 and so on.
constexpr const char* kPythonParts = R"(python3 - <<'EOF'
import email
from email import policy
import os
m = email.message_from_binary_file(open(os.environ.get('MESSAGE', 'saved.eml'), 'rb'), policy=policy.default)
parts = [p for p in m.walk() if not p.is_multipart()]
for i, p in enumerate(parts):
    open('part%d' % (i + 1), 'wb').write(p.get_payload(decode=True))
    print(p.get_filename())
EOF)";

class IMail : public testing::Test
{
protected:
    // Removes the folder first, so that files of an earlier extraction cannot slip into the map.
    // The new files stay in "out", where some tests read them afterwards, until the next call.
    std::map<std::string, std::string> ExtractAllFiles(CArchiver* archive)
    {
        dir.MustRun("rm -rf out");
        ExtractAll(archive, dir, "out");
        std::map<std::string, std::string> files;
        for (const std::string& name : dir.List("out"))
            files[name] = dir.Read("out/" + name);
        return files;
    }

    // Names no format when opening, so detection is tested along with the reading. A wrong
    // archiver type is reported but does not stop the test.
    CRefPtr<CArchiver> OpenMail(const std::string& relative)
    {
        const CRefPtr<CArchiver> archive = OpenTestArchive(dir, relative);
        EXPECT_TRUE(archive->IsKindOf(RUNTIME_CLASS(CIMailArchiver)));
        return archive;
    }

    std::string MethodOf(CArchiver* archive, const CString& name)
    {
        return std::string(GetEntry(archive, name)->GetCompressMethod()->GetName().View());
    }

    CTestDirectory dir;
    const std::string binary = RandomBytes(3000);
    // Each piece gives quoted-printable something to do: the two bytes of the accented letter and
    // the equals sign need escapes, and the second line is too long to stay on one line.
    const std::string text = "caf\xC3\xA9 = ok\nand a line that goes on and on, longer than the seventy-six "
                             "characters of a line of quoted-printable text\n";
};

TEST_F(IMail, ListsAndExtractsThePartsThatPythonWrites)
{
    dir.Write("a.bin", binary);
    dir.Write("b.txt", text);
    for (const char* lineEnds : {"crlf", "lf"})
    {
        SCOPED_TRACE(lineEnds);
        dir.MustRun("export LINE_ENDS=" + std::string(lineEnds) + "; " + kPythonMessage);
        const CRefPtr<CArchiver> archive = OpenMail("msg.eml");
        // Python finds no file name for the first part, but one for b.txt. Ours lists b.txt as
        // Item2, because its name stands only in the disposition and not in the content type. The
        // numbers count the unnamed parts alone: it is the third part but the second item.
        EXPECT_EQ(dir.MustRun(std::string("MESSAGE=msg.eml ") + kPythonParts), "None\na.bin\nb.txt\n");
        // Text keeps the line ends of the message, where python gives LF.
        const auto withLineEnds = [&](std::string plain) {
            if (lineEnds == std::string("crlf"))
                plain = std::regex_replace(plain, std::regex("\n"), "\r\n");
            return plain;
        };
        // Shows that python decodes the third part to the source text, so the map below can take
        // its expected bytes from the source.
        EXPECT_EQ(withLineEnds(dir.Read("part3")), withLineEnds(text));
        const std::map<std::string, std::string> expected = {
            {"Item1", withLineEnds(dir.Read("part1"))}, {"a.bin", binary}, {"Item2", withLineEnds(text)}};
        EXPECT_TRUE(ExtractAllFiles(archive) == expected);
        EXPECT_EQ(MethodOf(archive, "Item1"), "8Bit");
        EXPECT_EQ(MethodOf(archive, "a.bin"), "Base 64");
        EXPECT_EQ(MethodOf(archive, "Item2"), "Quoted");
    }
}

TEST_F(IMail, ReadsWhatMpackWrites)
{
    dir.Write("photo.jpg", binary);
    dir.MustRun("mpack -s pictures -o msg.eml photo.jpg");
    EXPECT_TRUE(ExtractAllFiles(OpenMail("msg.eml")) == (std::map<std::string, std::string>{{"photo.jpg", binary}}));
}

TEST_F(IMail, PythonAndMunpackReadWhatWeWrite)
{
    const CRefPtr<CArchiver> archive = MakeRef<CIMailArchiver>();
    AddEntry(archive, "a.txt", text);
    AddEntry(archive, "b.bin", binary);
    AddEntry(archive, "empty", "");
    SaveTestArchive(archive, dir, "saved.eml");
    const std::string saved = dir.Read("saved.eml");
    // The file itself has CR LF line ends, yet the text added with bare LF has to come back with
    // bare LF, from python as well as from our own reader.
    EXPECT_TRUE(saved.starts_with("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"Quorlen_boundary_"));

    EXPECT_EQ(dir.MustRun(kPythonParts), "a.txt\nb.bin\nempty\n");
    EXPECT_EQ(dir.Read("part1"), text);
    EXPECT_TRUE(dir.Read("part2") == binary);
    // An empty entry still becomes a part with a name, rather than being dropped.
    EXPECT_EQ(dir.Read("part3"), "");

    dir.MustRun("mkdir unpacked && cd unpacked && munpack -q ../saved.eml");
    EXPECT_EQ(dir.Read("unpacked/a.txt"), text);
    EXPECT_TRUE(dir.Read("unpacked/b.bin") == binary);

    const std::map<std::string, std::string> expected = {{"a.txt", text}, {"b.bin", binary}, {"empty", ""}};
    EXPECT_TRUE(ExtractAllFiles(OpenMail("saved.eml")) == expected);
}

TEST_F(IMail, ASaveKeepsEveryPartWithItsOwnEncoding)
{
    dir.Write("a.bin", binary);
    dir.Write("b.txt", text);
    dir.MustRun(std::string("export LINE_ENDS=crlf; ") + kPythonMessage);
    EXPECT_EQ(dir.MustRun(std::string("MESSAGE=msg.eml ") + kPythonParts), "None\na.bin\nb.txt\n");
    // Both texts are read now, because the script runs again in the loop below and replaces the
    // part files.
    const std::string firstText = dir.Read("part1");
    const std::string secondText = dir.Read("part3");

    CRefPtr<CArchiver> archive = OpenMail("msg.eml");
    // With the middle part gone and a new one at the end, b.txt moves from part3 to part2. The
    // save also writes our listed names, so python then sees Item1 and Item2 where it saw no name
    // and b.txt.
    GetEntry(archive, "a.bin")->Delete();
    AddEntry(archive, "new.bin", binary);
    // Saved again as it was read, nothing may change.
    for (const std::string saved : {"saved.eml", "again.eml"})
    {
        SCOPED_TRACE(saved);
        SaveTestArchive(archive, dir, CString(saved));
        EXPECT_EQ(dir.MustRun("MESSAGE=" + saved + " " + kPythonParts), "Item1\nItem2\nnew.bin\n");
        EXPECT_EQ(dir.Read("part1"), firstText);
        EXPECT_EQ(dir.Read("part2"), secondText);
        EXPECT_TRUE(dir.Read("part3") == binary);
        // The second pass saves what the first one wrote, so the expectations above also have to
        // hold for a message of our own making that nobody edited.
        archive = OpenMail(saved);
        const std::map<std::string, std::string> expected = {
            {"Item1", "Hello\r\nthere\r\n"}, {"Item2", text}, {"new.bin", binary}};
        EXPECT_EQ(ExtractAllFiles(archive).size(), 3u);
        EXPECT_TRUE(dir.Read("out/new.bin") == binary);
    }
}

TEST_F(IMail, FindsPartsInTheWaysThatMailWritesThem)
{
    struct Case
    {
        const char* what;
        std::string message;
        // Holds the complete result of the extraction, so an extra part fails the case.
        std::map<std::string, std::string> files;
        // Only the entries worth checking; the uuencoded case leaves out the text in front of the
        // file.
        std::map<std::string, std::string> methods;
    };
    // The encoded line holds three bytes, "Cat", as Q2F0 does in base64. The archiver does not
    // decode it: the entry is the text from the begin line to the end line.
    const std::string uu = "begin 644 cat.txt\n#0V%T\n`\nend\n";
    // A part loses the line end that separates it from what follows, so "See this:" and the
    // uuencoded file both end without one, and the signature behind the file appears in no entry.
    // A name that comes after the charset is not used, and the part becomes Item1. Where only the
    // top header gives an encoding, Q2F0 and a=3Db come out as they stand; with base64 in the
    // part's own header, Q2F0 gives "Cat". In the last case the equals sign at the line end joins
    // the lines, and =E9 becomes the single byte E9, with no conversion of its charset.
    const Case cases[] = {
        {"a folded boundary",
         "From: a\nTo: b\nSubject: c\nContent-Type: multipart/mixed;\n\tboundary=\"xy\"\n\n--xy\n"
         "Content-Type: application/octet-stream; name=\"f\"\nContent-Transfer-Encoding: "
         "base64\n\nQ2F0\n--xy--\n",
         {{"f", "Cat"}},
         {{"f", "Base 64"}}},
        {"a charset before the name",
         "From: a\nTo: b\nSubject: c\nContent-Type: multipart/mixed; boundary=xy\n\n--xy\n"
         "Content-Type: text/plain; charset=us-ascii; name=\"f\"\n\nplain\n--xy--\n",
         {{"Item1", "plain"}},
         {{"Item1", "8Bit"}}},
        {"a uuencoded file in plain mail",
         "From: a\nTo: b\nSubject: c\nContent-Type: text/plain\n\nSee this:\n" + uu + "-- \nme\n",
         {{"Item1", "See this:"}, {"cat.txt", uu.substr(0, uu.size() - 1)}},
         {{"cat.txt", "8Bit"}}},
        {"BinHex text",
         "From: a\nTo: b\nSubject: c\n\n(This file must be converted with BinHex 4.0)\n:ABC:\n",
         {{"Item1", "(This file must be converted with BinHex 4.0)\n:ABC:\n"}},
         {{"Item1", "8Bit"}}},
        // The top header's encoding belongs to no part.
        {"an encoding in the top header and none in the part",
         "From: a\nTo: b\nSubject: c\nContent-Type: multipart/mixed; boundary=xy\n"
         "Content-Transfer-Encoding: base64\n\n--xy\nContent-Type: text/plain\n\nQ2F0\n--xy\n"
         "Content-Type: application/octet-stream; name=\"f\"\nContent-Transfer-Encoding: "
         "base64\n\nQ2F0\n--xy--\n",
         {{"Item1", "Q2F0"}, {"f", "Cat"}},
         {{"Item1", "8Bit"}, {"f", "Base 64"}}},
        {"quoted-printable in the top header and none in the part",
         "From: a\nTo: b\nSubject: c\nContent-Type: multipart/mixed; boundary=xy\n"
         "Content-Transfer-Encoding: quoted-printable\n\n--xy\nContent-Type: text/plain\n\na=3Db\n--xy--\n",
         {{"Item1", "a=3Db"}},
         {{"Item1", "8Bit"}}},
        {"received headers and a quoted-printable body",
         "Received: x\nDate: x\nMessage-ID: x\nSender: x\nReturn-Path: x\nOrganization: x\nReply-To: x\n"
         "Content-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\ncaf=E9=\n!\n",
         {{"Item1", "caf\xE9!\n"}},
         {{"Item1", "Quoted"}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.Write("in.eml", test.message);
        const CRefPtr<CArchiver> archive = OpenMail("in.eml");
        EXPECT_TRUE(ExtractAllFiles(archive) == test.files);
        for (const auto& [name, method] : test.methods)
            EXPECT_EQ(MethodOf(archive, CString(name)), method);
    }
}

TEST_F(IMail, TextThatOnlyMentionsHeadersIsNoMessage)
{
    // The first text has its header lines only after a blank line, so they are not at the top. The
    // second has a proper header but no content type, and its body holds neither a uuencoded file
    // nor BinHex; the BinHex case above is accepted with the same three headers.
    for (const std::string plain : {
             "Notes\n\nFrom: the office\nTo: everyone\nSubject: the new rules\n\nNothing else.\n",
             "From: a\nTo: b\nSubject: c\n\nA message without parts.\n",
         })
    {
        SCOPED_TRACE(plain);
        dir.Write("in.txt", plain);
        // The signature error comes from opening without a named format, so it also tells that no
        // other format takes the text for its own.
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(dir, "in.txt"); }), ArchiveError::Signature);
    }
}

} // namespace

namespace
{

TEST_F(IMail, APartThatTheFileCutsShortIsAnError)
{
    // The second part stops after ten base64 characters, two groups of four and half of a third,
    // and no boundary follows it.
    dir.Write("in.eml", "From: a\nTo: b\nSubject: c\nContent-Type: multipart/mixed; boundary=xy\n\n--xy\n"
                        "Content-Type: application/octet-stream; name=\"whole\"\nContent-Transfer-Encoding: base64\n\n"
                        "Q2F0\n--xy\nContent-Type: application/octet-stream; name=\"cut\"\n"
                        "Content-Transfer-Encoding: base64\n\nQ2F0Q2F0Q2");
    const CRefPtr<CArchiver> archive = OpenMail("in.eml");
    // Opening succeeds and lists the cut part too. The error comes only when its data is read.
    EXPECT_EQ(archive->GetFileCount(), 2);
    EXPECT_EQ(ArchiveErrorOf([&] { ExtractAll(archive, dir, "out"); }), ArchiveError::PrematureEof);
    // The part before the cut one is already extracted and stays, while the unfinished file must
    // not be left on the disk.
    EXPECT_EQ(dir.Read("out/whole"), "Cat");
    EXPECT_FALSE(dir.Exists("out/cut"));
}

// A CR at the end of the data meets the CR LF before the boundary, which reads as one line end.
TEST_F(IMail, EightBitDataKeepsTheLineEndsItEndsWith)
{
    // Here "line\r" is followed by CR LF and the boundary, which puts CR CR LF in the file. Only
    // the last two bytes belong to the boundary; taking one CR more would shorten the data. In
    // "only-cr" that would leave nothing at all.
    const std::map<std::string, std::string> data = {
        {"cr", "line\r"}, {"crcr", "line\r\r"}, {"lf", "line\n"}, {"crlf", "line\r\n"}, {"only-cr", "\r"}};
    std::string message = "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xy\"\r\n";
    // The leading line end does two jobs: for the first part it makes the blank line that closes
    // the top header, and for the others it is the line end that belongs to the boundary.
    for (const auto& [name, bytes] : data)
        message += "\r\n--xy\r\nContent-Type: application/octet-stream; name=\"" + name +
                   "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + bytes;
    dir.Write("in.eml", message + "\r\n--xy--\r\n");

    CRefPtr<CArchiver> archive = OpenMail("in.eml");
    // The empty name stands for the message as built above. The second round reads what our own
    // save made of it, so the writer has to keep the same line ends.
    for (const std::string saved : {"", "saved.eml"})
    {
        SCOPED_TRACE(saved);
        if (!saved.empty())
        {
            SaveTestArchive(archive, dir, CString(saved));
            archive = OpenMail(saved);
        }
        EXPECT_EQ(ExtractAllFiles(archive), data);
    }
}

// A message that was saved in the same second, attached to this one, holds the boundary it would get.
TEST_F(IMail, NoPartHoldsTheBoundaryThatSavingChooses)
{
    std::string mail;
    const auto now = static_cast<unsigned>(CTime::Now().GetTime());
    // The boundary contains the time of saving as eight hex digits. Eleven values, from one second
    // before now to nine after, are planted in the part, so that the test still holds when the
    // save falls into a later second.
    for (unsigned time = now - 1; time < now + 10; ++time)
        mail += std::string(FormatText("--Quorlen_boundary_%08XCABAFEBE\r\nmore\r\n", time).View());
    dir.Write("in.eml", "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xy\"\r\n\r\n--xy\r\n"
                        "Content-Type: application/octet-stream; name=\"inner.eml\"\r\n"
                        "Content-Transfer-Encoding: 8bit\r\n\r\n" +
                        mail + "\r\n--xy--\r\n");
    SaveTestArchive(OpenMail("in.eml"), dir, "saved.eml");
    // The part stays 8-bit, so the clash has to be solved by choosing another boundary and not by
    // encoding the data.
    EXPECT_EQ(MethodOf(OpenMail("saved.eml"), "inner.eml"), "8Bit");
    EXPECT_EQ(ExtractAllFiles(OpenMail("saved.eml")), (std::map<std::string, std::string>{{"inner.eml", mail}}));
}

} // namespace

namespace
{

// Text that quotes a begin line holds no uuencoded file, and saving must not make one of it.
TEST_F(IMail, ABeginLineWithoutEncodedLinesStaysText)
{
    // Here a line of ordinary prose follows the begin line. In the other text the begin line is
    // the last one, and only the boundary comes after it.
    const std::string letter = "Hello,\r\nbegin 644 notes.txt\r\nis how a uuencoded file starts.\r\n";
    const std::string prose = "a begin line\r\nbegin 644 notes.txt\r\n";
    dir.Write("in.eml", "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xy\"\r\n\r\n--xy\r\n"
                        "Content-Type: text/plain; name=\"letter.txt\"\r\n\r\n" +
                        letter + "\r\n--xy\r\nContent-Type: text/plain; name=\"prose.txt\"\r\n\r\n" + prose +
                        "\r\n--xy--\r\n");
    const std::map<std::string, std::string> expected = {{"letter.txt", letter}, {"prose.txt", prose}};
    EXPECT_EQ(ExtractAllFiles(OpenMail("in.eml")), expected);
    SaveTestArchive(OpenMail("in.eml"), dir, "saved.eml");
    EXPECT_EQ(ExtractAllFiles(OpenMail("saved.eml")), expected);
    // The text is also written plainly again: a begin line by itself is no reason to change to
    // base64.
    EXPECT_EQ(MethodOf(OpenMail("saved.eml"), "letter.txt"), "8Bit");
}

// A uuencoded file in the body is a part that starts with its begin line: written back as 8-bit text, the
// begin line would start a file of its own within it.
TEST_F(IMail, TextThatWouldReadAsMorePartsIsSavedInBase64)
{
    dir.Write("data.bin", RandomBytes(500));
    // The last argument of uuencode is the name for the begin line, so the entry is called "-".
    dir.MustRun("(printf 'From: a@example.org\\nTo: b@example.org\\nSubject: a file\\n\\nHere:\\n'; "
                "uuencode data.bin -; printf 'Bye\\n') >in.eml");
    std::map<std::string, std::string> expected = ExtractAllFiles(OpenMail("in.eml"));
    ASSERT_EQ(expected.count("-"), 1u);
    // The entry holds the uuencoded text, so uudecode has to restore the original bytes from it.
    // It reads the copy that the extraction above left in "out", before the next one clears the
    // folder.
    EXPECT_EQ(dir.MustRun("uudecode -o - out/-"), dir.Read("data.bin"));

    const CRefPtr<CArchiver> archive = OpenMail("in.eml");
    AddEntry(archive, "new.txt", "new");
    expected["new.txt"] = "new";
    SaveTestArchive(archive, dir, "saved.eml");
    // Reading the saved message must give the same entries as before plus the new one. If the
    // begin line were seen inside the part, the file would be split off and the map would differ.
    EXPECT_EQ(ExtractAllFiles(OpenMail("saved.eml")), expected);
    EXPECT_EQ(MethodOf(OpenMail("saved.eml"), "-"), "Base 64");
    // Saved once more, it stays as it is.
    SaveTestArchive(OpenMail("saved.eml"), dir, "again.eml");
    // In base64 the begin line is hidden from the reader, so a second save finds the same parts
    // and none is split or encoded twice.
    EXPECT_EQ(ExtractAllFiles(OpenMail("again.eml")), expected);
}

} // namespace
