#pragma once

#include "archive/ArchiverFile.h"
#include "framework/files/DirectoryIterator.h"

// Goes through the children that a folder of an archive had when the iterator was made.
class CArchiverDirectoryIterator : public CDirectoryIterator
{
public:
    explicit CArchiverDirectoryIterator(std::vector<CRefPtr<CArchiverFile>> entries)
        : m_entries(std::move(entries))
    {
    }

    bool Next() override { return ++m_index < std::ssize(m_entries); }
    CRefPtr<CTessaryFile> GetCurrent() const override { return m_entries[m_index]; }

private:
    std::vector<CRefPtr<CArchiverFile>> m_entries;
    int m_index = -1;
};
