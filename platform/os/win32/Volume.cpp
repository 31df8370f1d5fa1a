#include "platform/os/Volume.h"

#include "platform/os/win32/Calls.h"

namespace os
{

std::vector<CString> GetDriveRoots()
{
    std::vector<CString> roots;
    const DWORD present = GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        if (present >> (letter - 'A') & 1)
            roots.push_back(CString(letter) + ":\\");
    }
    return roots;
}

DriveType GetTypeOfDrive(const char* root)
{
    switch (GetDriveTypeA(root))
    {
    case DRIVE_REMOVABLE:
        return DriveType::Removable;
    case DRIVE_FIXED:
        return DriveType::Fixed;
    default:
        return DriveType::Other;
    }
}

FileSize GetFreeBytes(const char* root)
{
    const CQuietDrives quiet;
    ULARGE_INTEGER available;
    return GetDiskFreeSpaceExA(root, &available, nullptr, nullptr) ? available.QuadPart : 0;
}

CString GetDriveLabel(const char* root)
{
    const CQuietDrives quiet;
    char label[MAX_PATH + 1];
    return GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) ? label
                                                                                                   : "";
}

void SetDriveLabel(const char* root, const char* label)
{
    const CQuietDrives quiet;
    SetVolumeLabelA(root, label);
}

} // namespace os
