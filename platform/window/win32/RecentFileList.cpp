/*
 * Keeps a fixed number of slots in which an empty name marks an unused one. Reading and writing
 * the list go through the application's profile, while adding and removing change the names in
 * memory alone, so a change lasts only once WriteList has run. The menu is rebuilt from the slots
 * at each update, and an item's command id minus the first id gives its slot.
 */
#include "platform/window/win32/RecentFileList.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CmdUI.h"

#include <algorithm>

namespace
{

CString FullPath(const char* path)
{
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    // On success the length excludes the terminator; when the buffer is too small it is the size
    // needed, which is not below sizeof full. That case and a failure (0) keep the path as given.
    return length && length < sizeof full ? CString(full) : CString(path);
}

// A menu shows '&' as a mnemonic mark unless it is doubled.
CString DoubleAmpersands(const CString& text)
{
    CString doubled;
    for (int index = 0; index < text.GetLength(); index = text.NextIndex(index))
    {
        const CString character = text.Mid(index, text.NextIndex(index) - index);
        doubled += character;
        if (character == "&")
            doubled += '&';
    }
    return doubled;
}

} // namespace

CRecentFileList::CRecentFileList(UINT firstId, const char* section, const char* entryFormat, int size,
                                 int maximumDisplayLength)
    : m_nStart(firstId), m_strSectionName(section), m_strEntryFormat(entryFormat),
      m_nMaxDisplayLength(maximumDisplayLength), m_names(static_cast<size_t>(std::max(size, 0)))
{
}

void CRecentFileList::Add(const char* path)
{
    if (m_names.empty())
        return;
    const CString full = FullPath(path);
    auto found = std::find_if(m_names.begin(), m_names.end(),
                              [&](const CString& name) { return name.CompareNoCase(full) == 0; });
    // A new name takes over the last slot. From A B C D, adding C gives C A B D, and adding E
    // gives E A B C.
    if (found == m_names.end())
        found = m_names.end() - 1;
    // Everything before the old place moves down one.
    std::rotate(m_names.begin(), found, found + 1);
    m_names.front() = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_names.erase(m_names.begin() + index);
    // An empty name at the end keeps the number of slots, which GetSize reports and the loops rely
    // on.
    m_names.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    for (int index = 0; index < GetSize(); ++index)
    {
        const CString entry = FormatText(m_strEntryFormat, index + 1);
        m_names[static_cast<size_t>(index)] =
            app ? app->GetProfileString(m_strSectionName, entry) : CString();
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int index = 0; index < GetSize(); ++index)
    {
        const CString entry = FormatText(m_strEntryFormat, index + 1);
        const CString& name = m_names[static_cast<size_t>(index)];
        app->WriteProfileString(m_strSectionName, entry, name.IsEmpty() ? nullptr : name.GetString());
    }
}

CString CRecentFileList::GetDisplayName(int index) const
{
    const CString& path = m_names[static_cast<size_t>(index)];
    if (path.GetLength() <= m_nMaxDisplayLength)
        return path;
    const int fileStart = path.ReverseFind('\\') + 1;
    const CString fileName = path.Mid(fileStart);
    // The root: "C:\" or "\\server\share\".
    int rootEnd = path.Find('\\');
    if (path.Left(2) == "\\\\")
    {
        rootEnd = path.Find('\\', 2);
        // For "\\server\share\dir\a.txt" this finds the '\' after "share"; without one the root
        // counts as missing.
        rootEnd = rootEnd < 0 ? -1 : path.Find('\\', rootEnd + 1);
    }
    // With no root, or a file directly in it, there are no folders to leave out.
    if (rootEnd < 0 || rootEnd + 1 >= fileStart)
        return fileName;
    const CString head = path.Left(rootEnd + 1) + "...";
    // Whole folder names from the end while they fit; `tail` is at the '\' before them.
    int tail = fileStart - 1;
    for (;;)
    {
        const int slash = path.Left(tail).ReverseFind('\\');
        // With a limit of 20, "C:\Work\Plans\May\a.txt" (23 characters) has a head of 6. The '\'
        // before May gives 6 + 23 - 13 = 16 and fits, the one before Plans gives 22 and does not,
        // so the result is "C:\...\May\a.txt".
        if (slash <= rootEnd || head.GetLength() + path.GetLength() - slash > m_nMaxDisplayLength)
            break;
        tail = slash;
    }
    const CString shortened = head + path.Mid(tail);
    // Even the head and the file name together may be too long; the bare name is then returned
    // whatever its length.
    return shortened.GetLength() <= m_nMaxDisplayLength ? shortened : fileName;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI)
{
    const HMENU menu = cmdUI->m_pMenu;
    if (!menu)
        return;
    // The placeholder's text must be read before the loop below deletes the item, and is kept for
    // when the list is empty again.
    if (m_strOriginal.IsEmpty())
    {
        char text[256] = {};
        GetMenuStringA(menu, cmdUI->m_nID, text, sizeof text, MF_BYCOMMAND);
        m_strOriginal = text;
    }
    for (int index = 0; index < GetSize(); ++index)
        DeleteMenu(menu, m_nStart + static_cast<UINT>(index), MF_BYCOMMAND);

    int shown = 0;
    for (int index = 0; index < GetSize(); ++index)
    {
        if (m_names[static_cast<size_t>(index)].IsEmpty())
            continue;
        // Number and id follow the slot, the position follows the items shown: with slots 0 and 2
        // filled, "&1" and "&3" stand next to each other.
        const CString text =
            FormatText("&%d %s", index + 1, DoubleAmpersands(GetDisplayName(index)).GetString());
        InsertMenuA(menu, cmdUI->m_nIndex + static_cast<UINT>(shown), MF_BYPOSITION | MF_STRING,
                    m_nStart + static_cast<UINT>(index), text);
        ++shown;
    }
    if (!shown)
    {
        InsertMenuA(menu, cmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
        shown = 1;
    }
    // The update goes on after the entries.
    cmdUI->m_nIndex += static_cast<UINT>(shown - 1);
    cmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    cmdUI->m_bEnableChanged = true;
}
