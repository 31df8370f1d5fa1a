/*
 * Copies each prebuilt stub into a temporary folder, opens it through the general opener and
 * compares the format name and the icon group numbers with what is expected. The expected numbers
 * come from wrestool, whose output is cut down to one number per line. The reader's own list is
 * built in the same shape, so the two strings can be compared whole.
 */
#include "framework/executables/ObjectFile.h"
#include "framework/executables/OpenExecutableOrIconFile.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

std::string ListGroups(CFileFilter& reader)
{
    std::string names;
    const std::unique_ptr<CResourceIterator> iterator = reader.CreateResourceIterator(14);
    ResourceId id;
    int count = 0;
    // The iterator may be null, and then the list stays empty, just as the tool's filtered output
    // is empty when it finds no group.
    while (iterator && iterator->GetNext(1, &id, count))
        names += std::to_string(id) + "\n";
    return names;
}

// The 16-bit stubs carry their icon in their settings, the DOS stub none.
TEST(ExecutableReaders, ListTheIconsOfOurStubsAsWrestoolDoes)
{
    const CTestDirectory folder;
    const struct
    {
        const char* stub;
        const char* format;
    } stubs[] = {{"sfxw32full", "Portable Executable"}, {"sfxw32single", "Portable Executable"},
                 {"sfxw16full", "New Executable"},      {"sfxw16fulldir", "New Executable"},
                 {"sfxw16single", "New Executable"},    {"sfxw16singledir", "New Executable"},
                 {"sfxw16mini", "New Executable"},      {"sfxdos", "MS-DOS Old Executable"}};
    for (const auto& [stub, format] : stubs)
    {
        const std::string file = std::string(stub) + ".exe";
        folder.MustRun("cp " STUB_DIR "/" + file + " .");
        const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconFile(folder.Path(file));
        ASSERT_TRUE(reader) << stub;
        EXPECT_STREQ(dynamic_cast<CObjectFile&>(*reader).GetFormatName(), format);
        const std::string names = ListGroups(*reader);
        EXPECT_EQ(names, folder
                             .Run("wrestool -l --type=14 " + file +
                                  " 2>/dev/null | sed 's/^--type=14 --name=\\([0-9]*\\) .*/\\1/'")
                             .output)
            << stub;
        if (!names.empty())
        {
            // The conversion stops at the first line break, so "1\n2\n" gives 1 and the first
            // listed group is loaded. An empty list would make std::stoul throw, hence the
            // condition.
            EXPECT_TRUE(reader->LoadIcon(std::stoul(names))) << stub;
        }
    }
}

} // namespace
