#include "framework/disk/DosFile.h"

#include "framework/disk/DosDirectoryIterator.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/SafeNames.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/paths/PathFunctions.h"
#include "framework/streams/DiskFileStream.h"
#include "platform/os/Volume.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDosFile, CTessaryFile)

namespace
{

// Whatever the caller did with the name, it cannot lead out of the folder.
void RefuseUnlessPlainName(const CString& name, const CString& path)
{
    if (name.FindOneOf("\\/:") >= 0)
        ThrowFileExceptionForName(os::kErrorInvalidName, path);
}

// For a folder of the name, Windows says that access is denied.
os::Error NameCreateNewFailure(os::Error result, const CString& path)
{
    return result == os::kErrorAccessDenied && FileExists(path) ? os::kErrorFileExists : result;
}

os::Error CreateEmptyFile(const CString& path, IfExists ifExists)
{
    os::OpenRequest request;
    request.read = request.write = true;
    request.disposition = ifExists == IfExists::Fail   ? os::Disposition::CreateNew
                          : ifExists == IfExists::Keep ? os::Disposition::OpenAlways
                                                       : os::Disposition::CreateAlways;
    const os::Error result = os::CFileHandle().Open(path, request);
    return ifExists == IfExists::Fail ? NameCreateNewFailure(result, path) : result;
}

// What a stream opened on a file that is made for it can be asked to do.
bool CanOpenNew(UINT mode)
{
    return (mode & kModeWrite) && !(mode & (kModeDeleteOnClose | kModeNoTruncate));
}

} // namespace

CDosFile::~CDosFile()
{
    Unregister();
}

void CDosFile::Unregister()
{
    if (!m_parent)
        return;
    const auto entry = m_parent->m_children.find(m_name);
    if (entry != m_parent->m_children.end() && entry->second == this)
        m_parent->m_children.erase(entry);
}

CString CDosFile::GetShortName() const
{
    const CString shortName = os::GetShortName(GetDiskPath());
    return shortName.IsEmpty() ? m_name : shortName;
}

CString CDosFile::GetTitle() const
{
    return m_name.Left(FindExtension(m_name));
}

CString CDosFile::GetExtension() const
{
    return m_name.Mid(FindExtension(m_name) + 1);
}

CString CDosFile::GetPath(char separator) const
{
    const CString folder = m_parent ? m_parent->GetPath(separator) : CString();
    return folder.IsEmpty() ? m_name : folder + separator + m_name;
}

CString CDosFile::GetChildPath(const CString& name) const
{
    const CString path = GetDiskPath();
    return path.IsEmpty() ? name : path + '\\' + name;
}

std::unique_ptr<CFileSystemPath> CDosFile::CreatePathObject() const
{
    return std::make_unique<CFileSystemPath>(m_name);
}

CString CDosFile::ResolveRootedPath(const CString& path) const
{
    return os::GetWorkingDirectory().Left(2) + path;
}

// Absolute, in one case, and ending in a separator.
CString CDosFile::GetComparablePath() const
{
    CString path = os::GetFullPath(GetChildPath("."));
    RemoveTrailingChar(path, '\\');
    path.MakeLower();
    return path + '\\';
}

bool CDosFile::IsSameFile(const CTessaryFile* other) const
{
    const auto* diskFile = dynamic_cast<const CDosFile*>(other);
    return diskFile && GetComparablePath() == diskFile->GetComparablePath();
}

bool CDosFile::IsInside(const CTessaryFile* folder) const
{
    const auto* diskFolder = dynamic_cast<const CDosFile*>(folder);
    return diskFolder && GetComparablePath().View().starts_with(diskFolder->GetComparablePath().View());
}

CRefPtr<CFileSystem> CDosFile::GetFileSystem() const
{
    return &g_dosFileSystem;
}

bool CDosFile::RefreshFindData() const
{
    const CString path = GetDiskPath();
    // A drive or a server has no directory entry of its own.
    os::FileInfo info = {os::kAttributeDirectory, 0, CTime()};
    if (path.IsEmpty() || (!IsRootOrShare(path) && os::GetFileInfo(path, info) != os::kSuccess))
        return false;
    m_info = info;
    return true;
}

CRefPtr<CTessaryFile> CDosFile::FindChild(const CString& name)
{
    CString childName = name;
    AvoidReservedDeviceName(childName);
    CDosFile*& known = m_children[childName];
    if (!known)
        known = new CDosFile(childName, this);
    const CRefPtr<CDosFile> child = known;
    return child->RefreshFindData() ? child : nullptr;
}

std::unique_ptr<CDirectoryIterator> CDosFile::CreateIterator()
{
    return IsDirectory() ? std::make_unique<CDosDirectoryIterator>(this, false) : nullptr;
}

CRefPtr<CTessaryFile> CDosFile::CreateChild(const CString& name, UINT attributes, IfExists ifExists)
{
    CString childName = name;
    AvoidReservedDeviceName(childName);
    const CString path = GetChildPath(childName);
    if (!IsRootOrShare(path))
    {
        RefuseUnlessPlainName(childName, path);
        const os::Error result =
            attributes & kAttrDirectory ? os::MakeDirectory(path) : CreateEmptyFile(path, ifExists);
        if (result != os::kErrorAlreadyExists || ifExists == IfExists::Fail)
            ThrowOnFileError(result, path);
    }
    const CRefPtr<CTessaryFile> child = FindChild(childName);
    if (!child)
        ThrowFileExceptionForName(os::kErrorFileNotFound, path);
    return child;
}

CString CDosFile::MakeSafeChildName(const CString& name) const
{
    return MakeSafeDiskName(name);
}

void CDosFile::RemoveChild(CTessaryFile* child)
{
    const CString path = GetChildPath(child->GetName());
    ThrowOnFileError(child->IsDirectory() ? os::RemoveEmptyDirectory(path) : os::RemoveFile(path), path);
}

void CDosFile::MoveWithinFileSystem(CTessaryFile* destination, const CCompressData*, CProgressManager*)
{
    Relocate(&dynamic_cast<CDosFile&>(*destination), m_name, false);
}

void CDosFile::Relocate(CDosFile* folder, CString name, bool replace)
{
    AvoidReservedDeviceName(name);
    const CString newPath = folder->GetChildPath(name);
    RefuseUnlessPlainName(name, newPath);
    // When replacing, it is the old file that may refuse, and this one has only a temporary name.
    ThrowOnFileError(os::Rename(GetDiskPath(), newPath, replace), replace ? newPath : GetDiskPath());

    Unregister();
    m_name = name;
    m_parent = folder;
    folder->m_children[name] = this;
}

CRefPtr<CDiskFileStream> CDosFile::PrepareDiskStream(UINT mode, CString& path)
{
    path = GetDiskPath();
    const auto stream = MakeRef<CDiskFileStream>(mode);
    stream->AttachOwner(this);
    return stream;
}

CRefPtr<CIOStream> CDosFile::OpenStream(UINT mode, const CCompressData*, CProgressManager*)
{
    CString path;
    const CRefPtr<CDiskFileStream> stream = PrepareDiskStream(mode, path);
    stream->Open(path, mode);
    return stream;
}

CRefPtr<CIOStream> CDosFile::CreateChildForWriting(const CString& name, UINT mode,
                                                   const CCompressData* options, CProgressManager* progress,
                                                   CRefPtr<CTessaryFile>& child)
{
    CString childName = name;
    AvoidReservedDeviceName(childName);
    const CString path = GetChildPath(childName);
    if (IsRootOrShare(path) || !CanOpenNew(mode))
        return CTessaryFile::CreateChildForWriting(name, mode, options, progress, child);

    RefuseUnlessPlainName(childName, path);
    const auto stream = MakeRef<CDiskFileStream>(mode);
    ThrowOnFileError(NameCreateNewFailure(stream->OpenNew(path, mode), path), path);
    child = FindChild(childName);
    if (!child)
    {
        stream->Abandon();
        ThrowFileExceptionForName(os::kErrorFileNotFound, path);
    }
    stream->AttachOwner(child.Get());
    return stream;
}

bool CDosFile::FinishCopy(CIOStream& output, const CTessaryFile* source)
{
    auto* const stream = dynamic_cast<CDiskFileStream*>(&output);
    if (!stream || stream->GetOwner() != this)
        return CTessaryFile::FinishCopy(output, source);
    // A disk file holds no comment. Where the drive refuses the time, the caller goes the long way.
    return stream->CloseWithTimeAndAttributes(source->GetTime(),
                                              AttributesToDos(source->GetAttributes() & kAttrDos));
}

FileSize CDosFile::GetSize() const
{
    RefreshFindData();
    return m_info.size;
}

CTime CDosFile::GetTime() const
{
    RefreshFindData();
    return m_info.lastWrite;
}

void CDosFile::SetTime(CTime time)
{
    // Some drives cannot hold some times; that is no reason to fail a copy.
    os::SetTimes(GetDiskPath(), time);
}

UINT CDosFile::GetAttributes() const
{
    RefreshFindData();
    return AttributesFromDos(m_info.attributes) | (IsDirectory() ? kAttrDirectory : 0);
}

void CDosFile::SetAttributes(UINT attributes, UINT mask)
{
    const CString path = GetDiskPath();
    ThrowOnFileError(os::SetAttributes(path, AttributesToDos(attributes & mask)), path);
}

void CDosFile::SetTimeAndAttributes(CTime time, UINT attributes, UINT mask)
{
    // Each opening of a file is costly, above all under Wine, and extracting pays for it with every member.
    // Where the drive refuses the time, the attributes still have to arrive, so that goes one at a time.
    if (os::SetTimesAndAttributes(GetDiskPath(), time, AttributesToDos(attributes & mask)) != os::kSuccess)
        CTessaryFile::SetTimeAndAttributes(time, attributes, mask);
}

CString CDosFile::GetDriveRoot() const
{
    CString root = GetComparablePath();
    StripToRoot(root);
    AddBackslash(root);
    return root;
}

bool CDosFile::IsRemovable() const
{
    return os::GetTypeOfDrive(GetDriveRoot()) == os::DriveType::Removable;
}

FileSize CDosFile::GetFreeSpace() const
{
    return std::min<FileSize>(os::GetFreeBytes(GetDriveRoot()), std::numeric_limits<std::int32_t>::max());
}

CString CDosFile::GetVolumeLabel() const
{
    return os::GetDriveLabel(GetDriveRoot());
}

void CDosFile::SetVolumeLabel(const CString& label)
{
    os::SetDriveLabel(GetDriveRoot(), label);
}
