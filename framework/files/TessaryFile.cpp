/*
 * Supplies the neutral defaults of the file base class and the helpers built on its virtual calls.
 * A kind of file that overrides FindChild, CreateChild and Rename gets path lookup, temporary and
 * numbered names and replacement from them. The loops that look for a free name go through
 * TryCreateChild, which turns a name in use into null and lets other failures out. Replacing
 * contents runs from BeginReplace, through writing the staged file, to CommitReplace, which ends
 * in Replace.
 */
#include "framework/files/TessaryFile.h"

#include "framework/checksums/CRCBase.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/files/FSChangeList.h"
#include "framework/files/FileSystem.h"
#include "framework/files/SafeNames.h"
#include "framework/icons/IconCache.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/paths/PathFunctions.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/DiskFileStream.h"
#include "framework/streams/IOStream.h"
#include "framework/utilities/SizeText.h"
#include "platform/os/Process.h"
#include "resources/strings/files.h"

#include <random>

IMPLEMENT_DYNAMIC(CTessaryFile, CObject)

namespace
{

// Takes the first component off the path. The two separators before a server's name belong to the name.
CString TakeComponent(CString& path, char separator)
{
    // For "\\server\share" the search starts behind the two leading separators, so the component
    // is "\\server" and "share" is left. Without a further separator the whole path is taken and
    // nothing is left, which ends the loop in FindByPath.
    const bool isServer = path[0] == separator && path[1] == separator;
    const int found = path.Find(separator, isServer ? 2 : 0);
    const int end = found < 0 ? path.GetLength() : found;
    const CString component = path.Left(end);
    path = path.Mid(end + 1);
    return component;
}

} // namespace

std::unique_ptr<CFileSystemPath> CTessaryFile::CreatePathObject() const
{
    return {};
}

void CTessaryFile::Rename(const CString&)
{
    ThrowFileException(os::kErrorNotSupported, this);
}

void CTessaryFile::Replace(const CString& name)
{
    const CRefPtr<CTessaryFile> parent = GetParent();
    const CRefPtr<CTessaryFile> existing = parent ? parent->FindChild(name) : nullptr;
    // The file may already be the one found under the name. It must not then be set aside and
    // deleted as the one in the way.
    if (IsSameFile(existing))
        return;
    if (!existing)
        return Rename(name);

    // The file in the way goes only once this one has its name, so a rename that fails loses neither.
    const CRefPtr<CTessaryFile> placeholder = parent->CreateTemporaryFile();
    // The temporary file is made only to learn a free name. It is deleted at once, and the
    // existing file takes that name over.
    const CString asideName = placeholder->GetName();
    placeholder->Delete();
    existing->Rename(asideName);
    try
    {
        Rename(name);
    }
    catch (...)
    {
        // Gives the old file its name back before the failure goes on to the caller.
        existing->Rename(name);
        throw;
    }
    existing->Delete();
}

CRefPtr<CFileSystem> CTessaryFile::GetFileSystem() const
{
    return {};
}

bool CTessaryFile::IsFileSystemRoot() const
{
    // Compares objects, because a folder that is also a file system is one object. A file without
    // a file system gives false.
    return GetFileSystem().Get() == this;
}

bool CTessaryFile::IsInside(const CTessaryFile* folder) const
{
    // A folder counts as inside itself, and the recursion climbs from parent to parent. CopyItem
    // and MoveTo rely on both to refuse a destination that is the source or lies below it.
    if (IsSameFile(folder))
        return true;
    const CRefPtr<CTessaryFile> parent = GetParent();
    return parent && parent->IsInside(folder);
}

std::unique_ptr<CDirectoryIterator> CTessaryFile::CreateIterator()
{
    return {};
}

std::vector<CRefPtr<CTessaryFile>> CTessaryFile::GetChildren(CProgressManager* progress)
{
    std::vector<CRefPtr<CTessaryFile>> children;
    // A null iterator, from a file that cannot have children, gives an empty list. Next stands
    // outside the try block, so a failure of the listing itself reaches the caller.
    for (const auto iterator = CreateIterator(); iterator && iterator->Next();)
    {
        try
        {
            children.push_back(iterator->GetCurrent());
        }
        catch (CTessaryFileException* exception)
        {
            // An item whose name reaches nothing; any other failure ends the listing.
            if (exception->GetErrorClass() != FileErrorClass::BadPath)
                throw;
            const CExceptionPtr owner(exception);
            if (progress)
                progress->LogError(exception);
        }
    }
    return children;
}

bool CTessaryFile::HasChildren()
{
    // GetCurrent, whose failure GetChildren has to handle, is not called here. An unreachable item
    // therefore still counts, and a move does not take its folder for empty.
    const auto iterator = CreateIterator();
    return iterator && iterator->Next();
}

CRefPtr<CTessaryFile> CTessaryFile::FindByPath(CString path, char separator, bool createMissing)
{
    // An empty path gives null, not this folder.
    if (path.IsEmpty())
        return {};
    // One leading separator makes a rooted path, which each kind of file may resolve in its own
    // way. Two begin a server's name and are left for TakeComponent.
    if (path[0] == separator && path[1] != separator)
        path = ResolveRootedPath(path);

    CRefPtr<CTessaryFile> current = this;
    while (!path.IsEmpty())
    {
        const CString name = TakeComponent(path, separator);
        CRefPtr<CTessaryFile> child = current->FindChild(name);
        if (!child && createMissing)
            child = current->CreateChild(name, kAttrDirectory);
        // Also reached when CreateChild gives null, as it does by default for a file that cannot
        // have children.
        if (!child)
            ThrowFileExceptionForName(os::kErrorFileNotFound, name);
        current = child;
    }
    return current;
}

CRefPtr<CTessaryFile> CTessaryFile::CreatePath(const CString& path, CString& lastName,
                                               bool& endsWithSeparator)
{
    // The path "\a\b\" splits, without its first separator, into "a", "b" and an empty part. The
    // empty part sets endsWithSeparator and is removed, "b" becomes lastName, and "a" is the
    // folder that is found or made.
    std::vector<CString> names = SplitText(path[0] == '\\' ? path.Mid(1) : path, '\\');
    // Two parts are required, so that removing the empty one still leaves a last name to take.
    endsWithSeparator = names.size() > 1 && names.back().IsEmpty();
    if (endsWithSeparator)
        names.pop_back();
    lastName = names.back();
    names.pop_back();
    AvoidAuxName(lastName);

    CRefPtr<CTessaryFile> current = this;
    for (const CString& name : names)
    {
        const CRefPtr<CTessaryFile> child = current->FindChild(name);
        current = child ? child : current->CreateChild(name, kAttrDirectory);
    }
    return current;
}

CRefPtr<CTessaryFile> CTessaryFile::CreateChild(const CString&, UINT, IfExists)
{
    return {};
}

CRefPtr<CTessaryFile> CTessaryFile::TryCreateChild(const CString& name, UINT attributes)
{
    // There are three outcomes: the child, null for a name in use, or an exception. A CreateChild
    // that gives null must end in the exception below, since CreateTemporary and CreateNewItem try
    // again on null and would never stop.
    try
    {
        if (CRefPtr<CTessaryFile> child = CreateChild(name, attributes))
            return child;
    }
    catch (CTessaryFileException* exception)
    {
        if (exception->GetErrorClass() != FileErrorClass::AlreadyExists)
            throw;
        exception->Delete();
        return {};
    }
    // This kind of file cannot have children.
    ThrowFileException(os::kErrorPathNotFound, this);
}

CRefPtr<CTessaryFile> CTessaryFile::CreateChildOrTemporary(const CString& name, UINT attributes)
{
    if (CRefPtr<CTessaryFile> child = TryCreateChild(name, attributes))
        return child;
    return attributes & kAttrDirectory ? CreateTemporaryDirectory() : CreateTemporaryFile();
}

CRefPtr<CTessaryFile> CTessaryFile::CreateTemporary(const char* prefix, UINT attributes)
{
    // Not rand(): its 15 bits on Windows would run out in an archive with many members of one name.
    static std::minstd_rand random(os::GetTicks());
    // Ends at the first free name. The number 0x1A2B with the prefix "PF" gives "PF001A2B.TMP": 24
    // bits fill six hexadecimal digits, and with two letters the name has eight characters before
    // the dot.
    for (;;)
    {
        const CString name = FormatText("%s%06X.TMP", prefix, static_cast<UINT>(random() & 0xFFFFFF));
        if (CRefPtr<CTessaryFile> child = TryCreateChild(name, attributes))
            return child;
    }
}

CRefPtr<CTessaryFile> CTessaryFile::CreateTemporaryFile()
{
    return CreateTemporary("PF", 0);
}

CRefPtr<CTessaryFile> CTessaryFile::CreateTemporaryDirectory()
{
    return CreateTemporary("PD", kAttrDirectory);
}

CRefPtr<CTessaryFile> CTessaryFile::CreateNewItem(bool folder)
{
    const UINT attributes = folder ? kAttrDirectory : 0;
    const UINT numberedId = folder ? IDS_NEW_FOLDER_NUMBERED : IDS_NEW_FILE_NUMBERED;
    CRefPtr<CTessaryFile> item =
        TryCreateChild(LoadResourceString(folder ? IDS_NEW_FOLDER : IDS_NEW_FILE), attributes);
    // Numbering starts at 2, since the plain name counts as the first. If that name and number 2
    // are in use, the item gets number 3.
    for (int number = 2; !item; ++number)
        item = TryCreateChild(FormatResourceString(numberedId, FormatText("%i", number)), attributes);
    return item;
}

CRefPtr<CFSChangeList> CTessaryFile::CreateChangeList()
{
    return {};
}

CRefPtr<CIOStream> CTessaryFile::OpenStream(UINT, const CCompressData*, CProgressManager*)
{
    return {};
}

CRefPtr<CIOStream> CTessaryFile::OpenRawStream(UINT mode, const CCompressData* options,
                                               CProgressManager* progress)
{
    // Fits a file whose stored bytes are its contents. A kind that decodes in OpenStream has to
    // override this.
    return OpenStream(mode, options, progress);
}

CRefPtr<CIOStream> CTessaryFile::CreateChildForWriting(const CString& name, UINT mode,
                                                       const CCompressData* options,
                                                       CProgressManager* progress,
                                                       CRefPtr<CTessaryFile>& child)
{
    child = CreateChild(name);
    // A null child leads to a null stream, which callers take as a folder that accepts no files.
    return child ? child->OpenStream(mode, options, progress) : nullptr;
}

bool CTessaryFile::FinishCopy(CIOStream& output, const CTessaryFile*)
{
    output.CloseAndFinish();
    // False tells the caller that time, attributes and comment are still to be copied, which
    // CopyFileDetails then does.
    return false;
}

CRefPtr<CTessaryFile> CTessaryFile::BeginReplace()
{
    // The staged file must be able to take this one's place in its folder.
    const CRefPtr<CTessaryFile> parent = GetParent();
    if (!parent)
        ThrowFileException(os::kErrorNotSupported, this);
    return parent->CreateTemporaryFile();
}

CRefPtr<CTessaryFile> CTessaryFile::CommitReplace(CTessaryFile* staged)
{
    // Replace deletes this file once the staged one has its name, so callers go on with the
    // returned object.
    staged->Replace(GetName());
    return staged;
}

void CTessaryFile::NotifyProcessed(CProgressManager* progress)
{
    if (const CRefPtr<CFileSystem> fileSystem = GetFileSystem())
        fileSystem->OnFileProcessed(this, progress);
}

int CTessaryFile::GetPercentSaved() const
{
    const FileSize size = GetSize();
    // An empty file has no ratio to work out and is reported as 100.
    return size == 0 ? 100 : GetRatioPercent(GetCompressedSize(), size);
}

CRefPtr<CCompressMethod> CTessaryFile::GetCompressMethod() const
{
    return {};
}

void CTessaryFile::SetCRC(std::unique_ptr<CCRCValue>) {}

CRefPtr<CDiskFileStream> CTessaryFile::PrepareDiskStream(UINT, CString&)
{
    return {};
}

bool CTessaryFile::IsExecutable() const
{
    const CString extension = GetExtension();
    // A folder may be called "tools.exe" too, hence the test for a directory.
    return !IsDirectory() && (extension == "exe" || extension == "com" || extension == "bat");
}

FileTypeInfo CTessaryFile::GetTypeInfo(int iconSize) const
{
    if (!IsDirectory())
        return CIconCache::GetFileInfo(GetName(), iconSize);
    return {GetName(), LoadResourceString(IDS_TYPE_FOLDER), CIconCache::GetProgramIcon(IDI_FOLDER)};
}
