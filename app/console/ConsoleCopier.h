#pragma once

#include "app/console/CLIProgressManager.h"
#include "framework/files/TreeCopier.h"

#include <unordered_map>

// Adds or extracts with nobody to ask: folders are merged, no file is replaced, an item that fails does not
// stop the others, and whatever is left out is said.
class CConsoleCopier : private CTreeCopier
{
public:
    // The archive file, if there is one yet, is never copied.
    CConsoleCopier(const CCompressData& options, CCLIProgressManager& progress, CTessaryFile* archiveFile);

    void CopyItem(CTessaryFile* source, CTessaryFile* destination);

private:
    void CopyChild(CTessaryFile* child, CTessaryFile* target) override;
    void FinishInTurn(CTessaryFile* source, const std::function<void()>& finish) override;
    // After the files handed over before, so that the lines come in the order of the items.
    void PrintMessage(UINT messageId, const CString& argument);
    bool ConfirmReplace(CTessaryFile* source, CTessaryFile* existing) override;

    CCLIProgressManager& m_console;
    CRefPtr<CTessaryFile> m_archiveFile;
    // The source of each file written so far, by the copy's path in lower case.
    std::unordered_map<CString, CRefPtr<CTessaryFile>> m_sources;
};
