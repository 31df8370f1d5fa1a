#pragma once

#include "framework/files/TessaryFile.h"

// What the decoders of a cabinet's folder learn from its directory, as options of each member.
constexpr const char* kCabBlockCountOption = "CabBlockCount";
constexpr const char* kCabDataReserveOption = "CabDataReserve";
constexpr const char* kCabFolderOffsetOption = "CabFolderOffset";

struct CabFolderLayout
{
    int blockCount = 0;
    int dataReserve = 0;
    FileSize memberOffset = 0;
};

CabFolderLayout GetCabFolderLayout(CTessaryFile* entry);
