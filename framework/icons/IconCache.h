#pragma once

#include "framework/icons/TessaryIcon.h"
#include "platform/String.h"
#include "resources/icon_ids.h"

// How a file appears in a list.
struct FileTypeInfo
{
    CString displayName;
    CString typeText;
    CRefPtr<CTessaryIcon> icon;
};

// The names and icons of file types. Sizes are in pixels, 16 or 32.
class CIconCache
{
public:
    static FileTypeInfo GetFileInfo(const CString& fileName, int iconSize);

    // One of the program's own icons, shared by everyone who asks for it.
    static CRefPtr<CTessaryIcon> GetProgramIcon(UINT resourceId, int iconSize);
};
