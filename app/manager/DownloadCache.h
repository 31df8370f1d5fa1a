#pragma once

#include "framework/files/TessaryFile.h"

#include <optional>

class CProgressManager;

// Archives opened straight from Internet Explorer's download cache are moved into the folder that the user
// keeps for them ("AutoLoadDirectory"), so that they outlive the cache. Only while "EnableIEAutoLoad" is on.
//
// Nothing when the path does not lie in the cache (or is not there): the caller opens it as usual. Otherwise
// the file to open, where it lies now, or null when the user cancelled the open.
std::optional<CRefPtr<CTessaryFile>> TakeOutOfDownloadCache(const CString& fullPath, CProgressManager* progress);

// The cache's folder as the browser keeps it, empty when there is none.
CString GetDownloadCacheDirectory();
