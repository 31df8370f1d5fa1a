/*
 * Copies, moves, walks and deletes real folders on disk and compares the outcome with what Linux
 * tools see. The shared fixture makes the destination folder "to" before each test, and its copy
 * helper passes a recording progress along. That progress answers the questions about replacing,
 * can cancel at a chosen position and collects tasks, errors and renames. A test prepares the
 * progress first, runs the operation, and then checks the folders and what was recorded. A second
 * temporary folder on a removable drive serves for moves that cannot be done by renaming.
 */
#include "framework/files/MultiDirectoryIterator.h"
#include "framework/files/ShadowFile.h"
#include "framework/files/TreeCopier.h"
#include "framework/temp/TempFileSystem.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

#include <algorithm>

class TreeOperations : public testing::Test
{
protected:
    TreeOperations() { dir.Write("to/", ""); }
    // Runs after each test, so a task left open by a failed or cancelled copy is noticed without a
    // check of its own.
    ~TreeOperations() override { EXPECT_EQ(progress.openTasks, 0); }

    // The empty second argument leaves the copy under the name of its source, so "from" arrives as
    // "to/from".
    CRefPtr<CTessaryFile> Copy(const std::string& source, const CCompressData::Settings& settings = {})
    {
        const CCompressData options(settings);
        return DiskFile(dir, source)->CopyTo(DiskFile(dir, "to"), {}, &options, &progress);
    }

    // Names, times, sizes and permission to write, as Linux sees them.
    std::string Describe(const std::string& folder)
    {
        // The sort is needed because find lists entries in the order of the directory, which may
        // differ between a tree and its copy.
        return dir.MustRun("cd " + folder +
                           " && find . -mindepth 1 -printf '%p %Ts %y ' \\( -perm -u+w -printf 'w\\n' -o "
                           "-printf 'r\\n' \\) | sort");
    }

    CTestDirectory dir;
    CRecordingProgress progress;
    const CCompressData plain;
};

TEST_F(TreeOperations, ACopiedTreeHasTheSameBytesTimesAndReadOnlyBits)
{
    dir.Write("from/big.bin", RandomBytes(100000));
    dir.Write("from/sub/empty", "");
    dir.Write("from/sub/hollow/", "");
    dir.MustRun("find from -exec touch -d '2001-07-08 09:10:11' {} + && chmod a-w from/big.bin");
    Copy("from");
    dir.MustRun("diff -r from to/from");
    EXPECT_EQ(Describe("to/from"), Describe("from"));
}

TEST_F(TreeOperations, FilesSurviveTheWayThroughTheTemporaryStore)
{
    dir.Write("from/big.bin", RandomBytes(100000));
    dir.Write("from/text", "a\nb\n");
    dir.MustRun("touch -d '1995-01-02 03:04:05' from/* && chmod a-w from/text");
    // Each file makes two copies, into the store and out again, so its time and read-only mark
    // must survive both. The files land directly in "to", without a "from" folder.
    for (CTessaryFile* file : DiskFile(dir, "from")->GetChildren())
        file->CopyTo(g_tempFileSystem, {}, &plain, &progress)
            ->CopyTo(DiskFile(dir, "to"), {}, &plain, &progress);
    dir.MustRun("diff -r from to");
    EXPECT_EQ(Describe("to"), Describe("from"));
}

TEST_F(TreeOperations, TheOperationDecidesWhatBecomesOfExistingFiles)
{
    struct Case
    {
        CopyOperation operation;
        bool answer;
        const char* result; // for a missing, an older and a newer file
        std::size_t questions;
    };
    const Case cases[] = {{CopyOperation::All, true, "new new new ", 2},
                          {CopyOperation::All, false, "new longer-old longer-old ", 2},
                          {CopyOperation::OnlyNewer, false, "new new longer-old ", 0},
                          {CopyOperation::OnlyExisting, true, "new new ", 2}};
    dir.MustRun(
        "mkdir from && for f in a b c; do printf 'new ' > from/$f; done && touch -d 2000-01-01 from/*");
    for (const Case& each : cases)
    {
        // Sets up a as missing, b as older than the source of 2000 and c as newer, since it has
        // just been written. The old text is longer than the new one, so an overwrite that left
        // the old tail in place would show.
        dir.MustRun("rm -f to/*; printf 'longer-old ' | tee to/b to/c; touch -d 1999-01-01 to/b");
        progress.replaces = each.answer;
        // The record grows from case to case, and the count below is for one case.
        progress.replaceQuestions.clear();
        // A file object that is merely held, with no stream open, must not stand in the way of
        // replacing the file.
        const CRefPtr<CTessaryFile> inUse = DiskFile(dir, "to/b");
        Copy("from", {.ignoreFolders = true, .operation = each.operation});
        EXPECT_EQ(dir.MustRun("cat to/*"), each.result);
        EXPECT_EQ(progress.replaceQuestions.size(), each.questions);
    }
}

TEST_F(TreeOperations, OneAnswerHoldsForAWholeFolderAndNoFurther)
{
    dir.Write("from/a", "new");
    dir.Write("to/from/a", "old");
    Copy("from");
    EXPECT_EQ(dir.Read("to/from/a"), "new");
    // The question names the folder and is not repeated for the file in it.
    EXPECT_EQ(progress.replaceQuestions, Names{"from"});
    EXPECT_FALSE(progress.SetReplaceAll(false));
}

TEST_F(TreeOperations, FoldersCanBeFlattenedOrLeftOut)
{
    dir.Write("from/a", "");
    dir.Write("from/sub/b", "");
    Copy("from", {.recursive = false});
    // The folders are dropped but still walked, so a and b both land directly in "to". The copy
    // before it kept the folder and left out "sub".
    Copy("from", {.ignoreFolders = true});
    EXPECT_EQ(dir.List("to"), (Names{"a", "b", "from/", "from/a"}));
}

TEST_F(TreeOperations, AFailedCopyLeavesNothingAndLosesNothing)
{
    dir.Write("from/new", RandomBytes(300000));
    dir.Write("from/old", RandomBytes(300000));
    dir.Write("to/old", "precious");
    // Claims one byte more than the 300000 there are, so the failure comes only at the very end,
    // when the data has been read. The existing "old" must still be untouched then.
    const auto truncated = MakeRef<CShadowFileFile>(DiskFile(dir, "from/new"), 0, 300001);
    EXPECT_EQ(ArchiveErrorOf([&] { truncated->CopyTo(DiskFile(dir, "to"), "old", &plain, &progress); }),
              ArchiveError::PrematureEof);

    // The new file is there before its source is opened, and must go again when that fails.
    {
        // The open writer makes the source impossible to open for reading. It has to be closed
        // again before the moves below, hence the block.
        const CRefPtr<CIOStream> writer = DiskFile(dir, "from/new")->OpenStream(kModeWrite, nullptr, nullptr);
        EXPECT_EQ(FileErrorOf([&] { Copy("from/new"); }), FileErrorClass::SharingViolation);
    }

    // Cancels a third of the way through. The first move has no file in its way and the second has
    // one. Both sources must stay, since a move may delete only after a complete copy, and the
    // listing must show no leftover temporary file.
    progress.CancelAt(100000);
    EXPECT_EQ(FailureOf([&] { Copy("from/new", {.operation = CopyOperation::Move}); }), "cancelled");
    EXPECT_EQ(FailureOf([&] { Copy("from/old", {.operation = CopyOperation::Move}); }), "cancelled");
    EXPECT_EQ(dir.List(), (Names{"from/", "from/new", "from/old", "to/", "to/old"}));
    EXPECT_EQ(dir.Read("to/old"), "precious");
}

// A large file goes in pieces of a few blocks, and fails as any other.
TEST_F(TreeOperations, LargeFilesAreCopiedWholeAndFailLikeOthers)
{
    const std::string big = RandomBytes(3 * kCopyBlockSize + 123);
    dir.Write("from/big", big);
    // One byte past the first block, so some data has already gone through when the copy is
    // cancelled.
    progress.CancelAt(kCopyBlockSize + 1);
    EXPECT_EQ(FailureOf([&] { Copy("from/big"); }), "cancelled");
    EXPECT_EQ(dir.List("to"), Names{});

    // With a callback that does nothing, the copy is no longer cancelled and runs to its end.
    progress.onPosition = [](FileSize) {};
    Copy("from/big");
    EXPECT_TRUE(dir.Read("to/big") == big);
    const auto truncated = MakeRef<CShadowFileFile>(DiskFile(dir, "from/big"), 0, big.size() + 1);
    EXPECT_EQ(ArchiveErrorOf([&] { truncated->CopyTo(DiskFile(dir, "to"), "cut", &plain, &progress); }),
              ArchiveError::PrematureEof);
    EXPECT_EQ(dir.List("to"), Names{"big"});
}

TEST_F(TreeOperations, AFileInUseIsNotReplaced)
{
    dir.Write("a", "new");
    dir.Write("to/a", "old");
    const CRefPtr<CIOStream> reader = DiskFile(dir, "to/a")->OpenStream(kModeSharedRead, nullptr, nullptr);
    // Only the failure is checked, not its class. The listing after it shows that no half-made
    // replacement stays beside the file in use.
    EXPECT_TRUE(FileErrorOf([&] { Copy("a"); }));
    EXPECT_EQ(dir.List("to"), Names{"a"});
    EXPECT_EQ(dir.Read("to/a"), "old");
}

TEST_F(TreeOperations, HostileNamesStayInsideTheDestination)
{
    // Separators, colons and a final dot or space become underscores, while dots inside a name
    // stay. A device name gets an X at the end of its stem, before the first dot and any space:
    // "Com1.tar.gz" becomes "Com1X.tar.gz". Both rules can meet, as in "PRN.", which becomes
    // "PRNX_". An empty name becomes a single underscore.
    const std::pair<CString, std::string> cases[] = {
        {"../x", ".._x"},
        {"..\\y", ".._y"},
        {"C:\\x", "C__x"},
        {"\\x", "_x"},
        {"a/../../x", "a_.._.._x"},
        {"..", "__"},
        {".. ", "___"},
        {"s:tream", "s_tream"},
        {"nul.txt", "nulX.txt"},
        {"con", "conX"},
        {"Com1.tar.gz", "Com1X.tar.gz"},
        {"LPT9 .c", "LPT9X .c"},
        {"PRN.", "PRNX_"},
        {"", "_"},
    };
    Names expected = {"to/"};
    for (const auto& [name, safeName] : cases)
    {
        TempFile("x", name)->CopyTo(DiskFile(dir, "to"), {}, &plain, &progress);
        expected.push_back("to/" + safeName);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.List(), expected);
    // Each name in the table has to be changed, so each must also be reported as renamed.
    EXPECT_EQ(progress.renamed.size(), std::size(cases));
}

TEST_F(TreeOperations, AMoveDeletesOnlyWhatArrived)
{
    dir.Write("from/a", "a");
    dir.Write("from/refused", "new");
    dir.Write("from/sub/b", "b");
    dir.Write("to/refused", "old");
    progress.replaces = false;
    // Flattens the tree into "to". The refused file stays, and with it "from", while "sub" is
    // empty after its file has moved and goes too.
    Copy("from", {.ignoreFolders = true, .operation = CopyOperation::Move});
    // Moving the refused file by itself must respect the same answer, and must not delete the
    // source afterwards.
    DiskFile(dir, "from/refused")->MoveTo(DiskFile(dir, "to"), &plain, &progress);
    EXPECT_EQ(dir.List(), (Names{"from/", "from/refused", "to/", "to/a", "to/b", "to/refused"}));
}

TEST_F(TreeOperations, NothingIsCopiedOntoOrIntoItself)
{
    dir.Write("to/a", "only copy");
    // Windows ignores case in file names, so this is the same file as "to/a". Taking it for
    // another one would end the move by deleting the only copy.
    Copy("TO/A", {.operation = CopyOperation::Move});
    EXPECT_EQ(dir.Read("to/a"), "only copy");
    // The empty path is the test folder itself, which contains the destination. Copying it there
    // would never come to an end.
    EXPECT_EQ(FileErrorOf([&] { Copy(""); }), FileErrorClass::AccessDenied);
}

TEST_F(TreeOperations, MovingRenamesWithinADriveAndCopiesBetweenDrives)
{
    dir.Write("from/a", "a");
    const CRefPtr<CTessaryFile> file = DiskFile(dir, "from/a");
    file->GetParent()->MoveTo(DiskFile(dir, "to"), &plain, &progress);
    // The file object was made before its folder moved, and must now give the new path. The next
    // line shows that no copy task was needed.
    EXPECT_EQ(file->GetPath('\\'), dir.Path("to/from/a"));
    EXPECT_EQ(progress.tasks, Names{});

    const CTestDirectory floppy(Drive::Removable);
    file->GetParent()->MoveTo(DiskFile(floppy), &plain, &progress);
    EXPECT_EQ(progress.tasks, Names{"Copying a"});
    EXPECT_EQ(floppy.Read("from/a"), "a");
    EXPECT_EQ(dir.List(), Names{"to/"});
}

// Windows refuses to delete a read-only file, so a move by copying has to get past that mark on
// the source and still carry it over to the copy.
TEST_F(TreeOperations, ReadOnlyFilesMoveBetweenDrives)
{
    dir.Write("from/first", "1");
    dir.Write("from/second", "2");
    dir.Write("from/sub/third", "3");
    dir.MustRun("chmod a-w from/first from/sub/third");
    const CTestDirectory floppy(Drive::Removable);
    DiskFile(dir, "from")->MoveTo(DiskFile(floppy), &plain, &progress);
    EXPECT_EQ(dir.List(), Names{"to/"});
    EXPECT_EQ(floppy.List(), (Names{"from/", "from/first", "from/second", "from/sub/", "from/sub/third"}));
    EXPECT_TRUE(DiskFile(floppy, "from/first")->IsReadOnly());
    EXPECT_TRUE(DiskFile(floppy, "from/sub/third")->IsReadOnly());
}

// Windows takes "aux.txt" for a device. A code page without "\u015D" shows it as '?' or as another letter,
// and then only the 8.3 name reaches the file, where the system gives one. Such a file is reported, and the
// rest of the folder is done.
void CopyMoveAndDeleteAroundUnreachableNames(CTestDirectory& dir, CRecordingProgress& progress,
                                             const CCompressData& plain)
{
    // By Linux, because Windows would open the device.
    dir.MustRun("mkdir -p from/sub && echo device >from/aux.txt && printf far >from/sub/\xC5\x9D.txt");
    dir.Write("from/a", "a");
    dir.Write("from/sub/b", "b");
    const CRefPtr<CTessaryFile> from = DiskFile(dir, "from");

    from->CopyTo(DiskFile(dir, "to"), {}, &plain, &progress);
    // Five entries are the folder, a, sub, b and the file with the special name. Without that last
    // one there are four, and the rest of the test expects the file to stay behind.
    const bool reached = dir.List("to").size() == 5;
    // The device name fails either way; the other file adds a second error when it cannot be
    // reached.
    ASSERT_EQ(progress.errors.size(), reached ? 1u : 2u);
    EXPECT_TRUE(std::ranges::any_of(progress.errors, [](const std::string& error) {
        return error.find("\\from\\aux.txt ") != std::string::npos;
    })) << progress.errors[0];
    // The special file may have arrived under a different name, so it is looked for by its
    // extension. The last part keeps the command from failing when there is no match.
    EXPECT_EQ(dir.MustRun("cat to/from/a to/from/sub/b; cat to/from/sub/*.txt 2>/dev/null || true"),
              reached ? "abfar" : "ab");
    // Counts a, b and, when reached, the special file. The device name is left out of the count.
    EXPECT_EQ(from->CountContents().files, reached ? 3 : 2);

    const CTestDirectory floppy(Drive::Removable);
    from->MoveTo(DiskFile(floppy), &plain, &progress);
    EXPECT_EQ(floppy.Read("from/a"), "a");
    // What could not be moved must still be there, and a folder that holds such a file must stay
    // with it.
    EXPECT_EQ(dir.MustRun("cd from && find * | sort"),
              reached ? "aux.txt\n" : "aux.txt\nsub\nsub/\xC5\x9D.txt\n");

    DiskFile(dir, "to/from")->Delete();
    EXPECT_EQ(dir.List("to"), Names{});
}

TEST_F(TreeOperations, NamesThatCannotBeLookedUpHoldUpNothingElse)
{
    CopyMoveAndDeleteAroundUnreachableNames(dir, progress, plain);
}

using JapaneseTreeOperations = TreeOperations;

// The alias runs the same check under a suite name of its own, so that it can be selected
// separately.
TEST_F(JapaneseTreeOperations, NamesThatCannotBeLookedUpHoldUpNothingElse)
{
    CopyMoveAndDeleteAroundUnreachableNames(dir, progress, plain);
}

TEST_F(TreeOperations, DeepTreesAreWalkedCountedAndDeleted)
{
    constexpr int kDepth = 40;
    std::string path = "to/";
    for (int i = 0; i < kDepth; ++i)
        path += "d/";
    dir.Write(path + "f", "12345");
    const CRefPtr<CTessaryFile> top = DiskFile(dir, "to");

    for (const bool directoriesAfter : {false, true})
    {
        std::string walk;
        CMultiDirectoryIterator iterator(top, {.directoriesAfter = directoriesAfter});
        while (iterator.Next())
            walk += iterator.GetCurrent()->GetName().View();
        // The file sits at the bottom, so it comes last when folders precede their contents and
        // first when they follow them, as deleting needs.
        EXPECT_EQ(walk, directoriesAfter ? "f" + std::string(kDepth, 'd') : std::string(kDepth, 'd') + "f");
        // Asking again after the end must give the same answer and not start over.
        EXPECT_FALSE(iterator.Next());
    }
    EXPECT_EQ(top->CountContents().files, 1);
    // The top folder itself is not counted, only the 40 below it.
    EXPECT_EQ(top->CountContents().directories, kDepth);
    EXPECT_EQ(GetTreeDataSize(top), 5);
    top->Delete();
    EXPECT_EQ(dir.List(), Names{});
}
