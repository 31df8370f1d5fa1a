#pragma once

#include "framework/files/TessaryFile.h"

#include <functional>

// Gives finished temporary files their names in their folder, all of them or none: the files that had those
// names are only moved aside until the last step has worked, and come back if it is never reached.
class CReplaceTransaction
{
public:
    CReplaceTransaction(CTessaryFile* folder, CProgressManager* progress)
        : m_folder(folder), m_progress(progress)
    {
    }

    CReplaceTransaction(const CReplaceTransaction&) = delete;
    CReplaceTransaction& operator=(const CReplaceTransaction&) = delete;
    ~CReplaceTransaction();

    // Both return the file that then has the name and the new contents.
    CRefPtr<CTessaryFile> Place(CTessaryFile* staged, const CString& name);
    // Replaces in one step, so a transaction of one file never leaves the name unused.
    CRefPtr<CTessaryFile> PlaceLast(CTessaryFile* staged, const CString& name);

private:
    // Null when the name is free. Throws when what has it must not be replaced.
    CRefPtr<CTessaryFile> FindReplaced(const CString& name) const;
    CRefPtr<CTessaryFile> SwapInto(CTessaryFile* entry, CTessaryFile* staged);
    void MoveAside(CTessaryFile* file);
    void Rename(CTessaryFile* file, const CString& name);

    CRefPtr<CTessaryFile> m_folder;
    CProgressManager* m_progress;
    std::vector<std::function<void()>> m_undoSteps;
    // These hold the old contents.
    std::vector<CRefPtr<CTessaryFile>> m_obsolete;
};
