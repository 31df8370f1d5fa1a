#pragma once

#include "framework/files/TessaryFile.h"

// Temporary copies on disk that could not be deleted yet, usually because a viewer still has them open.
class CTempFileManager
{
public:
    void Add(CTessaryFile* file) { m_files.emplace_back(file); }

    // False when some are left. Those are tried again by the next call, unless they are to be forgotten.
    bool DeleteAll(bool forgetFailures);

private:
    std::vector<CRefPtr<CTessaryFile>> m_files;
};

extern CTempFileManager g_tempFileManager;

// Deletes a temporary copy, even where it took the read-only attribute from its original. One that is gone
// already is no failure.
void DeleteTemporaryItem(CTessaryFile* item);
