#pragma once

#include "archive/ArchiverDocumentInterface.h"
#include "archive/ArchiverFile.h"
#include "archive/EntryWriter.h"
#include "archive/PasswordCounter.h"
#include "framework/files/FileSystem.h"
#include "framework/filetypes/FormatDescriptor.h"
#include "framework/multipart/ChunkySearcher.h"

#include <limits>

class CChunkyFile;

// Of what may be added. A format without a field that counts them has none.
struct CountLimits
{
    int files = std::numeric_limits<int>::max();
    int folders = std::numeric_limits<int>::max();
};

// In bytes; 0 means that the format has no such comments.
struct CommentLimits
{
    int archive = 0;
    int entry = 0;
};

// What a record of an archive's directory says of itself. Unstated leaves it to the path: one that ends
// with a separator is a folder, in a format that has folders, and the root when it names nothing else.
enum class EntryKind
{
    Unstated,
    File,
    Folder,
};

// Where a path of an archive's directory leads.
struct ResolvedEntryPath
{
    // Exists, with all the folders above it.
    CRefPtr<CArchiverFile> folder;
    // Empty when the path names the root itself, as "./" does.
    CString name;
    // The path ended with a separator.
    bool isFolder = false;
};

// An open archive, and the base of every format's handler. It is at once a file system and that file system's
// root entry. A format supplies its methods, its recognition, ReadArchive, WriteArchive and the hooks of
// CEntryWriter. Archives live on the heap.
class CArchiver : public CFileSystem, public CArchiverFile, protected CEntryWriter
{
    DECLARE_DYNCREATE(CArchiver)

public:
    CArchiver() : CArchiverFile(this) {}

    // Opening and saving

    // The offset is where recognition found the archive in the file.
    void OpenArchive(CTessaryFile* file, FileSize offset, CProgressManager* progress);
    // Writes a whole new file, which takes the name only once it is complete. Answers true when that is a
    // copy and the archive stays with its old file: on request, or because it went to removable media.
    bool SaveArchive(CTessaryFile* folder, const CString& name, CProgressManager* progress, bool saveCopy,
                     CDocumentOptionMap& options);
    // The two ends of a save. The first answers as SaveArchive does.
    bool CommitSavedFile(CChunkyFile& file, bool saveCopy, CProgressManager* progress);
    void DiscardSavedFile(CChunkyFile& file, CProgressManager* progress);
    // Runs the writer without writing.
    FileSize ComputeArchiveSize(const CString& name, CProgressManager* progress, CDocumentOptionMap& options);
    FileSize GetComputedSize() const { return m_computedSize; }

    // Null until the archive has been opened or saved.
    CRefPtr<CTessaryFile> GetArchiveFile() const { return m_archiveFile; }
    void SetArchiveFile(CTessaryFile* file) { m_archiveFile = file; }
    // Lets go of the files on disk. They are opened again when an entry is read.
    void CloseArchiveStreams();

    bool IsModified() const { return m_changeCount != 0; }
    // With the nested archives that are open.
    bool IsModifiedRecursive() const;
    void ClearModified() { m_changeCount = 0; }
    void IncrementChangeCount() { ++m_changeCount; }
    void DecrementChangeCount() { --m_changeCount; }
    void SetModified(bool modified, bool commit) override;

    // Neither is owned.
    void SetDocument(IArchiverDocument* document) { m_document = document; }
    void SetDocTemplate(const IArcDocTemplate* docTemplate) { m_docTemplate = docTemplate; }

    // Recognition

    virtual const FormatDescriptor* GetFormatDescriptor() const { return nullptr; }
    // The head holds up to 512 bytes from the position at which one of the format's signatures was found. On
    // success both tests give the offset at which ReadArchive is to start. They may move the stream.
    virtual bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                               FileSize& offset);
    virtual LineVerdict TestTextLine(CIOStream& stream, FileSize lineStart, const CString& line,
                                     std::unique_ptr<CLineScanState>& state, FileSize& offset);
    // The last resort, for a format that has its directory at the end. ReadArchive then gets the offset 0.
    virtual bool TestEnd(CIOStream& /*stream*/) { return false; }

    // What the format can do

    virtual bool CanSpan() const { return false; }
    virtual bool CanModifyInPlace() const { return true; }
    virtual bool CanMakeExtractor() const { return false; }
    virtual bool IsSupported() const { return true; }
    int GetMaxFileCount() const override { return m_limits.files; }
    int GetMaxDirectoryCount() const override { return m_limits.folders; }
    // Those that hold now: while the archive is read, a bound from its length takes the place of the limits.
    CountLimits GetRoomLimits() const;
    int GetMaxFileCommentLength() const override { return m_commentLimits.entry; }
    int GetMaxDirectoryCommentLength() const override { return m_commentLimits.entry; }
    int GetMaxArchiveCommentLength() const override { return m_commentLimits.archive; }

    CCompressMethodArray* GetCompressMethods() const override { return nullptr; }
    // The strongest method that can encode; null when none can.
    CRefPtr<CCompressMethod> GetBestCompressMethod() const;
    CRefPtr<CCompressMethod> FindCompressMethodByCode(int code) const;
    CRefPtr<CCompressMethod> FindCompressMethodByName(std::string_view codeBytes) const;
    // Null for a format without checksums.
    virtual std::unique_ptr<CCRCBase> CreateChecksumFilter() const { return {}; }

    // Entries

    int GetFileCount() const override { return m_fileCount; }
    int GetDirectoryCount() const override { return m_folderCount; }
    void IncrementCount(bool folder) { ++(folder ? m_folderCount : m_fileCount); }
    void DecrementCount(bool folder) { --(folder ? m_folderCount : m_fileCount); }

    // An empty entry with the default method, in no folder yet.
    virtual CRefPtr<CArchiverFile> CreateEntry(const CString& name, bool folder);
    // Whatever the path says, the result lies inside this archive. A separator of 0 stands for the format's.
    ResolvedEntryPath ResolveEntryPath(const CString& path, char separator = 0);
    // The entry for one record of the archive's directory. A folder may exist already; a file whose name is
    // in use gets a temporary one, and one whose path names nothing ("/", "./", "") gets
    // GetUnnamedEntryName(). Null only for a folder record that names the root.
    CRefPtr<CArchiverFile> CreateEntryForPath(const CString& path, EntryKind kind, char separator = 0);
    CRefPtr<CArchiverFile> CreateEntryForPath(const CString& path, bool isFolder = false, char separator = 0)
    {
        return CreateEntryForPath(path, isFolder ? EntryKind::Folder : EntryKind::Unstated, separator);
    }
    // The member of a one-member archive; null when there is none.
    CRefPtr<CArchiverFile> GetFirstFileEntry() const;

    // Hooks of an entry's OpenStream

    virtual void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                                 CProgressManager* progress);
    // Called whenever an entry gets new data; the options may be null. True when the format encrypts the data
    // itself, after it has been compressed.
    virtual bool TakeEntryEncryption(CArchiverFile* entry, UINT mode, const CCompressData* options,
                                     CProgressManager* progress);
    virtual void AdjustEntryMethod(CArchiverFile* /*entry*/, CRefPtr<CCompressMethod>& /*method*/) {}

    // Passwords

    // The one for operations on the whole archive; those of entries are set with CArchiverFile::SetPassword.
    const CString& GetPassword() const { return m_password; }
    void SetPassword(const CString& password) { m_password = password; }
    void AddPassword(const CString& password) { m_passwords.AddPassword(password); }
    void RemovePassword(const CString& password) { m_passwords.RemovePassword(password); }
    CPasswordIterator CreatePasswordIterator() const { return m_passwords.CreateIterator(); }

    // Notifications

    void OnFileAdded(CTessaryFile* file) override;
    void OnFileRemoved(CTessaryFile* file) override;
    void OnFileChanged(CTessaryFile* file) override;
    void OnFileMoved(CTessaryFile* file, CTessaryFile* destination) override;
    void OnFileProcessed(CTessaryFile* file, CProgressManager* progress) override;
    void OnFileStateChanged(CTessaryFile* file, bool openedAsArchive) override;
    virtual void OnFileAttributesChanged(CTessaryFile* file);
    virtual void OnFileCommentChanged(CTessaryFile* file);

    void AttachSubFileSystem(CTessaryFile* entry, CFileSystem* nested) override;
    void DetachSubFileSystem(CTessaryFile* entry, CFileSystem* nested) override;
    // Without saving them.
    void CloseSubFileSystems() override;

    // The root entry

    // The archive's own folder for temporary copies, made on first use.
    CRefPtr<CTessaryFile> GetTemporaryDirectory();
    bool DeleteTemporaryCopy(CTempFileManager* manager) override;

    // The root knows the defaults of the self-extractor's options.
    bool HasOption(const CString& name, bool includeDefaults = false) const override;
    int GetIntOption(const CString& name) const override;
    CString GetStringOption(const CString& name) const override;

    FileTypeInfo GetTypeInfo(int iconSize) const override;
    IconLocation GetIconLocation(bool open) const override;
    bool IsReadOnly() const override { return false; }

protected:
    // For the constructors of formats.
    void SetPathSeparator(char separator) { m_pathSeparator = separator; }
    void SetCountLimits(int maxFiles, int maxFolders) { m_limits = {maxFiles, maxFolders}; }
    void SetCommentLimits(int archiveLimit, int entryLimit) { m_commentLimits = {archiveLimit, entryLimit}; }
    // Of two files with one path, the earlier and not the later gets the temporary name.
    void SetLaterEntryKeepsName() { m_laterEntryKeepsName = true; }

    // What a file is called whose record gives it no name, while the archive is read. The archive's own name
    // without its extension, by default.
    virtual CString GetUnnamedEntryName();
    // The name of the archive's first part while it is read, else empty.
    CString GetReadFileName() const;

    // Creates the entries. Their stored data are windows on the file.
    virtual void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                             CProgressManager* progress);
    // Runs twice in a save: first to measure, then to write.
    virtual void WriteArchive(ArchiveOutput& /*output*/) {}

    // Null when the format has no conventions of its own for further parts.
    virtual std::unique_ptr<CChunkySearcher> GetPartSearcher() { return {}; }
    virtual CRefPtr<CChunkyFile> CreateReadFile(CTessaryFile* file, CProgressManager* progress);
    virtual CRefPtr<CChunkyFile> CreateWriteFile(CTessaryFile* folder, const CString& name,
                                                 CDocumentOptionMap& options);
    // Throws when the new file, from which the entries read at this point, does not decode.
    virtual void TestSavedFile(CChunkyFile& file, CProgressManager* progress);

    void OnFinalRelease() override;

private:
    using DocumentEvent = void (IArchiverDocument::*)(CTessaryFile*);
    void RecordChange(DocumentEvent event, CTessaryFile* file);

    std::vector<CString> SplitEntryPath(const CString& path, char separator);
    CRefPtr<CArchiverFile> EnterFolder(CArchiverFile& parent, const CString& name);

    void WriteNewFile(CChunkyFile& file, const CString& name, CProgressManager* progress,
                      CDocumentOptionMap& options);
    void VerifySavedFile(CChunkyFile& file, CProgressManager* progress);

    int m_fileCount = 0;
    int m_folderCount = 0;
    CountLimits m_limits;
    CommentLimits m_commentLimits;
    char m_pathSeparator = '/';
    bool m_laterEntryKeepsName = false;

    CRefPtr<CTessaryFile> m_archiveFile;
    CRefPtr<CTessaryFile> m_temporaryFolder;
    FileSize m_computedSize = 0;
    std::atomic<int> m_changeCount = 0;

    IArchiverDocument* m_document = nullptr;
    const IArcDocTemplate* m_docTemplate = nullptr;
    // Set while the directory is being read, to hear of the names that had to be changed.
    CProgressManager* m_readProgress = nullptr;
    // Set while the directory is being read: the archive's length.
    FileSize m_readLength = -1;
    // Set while the directory is being read.
    CChunkyFile* m_readFile = nullptr;

    CString m_password;
    CPasswordCounter m_passwords;
    // Each is kept alive by the entry that it is open on.
    std::vector<CArchiver*> m_subarchives;
};
