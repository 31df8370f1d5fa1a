/*
 * Keeps the recent files in the registry, one value for each slot, and shortens the names shown
 * for files of the current folder.
 */
#include "app/frames/MyRecentFileList.h"

#include "framework/registry/Registry.h"
#include "platform/os/Registry.h"
#include "platform/os/win32/Win32.h"

void CMyRecentFileList::ReadList()
{
    // Slots count from 0 and entries from 1: slot 0 is read from the entry numbered 1.
    for (int index = 0; index < GetSize(); ++index)
        m_names[static_cast<size_t>(index)] =
            g_registry.GetString(m_strSectionName, FormatText(m_strEntryFormat, index + 1));
}

// An entry that has become empty is deleted too: left in place, a removed file would come back at the next
// start.
void CMyRecentFileList::WriteList()
{
    // This key serves the deletions, while the writes go through g_registry; if it can't be
    // opened, neither is done.
    os::KeyHandle section;
    if (os::OpenKey(os::kCurrentUser, g_registry.GetRoot() + m_strSectionName, true, section) != 0)
        return;
    for (int index = 0; index < GetSize(); ++index)
    {
        const CString entry = FormatText(m_strEntryFormat, index + 1);
        const CString& name = m_names[static_cast<size_t>(index)];
        if (name.IsEmpty())
            os::DeleteValue(section.get(), entry);
        else
            g_registry.WriteString(m_strSectionName, entry, name);
    }
}

CString CMyRecentFileList::GetDisplayName(int index) const
{
    const CString& path = m_names[static_cast<size_t>(index)];
    // Without a backslash ReverseFind gives -1, so the name starts at 0.
    const int nameStart = path.ReverseFind('\\') + 1;
    char current[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    CString folder = length && length < sizeof current ? CString(current) : CString();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\')
        folder += '\\';
    if (!folder.IsEmpty() && path.Left(nameStart).CompareNoCase(folder) == 0)
        return path.Mid(nameStart);
    return CRecentFileList::GetDisplayName(index);
}
