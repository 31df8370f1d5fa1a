/*
 * Checks with the system's reg tool that another program can read a number written through
 * CRegistry, and that text added by that program is visible to the same CRegistry object.
 */
#include "framework/registry/Registry.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

TEST(RegistryTool, SeesTheValuesUnderTheProgramsKey)
{
    CRegistry registry;
    registry.SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    const std::string section = MakeUniqueName();
    registry.WriteInt(section.c_str(), "Number", 42);

    const CTestDirectory dir;
    const std::string key = "HKCU\\Software\\VORN\\Quorlen32\\" + section;
    // The add runs only if the query succeeds, so exit code 0 covers both.
    const std::string command = "reg query " + key + " >" + dir.Path("listing").GetString() + " && reg add " +
                                key + " /v Text /d hello /f >NUL";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The tool prints 42 in hexadecimal, as 0x2a.
    EXPECT_NE(dir.Read("listing").find("Number    REG_DWORD    0x2a"), std::string::npos);
    EXPECT_STREQ(registry.GetString(section.c_str(), "Text"), "hello");

    CRegistry::DeleteEntryIfUnchanged(os::kCurrentUser, registry.GetRoot() + section.c_str(), "", "");
}
