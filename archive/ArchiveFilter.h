#pragma once

#include "archive/Archiver.h"
#include "framework/filetypes/DataContainer.h"
#include "framework/filetypes/FileFilter.h"

// An archive as the data container of a CArchiveFilter.
class CArchiveContainer : public CDataContainer
{
public:
    explicit CArchiveContainer(CArchiver* archive) : m_archive(archive) {}
    CArchiver& GetArchive() const { return *m_archive; }

private:
    CRefPtr<CArchiver> m_archive;
};

// The base of a format that is written as a file filter instead of as a CArchiver. Its container is a
// CArchiveContainer. No format takes this form yet.
class CArchiveFilter : public CFileFilter, protected CEntryWriter
{
    DECLARE_DYNCREATE(CArchiveFilter)

public:
    virtual CRefPtr<CChunkyFile> CreateReadFile(CTessaryFile* file, CProgressManager* progress);
    virtual CRefPtr<CChunkyFile> CreateWriteFile(CTessaryFile* folder, const CString& name,
                                                 CDocumentOptionMap& options);
    void FinishOpen(CTessaryFile* file) override;
    // Always verifies the new file; one that fails is discarded.
    void FinishSave(CTessaryFile* file, bool success, CDocumentOptionMap& options,
                    CProgressManager* progress) override;
    FileSize ComputeSize();

    virtual bool CanSpan() const { return false; }
    virtual CCompressMethodArray* GetCompressMethods() const { return nullptr; }
    CRefPtr<CCompressMethod> FindCompressMethodByCode(int code) const
    {
        return GetCompressMethods()->FindOrAddByCode(code);
    }
    CRefPtr<CCompressMethod> FindCompressMethodByCodeBytes(std::string_view bytes) const
    {
        return GetCompressMethods()->FindOrAddByCodeBytes(bytes);
    }

    int GetMaxFileCount() const { return m_limits.files; }
    int GetMaxDirectoryCount() const { return m_limits.folders; }
    int GetMaxArchiveCommentLength() const { return m_commentLimits.archive; }
    int GetMaxFileCommentLength() const { return m_commentLimits.entry; }
    int GetMaxDirectoryCommentLength() const { return m_commentLimits.entry; }
    void SetCountLimits(int maxFiles, int maxFolders) { m_limits = {maxFiles, maxFolders}; }
    void SetCommentLimits(int archiveLimit, int entryLimit) { m_commentLimits = {archiveLimit, entryLimit}; }

protected:
    virtual std::unique_ptr<CChunkySearcher> GetPartSearcher() { return {}; }
    CArchiver& GetArchive() const { return dynamic_cast<CArchiveContainer&>(*GetContainer()).GetArchive(); }

private:
    CountLimits m_limits;
    CommentLimits m_commentLimits;
};
