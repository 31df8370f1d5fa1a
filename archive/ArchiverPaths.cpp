// How CArchiver turns the paths of an archive's directory, which cannot be trusted, into entries.

#include "archive/Archiver.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/SafeNames.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/progress/ProgressManager.h"
#include "resources/strings/archive.h"

namespace
{

// Far beyond what fits into a path on disk. Trees are walked recursively, so there has to be some limit.
constexpr std::size_t kMaxDepth = 256;

void GiveTemporaryName(CArchiverFile& entry)
{
    const CRefPtr<CTessaryFile> placeholder = entry.GetParent()->CreateTemporaryFile();
    placeholder->Delete();
    entry.Rename(placeholder->GetName());
}

} // namespace

std::vector<CString> CArchiver::SplitEntryPath(const CString& path, char separator)
{
    std::vector<CString> names;
    bool changed = path[0] == separator;
    for (const CString& component : SplitText(path, separator))
    {
        if (component.IsEmpty() || component == ".")
            continue;
        if (names.size() == kMaxDepth)
            ThrowArchiverException(ArchiveError::BadEntry);
        CString name = MakeSafeEntryName(component, names.empty());
        AvoidAuxName(name);
        changed = changed || name != component;
        names.push_back(name);
    }
    if (m_limits.folders == 0 && names.size() > 1)
    {
        names = {names.back()};
        changed = true;
    }

    if (changed && m_readProgress && !names.empty())
    {
        CString safePath;
        for (const CString& name : names)
            safePath += safePath.IsEmpty() ? name : separator + name;
        m_readProgress->OnUnsafeName(path, safePath);
    }
    return names;
}

CRefPtr<CArchiverFile> CArchiver::EnterFolder(CArchiverFile& parent, const CString& name)
{
    if (const CRefPtr<CArchiverFile> child = parent.FindEntry(name))
    {
        if (!child->IsDirectory())
            ThrowArchiverException(ArchiveError::FileInsideFile, child);
        return child;
    }
    // A format without room for folders keeps the files, flattened.
    if (m_folderCount >= GetRoomLimits().folders)
        return &parent;
    return DynamicRefCast<CArchiverFile>(parent.CreateChild(name, kAttrDirectory));
}

CountLimits CArchiver::GetRoomLimits() const
{
    if (m_readLength < 0)
        return m_limits;
    // An archive spends a byte at least on every entry that it describes. So no sound archive has more
    // entries than bytes, and a small one cannot fill the memory with them, whatever the format allows to be
    // added. Never fewer than formats had as their limit before.
    constexpr FileSize kFewest = 0x10000;
    const int bound =
        static_cast<int>(std::clamp<FileSize>(m_readLength, kFewest, std::numeric_limits<int>::max()));
    return {bound, m_limits.folders == 0 ? 0 : bound};
}

ResolvedEntryPath CArchiver::ResolveEntryPath(const CString& path, char separator)
{
    if (!separator)
        separator = m_pathSeparator;
    std::vector<CString> names = SplitEntryPath(path, separator);

    ResolvedEntryPath result = {
        this, {}, !path.IsEmpty() && path.ReverseFind(separator) == path.GetLength() - 1};
    if (!names.empty())
    {
        result.name = names.back();
        names.pop_back();
    }
    for (const CString& name : names)
        result.folder = EnterFolder(*result.folder, name);
    return result;
}

CString CArchiver::GetReadFileName() const
{
    return m_readFile ? m_readFile->GetPartFileName(0) : CString();
}

CString CArchiver::GetUnnamedEntryName()
{
    const CString title = CFileSystemPath(GetReadFileName()).GetTitle();
    return title.IsEmpty() ? LoadResourceString(IDS_UNTITLED) : title;
}

CRefPtr<CArchiverFile> CArchiver::CreateEntryForPath(const CString& path, EntryKind kind, char separator)
{
    ResolvedEntryPath resolved = ResolveEntryPath(path, separator);
    const bool isFolder = kind == EntryKind::Folder ||
                          (kind == EntryKind::Unstated && resolved.isFolder && m_limits.folders != 0);
    // A file record whose path ends with a separator names the folder that the file is in, and no file.
    if (!isFolder && resolved.isFolder && !resolved.name.IsEmpty())
        resolved.folder = EnterFolder(*resolved.folder, std::exchange(resolved.name, {}));
    const bool unnamed = !isFolder && resolved.name.IsEmpty();
    if (unnamed)
        resolved.name = MakeSafeEntryName(GetUnnamedEntryName(), true);

    const CRefPtr<CArchiverFile> existing = resolved.folder->FindEntry(resolved.name);
    // A folder's record may well come after those of its contents.
    if (isFolder && (resolved.name.IsEmpty() || (existing && existing->IsFolder())))
        return existing;

    const bool displaces = existing && m_laterEntryKeepsName && !existing->IsFolder();
    if (displaces)
        GiveTemporaryName(*existing);
    const CRefPtr<CTessaryFile> entry =
        resolved.folder->CreateChildOrTemporary(resolved.name, isFolder ? kAttrDirectory : 0);
    if (existing && m_readProgress)
        m_readProgress->OnUnsafeName(path, (displaces ? *existing : *entry).GetPath(m_pathSeparator));
    // An empty name is how formats say that a member has none; anything else was taken away.
    else if (unnamed && !path.IsEmpty() && m_readProgress)
        m_readProgress->OnUnsafeName(path, entry->GetPath(m_pathSeparator));
    return DynamicRefCast<CArchiverFile>(entry);
}
