#pragma once

#include "framework/files/TessaryFile.h"
#include "platform/os/File.h"

#include <unordered_map>

// A drive, network server, folder or file of the local disk. While an item is in use, looking it up again
// under the same spelling gives the same object.
class CDosFile : public virtual CTessaryFile
{
    DECLARE_DYNAMIC(CDosFile)

public:
    CDosFile(const CString& name, CDosFile* parent) : m_name(name), m_parent(parent) {}
    ~CDosFile() override;

    CString GetName() const override { return m_name; }
    CString GetShortName() const override;
    CString GetTitle() const override;
    CString GetExtension() const override;
    CString GetPath(char separator) const override;
    std::unique_ptr<CFileSystemPath> CreatePathObject() const override;
    void Rename(const CString& name) override { Relocate(m_parent, name, false); }
    void Replace(const CString& name) override { Relocate(m_parent, name, true); }

    bool Exists() const override { return RefreshFindData(); }
    CRefPtr<CTessaryFile> GetParent() const override { return m_parent; }
    CRefPtr<CFileSystem> GetFileSystem() const override;
    bool IsSameFile(const CTessaryFile* other) const override;
    bool IsInside(const CTessaryFile* folder) const override;

    CRefPtr<CTessaryFile> FindChild(const CString& name) override;
    std::unique_ptr<CDirectoryIterator> CreateIterator() override;
    CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT attributes = 0,
                                      IfExists ifExists = IfExists::Fail) override;
    CString MakeSafeChildName(const CString& name) const override;
    // Deletes the child from the disk.
    void RemoveChild(CTessaryFile* child) override;
    void MoveWithinFileSystem(CTessaryFile* destination, const CCompressData* options,
                              CProgressManager* progress) override;

    CRefPtr<CDiskFileStream> PrepareDiskStream(UINT mode, CString& path) override;
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;
    CRefPtr<CIOStream> CreateChildForWriting(const CString& name, UINT mode, const CCompressData* options,
                                             CProgressManager* progress,
                                             CRefPtr<CTessaryFile>& child) override;
    bool FinishCopy(CIOStream& output, const CTessaryFile* source) override;

    FileSize GetSize() const override;
    CTime GetTime() const override;
    void SetTime(CTime time) override;
    UINT GetAttributes() const override;
    // Clears the attributes outside the mask too.
    void SetAttributes(UINT attributes, UINT mask) override;
    void SetTimeAndAttributes(CTime time, UINT attributes, UINT mask) override;
    bool IsDirectory() const override { return m_info.attributes & os::kAttributeDirectory; }

    bool IsRemovable() const override;
    // At most 2 GB less one byte.
    FileSize GetFreeSpace() const override;
    CString GetVolumeLabel() const override;
    void SetVolumeLabel(const CString& label) override;

protected:
    CString ResolveRootedPath(const CString& path) const override;

private:
    CString GetDiskPath() const { return GetPath('\\'); }
    CString GetChildPath(const CString& name) const;
    CString GetComparablePath() const;
    CString GetDriveRoot() const;
    // False, with the old data kept, when the item is gone.
    bool RefreshFindData() const;

    void Relocate(CDosFile* folder, CString name, bool replace);
    void Unregister();

    CString m_name;
    CRefPtr<CDosFile> m_parent;
    mutable os::FileInfo m_info;
    // Holds no references: a child takes itself out.
    std::unordered_map<CString, CDosFile*> m_children;
};
