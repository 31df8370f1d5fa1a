#pragma once

#include "archive/EntryList.h"
#include "framework/checksums/CRCBase.h"
#include "framework/files/FSChangeList.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/filters/EntryOptions.h"
#include "framework/filters/PasswordSource.h"
#include "framework/options/DocumentOptionMap.h"
#include "platform/Sync.h"

#include <optional>

class CArchiveChangeList;
class CArchiver;
class CTempFileManager;

// One file or folder of an open archive. To the rest of the program it is a file like any other, whose stream
// decodes or encodes on the way. An entry that is opened as a nested archive acts as that archive's root
// folder.
class CArchiverFile : public virtual CTessaryFile, public CEntryOptions, public CPasswordSource
{
    DECLARE_DYNAMIC(CArchiverFile)

public:
    // Through CArchiver::CreateEntry.
    CArchiverFile(const CString& name, bool folder, CArchiver& archive);
    ~CArchiverFile() override;

    // The archive that lists this entry. An entry may outlive it, but is then of no more use, and this
    // throws.
    CArchiver& GetArchive() const;

    // Names

    CString GetName() const override { return m_name; }
    CString GetShortName() const override;
    CString GetTitle() const override;
    CString GetExtension() const override;
    // From the root of this entry's archive, which is left out.
    CString GetPath(char separator) const override;
    // From the outermost archive's file on disk.
    CString GetFullPath() const;
    std::unique_ptr<CFileSystemPath> CreatePathObject() const override;
    void Rename(const CString& name) override;

    // The tree

    CRefPtr<CTessaryFile> GetParent() const override { return m_parent; }
    CRefPtr<CFileSystem> GetFileSystem() const override;
    bool IsFileSystemRoot() const override { return m_subarchive || IsArchiveRoot(); }
    bool IsDirectory() const override { return m_isFolder || m_subarchive; }
    // Unlike IsDirectory, false for an opened nested archive, which is saved as a file.
    bool IsFolder() const { return m_isFolder; }

    // Names are compared with their case.
    CRefPtr<CTessaryFile> FindChild(const CString& name) override { return FindEntry(name); }
    CRefPtr<CArchiverFile> FindEntry(const CString& name) const { return Contents().m_children.Find(name); }
    bool HasChildNamed(const CString& name) const { return FindEntry(name) != nullptr; }
    // The children as they are now, in the order in which they were added.
    std::vector<CRefPtr<CArchiverFile>> GetEntries() const { return Contents().m_children.GetAll(); }
    std::unique_ptr<CDirectoryIterator> CreateIterator() override;
    int GetChildCount() const override { return Contents().m_children.GetFolderCount(); }
    int GetChildItemCount() const override { return Contents().m_children.GetCount(); }

    CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT attributes = 0,
                                      IfExists ifExists = IfExists::Fail) override;
    CString MakeSafeChildName(const CString& name) const override;
    void AddChild(CTessaryFile* child) override;
    void RemoveChild(CTessaryFile* child) override;
    void Delete() override;
    void MoveWithinFileSystem(CTessaryFile* destination, const CCompressData* options,
                              CProgressManager* progress) override;

    CRefPtr<CFSChangeList> CreateChangeList() override;
    void NotifyChangeLists(CTessaryFile* file, ChangeCode code);

    // Contents

    // Writing starts the entry's data anew, in the temporary store, with the options' method and encryption.
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;
    CRefPtr<CIOStream> OpenRawStream(UINT mode, const CCompressData* options,
                                     CProgressManager* progress) override;
    // The staged entry lies in no folder and counts against no limit.
    CRefPtr<CTessaryFile> BeginReplace() override;
    CRefPtr<CTessaryFile> CommitReplace(CTessaryFile* staged) override;
    // Exchanges the data of two entries, with all that describes it and with their options.
    void SwapContents(CTessaryFile* other, CProgressManager* progress) override;
    UpdateMode GetUpdateMode() const override;

    // Where the reader found the stored bytes, and where a save in progress has put them.
    void SetStoredData(CTessaryFile* window) { m_data.stored = window; }
    void SetWrittenData(CTessaryFile* window) { m_data.written = window; }
    // From now on the entry is read from its written data, so that a save can be verified.
    void MarkWritten() { m_data.isWritten = true; }
    // The file that holds the stored bytes at present; null when the entry has none.
    CRefPtr<CTessaryFile> GetDataSource() const;
    // Ends a save for the whole tree. With commit and without modified, the written data becomes the stored
    // data; otherwise it is forgotten.
    virtual void SetModified(bool modified, bool commit);

    // For formats that keep something after each entry's data.
    virtual void ReadTrailer(CIOStream& /*stream*/) {}
    virtual void WriteTrailer(CIOStream& /*stream*/) {}

    // Sizes and compression

    // Of the temporary copy, while that is current.
    FileSize GetSize() const override;
    // The size that the stored data decodes to: the one for a format's headers.
    FileSize GetRecordedSize() const { return m_data.size.value_or(0); }
    // A size that no file can have is ArchiveError::BadEntry.
    void SetSize(FileSize size) override;
    bool IsSizeKnown() const override { return m_isFolder || m_data.size; }
    FileSize GetCompressedSize() const override;
    void SetCompressedSize(FileSize size);
    bool IsCompressedSizeKnown() const override;

    virtual CCompressMethodArray* GetCompressMethods() const;
    CRefPtr<CCompressMethod> GetCompressMethod() const override { return m_data.method; }
    void SetCompressMethod(CCompressMethod* method) override { m_data.method = method; }
    CRefPtr<CCompressMethod> GetEncryptionMethod() const { return m_data.encryption; }
    void SetEncryptionMethod(CCompressMethod* method) { m_data.encryption = method; }

    bool HasCRC() const { return m_data.checksum != nullptr; }
    const CCRCValue* GetCRC() const override { return m_data.checksum.get(); }
    void SetCRC(std::unique_ptr<CCRCValue> value) override { m_data.checksum = std::move(value); }
    bool IsText() const override { return m_data.isText; }
    void SetText(bool text) override { m_data.isText = text; }

    CString GetPassword() const;
    // Also for everything below a folder.
    void SetPassword(const CString& password);
    // For decryption, which knows entries by their interface alone.
    CString GetEntryPassword() const override { return GetPassword(); }
    void SetEntryPassword(const CString& password) override { SetPassword(password); }
    std::vector<CString> GetArchivePasswords() const override;
    std::unique_ptr<CCRCBase> CreateArchiveChecksum() const override;

    // Details

    CTime GetTime() const override { return m_time; }
    void SetTime(CTime time) override
    {
        m_time = time;
        m_detailsChanged = true;
    }
    CString GetComment() const override { return Contents().m_comment; }
    // Cuts the comment to what the format can hold.
    void SetComment(const CString& comment) override;
    UINT GetAttributes() const override;
    void SetAttributes(UINT attributes, UINT mask) override;

    UINT GetOwnerId() const override { return m_owner.name ? 0 : m_owner.id; }
    void SetOwnerId(UINT id) override { SetAccount(m_owner, {id, {}}); }
    bool HasOwnerName() const override { return m_owner.name.has_value(); }
    CString GetOwnerName() const override { return m_owner.name.value_or(""); }
    void SetOwnerName(const CString& name) override { SetAccount(m_owner, {0, name}); }
    UINT GetGroupId() const override { return m_group.name ? 0 : m_group.id; }
    void SetGroupId(UINT id) override { SetAccount(m_group, {id, {}}); }
    bool HasGroupName() const override { return m_group.name.has_value(); }
    CString GetGroupName() const override { return m_group.name.value_or(""); }
    void SetGroupName(const CString& name) override { SetAccount(m_group, {0, name}); }
    UINT GetMode() const override { return m_mode; }
    void SetMode(UINT mode) override { m_mode = mode; }

    bool IsDetailsChanged() const { return m_detailsChanged; }
    void SetDetailsChanged(bool changed) { m_detailsChanged = changed; }

    FileTypeInfo GetTypeInfo(int iconSize) const override;
    IconLocation GetIconLocation(bool open) const override;

    // For callers that share an entry between threads.
    CCriticalSection& GetLock() { return m_lock; }

    // Options. Those not set read as their default, or else as false, 0, empty or null.

    bool HasOption(const CString& name, bool includeDefaults = false) const override;
    bool GetBoolOption(const CString& name) const { return m_options.GetBool(name); }
    int GetIntOption(const CString& name) const override;
    virtual CString GetStringOption(const CString& name) const { return m_options.GetString(name); }
    std::uint32_t GetDwordOption(const CString& name) const override { return m_options.GetDword(name); }
    HICON GetIconOption(const CString& name) const { return m_options.GetIcon(name); }
    void SetBoolOption(const CString& name, bool value) { m_options.SetBool(name, value); }
    void SetIntOption(const CString& name, int value) override { m_options.SetInt(name, value); }
    void SetStringOption(const CString& name, const CString& value) { m_options.SetString(name, value); }
    void SetDwordOption(const CString& name, std::uint32_t value) { m_options.SetDword(name, value); }
    void SetIconOption(const CString& name, HICON icon) { m_options.SetIcon(name, icon); }
    void RemoveOption(const CString& name) { m_options.RemoveOption(name); }
    CDocumentOptionMap& GetOptions() { return m_options; }

    // Temporary copies: the decoded contents as a real file or folder, for viewers and nested archives

    // Without fill the copy may be empty. asFile asks an opened nested archive for itself instead of its
    // contents.
    CRefPtr<CTessaryFile> GetTemporaryCopy(bool asFile, bool fill, CProgressManager* progress);
    // With those of the children. A copy that is in use goes to the manager, if given; false when one is
    // left.
    virtual bool DeleteTemporaryCopy(CTempFileManager* manager);

    // Nested archives

    bool IsSubarchiveRoot() const { return m_subarchive != nullptr; }
    CRefPtr<CArchiver> GetSubarchive() const;
    // The nested archive has been opened on this entry, or is new.
    void AttachSubarchive(CArchiver* nested);
    // Makes an entry in this folder for a new nested archive.
    CRefPtr<CArchiverFile> CreateSubarchiveEntry(const CString& name, CArchiver* nested);
    // Writes the nested archive back into this entry, if it has changed.
    void SaveSubarchive(CProgressManager* progress);
    // The progress manager is needed only for saving.
    void CloseSubarchive(bool save, CProgressManager* progress);

protected:
    // For the root entry of the archive under construction.
    explicit CArchiverFile(CArchiver* archive);

    // Leaves all the entries of this root's archive without it.
    void ForgetArchive() { *m_archive = nullptr; }
    // Resets the reference, unless the item is still there and nobody else will delete it.
    static bool DiscardTemporaryItem(CRefPtr<CTessaryFile>& item, CTempFileManager* manager);

private:
    friend class CArchiveChangeList;
    friend class CArchiver;

    // The entry's bytes, and what is needed to decode them.
    struct Data
    {
        CRefPtr<CTessaryFile> own;     // new since the last save, in the temporary store
        CRefPtr<CTessaryFile> stored;  // in the archive file
        CRefPtr<CTessaryFile> written; // in the archive file being saved
        bool isWritten = false;
        std::optional<FileSize> size;
        std::optional<FileSize> compressedSize;
        CRefPtr<CCompressMethod> method;
        CRefPtr<CCompressMethod> encryption;
        std::unique_ptr<CCRCValue> checksum;
        bool isText = false;
    };

    struct Account
    {
        UINT id;
        std::optional<CString> name;
    };

    bool IsArchiveRoot() const;
    // Only such entries are announced to the archive's document.
    bool IsInTree() const { return m_parent || IsArchiveRoot(); }
    // The folder that holds this entry's children: itself, or the root of its nested archive.
    CArchiverFile& Contents();
    const CArchiverFile& Contents() const;
    void SetAccount(Account& account, const Account& value);
    void CheckRoomFor(bool folder) const;

    CRefPtr<CIOStream> OpenDecoder(CProgressManager* progress);
    CRefPtr<CIOStream> OpenEncoder(UINT mode, const CCompressData* options, CProgressManager* progress);

    bool HasCurrentCopy() const { return m_copyIsCurrent && m_temporaryCopy && m_temporaryCopy->Exists(); }
    void MakeTemporaryCopy(CProgressManager* progress);
    void FillTemporaryCopy(CProgressManager* progress);
    void StoreTemporaryCopy(CProgressManager* progress);
    void AnnounceSubarchiveState(bool opened);

    // Shared by all the entries of an archive, and null once that is gone.
    std::shared_ptr<CArchiver*> m_archive;
    CArchiverFile* m_parent = nullptr;
    CEntryList m_children;
    CRefPtr<CArchiver> m_subarchive;

    CString m_name;
    bool m_isFolder;
    Data m_data;
    CRefPtr<CTessaryFile> m_temporaryCopy;
    bool m_copyIsCurrent = false;

    CTime m_time = CTime::Now();
    CString m_comment;
    UINT m_attributes = kAttrArchive;
    Account m_owner = {100, {}};
    Account m_group = {1, {}};
    UINT m_mode = 0;
    bool m_detailsChanged = false;

    CDocumentOptionMap m_options;
    // A list takes itself out when it goes.
    std::vector<CArchiveChangeList*> m_changeLists;
    CCriticalSection m_lock;
};
