#include "framework/multipart/ReplaceTransaction.h"

#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryFileException.h"

namespace
{

// An entry keeps its identity, its place and its details, and takes only the data.
bool IsArchiveEntry(const CTessaryFile* file)
{
    return file && file->GetFileSystem().Get() != &g_dosFileSystem;
}

} // namespace

CReplaceTransaction::~CReplaceTransaction()
{
    for (; !m_undoSteps.empty(); m_undoSteps.pop_back())
        IgnoreErrors(m_undoSteps.back());
}

CRefPtr<CTessaryFile> CReplaceTransaction::Place(CTessaryFile* staged, const CString& name)
{
    const CRefPtr<CTessaryFile> existing = FindReplaced(name);
    if (IsArchiveEntry(existing))
        return SwapInto(existing, staged);
    if (existing)
        MoveAside(existing);
    Rename(staged, name);
    return staged;
}

CRefPtr<CTessaryFile> CReplaceTransaction::PlaceLast(CTessaryFile* staged, const CString& name)
{
    CRefPtr<CTessaryFile> placed = staged;
    if (const CRefPtr<CTessaryFile> existing = FindReplaced(name); IsArchiveEntry(existing))
        placed = SwapInto(existing, staged);
    else
        staged->Replace(name);

    m_undoSteps.clear();
    for (const CRefPtr<CTessaryFile>& file : m_obsolete)
        IgnoreErrors([&] { file->Delete(); });
    return placed;
}

CRefPtr<CTessaryFile> CReplaceTransaction::FindReplaced(const CString& name) const
{
    const CRefPtr<CTessaryFile> existing = m_folder->FindChild(name);
    if (existing && (existing->IsDirectory() || (!IsArchiveEntry(existing) && existing->IsReadOnly())))
        ThrowFileException(os::kErrorAccessDenied, existing);
    return existing;
}

CRefPtr<CTessaryFile> CReplaceTransaction::SwapInto(CTessaryFile* entry, CTessaryFile* staged)
{
    const auto swap = [this, target = CRefPtr(entry), source = CRefPtr(staged)] {
        target->SwapContents(source, m_progress);
    };
    swap();
    m_undoSteps.push_back(swap);
    m_obsolete.push_back(staged);
    return entry;
}

void CReplaceTransaction::MoveAside(CTessaryFile* file)
{
    const CRefPtr<CTessaryFile> placeholder = m_folder->CreateTemporaryFile();
    placeholder->Delete();
    Rename(file, placeholder->GetName());
    m_obsolete.push_back(file);
}

void CReplaceTransaction::Rename(CTessaryFile* file, const CString& name)
{
    const CString oldName = file->GetName();
    file->Rename(name);
    m_undoSteps.push_back([renamed = CRefPtr(file), oldName] { renamed->Rename(oldName); });
}
