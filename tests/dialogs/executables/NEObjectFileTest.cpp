#include "tests/dialogs/executables/IconModule.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

TEST(NEObjectFile, WinedumpReadsTheIconModule)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    const std::string dump = folder.MustRun("winedump dump -x icon.dll | tr -s ' '");
    for (const char* line : {"Expected version: 3.10", "Resident name table:\n 0: ICON\n",
                             "Non-resident name table:\n 0: DUMMY\n", "1 ICON_GROUP flags 1c30 length 0014",
                             "1 ICON flags 1c10 length 02e8\n 00000000: 28 00 00 00 20"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
}

TEST(NEObjectFile, TheTablesOfAnIconModuleLeadToGroupAndImage)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    EXPECT_EQ(folder.Read("icon.dll").size(), 1020u);
    EXPECT_EQ(
        folder.MustRun("od -An -v -tx1 -j128 -N152 icon.dll | tr -d ' \\n'"),
        "4e45053c740001000000000001830100000000000000000000000000000000000900400040006c0074007400f5000000"
        "00000200000002000000000000000a03"
        "0200"
        "0e8001000000000040000500301c018000000000"
        "03800100000000004500ba00101c018000000000"
        "0000"
        "0449434f4e000000"
        "00"
        "0544554d4d59000000"
        "0000"
        "0000010001002020100001000400e80200000100"
        "28000000");
}

} // namespace
