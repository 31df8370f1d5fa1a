/*
 * Compares the bzip2 archiver with the bzip2 program and Python's bz2 module, in both directions.
 * Save compresses bytes through a new archiver and returns the content of the file; Open reads a
 * file with the archiver class directly and returns its first entry. Both put the archiver in the
 * fixture, but Save clears it again before it returns. Other tests join, cut or change streams and
 * look at the signature check and at the errors that reading raises.
 */
#include "archive/formats/bzip2/BZipArchiver.h"
#include "codecs/bzip2/BZipFilter.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

// The format is not recognised by itself: only its class opens it.
class BZip2 : public testing::Test
{
protected:
    CRefPtr<CArchiverFile> Open(const std::string& name)
    {
        // The fixture keeps the archive after the return, so a test can save it again.
        archive = new CBZipArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), 0, &silent);
        return archive->GetFirstFileEntry();
    }

    std::string Save(std::string_view bytes, int blockSize, const std::string& name = "saved.bz2")
    {
        archive = new CBZipArchiver;
        const CRefPtr<CArchiverFile> entry = archive->CreateEntryForPath("data", false, '/');
        // Set ahead of the bytes, so it holds whether they are compressed at once or on saving.
        entry->SetIntOption(kBZipBlockSizeOption, blockSize);
        WriteAll(entry, bytes);
        SaveTestArchive(archive, dir, CString(name.c_str()));
        archive = nullptr;
        return dir.Read(name);
    }

    // Runs of every length around bzip2's limit of 255 too.
    const std::string plain = [] {
        std::string bytes = TextLikeBytes(150000) + RandomBytes(60000);
        // Lengths go 1, 8, 15 and so on to 596, with 253 and 260 on either side of the limit. The
        // letter moves on by 7 each time, so neighbouring runs never merge.
        for (int length = 1; length < 600; length += 7)
            bytes += std::string(length, static_cast<char>('a' + length % 26));
        return bytes + RepetitiveBytes(100000);
    }();
    CTestDirectory dir;
    CRefPtr<CArchiver> archive;
};

TEST_F(BZip2, WritesWhatBzip2WritesAtTheSameBlockSize)
{
    // An empty stream, a single byte, one run longer than 255, and a mix that takes several blocks
    // at size 1.
    for (const std::string& bytes : {""s, "x"s, std::string(300, 'x'), plain})
    {
        dir.Write("plain", bytes);
        for (const int blockSize : {1, 5, 9})
        {
            const std::string saved = Save(bytes, blockSize);
            // The output has to match byte for byte, so the encoder must make the same choices as
            // bzip2; a stream that merely unpacks correctly is not enough.
            EXPECT_TRUE(saved == dir.MustRun("bzip2 -c -" + std::to_string(blockSize) + " plain"))
                << bytes.size() << " bytes at " << blockSize;
        }
    }
}

TEST_F(BZip2, ReadsWhatBzip2AndPythonWriteAndTheyReadOurs)
{
    dir.Write("plain", plain);
    dir.MustRun("bzip2 -c -1 plain > one.bz2 && bzip2 -c -9 plain > nine.bz2 && "
                "python3 -c 'import bz2,sys; sys.stdout.buffer.write(bz2.compress(open(\"plain\",\"rb\").read(), 4))'"
                " > python.bz2");
    for (const std::string name : {"one.bz2", "nine.bz2", "python.bz2"})
    {
        const CRefPtr<CArchiverFile> entry = Open(name);
        EXPECT_EQ(entry->GetCompressMethod()->GetName(), "Block Huffman");
        EXPECT_TRUE(ReadAll(entry) == plain) << name;
    }

    Save(plain, 3);
    EXPECT_TRUE(dir.MustRun("bzip2 -dc saved.bz2") == plain);
    EXPECT_TRUE(dir.MustRun("python3 -c 'import bz2,sys; "
                            "sys.stdout.buffer.write(bz2.decompress(open(\"saved.bz2\",\"rb\").read()))'") ==
                plain);
}

// As parallel compressors write them; bzip2 unpacks them as one file, and ignores what is no stream.
TEST_F(BZip2, ReadsStreamsOneAfterTheOther)
{
    const std::string first = TextLikeBytes(150000);
    const std::string second = RandomBytes(70000);
    dir.Write("first", first);
    dir.Write("second", second);
    // The two streams carry different block sizes, so the reader must take the size from each
    // header anew.
    dir.MustRun("bzip2 -c -2 first > joined.bz2 && bzip2 -c -9 second >> joined.bz2 && "
                "cp joined.bz2 trailing.bz2 && echo junk >> trailing.bz2");
    EXPECT_TRUE(dir.MustRun("bzip2 -dc joined.bz2") == first + second);
    EXPECT_TRUE(ReadAll(Open("joined.bz2")) == first + second);
    EXPECT_TRUE(ReadAll(Open("trailing.bz2")) == first + second);
}

TEST_F(BZip2, KeepsTheBlockSizeAndRewritesAnUnchangedMember)
{
    const std::string saved = Save(plain, 5);
    EXPECT_EQ(saved.substr(0, 4), "BZh5");
    const CRefPtr<CArchiverFile> entry = Open("saved.bz2");
    // The option comes from the digit in the header, where 5 stands for blocks of 500,000 bytes.
    EXPECT_EQ(entry->GetIntOption(kBZipBlockSizeOption), 5);
    SaveTestArchive(archive, dir, "again.bz2");
    EXPECT_TRUE(dir.Read("again.bz2") == saved);
}

TEST_F(BZip2, NamesTheMemberAfterTheFile)
{
    Save("abc", 1, "data.txt.bz2");
    EXPECT_EQ(Open("data.txt.bz2")->GetName(), "data.txt");
    Save("abc", 1, "data");
    // Without an extension there is nothing to take off.
    EXPECT_EQ(Open("data")->GetName(), "data");
}

TEST_F(BZip2, RecognisesBlocksAndEmptyStreams)
{
    const std::string empty = Save("", 9);
    const std::string full = Save("abc", 9);
    // Six bytes of mark follow the four of the header, one mark for a block and another for the
    // end of the stream. Nine bytes cut that mark short, six zeros are neither, and 0 is no block
    // size, as the digits run from 1 to 9.
    const std::pair<std::string, bool> cases[] = {
        {empty, true}, {full, true}, {"BZh0" + empty.substr(4), false}, {"BZx9" + full.substr(4), false},
        {full.substr(0, 9), false}, {"BZh9" + std::string(6, '\0'), false},
    };
    for (const auto& [head, recognised] : cases)
    {
        FileSize offset = 99;
        const std::span bytes(reinterpret_cast<const BYTE*>(head.data()), head.size());
        const auto stream = TempFile(head)->OpenStream(kModeRead, nullptr, nullptr);
        EXPECT_EQ(CBZipArchiver().TestSignature(*stream, 0, bytes, offset), recognised) << testing::PrintToString(head);
    }
}

TEST_F(BZip2, ReportsCutAndDamagedStreams)
{
    const std::string saved = Save(plain, 1);
    std::string damaged = saved;
    damaged[saved.size() / 2] ^= 0x10;
    std::string badCrc = saved;
    // The stream ends with its 32-bit checksum, padded to a full byte. The last byte may be partly
    // padding, but the one before it lies wholly in the checksum.
    badCrc[saved.size() - 2] ^= 0x01;
    const std::pair<std::string, ArchiveError> cases[] = {
        {saved.substr(0, 4), ArchiveError::PrematureEof},
        {saved.substr(0, saved.size() / 3), ArchiveError::PrematureEof},
        {saved.substr(0, saved.size() - 1), ArchiveError::PrematureEof},
        {damaged, ArchiveError::CrcMismatch},
        {badCrc, ArchiveError::CrcMismatch},
    };
    for (const auto& [bytes, error] : cases)
    {
        dir.Write("bad.bz2", bytes);
        // Opening is outside the check: even 4 bytes must open, and the error has to come from
        // reading.
        const CRefPtr<CArchiverFile> entry = Open("bad.bz2");
        EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(entry); }), error) << bytes.size();
        // Let go before the next round writes bad.bz2 again.
        archive = nullptr;
    }
}

} // namespace
