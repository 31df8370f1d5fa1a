/*
 * A file here is the two bytes 1F 9F followed by the member's data unchanged. The tests build such
 * files by hand or save them through the archiver, then compare names, sizes and bytes.
 */
#include "archive/formats/packit/PackitArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class Packit : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& name, const std::string& bytes)
    {
        dir.Write(name, bytes);
        const CRefPtr<CArchiver> archive = new CPackitArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), 0, &silent);
        return archive;
    }

    CTestDirectory dir;
};

} // namespace

TEST_F(Packit, NamesTheMemberAfterTheFile)
{
    const std::string data = RandomBytes(3000);
    const std::pair<std::string, std::string> cases[] = {{"notes.pit", data}, {"empty.pit", ""}};
    for (const auto& [name, member] : cases)
    {
        const CRefPtr<CArchiver> archive = Open(name, "\x1F\x9F" + member);
        ASSERT_EQ(archive->GetEntries().size(), 1u);
        const CRefPtr<CArchiverFile> entry = archive->GetFirstFileEntry();
        // The member has no stored name; it takes the file's name up to the dot, so notes.pit
        // holds notes.
        EXPECT_EQ(entry->GetName(), CString(name.substr(0, name.find('.'))));
        EXPECT_EQ(entry->GetSize(), std::ssize(member));
        EXPECT_TRUE(ReadAll(entry) == member);
    }

    CPackitArchiver archiver;
    CIOStream stream;
    // Starts at 1 so that the 0 expected below must have been set by the call.
    FileSize offset = 1;
    const BYTE head[] = {0x1F, 0x9F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_TRUE(archiver.TestSignature(stream, 0, head, offset));
    EXPECT_EQ(offset, 0);
    // The signature test wants twelve bytes of head. Opening does not: empty.pit above has two
    // bytes in all.
    EXPECT_FALSE(archiver.TestSignature(stream, 0, std::span(head).first(11), offset));
}

TEST_F(Packit, WritesOneFileAfterTheSignature)
{
    const CRefPtr<CArchiver> archive = new CPackitArchiver;
    AddEntry(archive, "letter", "dear friend");
    SaveTestArchive(archive, dir, "saved.pit");
    // The literal is split because d, e and a are hex digits and would be read as part of \x9F.
    EXPECT_EQ(dir.Read("saved.pit"), "\x1F\x9F" "dear friend");
    // Saved again from what was read, the bytes stay the same.
    const CRefPtr<CArchiver> reread = Open("copy.pit", dir.Read("saved.pit"));
    SaveTestArchive(reread, dir, "again.pit");
    EXPECT_EQ(dir.Read("again.pit"), "\x1F\x9F" "dear friend");

    // It holds no folder, so an archive without a file is an empty one.
    const CRefPtr<CArchiver> empty = new CPackitArchiver;
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(empty, dir, "none.pit"); }), ArchiveError::OneFileRequired);
    // A save that fails must not leave a file behind.
    EXPECT_FALSE(dir.Exists("none.pit"));
}
