/*
 * Checks which registry names, defaults and formats the configuration uses. CheckSettings takes
 * tables of getters and setters and compares them with values written straight to the registry, so
 * a getter and setter that share a wrong name are still caught. The remaining tests cover paired
 * values and the directory controllers, whose state has to survive from one configuration object
 * to the next.
 */
#include "framework/settings/Configuration.h"

#include "framework/registry/Registry.h"
#include "platform/os/File.h"
#include "tests/support/Printers.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

namespace
{

using C = CConfiguration;

class Configuration : public testing::Test
{
protected:
    // The working directory belongs to the whole process, so a test that changes it would
    // otherwise affect those after it.
    ~Configuration() override { os::SetWorkingDirectory(m_workingDirectory); }

    CTestRegistry m_registry;
    CString m_workingDirectory = os::GetWorkingDirectory();
};

// Argument is separate from T because text is returned by value but passed to setters as a const
// reference.
template <class T, class Argument>
struct Setting
{
    const char* name;
    T defaultValue;
    T (*get)();
    // Null for a setting that is checked only through its getter.
    void (*set)(Argument);
};

// These store another value than the one given, and answer it.
int StoreAnother(const char* name, int value)
{
    // The result differs from any given value: 0 becomes 1, and a nonzero value such as 150
    // becomes 0. Bool settings use this overload too.
    g_registry.WriteInt("Settings", name, !value);
    return !value;
}

CString StoreAnother(const char* name, const CString& text)
{
    g_registry.WriteString("Settings", name, text + "!");
    return text + "!";
}

template <class T, class Argument>
void CheckSettings(const std::vector<Setting<T, Argument>>& settings)
{
    for (const auto& [name, defaultValue, get, set] : settings)
    {
        SCOPED_TRACE(name);
        // This has to come before anything is stored, or it would not show the default.
        EXPECT_EQ(get(), defaultValue);
        const T another = StoreAnother(name, defaultValue);
        // The value was changed behind the getter's back, so this fails if the getter keeps an
        // earlier answer.
        EXPECT_EQ(get(), another);
        if (set)
        {
            set(defaultValue);
            EXPECT_EQ(get(), defaultValue);
        }
    }
}

TEST_F(Configuration, EachValueHasItsNameAndDefault)
{
    // The template arguments are spelled out because they can't be deduced from a braced list.
    CheckSettings<bool, bool>({
        {"ExpertMode", false, C::GetExpertMode, nullptr},
        {"ConfirmDeletes", true, C::GetConfirmDeletes, nullptr},
        {"ConfirmReplace", true, C::GetConfirmReplace, nullptr},
        {"BeepAfterOps", true, C::GetBeepAfterOps, nullptr},
        {"LowercaseNames", true, C::GetLowercaseNames, nullptr},
        {"AssociateFiles", false, C::GetAssociateFiles, nullptr},
        {"AddOnNew", true, C::GetAddOnNew, C::SetAddOnNew},
        {"AutoDetectASCII", true, C::GetAutoDetectASCII, nullptr},
        {"VirusMinimized", true, C::GetVirusMinimized, nullptr},
        {"VerifySave", false, C::GetVerifySave, nullptr},
        {"LargeToolbar", true, C::GetLargeToolbar, C::SetLargeToolbar},
        {"ShowTooltips", true, C::GetShowTooltips, C::SetShowTooltips},
        {"ShowShortcuts", false, C::GetShowShortcuts, C::SetShowShortcuts},
        {"EnableIEAutoLoad", true, C::GetEnableIEAutoLoad, nullptr},
        {"EnableNetscapeAutoLoad", true, C::GetEnableNetscapeAutoLoad, nullptr},
    });
    CheckSettings<int, int>({
        {"ShowExtensions", 2, C::GetShowExtensions, nullptr},
        {"CompressLevel", 2, C::GetCompressLevel, C::SetCompressLevel},
        {"AddAction", 0, C::GetAddAction, C::SetAddAction},
        {"NewDetail", 0, C::GetNewDetail, C::SetNewDetail},
        {"NewConfiguration", 0, C::GetNewConfiguration, C::SetNewConfiguration},
        {"SplitterWidth", 150, C::GetSplitterWidth, C::SetSplitterWidth},
        {"NewViewOptions", 0, C::GetNewViewOptions, C::SetNewViewOptions},
        {"Filter", 0, C::GetFilter, C::SetFilter},
        {"NewSelection", 0, C::GetNewSelection, C::SetNewSelection},
        {"StartupOptions", 3, C::GetStartupOptions, nullptr},
        {"ViewerSettings", 0, C::GetViewerSettings, nullptr},
        {"ViewDlgSelection", 0, C::GetViewDlgSelection, C::SetViewDlgSelection},
        {"DragDropCompress", 0, C::GetDragDropCompress, nullptr},
        {"FontSize", 8, C::GetFontSize, C::SetFontSize},
        {"OpenSubarchives", 1, C::GetOpenSubarchives, nullptr},
        {"ChunkSettings", 1, C::GetChunkSettings, nullptr},
    });
    CheckSettings<CString, const CString&>({
        {"ViewDlgName", "", C::GetViewDlgName, C::SetViewDlgName},
        {"VirusName", "MSAV.EXE", C::GetVirusName, nullptr},
        {"VirusCommandLine", "*.* /P", C::GetVirusCommandLine, nullptr},
        {"FontName", "MS Sans Serif", C::GetFontName, C::SetFontName},
        {"LastIconFile", "", C::GetLastIconFile, C::SetLastIconFile},
        {"AutoLoadDirectory", "", C::GetAutoLoadDirectory, nullptr},
    });
}

TEST(JapaneseConfiguration, HasDefaultsOfItsOwn)
{
    // The table above expects 3 and 8 for these two settings.
    EXPECT_EQ(C::GetStartupOptions(), 0);
    EXPECT_EQ(C::GetFontSize(), 10);
}

TEST_F(Configuration, StoresPairs)
{
    EXPECT_EQ(C::GetTempDirectory().directory, "");
    EXPECT_EQ(C::GetTempDirectory().option, 0);
    C::SetTempDirectory("C:\\T", 2);
    // The stored text is compared with the getter, not with "C:\T", so the test doesn't fix how
    // the setter spells the directory.
    EXPECT_EQ(g_registry.GetString("Settings", "TempDirectory"), C::GetTempDirectory().directory);
    EXPECT_EQ(g_registry.GetInt("Settings", "TempDirectoryOption", 0), 2);

    C::SetWindowSize(640, -480);
    // Each number is written as eight hexadecimal digits of its 32 bits: 640 is 0x280, and -480 is
    // 0xFFFFFE20 in two's complement.
    EXPECT_EQ(g_registry.GetString("Settings", "WindowSize"), "00000280 FFFFFE20");
    EXPECT_EQ(C::GetWindowSize(), (WindowSize{640, -480}));
    // One readable number is not enough: for "00000280" both dimensions become INT32_MIN, so a
    // caller never gets half a size.
    for (const char* damaged : {"", "1", "00000280", "wide high"})
    {
        g_registry.WriteString("Settings", "WindowSize", damaged);
        EXPECT_EQ(C::GetWindowSize(), (WindowSize{INT32_MIN, INT32_MIN}));
    }
}

TEST_F(Configuration, AddingFollowsOpeningAcrossRuns)
{
    const CTestDirectory dir;
    CreateConfiguration();
    // The mode is set only on the controller for opening, while the directory is remembered by the
    // one for adding. The new configuration below must combine the two.
    GetConfiguration()->GetOpenDirectoryController()->SetMode(DirectoryMode::LastUsed);
    os::SetWorkingDirectory(dir.Path());
    GetConfiguration()->GetAddDirectoryController()->RememberCurrentDirectory();
    GetConfiguration()->SaveDirectories();
    DestroyConfiguration();
    EXPECT_EQ(GetConfiguration(), nullptr);
    EXPECT_EQ(g_registry.GetString("AddDirectory", "LastDirectory"), dir.Path());
    EXPECT_EQ(g_registry.GetInt("OpenDirectory", "Mode", 0), 1);

    // Moves away first, so that ending up in the test directory can only be the work of
    // ChangeToDirectory.
    os::SetWorkingDirectory("C:\\");
    // A new object knows nothing of the destroyed one, so the directory has to come from the
    // registry.
    CConfiguration().GetAddDirectoryController()->ChangeToDirectory();
    EXPECT_EQ(os::GetWorkingDirectory(), dir.Path());
}

TEST_F(Configuration, AFixedFolderChangesTheDriveUnlessItIsGone)
{
    const CTestDirectory dir;
    g_registry.WriteInt("ExtractDirectory", "Mode", 7);
    g_registry.WriteString("ExtractDirectory", "Directory", "c:\\windows");
    CConfiguration configuration;
    CDirectoryController* extract = configuration.GetExtractDirectoryController();
    extract->ChangeToDirectory();
    // Case is ignored because the system may report the folder in another spelling than the stored
    // one.
    EXPECT_EQ(os::GetWorkingDirectory().CompareNoCase("C:\\windows"), 0);

    // A folder that doesn't exist and an empty one must both leave the process where the previous
    // step put it.
    for (const CString& gone : {dir.Path("gone"), CString()})
    {
        extract->SetDirectory(gone);
        extract->ChangeToDirectory();
        EXPECT_EQ(os::GetWorkingDirectory().CompareNoCase("C:\\windows"), 0);
    }
}

} // namespace
