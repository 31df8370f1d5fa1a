#include "archive/formats/compress/CompressArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

class Compress : public testing::Test
{
protected:
    CRefPtr<CArchiverFile> Open(const std::string& name)
    {
        archive = OpenTestArchive(dir, name);
        return archive->GetFirstFileEntry();
    }

    // Saves the bytes as ours.Z, and has compress write them as theirs.Z.
    void CompressBothWays(const std::string& plain)
    {
        archive = new CCompressArchiver;
        AddEntry(archive, "plain", plain);
        SaveTestArchive(archive, dir, "ours.Z");
        archive = nullptr;
        dir.Write("plain", plain);
        dir.MustRun("compress -cf plain > theirs.Z");
    }

    // Text and noise in turns, so that compress's ratio drops again and again and it sends clear codes.
    const std::string mixed = [] {
        std::string bytes;
        for (unsigned round = 1; round <= 6; ++round)
            bytes += TextLikeBytes(60000, round) + RandomBytes(25000, round) + RepetitiveBytes(20000);
        return bytes;
    }();
    CTestDirectory dir;
    CRefPtr<CArchiver> archive = new CCompressArchiver;
};

TEST_F(Compress, ReadsWhatCompressWritesAtEveryWidth)
{
    // compress -b9 writes bad codes once its dictionary is full, which neither it nor gzip can read back.
    const std::string small = TextLikeBytes(200);
    dir.Write("mixed", mixed);
    dir.Write("small", small);
    dir.MustRun("compress -cf -b9 small > 9.Z; for b in $(seq 10 16); do compress -cf -b$b mixed > $b.Z; done");
    for (int width = 9; width <= 16; ++width)
    {
        const std::string name = std::to_string(width) + ".Z";
        const CRefPtr<CArchiverFile> entry = Open(name);
        EXPECT_EQ(entry->GetCompressMethod()->GetName(), "Compressed");
        std::string plain;
        EXPECT_EQ(ArchiveErrorOf([&] { plain = ReadAll(entry); }), std::nullopt) << name;
        EXPECT_TRUE(plain == (width == 9 ? small : mixed)) << name;
    }
}

// Made by hand, as compress cannot make them: a clear code that keeps the width at 9 bits ends its group
// too, and without block mode the first string has code 256. Both tools agree.
TEST_F(Compress, ReadsStreamsAsCompressAndGzipDo)
{
    const std::pair<std::string, std::string> cases[] = {
        // 'A', 'B', clear and five codes of padding make a group; then 'C', 'D'.
        {"\x1F\x9D\x89"
         "A\x84\x00\x04\x00\x00\x00\x00\x00"
         "C\x88\x00"s,
         "ABCD"},
        // 'A', 'B', 256, 257.
        {"\x1F\x9D\x10"
         "A\x84\x00\x0C\x08"s,
         "ABABBA"},
    };
    for (const auto& [file, plain] : cases)
    {
        archive = nullptr;
        dir.Write("hand.Z", file);
        EXPECT_EQ(dir.MustRun("uncompress.real -c hand.Z"), plain);
        EXPECT_EQ(dir.MustRun("gzip -dc < hand.Z"), plain);
        EXPECT_EQ(ReadAll(Open("hand.Z")), plain);
    }
}

TEST_F(Compress, CompressAndGzipReadWhatWeWrite)
{
    for (const std::string& plain : {""s, "x"s, mixed, RandomBytes(300000)})
    {
        archive = new CCompressArchiver;
        AddEntry(archive, "notes.txt", plain);
        SaveTestArchive(archive, dir, "saved.Z");
        EXPECT_EQ(dir.Read("saved.Z").substr(0, 3), "\x1F\x9D\x90");
        EXPECT_TRUE(dir.MustRun("uncompress.real -c saved.Z") == plain);
        EXPECT_TRUE(dir.MustRun("gzip -dc < saved.Z") == plain);
        EXPECT_TRUE(ReadAll(Open("saved.Z")) == plain);
    }
}

// Fixed-size records of counters and a scrambled number: strings that a full dictionary matches worse and worse
// as the counters move on.
std::string RecordBytes(std::size_t count)
{
    std::string bytes;
    for (std::uint32_t record = 0; record < count; ++record)
    {
        const std::uint32_t fields[] = {record, record * 2654435761u >> 20, record % 977, 0x10000 + record / 3};
        for (const std::uint32_t field : fields)
            for (int shift = 0; shift < 32; shift += 8)
                bytes += static_cast<char>(field >> shift);
    }
    return bytes;
}

// Once the dictionary is full, compress starts afresh whenever its ratio drops. Ours puts its clear codes where
// compress does, so the files are the same; both tools read ours.
TEST_F(Compress, ClearsAFullDictionaryAsCompressDoes)
{
    std::string longMixed;
    // Past 8 MB, where compress reckons its ratio more coarsely.
    for (unsigned round = 1; round <= 6; ++round)
        longMixed += TextLikeBytes(400000, round) + RandomBytes(150000, round) + RecordBytes(20000 * round);
    const std::pair<const char*, std::string> cases[] = {
        {"text", TextLikeBytes(1500000, 7)},
        {"binary", RecordBytes(200000)},
        {"mixed", longMixed},
    };
    for (const auto& [what, plain] : cases)
    {
        CompressBothWays(plain);
        const std::size_t ours = dir.Read("ours.Z").size();
        const std::size_t theirs = dir.Read("theirs.Z").size();
        EXPECT_EQ(ours, theirs) << what;
        EXPECT_TRUE(dir.Read("ours.Z") == dir.Read("theirs.Z")) << what;
        EXPECT_TRUE(dir.MustRun("uncompress.real -c ours.Z") == plain) << what;
        EXPECT_TRUE(dir.MustRun("gzip -dc < ours.Z") == plain) << what;
        EXPECT_TRUE(ReadAll(Open("ours.Z")) == plain) << what;
        archive = nullptr;
    }
}

// The shortest files, a first code of 10 bits, chains of consecutive codes (a run of one byte, short
// patterns) and noise, which clears the dictionary again and again.
TEST_F(Compress, WritesWhatCompressWritesForShortRunsAndNoise)
{
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"two codes", "AAA"},
        {"the 257th code", std::string(256 * 257 / 2 + 1, 'a') + "b"},
        {"a run", std::string(3000000, '\0')},
        {"patterns", RepetitiveBytes(2000000)},
        {"noise", RandomBytes(1500000, 3)},
    };
    for (const auto& [what, plain] : cases)
    {
        CompressBothWays(plain);
        EXPECT_TRUE(dir.Read("ours.Z") == dir.Read("theirs.Z")) << what;
    }
}

TEST_F(Compress, NamesTheMemberAfterTheFile)
{
    dir.Write("plain", "data");
    dir.MustRun("compress -cf plain > Data.Z; compress -cf < /dev/null > Empty.Z");
    const CRefPtr<CArchiverFile> entry = Open("Data.Z");
    EXPECT_EQ(entry->GetName(), "data");
    EXPECT_EQ(ReadAll(entry), "data");
    EXPECT_FALSE(entry->GetCRC());

    // compress writes just the flags byte for an empty file.
    EXPECT_EQ(dir.Read("Empty.Z").size(), 3u);
    EXPECT_EQ(ReadAll(Open("Empty.Z")), "");
    dir.Write("short.Z", "\x1F\x9D");
    EXPECT_EQ(ArchiveErrorOf([&] { Open("short.Z"); }), ArchiveError::Signature);
}

TEST_F(Compress, HoldsExactlyOneFile)
{
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, dir, "none.Z"); }), ArchiveError::OneFileRequired);
    AddEntry(archive, "a", "a");
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateChild("b"); }), ArchiveError::TooManyFiles);
}

} // namespace
