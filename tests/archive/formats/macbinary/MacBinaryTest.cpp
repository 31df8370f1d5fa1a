/*
 * Checks MacBinary reading against hcopy, which writes such files, and unar, which unpacks them,
 * and with files built in memory one header field at a time. A built file goes to the test
 * directory whole, cut or damaged, and the MacBinary archiver opens it directly, without format
 * detection. What comes back is compared with the source bytes, with unar's result or with the
 * expected error. The format is read-only here, so the one test of saving expects a refusal.
 */
#include "archive/formats/macbinary/MacBinaryArchiver.h"
#include "framework/checksums/CRC16.h"
#include "framework/progress/ProgressManager.h"
#include "framework/utilities/ByteOrder.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class MacBinary : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& name)
    {
        const CRefPtr<CArchiver> archive = new CMacBinaryArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), 0, &silent);
        return archive;
    }

    // The stream has no file behind it, so the verdict has to come from the bytes passed in. The
    // offset starts at 1 to show that the archiver itself sets it to 0.
    bool Recognises(const std::string& bytes)
    {
        CMacBinaryArchiver archiver;
        CIOStream stream;
        FileSize offset = 1;
        const auto head = std::as_bytes(std::span(bytes));
        return archiver.TestSignature(stream, 0, {reinterpret_cast<const BYTE*>(head.data()), head.size()},
                                      offset) &&
               offset == 0;
    }

    // A header as MacBinary II writes it, then the forks, each padded to 128 bytes.
    static std::string Make(const std::string& name, const std::string& data, const std::string& resource,
                            int secondHeader = 0)
    {
        std::string header(128, '\0');
        header[1] = static_cast<char>(name.size());
        header.replace(2, name.size(), name);
        header.replace(65, 8, "TEXTttxt");
        WriteU32BE(static_cast<std::uint32_t>(data.size()), &header[83]);
        WriteU32BE(static_cast<std::uint32_t>(resource.size()), &header[87]);
        // The header counts seconds from 1904, and 2082844800 of them lie before 1970. The sum,
        // 2982844800, fits 32 bits only unsigned. Reading must give 900000000 back.
        WriteU32BE(900000000u + 2082844800u, &header[95]);
        WriteU16BE(static_cast<std::uint16_t>(secondHeader), &header[120]);
        header[122] = header[123] = '\x81';
        // The checksum covers bytes 0 to 123 and is stored right behind them, so every field has
        // to be filled in before this point.
        CCRC16Filter crc(kCRC16CcittPolynomial, 0);
        crc.Update(reinterpret_cast<const BYTE*>(header.data()), 124);
        WriteU16BE(crc.GetCRC(), &header[124]);
        // Negating the unsigned size wraps around, and the remainder is the gap to the next
        // multiple of 128: 300 bytes get 84 more and become 384, while an empty fork gets none.
        const auto padded = [](std::string bytes) { return bytes.append(-bytes.size() % 128, '\0'); };
        return header + padded(std::string(secondHeader, 's')) + padded(data) + padded(resource);
    }

    // Clears the folder first, so that a loop can call it again and never read an older result.
    // The unpacked files stay behind for later commands of the same test.
    std::string Unar(const std::string& name, const std::string& member)
    {
        dir.MustRun("rm -rf unar && unar -q -D -k hidden -o unar " + name);
        return dir.Read("unar/" + member);
    }

    CTestDirectory dir;
};

} // namespace

TEST_F(MacBinary, ReadsWhatHcopyWrites)
{
    const std::string plain = RandomBytes(5000) + TextLikeBytes(3000);
    dir.Write("plain", plain);
    // The hfsutils remember the mounted volume in a file in the home folder, so HOME points into
    // the test directory. The first hcopy puts the bytes on the volume raw, and the second takes
    // them off as MacBinary.
    dir.MustRun("export HOME=$PWD && dd if=/dev/zero of=vol bs=1k count=800 2>/dev/null && hformat -l Test vol && "
                "hmount vol && hcopy -r plain ':Data File' && hcopy -m ':Data File' data.bin && humount");
    EXPECT_TRUE(Unar("data.bin", "Data File") == plain);

    const CRefPtr<CArchiver> archive = Open("data.bin");
    const CRefPtr<CArchiverFile> entry = GetEntry(archive, "Data File");
    ASSERT_TRUE(entry);
    EXPECT_EQ(archive->GetEntries().size(), 1u);
    EXPECT_TRUE(ReadAll(entry) == plain);
    // Relies on the file that the unar call above left behind. The line end is added because stat
    // prints one.
    EXPECT_EQ(std::to_string(entry->GetTime().GetTime()) + "\n", dir.MustRun("stat -c %Y 'unar/Data File'"));
}

TEST_F(MacBinary, TakesTheDataForkAfterASecondHeader)
{
    const std::string plain = TextLikeBytes(300);
    // Padding turns these lengths into 0, 128 and 256 bytes, so the data fork starts at 128, 256
    // and 384. An offset that forgot the rounding would pass only for 0.
    for (const int secondHeader : {0, 20, 200})
    {
        dir.Write("file.bin", Make("notes", plain, "resources", secondHeader));
        EXPECT_EQ(Unar("file.bin", "notes"), plain) << secondHeader;
        const CRefPtr<CArchiver> archive = Open("file.bin");
        EXPECT_EQ(ReadAll(GetEntry(archive, "notes")), plain);
        EXPECT_EQ(GetEntry(archive, "notes")->GetTime(), CTime(900000000));
    }
}

TEST_F(MacBinary, TestsTheHeader)
{
    const std::string good = Make("notes", "data", "");
    EXPECT_TRUE(Recognises(good));
    // Pairs of an offset and the byte put there. The name has 63 bytes between offsets 2 and 65,
    // so a length of 64 is one too many, as 0 is too few. A 1 at offset 83 turns the data length
    // from 4 into 16777220.
    const std::pair<int, char> damage[] = {{0, 1}, {1, 0}, {1, 64}, {74, 1}, {82, 1}, {83, 1}, {87, 1}};
    for (const auto& [at, value] : damage)
    {
        std::string bad = good;
        bad[at] = value;
        EXPECT_FALSE(Recognises(bad)) << at;
    }
    EXPECT_FALSE(Recognises(good.substr(0, 127)));

    // Forks that the file does not hold.
    dir.Write("cut.bin", good.substr(0, 130));
    // 130 bytes are the whole header and two of the four data bytes, so the header reads well and
    // only the fork falls short.
    EXPECT_EQ(ArchiveErrorOf([&] { Open("cut.bin"); }), ArchiveError::PrematureEof);
}

TEST_F(MacBinary, RefusesToSave)
{
    dir.Write("file.bin", Make("notes", "data", ""));
    const CRefPtr<CArchiver> archive = Open("file.bin");
    EXPECT_TRUE(archive->IsReadOnly());
    EXPECT_EQ(FailureOf([&] { SaveTestArchive(archive, dir, "saved.bin"); }),
              "saved.bin can be read, but this type of archive cannot be saved.");
    EXPECT_FALSE(dir.Exists("saved.bin"));
}

TEST_F(MacBinary, SurvivesDamageAnywhere)
{
    const std::string good = Make("notes", TextLikeBytes(200), "resources", 20);
    // The file has 640 bytes: the header, 128 for the second header, 256 for the data and 128 for
    // the resource fork. Every third position is tried, once with its byte inverted and once as
    // the place of a cut; position 0 gives an empty file.
    for (std::size_t i = 0; i < good.size(); i += 3)
    {
        std::string bad = good;
        bad[i] = static_cast<char>(~bad[i]);
        for (const std::string& bytes : {bad, good.substr(0, i)})
        {
            dir.Write("bad.bin", bytes);
            // Either an error or the member with as many bytes as it claims.
            FailureOf([&] {
                const CRefPtr<CArchiver> archive = Open("bad.bin");
                for (const CRefPtr<CArchiverFile>& entry : archive->GetEntries())
                    EXPECT_EQ(std::ssize(ReadAll(entry)), entry->GetSize());
            });
        }
    }
}
