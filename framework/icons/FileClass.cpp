#include "framework/icons/FileClass.h"

#include "framework/registry/RegistryNew.h"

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

FileClass ReadClassInfo(const CString& className)
{
    const CRefPtr<CRegistryDirectory> key = OpenClassKey(className);
    if (!key)
        return {};
    return {GetDefaultValue(key), GetDefaultValue(key->OpenSubDirectory("DefaultIcon", false)),
            key->HasValue("AlwaysShowExt")};
}

std::optional<FileClass> FindFileClass(const CString& extension)
{
    const CString className = GetDefaultValue(OpenClassKey(extension));
    return className.IsEmpty() ? std::nullopt : std::optional(ReadClassInfo(className));
}
