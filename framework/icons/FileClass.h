#pragma once

#include "platform/String.h"

#include <optional>

// What the system's registry says about a kind of file. What it does not say is empty.
struct FileClass
{
    CString typeText;
    // "path,index"
    CString iconLocation;
    bool alwaysShowsExtension = false;
};

FileClass ReadClassInfo(const CString& className);

// The extension has its dot. Nothing when it is empty or names no class.
std::optional<FileClass> FindFileClass(const CString& extension);
