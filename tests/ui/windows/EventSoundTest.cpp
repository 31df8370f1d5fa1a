#include "ui/windows/EventSound.h"
#include "framework/registry/Registry.h"
#include "resources/strings/settings.h"

#include <gtest/gtest.h>

namespace
{

// An event of the program's own scheme, with the sound file that the user chose for it, while this lives.
class CChosenSound
{
public:
    CChosenSound(const char* event, const char* file)
        : m_key(FormatText("AppEvents\\Schemes\\Apps\\VORNQuorlen32\\%s\\.current", event))
    {
        CRegistry::WriteKeyString(os::kCurrentUser, m_key, "", file);
    }
    ~CChosenSound() { RegDeleteKeyA(os::kCurrentUser, m_key); }

private:
    CString m_key;
};

TEST(EventSound, PlaysTheChosenFileOrLearnsThatNothingCanPlay)
{
    SetAppEventsName(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    // No file chosen: nothing is tried.
    {
        const CChosenSound sound("QuorlenTestSilent", "");
        PlayEventSound("QuorlenTestSilent", false);
        PlayEventSound("QuorlenTestNeverChosen", false);
        EXPECT_FALSE(AreEventSoundsDisabled());
    }
    // A file: played, unless the machine has no wave output, which turns the sounds off for good.
    const CChosenSound sound("QuorlenTestChosen", "C:\\windows\\media\\none.wav");
    PlayEventSound("QuorlenTestChosen", false);
    using CountDevices = UINT(WINAPI*)();
    const auto countDevices = reinterpret_cast<CountDevices>(
        reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryA("winmm.dll"), "waveOutGetNumDevs")));
    ASSERT_NE(countDevices, nullptr);
    EXPECT_EQ(AreEventSoundsDisabled(), countDevices() == 0);
}

} // namespace
