#include "framework/icons/IconCache.h"

#include "framework/icons/FileClass.h"
#include "tests/framework/icons/RegisteredType.h"
#include "tests/support/Printers.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

class IconCache : public testing::Test
{
protected:
    static constexpr int kAlways = 0;
    static constexpr int kForUnknownTypes = 1;

    static CString GetDisplayName(const CString& path, int showExtensions)
    {
        g_registry.WriteInt("Settings", "ShowExtensions", showExtensions);
        return CIconCache::GetFileInfo(path, 16).displayName;
    }

private:
    CTestRegistry m_settings;
};

TEST_F(IconCache, UnknownTypesAreNamedAfterTheirExtension)
{
    const char* const cases[][3] = {{"Notes.q32", "Notes.q32", "Q32 File"},
                                    {"README", "README", "File"},
                                    {"C:\\v1.0\\README", "README", "File"}};
    for (const auto& [path, displayName, typeText] : cases)
    {
        EXPECT_EQ(GetDisplayName(path, kForUnknownTypes), displayName);
        const FileTypeInfo info = CIconCache::GetFileInfo(path, 32);
        EXPECT_EQ(info.typeText, typeText);
        EXPECT_EQ(info.icon.Get(), CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE).Get());
    }
    EXPECT_EQ(CIconCache::GetFileInfo("SETUP.EXE", 16).icon.Get(),
              CIconCache::GetProgramIcon(IDI_PROGRAM_FILE).Get());
}

TEST_F(IconCache, TheSettingAndTheTypeDecideWhetherTheExtensionShows)
{
    const CRegisteredType plain("Plain");
    const CRegisteredType insistent("Insistent");
    insistent.Set("", "AlwaysShowExt", "");

    EXPECT_EQ(GetDisplayName("a.b" + plain.GetExtension(), kForUnknownTypes), "a.b");
    EXPECT_EQ(GetDisplayName("a" + plain.GetExtension(), kAlways), "a" + plain.GetExtension());
    EXPECT_EQ(GetDisplayName(plain.GetExtension(), kForUnknownTypes), plain.GetExtension());
    EXPECT_EQ(GetDisplayName("a" + insistent.GetExtension(), kForUnknownTypes),
              "a" + insistent.GetExtension());
}

TEST_F(IconCache, RemembersATypeForEachSizeUntilOthersPushItOut)
{
    const CRegisteredType type("Old");
    CString name = "a" + type.GetExtension();
    EXPECT_EQ(CIconCache::GetFileInfo(name, 16).typeText, "Old");

    type.Set("", "", "New");
    name.MakeUpper();
    EXPECT_EQ(CIconCache::GetFileInfo(name, 16).typeText, "Old");
    EXPECT_EQ(CIconCache::GetFileInfo(name, 32).typeText, "New");

    for (int i = 0; i < 25; ++i)
        CIconCache::GetFileInfo(FormatText("a.other%i", i), 16);
    EXPECT_EQ(CIconCache::GetFileInfo(name, 16).typeText, "New");
}

TEST_F(IconCache, AnswersForATypeAndATitle)
{
    const CRegisteredType type("Sample");
    const CString bare = type.GetExtension().Mid(1);
    for (const CString& extension : {type.GetExtension(), bare})
    {
        const FileTypeInfo info = CIconCache::GetTypeInfo(extension, "report", 16);
        EXPECT_EQ(info.typeText, "Sample");
        g_registry.WriteInt("Settings", "ShowExtensions", kAlways);
        EXPECT_EQ(CIconCache::GetTypeInfo(extension, "report", 16).displayName,
                  "report" + type.GetExtension());
        g_registry.WriteInt("Settings", "ShowExtensions", kForUnknownTypes);
        EXPECT_EQ(CIconCache::GetTypeInfo(extension, "report", 16).displayName, "report");
    }
    EXPECT_EQ(CIconCache::GetTypeInfo("", "README", 32).typeText, "File");
}

TEST_F(IconCache, AProgramKeepsItsExtensionOnlyWhenItsClassSaysSo)
{
    // The system's own class of programs, which the test leaves as it is.
    const FileClass programs = ReadClassInfo("exefile");
    g_registry.WriteInt("Settings", "ShowExtensions", kForUnknownTypes);
    const CString shown = programs.alwaysShowsExtension ? "Setup.exe" : "Setup";
    const FileTypeInfo program = CIconCache::GetExeTypeInfo("C:\\Tools\\Setup.exe");
    EXPECT_EQ(program.displayName, shown);
    EXPECT_EQ(program.typeText, "EXE File");
    EXPECT_EQ(program.icon.Get(), CIconCache::GetProgramIcon(IDI_PROGRAM_FILE).Get());
    const FileTypeInfo listed = CIconCache::GetFileInfo("C:\\Tools\\Setup.EXE", 32);
    EXPECT_EQ(listed.typeText, programs.typeText);
    EXPECT_EQ(listed.icon.Get(), CIconCache::GetProgramIcon(IDI_PROGRAM_FILE).Get());
}

TEST_F(IconCache, FindsTheProgramThatOpensAType)
{
    const char* const cases[][2] = {
        {"\"C:\\Program Files\\Viewer\\view.exe\" \"%1\"", "C:\\Program Files\\Viewer\\view.exe"},
        {"notepad.exe %1", "notepad.exe"},
        {"C:\\Tools\\show.exe  ", "C:\\Tools\\show.exe"},
        {"\"C:\\Tools\\unclosed.exe %1", "C:\\Tools\\unclosed.exe"},
    };
    for (const auto& [command, program] : cases)
    {
        const CRegisteredType type("Viewed");
        type.Set("\\shell\\open\\command", "", command);
        EXPECT_EQ(GetAssociatedProgram("C:\\a" + type.GetExtension()), program) << command;
    }
    const CRegisteredType without("No command");
    EXPECT_EQ(GetAssociatedProgram("a" + without.GetExtension()), "");
    EXPECT_EQ(GetAssociatedProgram("a.unregistered"), "");
    EXPECT_EQ(GetAssociatedProgram("a"), "");
    EXPECT_EQ(GetAssociatedProgram("Setup.exe"), "");
}

} // namespace
