#pragma once

#include "platform/String.h"

#include <vector>

// Drives, each named by its root, such as "C:\".
namespace os
{

enum class DriveType
{
    Removable,
    Fixed,
    Other
};

std::vector<CString> GetDriveRoots();
DriveType GetTypeOfDrive(const char* root);

// 0 when the drive does not answer.
FileSize GetFreeBytes(const char* root);

// Empty when the drive does not answer.
CString GetDriveLabel(const char* root);
void SetDriveLabel(const char* root, const char* label);

} // namespace os
