#pragma once

#include "framework/files/Attributes.h"
#include "framework/streams/StreamMode.h"
#include "platform/RefPtr.h"
#include "platform/Time.h"

#include <memory>

class CCRCValue;
class CCompressData;
class CCompressMethod;
class CDiskFileStream;
class CDirectoryIterator;
class CFSChangeList;
class CFileSystem;
class CFileSystemPath;
class CIOStream;
class CProgressManager;
struct FileTypeInfo;

// What CreateChild does when a file of the name is there already.
enum class IfExists
{
    Fail,
    Keep,
    Truncate
};

enum class UpdateMode
{
    Rewrite = 1,
    InPlace = 2
};

struct IconLocation
{
    CString displayName;
    CString modulePath;
    int index = 0;
};

struct ContentCounts
{
    int files = 0;
    int directories = 0;
};

// A file or folder of any kind: on disk, in an archive, in the temporary store, or a view of other files.
// Every operation has a neutral default; each kind overrides what it supports. Renaming and replacing, where
// doing nothing would lose track of a file, fail instead. It is a virtual base, so that a folder that is also
// a file system is one object.
class CTessaryFile : public CRefCountedObject
{
    DECLARE_DYNAMIC(CTessaryFile)

public:
    // Names

    virtual CString GetName() const { return {}; }
    virtual CString GetShortName() const { return GetName(); }
    virtual CString GetTitle() const { return {}; }
    // Without the dot.
    virtual CString GetExtension() const { return {}; }
    virtual CString GetPath(char /*separator*/) const { return {}; }
    virtual std::unique_ptr<CFileSystemPath> CreatePathObject() const;
    virtual int CompareName(const CString& /*name*/) const { return 0; }
    int CompareNameOf(const CTessaryFile* other) const { return CompareName(other->GetName()); }

    // A kind of file that cannot be renamed says so: a caller that went on would lose track of it.
    virtual void Rename(const CString& name);
    // Renames this file. A file that has the name gives way to it, or stays untouched if that fails.
    virtual void Replace(const CString& name);

    // The tree

    virtual bool Exists() const { return false; }
    virtual CRefPtr<CTessaryFile> GetParent() const { return {}; }
    virtual CRefPtr<CFileSystem> GetFileSystem() const;
    virtual bool IsFileSystemRoot() const;
    // Whether both objects stand for the same item.
    virtual bool IsSameFile(const CTessaryFile* other) const { return other == this; }
    // Whether this is the folder itself or lies anywhere below it.
    virtual bool IsInside(const CTessaryFile* folder) const;

    virtual CRefPtr<CTessaryFile> FindChild(const CString& /*name*/) { return {}; }
    // Over every child; null for what cannot have any.
    virtual std::unique_ptr<CDirectoryIterator> CreateIterator();
    // The children as they are now, so that the caller may change the folder while going through them.
    // A child that is listed but cannot be reached, such as "aux.txt" on disk, is left out: told to the
    // progress manager when there is one, so that the others are not held up by it.
    std::vector<CRefPtr<CTessaryFile>> GetChildren(CProgressManager* progress = nullptr);
    // Whether anything is listed, reachable or not.
    bool HasChildren();
    // The number of children that are folders, where that is known without looking.
    virtual int GetChildCount() const { return 0; }
    virtual int GetChildItemCount() const { return 0; }

    // Throws "not found" for a missing component, unless it is to be created, as a folder.
    CRefPtr<CTessaryFile> FindByPath(CString path, char separator = '\\', bool createMissing = false);
    // Makes the folders of the path, and returns the one that is to hold its last name.
    CRefPtr<CTessaryFile> CreatePath(const CString& path, CString& lastName, bool& endsWithSeparator);

    // kAttrDirectory makes a folder. A name in use is FileErrorClass::AlreadyExists.
    virtual CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT attributes = 0,
                                              IfExists ifExists = IfExists::Fail);
    // Falls back on a temporary name when the name is in use.
    CRefPtr<CTessaryFile> CreateChildOrTemporary(const CString& name, UINT attributes = 0);
    CRefPtr<CTessaryFile> CreateTemporaryFile();
    CRefPtr<CTessaryFile> CreateTemporaryDirectory();
    // "New Folder" or "New File", numbered when that is in use.
    CRefPtr<CTessaryFile> CreateNewItem(bool folder);
    // The nearest name that stands for a child of this folder and for nothing else.
    virtual CString MakeSafeChildName(const CString& name) const { return name; }

    virtual void AddChild(CTessaryFile* /*child*/) {}
    virtual void RemoveChild(CTessaryFile* /*child*/) {}
    virtual CRefPtr<CFSChangeList> CreateChangeList();

    // Contents

    virtual CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                          CProgressManager* progress);
    // Where the data is a plain file of the disk, which any thread may open: a stream not opened yet, and the
    // path with which its Open opens it as OpenStream does. Null elsewhere.
    virtual CRefPtr<CDiskFileStream> PrepareDiskStream(UINT mode, CString& path);
    // The bytes as they are stored, not decoded.
    virtual CRefPtr<CIOStream> OpenRawStream(UINT mode, const CCompressData* options,
                                             CProgressManager* progress);
    // A new file of the name (made as CreateChild makes it) with a stream to write it, in one opening where
    // the file system can: a copy of many small files waits on little else.
    virtual CRefPtr<CIOStream> CreateChildForWriting(const CString& name, UINT mode,
                                                     const CCompressData* options, CProgressManager* progress,
                                                     CRefPtr<CTessaryFile>& child);
    // Closes a stream that holds a copy of the source. Where the file system can give this file the source's
    // comment, time and attributes through the stream's own opening, it does, and says so.
    virtual bool FinishCopy(CIOStream& output, const CTessaryFile* source);

    // Replacing the contents without risking them: the new ones are written to the file that BeginReplace
    // gives, which is then either deleted or committed. CommitReplace returns the file that has this one's
    // place.
    virtual CRefPtr<CTessaryFile> BeginReplace();
    virtual CRefPtr<CTessaryFile> CommitReplace(CTessaryFile* staged);

    // An archive entry takes over the other file's data.
    virtual void SwapContents(CTessaryFile* /*other*/, CProgressManager* /*progress*/) {}
    virtual UpdateMode GetUpdateMode() const { return UpdateMode::Rewrite; }
    // Tells the file system that a filter chain on this file has finished.
    void NotifyProcessed(CProgressManager* progress);

    // Whole trees. These need a progress manager.

    // An empty name keeps this file's. Returns the copy, or null when the item was skipped.
    CRefPtr<CTessaryFile> CopyTo(CTessaryFile* destination, const CString& newName,
                                 const CCompressData* options, CProgressManager* progress);
    // What is skipped stays where it is.
    void MoveTo(CTessaryFile* destination, const CCompressData* options, CProgressManager* progress);
    virtual void MoveWithinFileSystem(CTessaryFile* destination, const CCompressData* options,
                                      CProgressManager* progress);
    // Reads all the data, so that damage throws.
    void Test(const CCompressData* options, CProgressManager* progress);
    virtual void Delete();
    void DeleteContents();
    ContentCounts CountContents();
    // Of the file, or of a folder's direct children. Only ever clears allKnown.
    FileSize GetTotalSize(bool& allKnown);

    // Sizes and compression

    virtual FileSize GetSize() const { return 0; }
    virtual void SetSize(FileSize /*size*/) {}
    virtual bool IsSizeKnown() const { return true; }
    virtual FileSize GetCompressedSize() const { return GetSize(); }
    virtual bool IsCompressedSizeKnown() const { return IsSizeKnown(); }
    int GetPercentSaved() const;

    virtual CRefPtr<CCompressMethod> GetCompressMethod() const;
    virtual void SetCompressMethod(CCompressMethod* /*method*/) {}
    virtual const CCRCValue* GetCRC() const { return nullptr; }
    virtual void SetCRC(std::unique_ptr<CCRCValue> value);
    // The line ends of text are converted on extraction.
    virtual bool IsText() const { return false; }
    virtual void SetText(bool /*text*/) {}

    // Details

    virtual CTime GetTime() const { return CTime(); }
    virtual void SetTime(CTime /*time*/) {}
    virtual CString GetComment() const { return {}; }
    virtual void SetComment(const CString& /*comment*/) {}

    virtual UINT GetAttributes() const { return 0; }
    virtual void SetAttributes(UINT /*attributes*/, UINT /*mask*/) {}
    // The time first, since a read-only file takes none. A file system may do both in one step.
    virtual void SetTimeAndAttributes(CTime time, UINT attributes, UINT mask)
    {
        SetTime(time);
        SetAttributes(attributes, mask);
    }
    UINT GetDosAttributes() const { return AttributesToDos(GetAttributes()); }
    void SetDosAttributes(UINT dosAttributes) { SetAttributes(AttributesFromDos(dosAttributes), kAttrAll); }
    virtual UINT GetMacAttributes() const { return 0; }
    virtual void SetMacAttributes(UINT /*attributes*/) {}
    virtual UINT GetUnixAttributes() const { return 0; }
    virtual void SetUnixAttributes(UINT /*attributes*/) {}

    virtual bool IsDirectory() const { return GetAttributes() & kAttrDirectory; }
    virtual bool IsReadOnly() const { return GetAttributes() & kAttrReadOnly; }
    bool IsSystem() const { return GetAttributes() & kAttrSystem; }
    bool IsExecutable() const;

    // Unix owner, group and permissions. Owner and group have either a number or a name.

    virtual UINT GetOwnerId() const { return 0; }
    virtual void SetOwnerId(UINT /*id*/) {}
    virtual bool HasOwnerName() const { return false; }
    virtual CString GetOwnerName() const { return {}; }
    virtual void SetOwnerName(const CString& /*name*/) {}
    virtual UINT GetGroupId() const { return 0; }
    virtual void SetGroupId(UINT /*id*/) {}
    virtual bool HasGroupName() const { return false; }
    virtual CString GetGroupName() const { return {}; }
    virtual void SetGroupName(const CString& /*name*/) {}
    virtual UINT GetMode() const { return 0; }
    virtual void SetMode(UINT /*mode*/) {}

    // Appearance

    // The icon size is 16 or 32 pixels.
    virtual FileTypeInfo GetTypeInfo(int iconSize) const;
    virtual IconLocation GetIconLocation(bool /*open*/) const { return {}; }

    // The volume that holds the file

    virtual bool IsRemovable() const { return false; }
    virtual FileSize GetFreeSpace() const { return 0; }
    virtual CString GetVolumeLabel() const { return {}; }
    virtual void SetVolumeLabel(const CString& /*label*/) {}
    void SetLabel(const CString& label) { SetVolumeLabel(label); }

protected:
    // What a path that begins with one separator stands for, as a path from this folder.
    virtual CString ResolveRootedPath(const CString& path) const { return path.Mid(1); }

private:
    // Null when the name is in use.
    CRefPtr<CTessaryFile> TryCreateChild(const CString& name, UINT attributes);
    CRefPtr<CTessaryFile> CreateTemporary(const char* prefix, UINT attributes);
};

// The number of bytes that processing the whole tree will move.
FileSize GetTreeDataSize(CTessaryFile* file);
