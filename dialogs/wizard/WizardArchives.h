#pragma once

#include "platform/String.h"

#include <ctime>
#include <functional>
#include <vector>

// The archive types the wizard lists, by index: the items of its type combo and the images of its list.
constexpr int kWizardTypeCount = 17;
constexpr int kWizardAllArchives = 16;

// The type index of a file name by its extension, or -1 when the wizard does not take it for an archive.
int GetWizardArchiveType(const CString& name);
// Whether a row of that type shows under the combo's choice.
bool WizardTypeMatches(int archiveType, int chosenType);

// A readme is "README" with any extension (README.TXT, readme.1st), or "READ.ME", in any case; "readdir.c" or
// "reader.exe" are not.
bool IsReadmeName(const CString& name);

// Removable drives make the system ask for a disk, and network drives can hold whole servers: the automatic
// search keeps to the fixed ones unless every drive is asked for.
bool ShouldSearchDrive(UINT driveType, bool everyDrive);
// Roots such as "C:\" of the drives that ShouldSearchDrive takes.
std::vector<CString> ListSearchDrives(bool everyDrive);

// The last-write time of a file, as seconds since 1970; false when it cannot be opened. The file is closed again.
bool ReadLastWriteTime(const CString& path, std::time_t& time);

using WizardArchiveFound = std::function<void(const CString& name, const CString& folder, std::time_t time)>;

// The archives directly in the folder (not in its sub-folders), each with the folder as it was given.
void ListArchivesInFolder(const CString& folder, const WizardArchiveFound& found);

// What a recursive search reports and how it is stopped.
struct CWizardSearchSink
{
    // A folder is entered; false stops the whole search.
    std::function<bool(const CString& folder)> enterFolder;
    std::function<void(const CString& name, const CString& folder, std::time_t time)> addArchive;
    // Called every 30 entries; false stops the whole search.
    std::function<bool()> keepGoing;
};

// Searches the folder and its sub-folders for archives; false when it was stopped. Every listing is closed,
// also of a search that stops.
bool SearchFolderForArchives(const CString& folder, const CWizardSearchSink& sink);
