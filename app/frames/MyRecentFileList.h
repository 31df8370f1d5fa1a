#pragma once

#include "platform/window/win32/RecentFileList.h"

// The recent files, kept in a section of the program's own registry key. A file of the current folder is
// shown by its name alone.
class CMyRecentFileList : public CRecentFileList
{
public:
    using CRecentFileList::CRecentFileList;

    void ReadList() override;
    void WriteList() override;
    CString GetDisplayName(int index) const override;
};
