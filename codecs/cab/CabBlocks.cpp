/*
 * Reads a folder's layout from the entry's options; an entry without such options, or a null one,
 * gives a layout of zeros.
 */
#include "codecs/cab/CabBlocks.h"

#include "framework/filters/EntryOptions.h"

CabFolderLayout GetCabFolderLayout(CTessaryFile* entry)
{
    const auto* member = dynamic_cast<const CEntryOptions*>(entry);
    if (!member)
        return {};
    return {.blockCount = member->GetIntOption(kCabBlockCountOption),
            .dataReserve = member->GetIntOption(kCabDataReserveOption),
            .memberOffset = member->GetDwordOption(kCabFolderOffsetOption)};
}
