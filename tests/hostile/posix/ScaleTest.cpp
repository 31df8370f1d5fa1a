// Inputs too large for the fuzzers. Linux only, where clock() counts processor time and the load plays no
// part.

#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/support/Failures.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{

// Name and method are Python expressions of the entry's number i.
std::string MakeZip(int count, const std::string& name, const std::string& method = "0")
{
    return CTestDirectory().MustRun("/usr/bin/python3 - <<'END'\ncount = " + std::to_string(count) +
                                    "\ndescribe = lambda i: (" + name + ", " + method + R"()
import struct, sys
members, directory = bytearray(), bytearray()
for name, method in map(describe, range(count)):
    fields = struct.pack('<5H12x2H', 10, 0, method, 0, 33, len(name), 0)
    directory += b'PK\1\2\x0a\0' + fields + struct.pack('<10xI', len(members)) + name
    members += b'PK\3\4' + fields + name
end = struct.pack('<4x2H2I2x', count & 0xFFFF, count & 0xFFFF, len(directory), len(members))
sys.stdout.buffer.write(members + directory + b'PK\5\6' + end)
END)");
}

std::clock_t MeasureOpening(std::string_view bytes)
{
    const std::clock_t start = std::clock();
    CProgressManager silent;
    OpenFromMemory(bytes, silent);
    return std::clock() - start;
}

} // namespace

TEST(Scale, OpeningStaysLinear)
{
    constexpr int kCount = 30000;
    const std::clock_t limit = 10 * MeasureOpening(MakeZip(kCount, "b'%d' % i"));
    EXPECT_LT(MeasureOpening(MakeZip(kCount, "b'%d' % i", "i and 100 + i")), limit) << "unknown methods";
    EXPECT_LT(MeasureOpening(MakeZip(kCount, "b'%d/x' % i")), limit) << "a folder for each file";
    // Each costs an exception and a new name.
    EXPECT_LT(MeasureOpening(MakeZip(kCount, "b'x'")), 3 * limit) << "one name for all";
}

// They make no entries, but they are records all the same: their memory grows with the file, and no faster.
TEST(Scale, RepeatedRecordsDoNotFillTheMemory)
{
    CProgressManager silent;
    const CRefPtr<CArchiver> archive = OpenFromMemory(MakeZip(140000, "b'folder/'"), silent);
    EXPECT_EQ(archive->GetFileCount() + archive->GetDirectoryCount(), 1);
}

// More than the 65,536 files and folders that once were the limit, and the 131,072 records that ZIP once
// held.
TEST(Scale, LargeArchivesOpen)
{
    CProgressManager silent;
    const CRefPtr<CArchiver> zip =
        OpenFromMemory(MakeZip(131100, "b'%d/' % i if i % 2 else b'%d' % i"), silent);
    EXPECT_EQ(zip->GetFileCount(), 65550);
    EXPECT_EQ(zip->GetDirectoryCount(), 65550);

    const CTestDirectory directory;
    directory.MustRun("mkdir many; cd many; seq 66000 | xargs touch; tar -cf ../many.tar .");
    const CRefPtr<CArchiver> tar = OpenFromMemory(directory.Read("many.tar"), silent);
    EXPECT_EQ(tar->GetFileCount(), 66000);
    directory.Write("ours.tar", SaveToMemory(*tar, silent));
    EXPECT_EQ(directory.MustRun("tar -tf ours.tar | wc -l"), "66000\n");
}
