#include "framework/paths/FileSystemPath.h"

namespace
{

CString GetLastComponent(const CString& path)
{
    return path.Mid(path.ReverseFind('\\') + 1);
}

} // namespace

CString CFileSystemPath::GetFileName() const
{
    return GetLastComponent(m_text);
}

CString CFileSystemPath::GetTitle() const
{
    const int dot = m_text.ReverseFind('.');
    return GetLastComponent(dot < 0 ? m_text : m_text.Left(dot));
}

CString CFileSystemPath::GetExtension() const
{
    const int dot = m_text.ReverseFind('.');
    return dot < 0 ? CString() : m_text.Mid(dot + 1);
}

CString CFileSystemPath::GetDirectory() const
{
    constexpr int kDriveLength = 2;
    const int separator = m_text.ReverseFind('\\');
    return m_text.Left(separator == kDriveLength ? separator + 1 : separator);
}

CString CFileSystemPath::GetWithSeparator(char separator) const
{
    CString text = m_text;
    text.Replace('\\', separator);
    return text;
}

void CFileSystemPath::SetFileName(const CString& name)
{
    m_text = m_text.Left(m_text.ReverseFind('\\') + 1) + GetLastComponent(name);
}

void CFileSystemPath::SetExtension(const CString& extension)
{
    const int dot = m_text.ReverseFind('.');
    if (dot >= 0)
        m_text = m_text.Left(dot + 1) + extension;
    else if (!extension.IsEmpty())
        m_text += '.' + extension;
}

void CFileSystemPath::PrependDirectory(const CString& directory)
{
    m_text = directory + '\\' + m_text;
}
