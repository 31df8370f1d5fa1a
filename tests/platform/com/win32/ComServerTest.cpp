/*
 * Tests registration scripts against the current user's registry, and the module's lock count
 * against the message queue. The fixture wraps each script in the "Software" key and works under a
 * unique name, so tests don't meet each other's keys.
 */
#include "platform/com/win32/ComModule.h"
#include "platform/com/win32/Registrar.h"
#include "platform/os/Registry.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

class Registrar : public testing::Test
{
protected:
    // ForceRemove takes the whole tree below the name, including keys a test planted as foreign.
    ~Registrar() override { Apply("ForceRemove '" + m_name + "'", false); }

    // The script's keys lie below the current user's "Software".
    static bool Apply(const CString& keys, bool registering)
    {
        // The apostrophe in the module path checks that the path isn't taken for the end of a
        // quoted value.
        return ApplyRegistryScript("HKCU { NoRemove Software { " + keys + " } }", "C:\\It's here.exe",
                                   registering);
    }

    bool Exists(const char* path) const
    {
        os::KeyHandle key;
        return os::OpenKey(os::kCurrentUser, "Software\\" + m_name + path, false, key) == os::kSuccess;
    }

    const CString m_name{MakeUniqueName()};
};

TEST_F(Registrar, WritesAScriptAndRemovesOnlyWhatIsItsOwn)
{
    // Plants a key that ForceRemove must clear and one that unregistering must spare.
    ASSERT_TRUE(Apply(m_name + " { Class { Stale } Shared { Foreign } }", true));
    const CString script = m_name + R"( {
        ForceRemove Class = s 'The ''class''' { val Flags = d '26' LocalServer32 = s '"%MODULE%" /a' }
        Shared { Ours }
        NoRemove Kept })";
    ASSERT_TRUE(Apply(script, true));
    EXPECT_FALSE(Exists("\\Class\\Stale"));
    const std::string listing =
        CTestDirectory().MustRun(("wine reg query 'HKCU\\Software\\" + m_name + "' /s").GetString());
    // Doubled quotes become one, decimal 26 is listed as 0x1a, and %MODULE% becomes the path.
    for (const char* value :
         {"REG_SZ    The 'class'", "Flags    REG_DWORD    0x1a", "\"C:\\It's here.exe\" /a"})
        EXPECT_NE(listing.find(value), listing.npos) << listing;

    EXPECT_TRUE(Apply(script, false));
    EXPECT_FALSE(Exists("\\Class") || Exists("\\Shared\\Ours"));
    // Shared stays because it still holds a key the script doesn't name, Kept because of NoRemove.
    EXPECT_TRUE(Exists("\\Shared\\Foreign") && Exists("\\Kept"));
    // Unregistering again, with the keys already gone, still succeeds.
    EXPECT_TRUE(Apply(script, false));
}

TEST_F(Registrar, AMalformedScriptChangesNothing)
{
    for (const char* body :
         {"{", "= x 'a'", "= d '1x'", "= s 'open", "{ val a s 'b' }", "{ ForceRemove '' }"})
        EXPECT_FALSE(Apply(m_name + ' ' + body, true)) << body;
    EXPECT_FALSE(ApplyRegistryScript("Nowhere { " + m_name + " }", "", true));
    // In the scripts above, the key's name comes before the error, so its absence shows that
    // nothing was written on the way.
    EXPECT_FALSE(Exists(""));
}

TEST(ComModule, TheLastUnlockEndsTheMessageLoop)
{
    MSG message;
    // PM_REMOVE takes the quit message out of the queue, so it doesn't reach later tests.
    const auto hasQuit = [&] { return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE); };
    CComModule module;
    module.Init({}, nullptr);
    module.Lock();
    module.Lock();
    module.Unlock();
    EXPECT_FALSE(hasQuit());
    module.Unlock();
    EXPECT_TRUE(hasQuit());
}

} // namespace
