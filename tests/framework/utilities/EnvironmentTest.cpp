/*
 * Checks that a temporary name takes the lowest free number, here 2, in the given file's
 * directory, and that a removable drive is passed over.
 */
#include "framework/utilities/Environment.h"

#include "tests/support/Printers.h"
#include "tests/support/TestDirectory.h"

namespace
{

TEST(Environment, ATemporaryNameIsTheFirstFreeOneBesideTheFile)
{
    const CTestDirectory directory;
    directory.Write("save0.tmp", "");
    directory.Write("save1.tmp/", "");
    EXPECT_EQ(MakeUniqueTempName(directory.Path("a.zip"), "save"), directory.Path("save2.tmp"));
}

TEST(Environment, TheFirstFixedDriveIsNotTheFloppy)
{
    const CTestDirectory floppy(Drive::Removable);
    EXPECT_EQ(GetFirstFixedDrive(true), "C:\\");
}

} // namespace
