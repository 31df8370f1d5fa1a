/*
 * Checks the btoa archiver against Python scripts that work on fixed file names: one turns plain
 * into in.txt, a mail with a btoa block inside, the other turns saved.boo into decoded. The
 * scripts work out the format on their own, so a mistake shared by our reader and writer would
 * still show. The tests read Python's block, let Python read ours, and then damage a block to see
 * which error is raised.
 */
#include "archive/formats/btoa/BToAArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// A btoa file of the file plain, made with python: its base 85 fills the last group as btoa does.
constexpr const char* kPythonBtoa = R"(python3 - <<'EOF'
import base64
data = open('plain', 'rb').read()
x, s, r = 0, 0, 0
for b in data + bytes(-len(data) % 4):
    x ^= b
    s = (s + b + 1) & 0xFFFFFFFF
    r = (((r << 1) | (r >> 31)) + b) & 0xFFFFFFFF
text = base64.a85encode(data, pad=True, wrapcol=78).decode()
n = len(data)
open('in.txt', 'w').write('From: a\nSubject: the data\n\nxbtoa Begin\n%s\nxbtoa End N %d %x E %x S %x R %x\n-- \nme\n'
                          % (text, n, n, x, s, r))
EOF)";

// The bytes of the block that btoa -a would decode, read back with python.
constexpr const char* kPythonAtob = R"(python3 - <<'EOF'
import base64, re
text = open('saved.boo').read()
lines = text.split('\n')
assert lines[0] == 'xbtoa Begin'
trailer = [l for l in lines if l.startswith('xbtoa End')][0]
n = int(trailer.split()[3])
body = ''.join(lines[1:lines.index(trailer)])
open('decoded', 'wb').write(base64.a85decode(body)[:n])
EOF)";

class BToA : public testing::Test
{
protected:
    std::string ExtractOnly(CArchiver* archive, const std::string& name)
    {
        // List must find one name only, so nothing from an earlier round may remain.
        dir.MustRun("rm -rf out");
        ExtractAll(archive, dir, "out");
        EXPECT_EQ(dir.List("out"), std::vector<std::string>{name});
        return dir.Read("out/" + name);
    }

    CTestDirectory dir;
};

TEST_F(BToA, ReadsABlockInsideMail)
{
    for (const std::size_t length : {0, 1, 5, 1000, 30000})
    {
        SCOPED_TRACE(length);
        // Length 1000 adds 100 zero bytes, and four zeros in one group shrink to a single z in the
        // text. Lengths 1 and 5 leave a last group of one byte, which the script pads.
        const std::string plain = RandomBytes(length) + std::string(length / 10, '\0');
        dir.Write("plain", plain);
        dir.MustRun(kPythonBtoa);
        const CRefPtr<CArchiver> archive = OpenTestArchive(dir, "in.txt");
        ASSERT_TRUE(archive->IsKindOf(RUNTIME_CLASS(CBToAArchiver)));
        // The member is named after in.txt, without its extension.
        EXPECT_EQ(GetEntry(archive, "in")->GetSize(), FileSize(plain.size()));
        EXPECT_TRUE(ExtractOnly(archive, "in") == plain);
    }
}

TEST_F(BToA, WritesWhatPythonDecodes)
{
    for (const std::size_t length : {0, 5, 1000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length);
        const CRefPtr<CArchiver> archive = MakeRef<CBToAArchiver>();
        AddEntry(archive, "x", plain);
        SaveTestArchive(archive, dir, "REPORT.BOO");
        // The script reads saved.boo, while the name in capitals is needed again below: the member
        // of REPORT.BOO must come out as report.
        dir.MustRun("mv REPORT.BOO saved.boo");
        const std::string saved = dir.Read("saved.boo");
        EXPECT_TRUE(saved.starts_with("xbtoa Begin\n"));
        const std::string count = std::to_string(length);
        // The trailer gives the length in decimal and in hex, 1000 3e8 for the last round.
        EXPECT_NE(saved.find("\nxbtoa End N " + count + " " + FormatText("%x", static_cast<unsigned>(length)).GetString() + " E "),
                  saved.npos);
        dir.MustRun(kPythonAtob);
        EXPECT_TRUE(dir.Read("decoded") == plain);
        dir.MustRun("mv saved.boo REPORT.BOO");
        EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "REPORT.BOO"), "report") == plain);
    }
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(MakeRef<CBToAArchiver>(), dir, "none.boo"); }),
              ArchiveError::OneFileRequired);
}

TEST_F(BToA, DamageIsReported)
{
    const std::string plain = RandomBytes(1000);
    dir.Write("plain", plain);
    dir.MustRun(kPythonBtoa);
    const std::string text = dir.Read("in.txt");
    // The opening line takes 12 characters, so this is the 29th character of the first data line,
    // which holds 78.
    const std::size_t data = text.find("xbtoa Begin\n") + 40;
    struct Case
    {
        const char* what;
        std::string text;
        ArchiveError error;
    };
    std::string changed = text;
    // Both digits are valid in base 85, so the text still decodes and the sums have to catch the
    // change.
    changed[data] = changed[data] == '0' ? '1' : '0';
    const Case cases[] = {
        {"a changed character", changed, ArchiveError::CrcMismatch},
        {"no trailer", text.substr(0, text.find("xbtoa End")), ArchiveError::PrematureEof},
        {"a blank in the data", text.substr(0, data) + " " + text.substr(data), ArchiveError::PrematureEof},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.Write("damaged.txt", test.text);
        // Opening and extracting share one lambda, so the error may come from either.
        EXPECT_EQ(ArchiveErrorOf([&] { ExtractAll(OpenTestArchive(dir, "damaged.txt"), dir, "out"); }), test.error);
    }
}

} // namespace
