#pragma once

#include "platform/String.h"

#include <vector>

class CCmdUI;

// The most recently used files, newest first, kept in a section of the program's registry key and shown in
// the File menu in place of a placeholder item with the first command id.
class CRecentFileList
{
public:
    CRecentFileList(UINT firstId, const char* section, const char* entryFormat, int size,
                    int maximumDisplayLength = 64);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_names.size()); }
    const CString& operator[](int index) const { return m_names[static_cast<size_t>(index)]; }

    // Puts the file first; a name already listed (in any case) moves up.
    virtual void Add(const char* path);
    virtual void Remove(int index);
    virtual void ReadList();
    virtual void WriteList();
    // The item's text: the path, or when that is too long its drive, "..." and as many of its last names as
    // fit, at least the file's own.
    virtual CString GetDisplayName(int index) const;
    // Replaces the placeholder (or the entries shown before) by "&1 name", "&2 name"...; an empty list shows
    // the placeholder, disabled.
    virtual void UpdateMenu(CCmdUI* cmdUI);

protected:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
    CString m_strOriginal;
    std::vector<CString> m_names;
};
