// The input is everything behind a stub: settings and archive. Whatever it holds, the stub must come to an
// end and write nothing outside the destination.
#include "sfx/posix/Platform.h"
#include "tests/sfx/harness/InflateHarness.h"
#include "tests/sfx/harness/ScriptedUser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

void ReadEverySetting()
{
    ReadSettingsBlock();
    volatile std::size_t length = 0;
    for (unsigned index = 0; index <= SFX_STR_ICON; ++index)
        length = length + std::strlen(SettingsString(index));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CMemoryFile program({reinterpret_cast<const char*>(data), size});
    // In memory, where making and removing files is many times faster.
    const fs::path parent = "/dev/shm/sfx-fuzz-" + std::to_string(getpid());
    const fs::path destination = parent / "out";

    CScriptedUser user;
    user.m_replaces = true;
    user.m_passwords = {"secret"};
    fs::create_directories(destination);
    // The input is also its own second part, under a name without a number, so that no third is guessed.
    fs::create_symlink(program.Path(), parent / "part");
    user.m_partPaths = {parent / "part"};
    const auto run = [&](const std::function<void()>& step) {
        RunAsProgram([&] {
            StartEngine(program.Path().c_str());
            step();
        });
    };
    run(ReadEverySetting);
    run([&] { ExtractAll(destination.c_str(), false); });

    fs::remove_all(destination);
    fs::remove(parent / "part");
    // Throws when something has been written beside the destination.
    fs::remove(parent);
    return 0;
}
