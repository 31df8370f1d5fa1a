/*
 * Checks how the engine reads the settings packed behind a stub. Block lays out the unpacked
 * settings, Packed adds magic, CRC and size and deflates them, and ReadSettings runs the engine on
 * the result from a file in memory. Damage is made by cutting the program or by shifting single
 * fields, and has to end in a message and EXIT_FAILED.
 */
#include "sfx/engine/SfxLayout.h"
#include "sfx/posix/Platform.h"
#include "tests/sfx/engine/Archives.h"
#include "tests/sfx/harness/InflateHarness.h"
#include "tests/sfx/harness/ScriptedUser.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;

// Offsets count from the start of the block, so this is where the first text begins.
constexpr std::uint32_t kFixedSize = sizeof(SfxSettings);

// Every text is "Hello", but for the command, which is the end of the block without a NUL.
std::string Block(std::uint32_t iconOffset)
{
    // The fields follow in the order flags, destination, one offset for each string, icon offset
    // and a zero. "Hello" and its NUL take six bytes, so the command at kFixedSize + 6 is "icon".
    std::string block = LittleEndian(SFX_AUTO_EXTRACT | SFX_DELETE_TEMP, 4) + LittleEndian(SFX_DEST_PATH, 4);
    for (int index = 0; index < SFX_STR_ICON; ++index)
        block += LittleEndian(index == SFX_STR_COMMAND ? kFixedSize + 6 : kFixedSize, 4);
    return block + LittleEndian(iconOffset, 4) + LittleEndian(0, 4) + "Hello\0icon"s;
}

// The errors are added to the stored CRC and size, while the packed data stays correct.
std::string Packed(const std::string& block, int sizeError = 0, int crcError = 0)
{
    return "stubJAVA" + LittleEndian(CrcOf(block) + crcError, 4) + LittleEndian(block.size() + sizeError, 4) +
           Deflate(block);
}

// The inspection runs inside the same program run, once ReadSettingsBlock has returned.
int ReadSettings(
    const std::string& program, const std::function<void()>& inspect = [] {})
{
    const CMemoryFile file(program);
    return RunAsProgram([&] {
        StartEngine(file.Path().c_str());
        ReadSettingsBlock();
        inspect();
    });
}

TEST(StubSettings, ReadsFlagsStringsAndIcon)
{
    const CScriptedUser user;
    EXPECT_EQ(ReadSettings(Packed(Block(kFixedSize + 6)),
                           [] {
                               EXPECT_EQ(g_settingsFlags, unsigned{SFX_AUTO_EXTRACT | SFX_DELETE_TEMP});
                               EXPECT_EQ(g_destinationKind, unsigned{SFX_DEST_PATH});
                               EXPECT_STREQ(SettingsString(SFX_STR_GREETING), "Hello");
                               // These four bytes are the last of the block, so the engine has to
                               // supply the closing NUL itself.
                               EXPECT_STREQ(SettingsString(SFX_STR_COMMAND), "icon");
                               // The icon reaches from its offset to the end of the block: ten
                               // bytes of text less six. An offset of 0 means no icon.
                               EXPECT_EQ(SettingsIconSize(), 4u);
                           }),
              0);
    EXPECT_EQ(ReadSettings(Packed(Block(0)), [] { EXPECT_EQ(SettingsIconSize(), 0u); }), 0);
}

TEST(StubSettings, DamageEndsTheProgram)
{
    const std::string block = Block(0), good = Packed(block);
    // In turn: no magic, no size field, a truncated stream, a wrong CRC, a size one too small, a
    // size that becomes 0xFFFFFFFF, a block one byte shorter than its fixed fields, and an icon
    // offset one past the end.
    const std::string damaged[] = {"no magic",
                                   good.substr(0, 12),
                                   good.substr(0, good.size() - 8),
                                   Packed(block, 0, 1),
                                   Packed(block, -1),
                                   Packed(block, -1 - static_cast<int>(block.size())),
                                   Packed(block.substr(0, kFixedSize - 1)),
                                   Packed(Block(block.size() + 1))};
    for (const std::string& program : damaged)
    {
        const CScriptedUser user;
        EXPECT_EQ(ReadSettings(program), EXIT_FAILED);
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(user.m_messages, std::vector{"Internal error. Bad download?"s}) << &program - damaged;
    }

    const CScriptedUser user;
    // A claimed size above 1 GiB fails at allocation, before any data is unpacked, and so has its
    // own message.
    EXPECT_EQ(ReadSettings(Packed(block, 1 << 30)), EXIT_FAILED);
    EXPECT_EQ(user.m_messages, std::vector{"Couldn't allocate memory."s});
}

} // namespace
