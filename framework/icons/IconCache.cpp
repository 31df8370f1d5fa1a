#include "framework/icons/IconCache.h"

#include "framework/paths/FileSystemPath.h"
#include "resources/strings/files.h"

#include <map>

FileTypeInfo CIconCache::GetFileInfo(const CString& fileName, int iconSize)
{
    CString extension = CFileSystemPath(fileName).GetExtension();
    extension.MakeUpper();
    const CString typeText =
        FormatResourceString(extension.IsEmpty() ? IDS_TYPE_FILE : IDS_TYPE_OF_EXTENSION, extension);
    return {fileName, typeText, GetProgramIcon(IDI_UNKNOWN_FILE, iconSize)};
}

CRefPtr<CTessaryIcon> CIconCache::GetProgramIcon(UINT resourceId, int)
{
    static std::map<UINT, CRefPtr<CTessaryIcon>> icons;
    CRefPtr<CTessaryIcon>& icon = icons[resourceId];
    if (!icon)
    {
        icon = MakeRef<CTessaryIcon>();
        icon->LoadFromResource(resourceId);
    }
    return icon;
}
