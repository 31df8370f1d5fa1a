/*
 * Deletes temporary items, children before their parent, and keeps a list of those still to be
 * deleted. DeleteAll works through that list, and TryDelete turns a file exception into false so
 * that one failure does not stop the rest. What failed becomes the new list, unless it is to be
 * forgotten.
 */
#include "framework/temp/TempFileManager.h"

#include "framework/errors/TessaryFileException.h"

CTempFileManager g_tempFileManager;

namespace
{

bool TryDelete(CTessaryFile* file)
{
    try
    {
        DeleteTemporaryItem(file);
        return true;
    }
    catch (CTessaryFileException* exception)
    {
        exception->Delete();
        return false;
    }
}

} // namespace

bool CTempFileManager::DeleteAll(bool forgetFailures)
{
    std::vector<CRefPtr<CTessaryFile>> failures;
    for (const CRefPtr<CTessaryFile>& file : m_files)
    {
        if (!TryDelete(file))
            failures.push_back(file);
    }
    // Replaced only now, because the loop above walks m_files itself.
    m_files = forgetFailures ? decltype(failures)() : failures;
    return failures.empty();
}

void DeleteTemporaryItem(CTessaryFile* item)
{
    if (!item->Exists())
        return;
    for (const CRefPtr<CTessaryFile>& child : item->GetChildren())
        DeleteTemporaryItem(child);
    if (item->IsReadOnly())
        item->SetAttributes(0, kAttrAll);
    item->Delete();
}
