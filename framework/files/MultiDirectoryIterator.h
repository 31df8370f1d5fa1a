#pragma once

#include "framework/files/DirectoryIterator.h"

struct TreeWalkOptions
{
    // Yields a folder after its contents instead of before them.
    bool directoriesAfter = false;
    // A nested root is an archive opened inside the tree.
    bool includeNestedRoots = false;
    bool descendNested = false;
    // Enters only folders that report having subfolders.
    bool onlyNonEmpty = false;
};

// Walks everything below a folder, depth first.
class CMultiDirectoryIterator : public CDirectoryIterator
{
public:
    explicit CMultiDirectoryIterator(CTessaryFile* start, const TreeWalkOptions& options = {});

    bool Next() override;
    CRefPtr<CTessaryFile> GetCurrent() const override { return m_levels.back()->GetCurrent(); }

private:
    bool MayYield() const;
    bool Descend();

    TreeWalkOptions m_options;
    std::vector<std::unique_ptr<CDirectoryIterator>> m_levels;
    // The current item has been yielded, and its contents are still to come.
    bool m_descendNext = false;
};
