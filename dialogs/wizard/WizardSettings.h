#pragma once

#include "platform/String.h"

#include <vector>

// What the extract wizard keeps in the section "Wizard" of the program's registry key.
namespace WizardSettings
{

// What happens when an archive from a folder that is no favourite is opened.
enum class OtherFolders
{
    AddAutomatically = 0,
    Ask = 1,
    Never = 2,
};

// The non-empty favourites below "FavoriteCount", in their order.
std::vector<CString> GetFavorites();
// Writes the list from index 0 and its count; higher indexes left from a longer list are no longer read.
void SetFavorites(const std::vector<CString>& folders);
bool IsFavorite(const CString& folder);
void AddFavorite(const CString& folder);

OtherFolders GetOtherFolders();
void SetOtherFolders(OtherFolders choice);

// "DefaultDestination", or "unzipped" on the first fixed drive.
CString GetDefaultDestination();
void SetDefaultDestination(const CString& folder);
// The default destination with the archive's file name as its sub-folder: C:\unzipped\tools.zip.
CString ProposeDestination(const CString& archivePath);

int GetSearchOption();
void SetSearchOption(int option);

} // namespace WizardSettings
