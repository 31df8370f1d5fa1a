#include "archive/EntryList.h"

#include "archive/Archiver.h"
#include "archive/ShortNameMaker.h"

CEntryList::CEntryList() = default;
CEntryList::~CEntryList() = default;

CArchiverFile* CEntryList::Find(const CString& name) const
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : found->second->entry.Get();
}

std::vector<CRefPtr<CArchiverFile>> CEntryList::GetAll() const
{
    std::vector<CRefPtr<CArchiverFile>> entries;
    entries.reserve(m_items.size());
    for (const Item& item : m_items)
        entries.push_back(item.entry);
    return entries;
}

void CEntryList::Add(CArchiverFile* entry)
{
    m_index[entry->GetName()] = m_items.insert(m_items.end(), {entry, {}});
    m_folderCount += entry->IsFolder();
}

void CEntryList::Remove(const CString& name)
{
    const auto item = m_index.extract(name).mapped();
    m_folderCount -= item->entry->IsFolder();
    m_items.erase(item);
}

void CEntryList::Rename(const CString& oldName, const CString& newName)
{
    const auto item = m_index.extract(oldName).mapped();
    item->shortName.Empty();
    m_index[newName] = item;
}

CString CEntryList::GetShortName(const CString& name) const
{
    const Item& item = *m_index.at(name);
    if (item.shortName.IsEmpty())
        AssignShortNames();
    return item.shortName;
}

void CEntryList::AssignShortNames() const
{
    CShortNameMaker maker;
    for (const Item& item : m_items)
        maker.Reserve(item.shortName);
    for (const Item& item : m_items)
    {
        if (item.shortName.IsEmpty())
            item.shortName = maker.Make(item.entry->GetName());
    }
}
