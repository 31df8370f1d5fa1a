#pragma once

#include "framework/files/TessaryFile.h"

#include <functional>
#include <vector>

class CArchiverDocument;

using EntryList = std::vector<CRefPtr<CTessaryFile>>;

// The commands that the folder tree and the file list share, each on a list of entries: the tree gives its
// folder (or, on the archive's top item, the archive's children), the list its selection. Each shows its own
// failures; a cancel ends it quietly.

// Asks a destination for each entry and extracts it there.
void ExtractPaneEntries(CArchiverDocument& document, const EntryList& entries);
// Tests the entries, logging each failure, and ends with the summary in the progress window.
void TestPaneEntries(CArchiverDocument& document, const EntryList& entries);
// Compares each entry with a folder of the disk that is asked for it.
void ComparePaneEntries(CArchiverDocument& document, const EntryList& entries);
// The properties sheet over the entries; OK writes back attributes and comment.
void ShowPaneProperties(const EntryList& entries);
// Asks one password and gives it to every entry.
void SetPanePasswords(const EntryList& entries);
// Opens each entry that holds an archive as a nested archive; says so when one does not.
void OpenPaneSubarchives(CArchiverDocument& document, const EntryList& entries);

// Runs a command, showing what it throws; a cancel shows nothing.
void RunPaneCommand(const std::function<void()>& command);

// The total of the entries' data, for the progress bar.
FileSize TotalDataSize(const EntryList& entries);
// True when an archive of the entry's file system can take one file more.
bool HasRoomForFiles(CTessaryFile* entry);
