/*
 * Reads what the registry's classes root says about a file type. The default value of an
 * extension's key names a class, and the key of that class holds the type's text, icon location
 * and open command. A missing key gives an empty string, which the lookups take to mean that
 * nothing is known.
 */
#include "framework/icons/FileClass.h"

#include "framework/icons/IconCache.h"
#include "framework/paths/FileSystemPath.h"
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
    // GetDefaultValue accepts a null key, so a class without the icon subkey gets an empty icon
    // location.
    return {GetDefaultValue(key), GetDefaultValue(key->OpenSubDirectory("DefaultIcon", false)),
            key->HasValue("AlwaysShowExt")};
}

std::optional<FileClass> FindFileClass(const CString& extension)
{
    const CString className = GetDefaultValue(OpenClassKey(extension));
    return className.IsEmpty() ? std::nullopt : std::optional(ReadClassInfo(className));
}

CString GetAssociatedProgram(const CString& fileName)
{
    const CString extension = '.' + CFileSystemPath(fileName).GetExtension();
    if (extension.CompareNoCase(".exe") == 0)
        return {};
    const CString className = GetDefaultValue(OpenClassKey(extension));
    if (className.IsEmpty())
        return {};
    // For example, "C:\App\app.exe" in quotes followed by %1 is cut at the closing quote. Without
    // quotes, app.exe %1 is cut at the percent sign and then loses the blank before it.
    CString command = GetDefaultValue(OpenClassKey(className + "\\shell\\open\\command"));
    if (!command.IsEmpty() && command[0] == '"')
    {
        command = command.Mid(1);
        if (const int quote = command.Find('"'); quote >= 0)
            command = command.Left(quote);
    }
    if (const int argument = command.Find('%'); argument >= 0)
        command = command.Left(argument);
    command.TrimRight();
    return command;
}
