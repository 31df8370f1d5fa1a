#include "archive/EntryIcons.h"

#include "archive/ArchiverLibrary.h"
#include "framework/paths/PathFunctions.h"
#include "framework/registry/RegistryNew.h"
#include "framework/utilities/Environment.h"
#include "resources/icon_ids.h"

namespace
{

// Null when the key is missing.
CRefPtr<CRegistryDirectory> OpenClassKey(const CString& path)
{
    return path.IsEmpty() ? nullptr : CRegistryNew::OpenDirectory(RegistryRoot::Classes, path, false);
}

CString GetDefaultValue(const CRegistryDirectory* key)
{
    return key ? key->GetString("") : CString();
}

} // namespace

IconLocation GetProgramIconLocation(const CString& displayName, int resourceId)
{
    return {displayName, GetProgramPath(), resourceId};
}

IconLocation GetFileIconLocation(const CString& name)
{
    const CString extension = name.Mid(FindExtension(name));
    const CRefPtr<CRegistryDirectory> fileClass = OpenClassKey(GetDefaultValue(OpenClassKey(extension)));
    const bool showsExtension =
        GetArchiverLibrary()->GetShowExtensions() || (fileClass && fileClass->HasValue("AlwaysShowExt"));
    const CString displayName = showsExtension ? name : name.Left(FindExtension(name));

    // A program's icon is inside it, out of reach while it is in the archive.
    if (extension.CompareNoCase(".exe") == 0)
        return GetProgramIconLocation(displayName, IDI_PROGRAM_FILE);
    CString location =
        fileClass ? GetDefaultValue(fileClass->OpenSubDirectory("DefaultIcon", false)) : CString();
    if (location.IsEmpty())
        return GetProgramIconLocation(displayName, IDI_UNKNOWN_FILE);
    const int index = ParseIconLocation(location);
    return {displayName, location, index};
}
