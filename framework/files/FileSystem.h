#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/filters/CompressMethodArray.h"

// The root of a tree of files, with that tree's limits, compress methods and change notifications.
class CFileSystem : public virtual CTessaryFile
{
public:
    virtual int GetFileCount() const { return 0; }
    virtual int GetDirectoryCount() const { return 0; }
    virtual int GetMaxFileCount() const { return std::numeric_limits<int>::max(); }
    virtual int GetMaxDirectoryCount() const { return std::numeric_limits<int>::max(); }

    // 0 means that there are no such comments.
    virtual int GetMaxFileCommentLength() const { return 0; }
    virtual int GetMaxDirectoryCommentLength() const { return 0; }
    virtual int GetMaxArchiveCommentLength() const { return 0; }

    virtual bool UsesRecycleBin() const { return false; }

    // The table outlives the file system. By default it has the one method "Store".
    virtual CCompressMethodArray* GetCompressMethods() const;
    // The first method that stores without compressing; null when there is none.
    CRefPtr<CCompressMethod> GetDefaultCompressMethod() const;

    // A new file that lies in no folder; null where there is no such thing.
    virtual CRefPtr<CTessaryFile> CreateFile(const CString& /*name*/) { return {}; }

    virtual void OnFileAdded(CTessaryFile* /*file*/) {}
    virtual void OnFileRemoved(CTessaryFile* /*file*/) {}
    virtual void OnFileChanged(CTessaryFile* /*file*/) {}
    virtual void OnFileMoved(CTessaryFile* /*file*/, CTessaryFile* /*destination*/) {}
    // A filter chain on the file has finished.
    virtual void OnFileProcessed(CTessaryFile* /*file*/, CProgressManager* /*progress*/) {}
    virtual void OnFileStateChanged(CTessaryFile* /*file*/, bool /*openedAsArchive*/) {}

    // File systems opened on files of this one.
    virtual void AttachSubFileSystem(CTessaryFile* /*entry*/, CFileSystem* /*nested*/) {}
    virtual void DetachSubFileSystem(CTessaryFile* /*entry*/, CFileSystem* /*nested*/) {}
    virtual void CloseSubFileSystems() {}
};
