/*
 * Checks reading and saving of ARC files against the arc and nomarch tools, and against archives
 * spelled out byte by byte. Open keeps the archive in the fixture, since its entries are read
 * later, and each new Open replaces the one before. Failures are turned into text or error codes,
 * so that a test can tell an archive that does not open from a member that does not read.
 */
#include "archive/formats/arc/ArcArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

// The format is not recognised by itself: only its class opens it.
class Arc : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& name)
    {
        archive = new CArcArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), 0, &silent);
        return archive;
    }

    // Every member as read, and the method that arc chose for it.
    std::map<std::string, std::pair<int, std::string>> ReadMembers(const std::string& name)
    {
        Open(name);
        std::map<std::string, std::pair<int, std::string>> members;
        for (const CArchiverFile* entry : archive->GetEntries())
        {
            const auto file = GetEntry(archive, entry->GetName());
            std::string bytes;
            // FailureOf turns a failed read into text, so the report names the member and the loop
            // goes on to the others.
            EXPECT_EQ(FailureOf([&] { bytes = ReadAll(file); }), "") << entry->GetName().GetString();
            members[entry->GetName().GetString()] = {file->GetCompressMethod()->GetCode(), bytes};
        }
        return members;
    }

    CTestDirectory dir;
    CRefPtr<CArchiver> archive;
};

// arc picks the method that packs best: text crunches, skewed noise squeezes, runs pack, noise is stored.
TEST_F(Arc, ReadsEveryMethodThatArcWrites)
{
    std::string skewed;
    const std::string noise = RandomBytes(6000);
    // Of 16 letters 8 are a, 4 b, 2 c, one d and one e, which averages under 2 bits a byte with
    // few long repeats. Without the cast a negative char would give a negative index: -13 % 16 is
    // -13, while 243 % 16 is 3.
    for (const char byte : noise)
        skewed += "aaaaaaaabbbbccde"[static_cast<BYTE>(byte) % 16];
    // 0x90 is the repeat mark of ARC's run packing, so it appears here alone, doubled and in a run
    // of ten; 300 equal bytes are more than a one-byte count holds.
    std::string runs = "ab" + std::string(10, '\x90') + std::string(300, 'c') + "\x90x\x90\x90y";
    const std::map<std::string, std::string> files = {{"text.txt", TextLikeBytes(40000)},
                                                      {"skew.txt", skewed},
                                                      {"runs.bin", runs},
                                                      {"noise.bin", RandomBytes(3000)},
                                                      {"tiny.txt", "tiny"}};
    for (const auto& [name, bytes] : files)
        dir.Write(name, bytes);
    dir.MustRun("arc a crunch.arc text.txt skew.txt runs.bin noise.bin tiny.txt >/dev/null && "
                "arc aq squash.arc text.txt runs.bin >/dev/null");

    const auto crunched = ReadMembers("crunch.arc");
    const std::map<std::string, int> methods = {
        {"text.txt", 8}, {"skew.txt", 4}, {"runs.bin", 8}, {"noise.bin", 2}, {"tiny.txt", 2}};
    for (const auto& [name, method] : methods)
    {
        EXPECT_EQ(crunched.at(name).first, method) << name;
        EXPECT_TRUE(crunched.at(name).second == files.at(name)) << name;
    }
    const auto squashed = ReadMembers("squash.arc");
    EXPECT_EQ(squashed.at("text.txt").first, 9);
    EXPECT_TRUE(squashed.at("text.txt").second == files.at("text.txt"));
    // In the first archive runs.bin was crunched, so method 3 is seen only here.
    EXPECT_EQ(squashed.at("runs.bin").first, 3);
    EXPECT_TRUE(squashed.at("runs.bin").second == runs);
}

TEST_F(Arc, ASaveCopiesTheMembersThatArcAndNomarchStillRead)
{
    dir.Write("text.txt", TextLikeBytes(20000));
    dir.Write("noise.bin", RandomBytes(2000));
    dir.MustRun("arc a orig.arc text.txt noise.bin >/dev/null");
    Open("orig.arc");
    SaveTestArchive(archive, dir, "copy.arc");
    EXPECT_TRUE(dir.Read("copy.arc") == dir.Read("orig.arc"));
    EXPECT_EQ(dir.MustRun("mkdir n && cd n && nomarch ../copy.arc >/dev/null && cmp text.txt ../text.txt && "
                          "cmp noise.bin ../noise.bin && echo same"),
              "same\n");
}

TEST_F(Arc, ReadsTheOldStoredHeaderAndReportsWhatItCannot)
{
    // Method 1 has a header of 25 bytes; method 6 is an old LZW that nothing can make any more.
    const std::string old = "\x1A\x01" "OLD.TXT\0\0\0\0\0\0" "\x03\0\0\0" "\x21\x2E\x00\x60" "\x38\x97" "abc"s;
    // This header adds a second four-byte length, which makes 29 bytes in all. The s suffix keeps
    // the zero bytes, at which the string would otherwise end.
    const std::string unknown =
        "\x1A\x06" "X\0\0\0\0\0\0\0\0\0\0\0\0" "\x01\0\0\0" "\x21\x2E\x00\x60" "\0\0" "\x01\0\0\0" "q"s;
    dir.Write("old.arc", old + unknown + "\x1A\x00"s);
    Open("old.arc");
    EXPECT_EQ(ReadAll(GetEntry(archive, "OLD.TXT")), "abc");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "X")); }), "Unknown compression format");
}

TEST_F(Arc, ReportsCutArchivesAndData)
{
    dir.Write("text.txt", TextLikeBytes(20000));
    dir.MustRun("arc a t.arc text.txt >/dev/null");
    const std::string whole = dir.Read("t.arc");
    dir.Write("noend.arc", whole.substr(0, whole.size() - 2));
    EXPECT_EQ(ArchiveErrorOf([&] { Open("noend.arc"); }), ArchiveError::PrematureEof);
    // 20 bytes end inside the first header, which has 29.
    dir.Write("short.arc", whole.substr(0, 20));
    EXPECT_EQ(ArchiveErrorOf([&] { Open("short.arc"); }), ArchiveError::PrematureEof);

    // A member cut in its data, its end marker put back.
    dir.Write("cut.arc", whole.substr(0, whole.size() / 2) + "\x1A\x00"s);
    std::string damaged = whole;
    // XOR with a nonzero value is certain to change the byte, here in the middle of the packed
    // text.
    damaged[whole.size() / 2] ^= 0x21;
    dir.Write("damaged.arc", damaged);
    for (const std::string name : {"cut.arc", "damaged.arc"})
    {
        archive = nullptr;
        // Opening and reading share one check, as either may be the step that fails.
        EXPECT_NE(FailureOf([&] { ReadAll(Open(name)->GetFirstFileEntry()); }), "") << name;
    }
}

} // namespace
