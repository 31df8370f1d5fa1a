/*
 * Walks a tree with a stack of iterators, one for each folder level being walked; the item of the
 * topmost one is the current item.
 */
#include "framework/files/MultiDirectoryIterator.h"

CMultiDirectoryIterator::CMultiDirectoryIterator(CTessaryFile* start, const TreeWalkOptions& options)
    : m_options(options)
{
    if (auto top = start->CreateIterator())
        m_levels.push_back(std::move(top));
}

bool CMultiDirectoryIterator::Next()
{
    // Descending waits until this call because pushing a level changes what GetCurrent returns,
    // and the caller had yet to look at the folder.
    if (std::exchange(m_descendNext, false))
        Descend();

    while (!m_levels.empty())
    {
        if (!m_levels.back()->Next())
        {
            m_levels.pop_back();
            // With the level gone, the parent's iterator still stands on the folder just
            // completed. An empty stack means the start folder, which is not yielded.
            if (m_options.directoriesAfter && !m_levels.empty() && MayYield())
                return true;
        }
        else if (!m_options.directoriesAfter && MayYield())
        {
            m_descendNext = true;
            return true;
        }
        else if (!Descend() && m_options.directoriesAfter && MayYield())
        {
            return true;
        }
    }
    return false;
}

bool CMultiDirectoryIterator::MayYield() const
{
    return m_options.includeNestedRoots || !GetCurrent()->IsFileSystemRoot();
}

bool CMultiDirectoryIterator::Descend()
{
    const CRefPtr<CTessaryFile> item = GetCurrent();
    if (!item->IsDirectory() || (item->IsFileSystemRoot() && !m_options.descendNested) ||
        (m_options.onlyNonEmpty && item->GetChildCount() == 0))
        return false;

    auto level = item->CreateIterator();
    if (!level)
        return false;
    m_levels.push_back(std::move(level));
    return true;
}
