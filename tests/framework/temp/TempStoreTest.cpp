/*
 * Checks a store that keeps temporary files in numbered blocks of 1024 bytes, and a manager that
 * deletes disk files and retries those still in use. Files and streams hold references that keep
 * the blocks, and even the store, alive, so the tests steer lifetimes by clearing references. Most
 * contents are random but seeded, so they can be generated again for comparison.
 */
#include "framework/temp/TempFileManager.h"
#include "framework/temp/TempFileSystem.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

class TempStore : public testing::Test
{
protected:
    TempStore() { store->OpenStore(dir.Path()); }

    CRefPtr<CTempFileFile> Make(const std::string& bytes)
    {
        const auto file = DynamicRefCast<CTempFileFile>(store->CreateFile("f"));
        WriteAll(file, bytes);
        return file;
    }

    // Members are destroyed in reverse order, so the fixture's reference to the store goes before
    // the directory does.
    CTestDirectory dir;
    CRefPtr<CTempFileSystem> store = MakeRef<CTempFileSystem>();
};

TEST_F(TempStore, FreedBlocksAreUsedAgainAndScatteredFilesReadBack)
{
    CRefPtr<CTempFileFile> first = Make(RandomBytes(2048, 1));
    const CRefPtr<CTempFileFile> second = Make(RandomBytes(1025, 2));
    // The first file held blocks 0 and 1, the second 2 and 3. Dropping the only reference frees 0
    // and 1, and the third file, needing four blocks, takes those and then 4 and 5.
    first = nullptr;
    const CRefPtr<CTempFileFile> third = Make(RandomBytes(4000, 3));
    EXPECT_EQ(third->GetBlocks(), (std::vector{0, 1, 4, 5}));
    EXPECT_EQ(ReadAll(second), RandomBytes(1025, 2));
    EXPECT_EQ(ReadAll(third), RandomBytes(4000, 3));
}

TEST_F(TempStore, FilesShrinkAndAreReplacedButGrowOnlyByWriting)
{
    const CRefPtr<CTempFileFile> file = Make(RandomBytes(5000));
    file->SetSize(2048);
    EXPECT_EQ(file->GetBlocks().size(), 2u);
    EXPECT_EQ(FailureOf([&] { file->SetSize(2049); }), "Insufficient memory to perform operation.");
    WriteAll(file, "short");
    EXPECT_EQ(ReadAll(file), "short");
}

TEST_F(TempStore, MovesWithItsContentsOrNotAtAll)
{
    const CTestDirectory other;
    const CRefPtr<CTempFileFile> file = Make(RandomBytes(20000));
    // A failed move must leave the store usable where it was, or the move after it could not carry
    // the file along.
    EXPECT_EQ(FileErrorOf([&] { store->MoveStore(other.Path("missing")); }), FileErrorClass::NotFound);
    store->MoveStore(other.Path());
    EXPECT_EQ(dir.List(), Names{});
    EXPECT_EQ(ReadAll(file), RandomBytes(20000));
}

TEST_F(TempStore, LastsAsLongAsItsLastStream)
{
    // The file is released at the end of this statement and the store on the next line, so the
    // stream alone keeps the data.
    CRefPtr<CIOStream> stream = Make("still here")->OpenStream(kModeRead, nullptr, nullptr);
    store = nullptr;
    EXPECT_EQ(ReadAll(*stream), "still here");
    stream = nullptr;
    EXPECT_EQ(dir.List(), Names{});
}

TEST(TempFileManager, TriesAgainUntilToldToForget)
{
    const CTestDirectory dir;
    dir.MustRun("mkdir d && touch d/protected later never && chmod a-w d/protected");
    CTempFileManager manager;
    for (CTessaryFile* file : DiskFile(dir)->GetChildren())
        manager.Add(file);
    const auto later = DiskFile(dir, "later")->OpenStream(kModeSharedRead, nullptr, nullptr);
    const auto never = DiskFile(dir, "never")->OpenStream(kModeSharedRead, nullptr, nullptr);

    EXPECT_FALSE(manager.DeleteAll(false));
    later->CloseAndFinish();
    // Passing true forgets what still cannot be deleted. The final call therefore succeeds
    // although "never" remains on disk.
    EXPECT_FALSE(manager.DeleteAll(true));
    never->CloseAndFinish();
    EXPECT_TRUE(manager.DeleteAll(false));
    EXPECT_EQ(dir.List(), Names{"never"});
}
