/*
 * Looks up the sound file registered for a program event and plays it through winmm, which is
 * loaded at run time. One shared state holds the program's name, which forms part of its own keys,
 * and a switch that turns playing off. SetAppEventsName has to run before the program's own sounds
 * are looked up; the default scheme does without it.
 */
#include "ui/windows/EventSound.h"

#include "framework/registry/RegistryNew.h"
#include "platform/String.h"

namespace
{

struct EventSoundState
{
    CString appName;
    bool disabled = false;
};

// Made on first use: a static object of another file may play a sound before this file's are made.
EventSoundState& State()
{
    static EventSoundState state;
    return state;
}

// Kept loaded once it was: the sounds play asynchronously from it.
HMODULE SoundLibrary()
{
    // GetModuleHandleA takes no reference, so repeated sounds do not pile up load counts.
    if (const HMODULE loaded = GetModuleHandleA("winmm.dll"))
        return loaded;
    return LoadLibraryA("winmm.dll");
}

CString GetSoundFile(const char* eventName, bool defaultScheme)
{
    const CRefPtr<CRegistryDirectory> directory =
        CRegistryNew::OpenDirectory(RegistryRoot::CurrentUser, GetEventSoundKey(eventName, defaultScheme), false);
    // No key gives an empty name, which PlayEventSound takes as silence.
    return directory ? directory->GetString("") : CString();
}

} // namespace

CString GetEventSoundKey(const char* eventName, bool defaultScheme)
{
    return defaultScheme ? FormatText("AppEvents\\Schemes\\Apps\\.Default\\%s\\.current", eventName)
                         : FormatText("AppEvents\\Schemes\\Apps\\%s\\%s\\.current",
                                      State().appName.GetString(), eventName);
}

void SetAppEventsName(UINT firstId, UINT secondId)
{
    CString first;
    CString second;
    first.LoadString(firstId);
    second.LoadString(secondId);
    State().appName = first + second;
}

void PlayEventSound(const char* eventName, bool defaultScheme)
{
    EventSoundState& state = State();
    if (state.disabled)
        return;
    const HMODULE library = SoundLibrary();
    if (!library)
        return;
    // Read anew for each sound, so a changed setting counts from the next event. An event without
    // a file is skipped without setting the switch.
    const CString file = GetSoundFile(eventName, defaultScheme);
    if (file.IsEmpty())
        return;
    using CountDevices = UINT(WINAPI*)();
    using PlaySoundFile = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
    const auto countDevices = reinterpret_cast<CountDevices>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "waveOutGetNumDevs")));
    const auto playSound =
        reinterpret_cast<PlaySoundFile>(reinterpret_cast<void (*)()>(GetProcAddress(library, "PlaySoundA")));
    if (!countDevices || !playSound || countDevices() == 0)
    {
        state.disabled = true;
        return;
    }
    constexpr DWORD kFileAsynchronously = 0x00020001;
    playSound(file, nullptr, kFileAsynchronously);
}

bool AreEventSoundsDisabled()
{
    return State().disabled;
}
