#pragma once

#include "framework/files/TessaryFile.h"

// The files that a command line names. Paths may be relative, and may have either kind of slash.

// Absolute, with '\' between its names and none at the end.
CString MakeFullPath(const CString& path);

// Throws when there is no such file or folder.
CRefPtr<CTessaryFile> FindConsoleFile(const CString& path);
CRefPtr<CTessaryFile> GetCurrentFolder();

bool HasWildcards(const CString& pattern);
// The full paths of the files and folders that match, spelt as on the disk. Only the last name may have
// wildcards, and its folder has to exist.
std::vector<CString> FindMatchingPaths(const CString& pattern);
