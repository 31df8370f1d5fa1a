#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"

#include <list>
#include <unordered_map>

class CArchiverFile;

// The children of a folder in an archive, in the order in which they were added. Their names are unique, and
// every operation on one of them takes constant time, however large the folder.
class CEntryList
{
public:
    CEntryList();
    ~CEntryList();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetFolderCount() const { return m_folderCount; }
    CArchiverFile* Find(const CString& name) const;
    std::vector<CRefPtr<CArchiverFile>> GetAll() const;

    void Add(CArchiverFile* entry);
    void Remove(const CString& name);
    void Rename(const CString& oldName, const CString& newName);

    // An 8.3 name that no other child has.
    CString GetShortName(const CString& name) const;

private:
    struct Item
    {
        CRefPtr<CArchiverFile> entry;
        // Few operations need short names, so they are made when first asked for.
        mutable CString shortName;
    };

    void AssignShortNames() const;

    std::list<Item> m_items;
    std::unordered_map<CString, std::list<Item>::iterator> m_index;
    int m_folderCount = 0;
};
