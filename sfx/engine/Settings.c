#include "sfx/engine/Settings.h"

#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/BitReader.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/Inflate.h"
#include "sfx/engine/OutputWindow.h"
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"

/* The 16-bit builds use the low half of sizes and offsets. */
unsigned g_settingsFlags;
unsigned g_destinationKind;

static SfxSettings* settings;
static unsigned settingsSize;

static void Require(int condition)
{
    if (!condition)
        FatalMessageId(IDS_SFX_INTERNAL_ERROR);
}

static unsigned StringOffset(unsigned index)
{
    return (unsigned)ReadU32(settings->stringOffsets[index]);
}

static void InflateSettings(const SfxHeader* header, U32 bytesLeftInFile)
{
    /* One more byte ends a last string that lacks its NUL. */
    unsigned capacity;
    settingsSize = (unsigned)ReadU32(header->size);
    capacity = settingsSize + 1;
    Require(capacity > sizeof(SfxSettings));
    settings = (SfxSettings*)AllocateOrExit(capacity);

    StartInput(bytesLeftInFile);
    StartMemoryOutput((U8*)settings, settingsSize);
    Require(InflateStream() == INFLATE_OK && IsOutputIntact(ReadU32(header->crc)));
}

void ReadSettingsBlock(void)
{
    SfxHeader header;
    int offset = FindSignature(SFX_SETTINGS_MAGIC_LOW, SFX_SETTINGS_MAGIC_HIGH);
    unsigned index;

    Require(offset >= 0);
    SeekFile(g_ownFile, (U32)offset);
    Require(ReadBytes(g_ownFile, &header, sizeof header) == sizeof header);
    InflateSettings(&header, g_ownFileSize - (unsigned)(offset + sizeof header));

    for (index = 0; index <= SFX_STR_ICON; index++)
        Require(StringOffset(index) <= settingsSize);
    g_settingsFlags = ReadU16(settings->flags);
    g_destinationKind = (unsigned)ReadU32(settings->destinationKind);
}

char* SettingsString(unsigned index)
{
    return (char*)settings + StringOffset(index);
}

unsigned SettingsIconSize(void)
{
    unsigned offset = StringOffset(SFX_STR_ICON);
    return offset ? settingsSize - offset : 0;
}
