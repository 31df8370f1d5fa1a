/*
 * Writes icon modules to a test directory and has other programs read them, so that a mistake
 * shared by our writer and reader still shows. It needs winedump, wrestool and icotool besides the
 * usual shell tools. One test also reads the module back with CNEObjectFile.
 */
#include "tests/framework/executables/IconModule.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

TEST(NEObjectFile, WinedumpReadsTheIconModule)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    // Runs of spaces are squeezed, so the expected lines do not depend on the width of winedump's
    // columns.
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
    // The dump starts at the NE header and ends with the first four bytes of the image. The shift
    // is 2, so positions and lengths count in units of 4: the icon's 0x45 and 0xba give offset 276
    // and 744 bytes, which together make the 1020 of the file.
    EXPECT_EQ(
        folder.MustRun("od -An -v -tx1 -j128 -N152 icon.dll | tr -d ' \\n'"),
        "4e45053c740001000000000000830000000000000000000000000000000000000900400040006c0074007400f5000000"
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

// Windows finds the image that suits a screen by the sizes in the group; each must be the image's own.
TEST(NEObjectFile, TheGroupDescribesTheIconAsItIs)
{
    const CTestDirectory folder;
    for (const int size : {16, 32, 48})
    {
        folder.Write("icon.dll", MakeIconModule(MakeTestImage(size)));
        const std::string side = std::to_string(size);
        // Wrestool follows the group to its image, and icotool then tells the size found in the
        // result.
        EXPECT_EQ(
            folder.MustRun("wrestool -x --type=14 --name=1 icon.dll -o icon.ico && icotool -l icon.ico"),
            "--icon --index=1 --width=" + side + " --height=" + side + " --bit-depth=4 --palette-size=16\n");

        const std::string module = folder.Read("icon.dll");
        CNEObjectFile reader;
        ASSERT_TRUE(reader.Open("", {reinterpret_cast<const BYTE*>(module.data()), module.size()}));
        EXPECT_EQ(os::ReadIcon(reader.LoadIcon(1)), MakeTestImage(size));
    }
}

// A library without segments names none as its automatic data, which the loader would look for.
TEST(NEObjectFile, TheIconModuleHasNoDataSegment)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    const std::string dump = folder.MustRun("winedump dump -x icon.dll | tr -s ' '");
    // When a line is missing, the start of the dump is printed with it.
    for (const char* line : {"Flags: 8300\n", "Auto data segment: 0\n", "Number of segments: 0\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump.substr(0, 600);
}

} // namespace
