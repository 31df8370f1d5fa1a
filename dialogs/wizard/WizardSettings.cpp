/*
 * Reads and writes the wizard's choices through g_registry and keeps no copy here, so each getter
 * asks the registry anew. Favourites lie in numbered values beside a count, and the count alone
 * decides how many are read. The setters store what they are given unchecked.
 */
#include "dialogs/wizard/WizardSettings.h"
#include "framework/registry/Registry.h"
#include "framework/utilities/Environment.h"

#include <algorithm>

namespace WizardSettings
{
namespace
{

constexpr const char* kSection = "Wizard";

CString FavoriteName(int index)
{
    CString name;
    name.Format("Favorite%i", index);
    return name;
}

// The later of the two separators counts, and with neither the -1 makes Mid start at 0 and give
// the whole text.
CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString WithSeparator(const CString& folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        return folder;
    return folder + "\\";
}

} // namespace

std::vector<CString> GetFavorites()
{
    std::vector<CString> folders;
    const int count = g_registry.GetInt(kSection, "FavoriteCount", 0);
    for (int index = 0; index < count; ++index)
    {
        const CString folder = g_registry.GetString(kSection, FavoriteName(index));
        // An empty value is skipped, so a count of 3 with Favorite1 empty gives two folders.
        if (!folder.IsEmpty())
            folders.push_back(folder);
    }
    return folders;
}

void SetFavorites(const std::vector<CString>& folders)
{
    for (size_t index = 0; index < folders.size(); ++index)
        g_registry.WriteString(kSection, FavoriteName(static_cast<int>(index)), folders[index]);
    // Written last, so that a larger count comes after the values it covers.
    g_registry.WriteInt(kSection, "FavoriteCount", static_cast<int>(folders.size()));
}

bool IsFavorite(const CString& folder)
{
    for (const CString& favorite : GetFavorites())
    {
        if (favorite.CompareNoCase(folder) == 0)
            return true;
    }
    return false;
}

void AddFavorite(const CString& folder)
{
    const int count = g_registry.GetInt(kSection, "FavoriteCount", 0);
    // Appends at the stored count, not at the size of GetFavorites, which may be smaller; a
    // duplicate is not looked for.
    g_registry.WriteString(kSection, FavoriteName(count), folder);
    g_registry.WriteInt(kSection, "FavoriteCount", count + 1);
}

OtherFolders GetOtherFolders()
{
    const int value = g_registry.GetInt(kSection, "OtherFolders", 0);
    if (value == 0)
        return OtherFolders::AddAutomatically;
    // Any other number, such as 7, counts as Ask.
    return value == 2 ? OtherFolders::Never : OtherFolders::Ask;
}

void SetOtherFolders(OtherFolders choice)
{
    g_registry.WriteInt(kSection, "OtherFolders", static_cast<int>(choice));
}

CString GetDefaultDestination()
{
    const CString folder = g_registry.GetString(kSection, "DefaultDestination");
    if (!folder.IsEmpty())
        return folder;
    return GetFirstFixedDrive(true) + "unzipped";
}

void SetDefaultDestination(const CString& folder)
{
    g_registry.WriteString(kSection, "DefaultDestination", folder);
}

CString ProposeDestination(const CString& archivePath)
{
    return WithSeparator(GetDefaultDestination()) + FileNameOf(archivePath);
}

int GetSearchOption()
{
    // Given as stored; CWizardSearchDialog checks the range before it uses the number.
    return g_registry.GetInt(kSection, "SearchOption", 0);
}

void SetSearchOption(int option)
{
    g_registry.WriteInt(kSection, "SearchOption", option);
}

} // namespace WizardSettings
