/*
 * Takes a small tree from disk into an archive and out again without saving, then lets shell tools
 * compare the two trees.
 */
#include "tests/archive/PlainArchiver.h"
#include "tests/support/TestData.h"

using RoundTrip = PlainArchiveTest;

// Until an archive is saved, its entries lie in the temporary store.
TEST_F(RoundTrip, ATreeComesBackThroughTheStoreChainAndTheLineEndFilter)
{
    dir.Write("in/data/noise.bin", RandomBytes(100000));
    dir.Write("in/data/hollow/", "");
    dir.Write("in/dos.txt", "one\r\ntwo\r\n");
    dir.Write("in/empty", "");
    dir.MustRun("find in -exec touch -d '1999-06-07 08:09:11' {} + && chmod a-w in/dos.txt");

    CopyChildren(DiskFile(dir, "in"), archive);
    EXPECT_TRUE(GetEntry(archive, "dos.txt")->IsText());
    ExtractAll(archive, dir, "out");

    // diff compares contents only; this listing adds modification time, file type and the first
    // three characters of the mode.
    const std::string describe = " && find . -mindepth 1 -printf '%p %Ts %y %.3M\\n' | sort";
    dir.MustRun("diff -r in out");
    EXPECT_EQ(dir.MustRun("cd out" + describe), dir.MustRun("cd in" + describe));
}
