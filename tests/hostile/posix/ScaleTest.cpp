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

// They make no entries, and so are not stopped by the limit on those.
TEST(Scale, RepeatedRecordsDoNotFillTheMemory)
{
    const std::string bytes = MakeZip(140000, "b'folder/'");
    EXPECT_EQ(ArchiveErrorOf([&] { MeasureOpening(bytes); }), ArchiveError::TooManyFiles);
}
