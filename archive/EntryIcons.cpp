#include "archive/EntryIcons.h"

#include "archive/ArchiverLibrary.h"
#include "framework/icons/FileClass.h"
#include "framework/paths/PathFunctions.h"
#include "framework/utilities/Environment.h"
#include "resources/icon_ids.h"

IconLocation GetProgramIconLocation(const CString& displayName, int resourceId)
{
    return {displayName, GetProgramPath(), resourceId};
}

IconLocation GetFileIconLocation(const CString& name)
{
    const CString extension = name.Mid(FindExtension(name));
    const FileClass fileClass = FindFileClass(extension).value_or(FileClass());
    const bool showsExtension = GetArchiverLibrary()->GetShowExtensions() || fileClass.alwaysShowsExtension;
    const CString displayName = showsExtension ? name : name.Left(FindExtension(name));

    // A program's icon is inside it, out of reach while it is in the archive.
    if (extension.CompareNoCase(".exe") == 0)
        return GetProgramIconLocation(displayName, IDI_PROGRAM_FILE);
    CString location = fileClass.iconLocation;
    if (location.IsEmpty())
        return GetProgramIconLocation(displayName, IDI_UNKNOWN_FILE);
    const int index = ParseIconLocation(location);
    return {displayName, location, index};
}
