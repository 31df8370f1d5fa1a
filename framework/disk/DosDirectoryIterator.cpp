#include "framework/disk/DosDirectoryIterator.h"

#include "framework/errors/TessaryFileException.h"
#include "platform/os/CodePage.h"

namespace
{

// "README.TXT" is shown as "Readme.txt".
CString SoftenDosName(const CString& name)
{
    constexpr int kLongestStem = 8;
    constexpr int kExtensionLength = 3;
    const int dot = name.Find('.');
    CString upper = name;
    upper.MakeUpper();
    if (dot < 0 || dot > kLongestStem || name.GetLength() != dot + 1 + kExtensionLength || upper != name)
        return name;

    const int firstLength = os::IsLeadByte(name[0]) ? 2 : 1;
    CString rest = name.Mid(firstLength);
    rest.MakeLower();
    return name.Left(firstLength) + rest;
}

} // namespace

CDosDirectoryIterator::CDosDirectoryIterator(CTessaryFile* directory, bool includeDots)
    : m_directory(directory), m_includeDots(includeDots), m_reader(directory->GetPath('\\'))
{
}

bool CDosDirectoryIterator::Next()
{
    while (m_reader.Next(m_name, m_shortName))
    {
        if (m_includeDots || (m_name != "." && m_name != ".."))
            return true;
    }
    return false;
}

CRefPtr<CTessaryFile> CDosDirectoryIterator::GetCurrent() const
{
    // The 8.3 alias reaches a file whose long name the code page cannot spell.
    CRefPtr<CTessaryFile> child = m_directory->FindChild(SoftenDosName(m_name));
    if (!child && !m_shortName.IsEmpty())
        child = m_directory->FindChild(SoftenDosName(m_shortName));
    // Such as "aux.txt", which Windows takes for a device.
    if (!child)
        ThrowFileExceptionForName(os::kErrorInvalidName, m_directory->GetPath('\\') + '\\' + m_name);
    return child;
}
