#include "platform/os/Volume.h"

#include "platform/os/posix/Paths.h"

#include <fstream>
#include <sys/statvfs.h>

namespace os
{
namespace
{

// Where Wine keeps it.
constexpr const char* kLabelFile = ".windows-label";

// Empty when there is no such drive.
std::string FindDrive(const char* root)
{
    return root[0] != '\0' && root[1] == ':' ? GetDriveDirectory(root[0]) : "";
}

} // namespace

std::vector<CString> GetDriveRoots()
{
    std::vector<CString> roots;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        if (!GetDriveDirectory(letter).empty())
            roots.push_back(CString(letter) + ":\\");
    }
    return roots;
}

DriveType GetTypeOfDrive(const char* root)
{
    if (FindDrive(root).empty())
        return DriveType::Other;
    return std::toupper(root[0]) <= 'B' ? DriveType::Removable : DriveType::Fixed;
}

FileSize GetFreeBytes(const char* root)
{
    struct statvfs status;
    return statvfs(FindDrive(root).c_str(), &status) == 0 ? status.f_bavail * status.f_frsize : 0;
}

CString GetDriveLabel(const char* root)
{
    std::string label;
    if (const std::string drive = FindDrive(root); !drive.empty())
        std::getline(std::ifstream(drive + kLabelFile), label);
    return CString(label);
}

void SetDriveLabel(const char* root, const char* label)
{
    if (const std::string drive = FindDrive(root); !drive.empty())
        std::ofstream(drive + kLabelFile) << label;
}

} // namespace os
