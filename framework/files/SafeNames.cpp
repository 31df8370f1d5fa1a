#include "framework/files/SafeNames.h"

#include "framework/utilities/NameText.h"
#include "platform/os/CodePage.h"

#include <cctype>

namespace
{

bool IsDeviceName(CString name)
{
    name.MakeUpper();
    const CString port = name.Left(3);
    if (port == "COM" || port == "LPT")
        return name.GetLength() == 4 && name[3] >= '1' && name[3] <= '9';
    return name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" ||
           name == "CONOUT$";
}

// A lead byte without its trail byte would swallow the separator that follows the name in a path.
bool EndsInsideCharacter(const CString& name)
{
    int index = 0;
    while (index < name.GetLength())
        index += os::IsLeadByte(name[index]) ? 2 : 1;
    return index > name.GetLength();
}

} // namespace

void AvoidReservedDeviceName(CString& name)
{
    // Windows looks only at what precedes the first dot, and ignores blanks at the end of that.
    const int dot = name.Find('.');
    CString stem = dot < 0 ? name : name.Left(dot);
    stem.TrimRight();
    if (IsDeviceName(stem))
        name = stem + 'X' + name.Mid(stem.GetLength());
}

void AvoidAuxName(CString& name)
{
    if (name.GetLength() == 3 && name.CompareNoCase("aux") == 0)
        name += 'X';
}

CString MakeSafeDiskName(CString name)
{
    MakeValidFileName(name);
    AvoidReservedDeviceName(name);
    if (EndsInsideCharacter(name))
        name.SetAt(name.GetLength() - 1, '_');
    // Windows drops dots and blanks from the end of a name.
    for (int i = name.GetLength() - 1; i >= 0 && (name[i] == '.' || name[i] == ' '); --i)
        name.SetAt(i, '_');
    return name.IsEmpty() ? "_" : name;
}

CString MakeSafeEntryName(const CString& name, bool topLevel)
{
    CString safeName = name.GetString(); // up to the first NUL
    safeName.Replace('\\', '_');
    safeName.Replace('/', '_');
    if (EndsInsideCharacter(safeName))
        safeName.SetAt(safeName.GetLength() - 1, '_');
    if (safeName == "." || safeName == "..")
        safeName.Replace('.', '_');
    if (topLevel && std::isalpha(static_cast<BYTE>(safeName[0])) && safeName[1] == ':')
        safeName.SetAt(1, '_');
    return safeName.IsEmpty() ? "_" : safeName;
}
