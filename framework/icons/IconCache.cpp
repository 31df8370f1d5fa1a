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
    // The extension is in lower case.
    CIconCacheEntry(const CString& extension, int iconSize, FileType type = {})
        : m_extension(extension), m_iconSize(iconSize), m_type(std::move(type))
    {
    }

    int GetHashKey() const override
    {
        constexpr std::size_t kKeyMask = 0x7FFF;
        return static_cast<int>((std::hash<CString>()(m_extension) ^ m_iconSize) & kKeyMask);
    }

    bool IsEqual(const CCacheEntry* other) const override
    {
        const auto* entry = static_cast<const CIconCacheEntry*>(other);
        return m_extension == entry->m_extension && m_iconSize == entry->m_iconSize;
    }

    const FileType& GetType() const { return m_type; }

private:
    CString m_extension;
    int m_iconSize;
    FileType m_type;
};

CRefPtr<CPixelIcon> LoadClassIcon(CString location, int iconSize)
{
    const int index = ParseIconLocation(location);
    const auto icon = MakeRef<CPixelIcon>();
    if (!location.IsEmpty())
        icon->AttachIcon(
            os::ExtractFileIcon(ExpandEnvironmentText(location), index, iconSize == kSmallIconSize).get());
    return icon->GetImages().empty() ? CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE) : icon;
}

FileType DescribeUnknownType(CString extension)
{
    extension.MakeUpper();
    return {FormatResourceString(extension.IsEmpty() ? IDS_TYPE_FILE : IDS_TYPE_OF_EXTENSION, extension),
            CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE), true};
}

FileType ReadFileType(const CString& extension, int iconSize)
{
    // The class of programs leaves the icon to each file.
    if (extension == "exe")
    {
        const FileClass programs = ReadClassInfo("exefile");
        return {programs.typeText, CIconCache::GetProgramIcon(IDI_PROGRAM_FILE),
                programs.alwaysShowsExtension};
    }
    const std::optional<FileClass> known =
        extension.IsEmpty() ? std::nullopt : FindFileClass('.' + extension);
    if (!known)
        return DescribeUnknownType(extension);
    return {known->typeText, LoadClassIcon(known->iconLocation, iconSize), known->alwaysShowsExtension};
}

FileType GetFileType(CString extension, int iconSize)
{
    static CCacheBuffer cache;
    extension.MakeLower();
    const CIconCacheEntry probe(extension, iconSize);
    if (const CCacheEntry* entry = cache.Find(&probe, true))
        return static_cast<const CIconCacheEntry*>(entry)->GetType();

    const FileType type = ReadFileType(extension, iconSize);
    cache.Add(std::make_unique<CIconCacheEntry>(extension, iconSize, type));
    return type;
}

bool ExplorerShowsExtensions()
{
    constexpr int kFlagsOffset = 4;
    constexpr BYTE kShowExtensionsFlag = 0x02;
    static const bool shows = [] {
        CDataBuffer state;
        CRegistry::ReadKeyBinary(os::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                 "ShellState", state);
        return state.GetLength() > kFlagsOffset && (state.GetAt(kFlagsOffset) & kShowExtensionsFlag);
    }();
    return shows;
}

bool ShowsAllExtensions()
{
    const int mode = CConfiguration::GetShowExtensions();
    return mode == kShowAlways || (mode == kShowLikeExplorer && ExplorerShowsExtensions());
}

} // namespace

FileTypeInfo CIconCache::GetFileInfo(const CString& path, int iconSize)
{
    const CFileSystemPath name(CFileSystemPath(path).GetFileName());
    const FileType type = GetFileType(name.GetExtension(), iconSize);
    // A name such as ".txt" is nothing without its extension.
    const bool showsExtension =
        type.alwaysShowsExtension || name.GetTitle().IsEmpty() || ShowsAllExtensions();
    return {showsExtension ? name.GetText() : name.GetTitle(), type.text, type.icon};
}

CRefPtr<CPixelIcon> CIconCache::GetProgramIcon(UINT resourceId)
{
    static std::map<UINT, CRefPtr<CPixelIcon>> icons;
    CRefPtr<CPixelIcon>& icon = icons[resourceId];
    if (!icon)
    {
        icon = MakeRef<CPixelIcon>();
        icon->LoadFromResource(resourceId);
    }
    return icon;
}
