#include "sfx/engine/Engine.h"

#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/BitReader.h"
#include "sfx/engine/Crc32.h"
#include "sfx/engine/OutputWindow.h"
#include "sfx/engine/UserInterface.h"

void StartEngine(const char* ownPath)
{
    OpenOwnFile(ownPath);
    BuildCrcTable();
    AllocateWindow();
    AllocateInputBuffer();
}

void* AllocateOrExit(unsigned size)
{
    void* block = Allocate(size);
    if (!block)
        FatalMessageId(IDS_SFX_NO_MEMORY);
    return block;
}
