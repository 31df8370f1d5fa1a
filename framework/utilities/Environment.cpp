#include "framework/utilities/Environment.h"

#include "framework/paths/PathFunctions.h"
#include "platform/os/Process.h"
#include "platform/os/Resources.h"
#include "platform/os/Volume.h"
#include "resources/strings/application.h"

#include <algorithm>

CString GetProgramPath()
{
    return os::GetExecutablePath();
}

CString GetFileVersionText()
{
    const CString version(os::GetVersionValue(GetProgramPath(), "FileVersion"));
    return version.IsEmpty() ? LoadResourceString(IDS_VERSION_UNAVAILABLE) : version;
}

CString GetFirstFixedDrive(bool fallBackToFirst)
{
    const std::vector<CString> roots = os::GetDriveRoots();
    for (const CString& root : roots)
    {
        if (os::GetTypeOfDrive(root) == os::DriveType::Fixed)
            return root;
    }
    return fallBackToFirst && !roots.empty() ? roots.front() : CString();
}

CString ExpandEnvironmentText(const CString& text)
{
    return os::ExpandEnvironment(text);
}

CString MakeUniqueTempName(const CString& path, const CString& baseName)
{
    const int separator = std::max({path.ReverseFind('\\'), path.ReverseFind('/'), path.ReverseFind(':')});
    const CString prefix = path.Left(separator + 1) + baseName;
    for (int number = 0;; ++number)
    {
        const CString name = prefix + FormatText("%d.tmp", number);
        if (!FileExists(name))
            return name;
    }
}
