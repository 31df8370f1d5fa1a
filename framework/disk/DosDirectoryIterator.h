#pragma once

#include "framework/files/DirectoryIterator.h"
#include "platform/os/File.h"

// Goes through one folder on disk.
class CDosDirectoryIterator : public CDirectoryIterator
{
public:
    // The dots are the entries "." and "..".
    CDosDirectoryIterator(CTessaryFile* directory, bool includeDots);

    bool Next() override;
    // Throws for an item that is listed and cannot be reached, such as one whose name the code page cannot
    // spell.
    CRefPtr<CTessaryFile> GetCurrent() const override;

private:
    CRefPtr<CTessaryFile> m_directory;
    bool m_includeDots;
    os::CDirectoryReader m_reader;
    CString m_name;
    CString m_shortName;
};
