/*
 * Checks the BinHex 4.0 archiver against macutils and hfsutils, and against texts that the tests
 * damage or forge themselves. A test makes a .hqx text with a tool, with Forge or by saving an
 * archiver, opens it and compares what comes out with the bytes it began with. OpenTestArchive has
 * to recognise the format first, while tests that create the archiver and call OpenArchive skip
 * that step. The shell commands and the archiver meet in the fixture's directory, under fixed file
 * names.
 */
#include "archive/formats/binhex/BinHexArchiver.h"
#include "tests/support/Archives.h"
#include "codecs/text/BinHexFilter.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class BinHex : public testing::Test
{
protected:
    std::string ExtractOnly(CArchiver* archive, const std::string& name)
    {
        // Loops call this again and again, so the tree of the last round has to go before List is
        // compared with a single name.
        dir.MustRun("rm -rf out");
        ExtractAll(archive, dir, "out");
        // Not an ASSERT, which gtest allows only in functions that return void.
        EXPECT_EQ(dir.List("out"), std::vector<std::string>{name});
        return dir.Read("out/" + name);
    }

    CTestDirectory dir;
};

TEST_F(BinHex, ReadsWhatMacutilsWrites)
{
    // Shorter ones have a line too short to be told from text but for the line that announces it.
    for (const std::size_t length : {0, 1, 100, 20000})
    {
        SCOPED_TRACE(length);
        // Runs, and the run marker itself.
        const std::string plain = RandomBytes(length) + std::string(length / 3, 'z') + std::string(length / 50, '\x90');
        // For length 100 that is 100 random bytes, 33 times z and 2 marker bytes, 135 in all.
        // Lengths 0 and 1 get no runs, as both divisions give 0, so the first round is an empty
        // file.
        dir.Write("photo.jpg", plain);
        // sed puts a mail header line on top, so the BinHex text does not begin at the start of
        // the file.
        dir.MustRun("binhex -d photo.jpg > in.hqx && sed -i '1i Subject: a picture' in.hqx");
        const CRefPtr<CArchiver> archive = OpenTestArchive(dir, "in.hqx");
        ASSERT_TRUE(archive->IsKindOf(RUNTIME_CLASS(CBinHexArchiver)));
        EXPECT_EQ(GetEntry(archive, "photo.jpg")->GetSize(), FileSize(plain.size()));
        EXPECT_TRUE(ExtractOnly(archive, "photo.jpg") == plain);
    }
}

TEST_F(BinHex, HexbinReadsWhatWeWrite)
{
    for (const std::size_t length : {1, 100, 1000, 20000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length) + std::string(length / 3, '\0') + std::string(length / 50, '\x90');
        const CRefPtr<CArchiver> archive = MakeRef<CBinHexArchiver>();
        AddEntry(archive, "a.txt", plain);
        SaveTestArchive(archive, dir, "saved.hqx");
        const std::string saved = dir.Read("saved.hqx");
        EXPECT_TRUE(saved.starts_with("(This file must be converted with BinHex 4.0)\r\n:"));
        EXPECT_TRUE(saved.ends_with(":\r\n"));
        // hexbin -d writes the data fork alone and adds .data to the name stored in the header.
        dir.MustRun("rm -rf unpacked && mkdir unpacked && cd unpacked && hexbin -d ../saved.hqx");
        EXPECT_TRUE(dir.Read("unpacked/a.txt.data") == plain);
        EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "saved.hqx"), "a.txt") == plain);
        // Saved again from what was read.
        SaveTestArchive(OpenTestArchive(dir, "saved.hqx"), dir, "again.hqx");
        // The first save took its bytes from a string, this one from an entry read out of a file.
        EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "again.hqx"), "a.txt") == plain);
    }
}

TEST_F(BinHex, ChecksAndRefusesWhatDoesNotFit)
{
    const CRefPtr<CArchiver> empty = MakeRef<CBinHexArchiver>();
    SaveTestArchive(empty, dir, "empty.hqx");
    // With no entry there is nothing to encode: not even the announcing line is written.
    EXPECT_EQ(dir.Read("empty.hqx"), "");

    const CRefPtr<CArchiver> longName = MakeRef<CBinHexArchiver>();
    // The header counts the name in one byte, which ends at 255, so 256 is the first length that
    // cannot be written.
    AddEntry(longName, CString(std::string(256, 'n')), "data");
    EXPECT_EQ(FailureOf([&] { SaveTestArchive(longName, dir, "long.hqx"); }).empty(), false);

    dir.Write("photo.jpg", RandomBytes(3000));
    dir.MustRun("binhex -d photo.jpg > in.hqx");
    std::string text = dir.Read("in.hqx");
    // A character of the data fork, well after the header.
    const std::size_t data = text.find(':') + 1000;
    // Both letters belong to the BinHex alphabet, so the text still decodes and only the checksum
    // can tell. At 6 bits a character, 1000 characters are about 750 bytes, past the header and
    // within the 3000 bytes.
    text[data] = text[data] == 'A' ? 'B' : 'A';
    dir.Write("damaged.hqx", text);
    EXPECT_EQ(ArchiveErrorOf([&] { ExtractAll(OpenTestArchive(dir, "damaged.hqx"), dir, "out"); }),
              ArchiveError::CrcMismatch);
    // Fewer than 50 characters after the colon are no BinHex line.
    // unless they follow the line that announces BinHex.
    for (const char* refused :
         {":ABCDEFGHIJ\n", "(This file must be converted with BinHex 4.0)\nso it was.\n:ABCD:\n",
          "(This file must be converted with BinHex 4.0)\n:ABC, and 4.0 is old\n"})
    {
        dir.Write("short.hqx", refused);
        // Only the opening is tried, since the refusal has to come from there and not from a later
        // read.
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(dir, "short.hqx"); }), ArchiveError::Signature)
            << refused;
    }
}

} // namespace

namespace
{

// The text of a BinHex file with this name, forged from its parts.
std::string Forge(const CString& name, const std::string& data)
{
    BinHexHeader header;
    header.name = name;
    header.dataLength = static_cast<std::uint32_t>(data.size());
    std::vector<BYTE> bytes = FormatBinHexHeader(header);
    // High byte first, as BinHex stores its numbers: 0x1234 becomes 0x12, 0x34.
    const auto put16 = [&](std::uint16_t value) {
        bytes.push_back(static_cast<BYTE>(value >> 8));
        bytes.push_back(static_cast<BYTE>(value));
    };
    // The checksum is worked out before put16 appends it, so it covers the header alone. The data
    // fork then gets one of its own.
    put16(ComputeBinHexCRC(bytes));
    bytes.insert(bytes.end(), data.begin(), data.end());
    put16(ComputeBinHexCRC({reinterpret_cast<const BYTE*>(data.data()), data.size()}));
    // The resource fork is empty, but its checksum field must be there all the same; over no bytes
    // it is 0.
    put16(0);
    return "(This file must be converted with BinHex 4.0)\r\n:" +
           Encode(RUNTIME_CLASS(CBinHexFilter), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}) +
           ":\r\n";
}

TEST_F(BinHex, ANameThatLeadsOutStaysInside)
{
    const std::string data = RandomBytes(200);
    // From out/deeper these two steps up would end beside out.
    dir.Write("in.hqx", Forge("../../evil", data));
    dir.Write("out/", "");
    ExtractAll(OpenTestArchive(dir, "in.hqx"), dir, "out/deeper");
    // The whole directory is listed, so a file written anywhere else in it would show. Only the
    // last part of the name is left.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"in.hqx", "out/", "out/deeper/", "out/deeper/evil"}));
    EXPECT_TRUE(dir.Read("out/deeper/evil") == data);
}

} // namespace

namespace
{

TEST_F(BinHex, OpenedWithoutRecognitionItFindsItsText)
{
    const std::string plain = RandomBytes(500);
    dir.Write("photo.jpg", plain);
    dir.MustRun("binhex -d photo.jpg > in.hqx && sed -i '1i Subject: a picture' in.hqx");
    const CRefPtr<CArchiver> archive = MakeRef<CBinHexArchiver>();
    CProgressManager silent;
    // Offset 0 is the Subject line, so the archiver has to look for the start of the BinHex text
    // itself.
    archive->OpenArchive(DiskFile(dir, "in.hqx"), 0, &silent);
    EXPECT_TRUE(ExtractOnly(archive, "photo.jpg") == plain);
}

} // namespace

namespace
{

TEST_F(BinHex, AgreesWithHfsutilsBothWays)
{
    const std::string plain = RandomBytes(3000) + std::string(500, 'a');
    dir.Write("photo.jpg", plain);
    // hfsutils keeps the mounted volume in $HOME/.hcwd.
    const std::string volume = "export HOME=$PWD && dd if=/dev/zero of=vol.img bs=1k count=800 2>/dev/null && "
                               "hformat -l Test vol.img >/dev/null && ";
    // hcopy -r copies the data fork as it is, -b converts to or from BinHex. Both commands start
    // from a freshly formatted volume, since the prefix overwrites vol.img.
    dir.MustRun(volume + "hcopy -r photo.jpg : && hcopy -b :photo.jpg mac.hqx && humount");
    EXPECT_TRUE(ExtractOnly(OpenTestArchive(dir, "mac.hqx"), "photo.jpg") == plain);

    const CRefPtr<CArchiver> archive = MakeRef<CBinHexArchiver>();
    AddEntry(archive, "ours.bin", plain);
    SaveTestArchive(archive, dir, "ours.hqx");
    // The other direction: hfsutils decodes our text onto the volume, then hands back the bare
    // data fork.
    dir.MustRun(volume + "hcopy -b ours.hqx :ours && hcopy -r :ours back.bin && humount");
    EXPECT_TRUE(dir.Read("back.bin") == plain);
}

} // namespace

namespace
{

// A Macintosh resource file has nothing in its data fork. What was read is saved with its forks and the
// Finder's details, as hexbin finds them, and the copy opens again.
TEST_F(BinHex, ASaveKeepsTheResourceForkOfWhatWasRead)
{
    struct Case
    {
        const char* what;
        std::string data;
        std::string resources;
    };
    const Case cases[] = {
        {"resources only", "", RandomBytes(700)},
        {"both forks", TextLikeBytes(300), RandomBytes(200)},
        {"data only", RandomBytes(500), ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.MustRun("rm -rf in unpacked && mkdir in unpacked");
        dir.Write("in/file.data", test.data);
        // The script below builds a MacBinary header of 128 bytes: name length at 1, name at 2,
        // type and creator at 65, and the fork lengths, high byte first, at 83 and 87. Each fork
        // is then padded to a multiple of 128, so 700 bytes take 768.
        dir.Write("in/file.rsrc", test.resources);
        // A MacBinary file is what macutils' binhex encodes.
        dir.MustRun("cd in && python3 -c \"d=open('file.data','rb').read(); r=open('file.rsrc','rb').read(); "
                    "h=bytearray(128); h[1]=4; h[2:6]=b'file'; h[65:73]=b'rsrcRSED'; "
                    "h[83:87]=len(d).to_bytes(4,'big'); h[87:91]=len(r).to_bytes(4,'big'); "
                    "pad=lambda b: b+bytes(-len(b)%128); "
                    "open('file.bin','wb').write(bytes(h)+pad(d)+pad(r))\" && binhex file.bin >../in.hqx");
        const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(RUNTIME_CLASS(CBinHexArchiver));
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, "in.hqx"), 0, &silent);
        // Reading an entry yields its data fork, so the first case gives an empty string though
        // the file holds 700 bytes of resources.
        EXPECT_TRUE(ReadAll(archive->GetFirstFileEntry()) == test.data);

        SaveTestArchive(archive, dir, "saved.hqx");
        // hexbin -3 splits the file into .data, .rsrc and .info; the last is a MacBinary header,
        // which is why type and creator are again looked up at 65.
        dir.MustRun("cd unpacked && hexbin -3 ../saved.hqx");
        EXPECT_TRUE(dir.Read("unpacked/file.rsrc") == test.resources);
        EXPECT_TRUE(dir.Read("unpacked/file.data") == test.data);
        EXPECT_EQ(dir.Read("unpacked/file.info").substr(65, 8), "rsrcRSED");
        const CRefPtr<CArchiver> copy = CreateObjectAs<CArchiver>(RUNTIME_CLASS(CBinHexArchiver));
        copy->OpenArchive(DiskFile(dir, "saved.hqx"), 0, &silent);
        EXPECT_TRUE(ReadAll(copy->GetFirstFileEntry()) == test.data);
    }
}

} // namespace
