/*
 * Builds a module from a test image, writes it to disk and checks that the icon the system
 * extracts from it equals that image.
 */
#include "tests/framework/executables/IconModule.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

TEST(NEObjectFile, TheSystemExtractsTheIconFromItsModule)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    EXPECT_TRUE(os::ReadIcon(os::ExtractFileIcon(folder.Path("icon.dll"), 0, false).get()) ==
                MakeTestImage());
}
