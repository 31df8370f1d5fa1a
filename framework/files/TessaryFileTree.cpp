// The operations of CTessaryFile that work on whole trees.

#include "framework/errors/TessaryFileException.h"
#include "framework/files/CompressData.h"
#include "framework/files/FileSystem.h"
#include "framework/files/TreeCopier.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/IOStream.h"
#include "resources/strings/files.h"

#include <cctype>

namespace
{

// The drive letter, or 0 for a path without one.
int GetDrive(const CString& path)
{
    // The path "c:\x" gives 'C', so the case of the letter does not matter. The cast keeps
    // characters above 127 from reaching toupper as negative numbers, which it does not accept.
    return path.GetLength() >= 2 && path[1] == ':' ? std::toupper(static_cast<BYTE>(path[0])) : 0;
}

// Relinking cannot merge with what has the name already, nor ask about it; copying can.
bool CanMoveInPlace(CTessaryFile* file, CTessaryFile* destination)
{
    const CRefPtr<CFileSystem> fileSystem = destination->GetFileSystem();
    const CRefPtr<CTessaryFile> parent = file->GetParent();
    // One file system may span several drives, so the drive letters have to agree as well. Two
    // paths without a drive both give 0 and match.
    return parent && fileSystem == parent->GetFileSystem() &&
           GetDrive(file->GetPath('\\')) == GetDrive(destination->GetPath('\\')) &&
           !destination->FindChild(file->GetName());
}

} // namespace

CRefPtr<CTessaryFile> CTessaryFile::CopyTo(CTessaryFile* destination, const CString& newName,
                                           const CCompressData* options, CProgressManager* progress)
{
    // The operation in the options decides here whether sources are deleted, while MoveTo deletes
    // them in any case. Both pointers are dereferenced, so neither may be null.
    const bool move = options->GetOperation() == CopyOperation::Move;
    return CTreeCopier(*options, *progress, move).Copy(this, destination, newName);
}

void CTessaryFile::MoveTo(CTessaryFile* destination, const CCompressData* options, CProgressManager* progress)
{
    // A folder linked in below itself would be cut off from the tree. The test stands here because
    // relinking makes none of its own.
    if (destination->IsInside(this))
        ThrowFileException(os::kErrorAccessDenied, destination);
    if (CanMoveInPlace(this, destination))
        MoveWithinFileSystem(destination, options, progress);
    else
        CTreeCopier(*options, *progress, true).Copy(this, destination, {});
}

void CTessaryFile::MoveWithinFileSystem(CTessaryFile* destination, const CCompressData*, CProgressManager*)
{
    // The parent may hold the last reference, and this object must live until the new folder has
    // it.
    const CRefPtr<CTessaryFile> keepAlive = this;
    GetParent()->RemoveChild(this);
    destination->AddChild(this);
    destination->GetFileSystem()->OnFileMoved(this, destination);
}

void CTessaryFile::Test(const CCompressData* options, CProgressManager* progress)
{
    if (IsDirectory())
    {
        for (const CRefPtr<CTessaryFile>& child : GetChildren())
        {
            // Without recursion only the files directly inside the folder are read.
            if (options->IsRecursive() || !child->IsDirectory())
                child->Test(options, progress);
        }
        return;
    }
    const CProgressTask task(progress, IDS_TASK_TESTING, GetName());
    const CRefPtr<CIOStream> input = OpenStream(kModeSharedRead, options, progress);
    // With no output the data is read and dropped. Closing the input afterwards is what finds a
    // wrong checksum.
    TransferStream(*input, nullptr, *progress);
    input->CloseAndFinish();
}

void CTessaryFile::Delete()
{
    // RemoveChild may drop the last other reference, while the object is still used below.
    const CRefPtr<CTessaryFile> keepAlive = this;
    // The contents go first, while the folder still has its place in the tree.
    if (IsDirectory())
        DeleteContents();
    if (const CRefPtr<CTessaryFile> parent = GetParent())
        parent->RemoveChild(this);
    if (const CRefPtr<CFileSystem> fileSystem = GetFileSystem())
        fileSystem->OnFileRemoved(this);
}

void CTessaryFile::DeleteContents()
{
    // GetChildren returns a list of its own, so children can leave the folder during the loop.
    for (const CRefPtr<CTessaryFile>& child : GetChildren())
        child->Delete();
}

ContentCounts CTessaryFile::CountContents()
{
    ContentCounts counts;
    for (const CRefPtr<CTessaryFile>& child : GetChildren())
    {
        if (child->IsDirectory())
        {
            const ContentCounts inner = child->CountContents();
            counts.files += inner.files;
            // The one added is the child itself; the folder that was asked is not counted. A
            // folder with one file and a subfolder of two files gives 3 files and 1 directory.
            counts.directories += inner.directories + 1;
        }
        else
        {
            ++counts.files;
        }
    }
    return counts;
}

FileSize CTessaryFile::GetTotalSize(bool& allKnown)
{
    FileSize total = 0;
    for (const CRefPtr<CTessaryFile>& item :
         IsDirectory() ? GetChildren() : std::vector<CRefPtr<CTessaryFile>>{this})
    {
        total += item->GetSize();
        // The caller starts with true and can carry the value through several calls.
        allKnown = allKnown && item->IsSizeKnown();
    }
    return total;
}

FileSize GetTreeDataSize(CTessaryFile* file)
{
    // Where the size is not known, the compressed size stands in for it.
    if (!file->IsDirectory())
        return file->IsSizeKnown() ? file->GetSize() : file->GetCompressedSize();
    FileSize total = 0;
    for (const CRefPtr<CTessaryFile>& child : file->GetChildren())
        total += GetTreeDataSize(child);
    return total;
}
