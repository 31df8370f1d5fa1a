/*
 * Works out how a file is shown in a list: display name, type text and icon. GetTypeInfo gets the
 * type from GetFileType, then decides whether the name keeps its extension. GetFileType remembers
 * its answers in a static cache by extension and icon size, except for programs, and reads the
 * registry when the cache has none. The program's own icons are kept in a separate static map and
 * also serve where a type's icon can't be loaded. Nothing here locks these statics.
 */
#include "framework/icons/IconCache.h"

#include "framework/cache/CacheBuffer.h"
#include "framework/icons/FileClass.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/paths/PathFunctions.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "framework/utilities/Environment.h"
#include "resources/strings/files.h"

#include <map>

namespace
{

constexpr int kSmallIconSize = 16;

// Values of the setting "ShowExtensions". Any other shows only those of unknown types.
constexpr int kShowAlways = 0;
constexpr int kShowLikeExplorer = 2;

struct FileType
{
    CString text;
    CRefPtr<CPixelIcon> icon;
    bool alwaysShowsExtension = false;
};

class CIconCacheEntry : public CCacheEntry
{
public:
    // The extension is in lower case, with its dot.
    CIconCacheEntry(const CString& extension, int iconSize, FileType type = {})
        : m_extension(extension), m_iconSize(iconSize), m_type(std::move(type))
    {
    }

    // The hash depends on case while IsEqual ignores it, so equal entries get the same key only if
    // their extensions are in lower case. For ".c" at size 16, the characters 46 and 99 give 92 ^
    // 99 = 63, and 63 ^ 16 gives the key 47.
    int GetHashKey() const override
    {
        constexpr std::uint32_t kKeyMask = 0x7FFF;
        std::uint32_t hash = 0;
        for (int i = 0; i < m_extension.GetLength(); ++i)
            hash = (hash << 1) ^ static_cast<std::uint32_t>(static_cast<signed char>(m_extension[i]));
        // The mask keeps the key between 0 and 32767, so it is never negative.
        return static_cast<int>((hash ^ static_cast<std::uint32_t>(m_iconSize)) & kKeyMask);
    }

    bool IsEqual(const CCacheEntry* other) const override
    {
        // The cast relies on the cache in GetFileType holding entries of this class only.
        const auto* entry = static_cast<const CIconCacheEntry*>(other);
        return m_extension.CompareNoCase(entry->m_extension) == 0 && m_iconSize == entry->m_iconSize;
    }

    const FileType& GetType() const { return m_type; }

private:
    CString m_extension;
    int m_iconSize;
    FileType m_type;
};

// A negative number names an icon group, of which every size is taken; any other an icon by its place in the
// file, at the size asked for.
CRefPtr<CPixelIcon> LoadClassIcon(CString location, int iconSize)
{
    // An index of -5 loads group 5 of the file, while an index of 5 extracts one icon, the small
    // one if the size asked for is 16. An empty location loads nothing.
    const int index = ParseIconLocation(location);
    const auto icon = MakeRef<CPixelIcon>();
    if (!location.IsEmpty() && index < 0)
        icon->LoadFromFile(ExpandEnvironmentText(location), static_cast<UINT>(-index));
    else if (!location.IsEmpty())
        icon->AttachIcon(
            os::ExtractFileIcon(ExpandEnvironmentText(location), index, iconSize == kSmallIconSize).get());
    // Testing for images catches an empty location and a failed load alike.
    return icon->GetImages().empty() ? CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE) : icon;
}

// The extension is without its dot.
FileType DescribeUnknownType(CString extension)
{
    // The extension goes into the type text in capitals, "xyz" as "XYZ". The last value makes
    // GetTypeInfo keep the extension whatever the setting says.
    extension.MakeUpper();
    return {FormatResourceString(extension.IsEmpty() ? IDS_TYPE_FILE : IDS_TYPE_OF_EXTENSION, extension),
            CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE), true};
}

FileType DescribeProgramType()
{
    const FileClass programs = ReadClassInfo("exefile");
    return {programs.typeText, CIconCache::GetProgramIcon(IDI_PROGRAM_FILE), programs.alwaysShowsExtension};
}

// The extension has its dot.
FileType ReadFileType(const CString& extension, int iconSize)
{
    const std::optional<FileClass> known = extension.IsEmpty() ? std::nullopt : FindFileClass(extension);
    if (!known)
        return DescribeUnknownType(extension.Mid(1));
    return {known->typeText, LoadClassIcon(known->iconLocation, iconSize), known->alwaysShowsExtension};
}

FileType GetFileType(CString extension, int iconSize)
{
    // The class of programs leaves the icon to each file, and is read afresh each time.
    if (extension.CompareNoCase(".exe") == 0)
        return DescribeProgramType();
    static CCacheBuffer cache;
    // Lower case before the probe is made, as the hash requires.
    extension.MakeLower();
    // The probe has a default type, because the hash and the comparison use the extension and size
    // only.
    const CIconCacheEntry probe(extension, iconSize);
    if (const CCacheEntry* entry = cache.Find(&probe, true))
        return static_cast<const CIconCacheEntry*>(entry)->GetType();

    // The answer is kept with the entry, so a later change in the registry goes unnoticed as long
    // as the cache holds it.
    const FileType type = ReadFileType(extension, iconSize);
    cache.Add(std::make_unique<CIconCacheEntry>(extension, iconSize, type));
    return type;
}

bool ExplorerShowsExtensions()
{
    constexpr int kFlagsOffset = 4;
    constexpr BYTE kShowExtensionsFlag = 0x02;
    // The registry is read at the first call only; a change in Explorer's setting shows after a
    // restart of the program.
    static const bool shows = [] {
        CDataBuffer state;
        CRegistry::ReadKeyBinary(os::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                 "ShellState", state);
        // The length is tested first, so a value of four bytes or fewer counts as not showing
        // extensions.
        return state.GetLength() > kFlagsOffset && (state.GetAt(kFlagsOffset) & kShowExtensionsFlag);
    }();
    return shows;
}

bool ShowsAllExtensions()
{
    const int mode = CConfiguration::GetShowExtensions();
    // Explorer's setting is consulted only in the mode that follows it.
    return mode == kShowAlways || (mode == kShowLikeExplorer && ExplorerShowsExtensions());
}

} // namespace

FileTypeInfo CIconCache::GetFileInfo(const CString& path, int iconSize)
{
    const CFileSystemPath name(CFileSystemPath(path).GetFileName());
    return GetTypeInfo(name.GetExtension(), name.GetTitle(), iconSize);
}

FileTypeInfo CIconCache::GetTypeInfo(const CString& extension, const CString& title, int iconSize)
{
    // Both "txt" and ".txt" become ".txt". An empty extension stays empty, so that no lone dot is
    // added to the title.
    const CString dotted = extension.IsEmpty() || extension[0] == '.' ? extension : '.' + extension;
    const FileType type = GetFileType(dotted, iconSize);
    // A name such as ".txt" is nothing without its extension.
    const bool showsExtension = type.alwaysShowsExtension || title.IsEmpty() || ShowsAllExtensions();
    return {showsExtension ? title + dotted : title, type.text, type.icon};
}

FileTypeInfo CIconCache::GetExeTypeInfo(const CString& path)
{
    const CFileSystemPath name(CFileSystemPath(path).GetFileName());
    CString extension = name.GetExtension();
    const bool showsExtension = ReadClassInfo("exefile").alwaysShowsExtension;
    FileTypeInfo info = {showsExtension ? name.GetText() : name.GetTitle(), CString(),
                         GetProgramIcon(IDI_PROGRAM_FILE)};
    extension.MakeUpper();
    // Unlike DescribeProgramType, this builds the text from the file's own extension instead of
    // the class's text: "setup.exe" is described with "EXE".
    info.typeText = FormatResourceString(IDS_TYPE_OF_EXTENSION, extension);
    return info;
}

CRefPtr<CPixelIcon> CIconCache::GetProgramIcon(UINT resourceId)
{
    static std::map<UINT, CRefPtr<CPixelIcon>> icons;
    // The first request for an id inserts a null reference, which is filled below. An icon that
    // fails to load is kept as well, without images, and is not tried again. Later callers get the
    // same object, so a change made to it would show everywhere.
    CRefPtr<CPixelIcon>& icon = icons[resourceId];
    if (!icon)
    {
        icon = MakeRef<CPixelIcon>();
        icon->LoadFromResource(resourceId);
    }
    return icon;
}
