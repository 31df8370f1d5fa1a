#include "framework/registry/RegistryValue.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

class WizardAtStartup : public CProgramTest
{
};

// "StartupOptions" 3 (the default outside a Japanese system) shows the wizard over the main window when the
// program starts without a file; an archive named on the command line is opened instead.
TEST_F(WizardAtStartup, ShowsTheWizardWhenTheSettingAsks)
{
    SetSetting("StartupOptions", MakeRegistryValue(std::uint32_t{3}));
    m_directory.MustRun("echo one >a.txt && zip -q a.zip a.txt");
    const std::pair<const char*, bool> cases[] = {{"", true}, {"a.zip", false}};
    for (const auto& [arguments, shown] : cases)
    {
        CWindowProgram program(arguments, m_directory.Path());
        HWND wizard = nullptr;
        const bool came = WaitFor(
            [&] {
                wizard = FindWindowA("#32770", "Quorlen Wizard - Welcome");
                return wizard && IsWindowVisible(wizard);
            },
            shown ? 20000 : 3000);
        EXPECT_EQ(came, shown) << arguments;
        if (came)
        {
            SaveScreenshot(wizard, "wizard_at_start");
            PostMessageA(wizard, WM_COMMAND, IDCANCEL, 0);
        }
        ASSERT_TRUE(program.WaitForMainWindow()) << arguments;
        EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
        EXPECT_EQ(program.Close(), 0) << arguments;
    }
}

} // namespace
