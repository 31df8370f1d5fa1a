#include "codecs/cab/CabBlocks.h"

#include "archive/ArchiverFile.h"

CabFolderLayout GetCabFolderLayout(CTessaryFile* entry)
{
    const auto* member = dynamic_cast<const CArchiverFile*>(entry);
    if (!member)
        return {};
    return {.blockCount = member->GetIntOption(kCabBlockCountOption),
            .dataReserve = member->GetIntOption(kCabDataReserveOption),
            .memberOffset = member->GetDwordOption(kCabFolderOffsetOption)};
}
