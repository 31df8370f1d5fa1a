#pragma once

#include "app/documents/UpdateHints.h"
#include "archive/Archiver.h"
#include "platform/window/win32/Document.h"

#include <optional>
#include <vector>

class CArcDocTemplate;
class CCompressData;
class COleDataObject;
class CCompressMethod;
class CCompressMethodArray;
class CDocumentOptionMap;
struct AddRequest;
class CCmdUI;
class CWnd;
class CGUIProgressManager;

// The document of one open archive. It owns the stack of archivers that the user sees: the archive itself
// first, then every nested archive in the order in which it was opened. It is modified exactly when one of them
// has changes, and it turns each of their notifications into one update hint for its views.
class CArchiverDocument : public CDocument, public IArchiverDocument
{
    DECLARE_DYNCREATE(CArchiverDocument)

public:
    CArchiverDocument();
    ~CArchiverDocument() override;

    // The stack

    // The main archiver; null until the template has set it.
    CArchiver* GetArchiver() const { return m_archivers.front().Get(); }
    // Called once, by the template that creates the document.
    void SetArchiver(CArchiver* archiver);
    const std::vector<CRefPtr<CArchiver>>& GetArchivers() const { return m_archivers; }
    CArchiverFile* GetRootFolder() const { return GetArchiver(); }
    CString GetPassword() const;
    bool IsReadOnly() const;
    bool CanModifyInPlace() const;
    bool CanMakeExtractor() const;
    bool CanSpan() const;

    // The document's files

    // Reads the archive, found by recognition at this offset, and opens nested archives as the settings say.
    // False, when the failure has been shown, when it could not be read.
    virtual bool OpenArchive(const CString& path, FileSize offset, CProgressManager* progress);
    // Writes the archive under the name, or under one that the user chooses when it is empty. False when it was
    // not saved, which has been said.
    virtual bool DoSave(const CString& name, bool replace);
    // The copy flag goes in as "write a copy", and comes back true when the document keeps its old file.
    virtual bool SaveArchive(CTessaryFile* folder, const CString& name, bool& keepsOldFile,
                             CDocumentOptionMap& options);
    bool SaveInPlace();
    // Under its own name, or one the user chooses when its file is gone or cannot be written.
    bool DoFileSave() override;

    // Opens the entry as a nested archive when its data is one that can be read, asking first when told to.
    // True when it was opened.
    bool OpenSubarchive(CArchiverFile* entry, bool ask, CProgressManager* progress);

    // Moving data between the disk and the entries. Each throws what stops it; a cancel too.

    // The Add command: asks what to add below the folder, and adds it with a progress window of its own.
    void AddFiles(CTessaryFile* target);
    // Adds what the Add dialog chose; a failure is shown, and what was added before it stays.
    void AddRequested(CTessaryFile* target, const AddRequest& request, CProgressManager* progress);
    // Copies a file or folder of the disk into a folder of the archive. Returns the entry, or null when it was
    // skipped.
    CRefPtr<CTessaryFile> AddFile(CTessaryFile* source, CTessaryFile* destination, const CString& name,
                                  const CCompressData& options, CProgressManager* progress);
    // Copies an entry, with the contents of a folder, into a folder of another file system.
    CRefPtr<CTessaryFile> ExtractEntries(CTessaryFile* entry, CTessaryFile* destination, const CString& name,
                                         const CCompressData& options, CProgressManager* progress);
    // The contents of a root, or the entry itself, with the default options.
    void ExtractAllTo(CTessaryFile* entry, CTessaryFile* destination, CProgressManager* progress);
    // Reads the entry, or every entry of a folder, through its checksum. In a folder a failure is logged in the
    // progress window and the others are still tested.
    void TestEntries(CTessaryFile* entry, const CCompressData& options, CGUIProgressManager* progress);
    // True when everything was sound.
    bool TestAll(CTessaryFile* root, CGUIProgressManager* progress);
    // Compares a file, or the files directly in a folder, byte by byte with those of the same names on the disk.
    // Differences are logged; what is missing on the disk is skipped.
    void CompareEntries(CTessaryFile* entry, CTessaryFile* diskFolder, const CString& name, int depth,
                        CProgressManager* progress);
    // Adds the files of an OLE drop into the folder, under the names the drop gives them, with the options
    // that "DragDropCompress" says (asking when it says so). A cancel throws too.
    void AddDroppedFiles(CTessaryFile* target, COleDataObject* data);

    // Handing entries to other programs and other archives

    // Shows each entry as the viewer setting says, asking first when it says so.
    void ViewEntries(const std::vector<CTessaryFile*>& entries);
    // Opens a text window with the start of the entry. Null when it could not be read, which has been shown; a
    // cancel passes on.
    CDocument* ViewAsText(CTessaryFile* entry, CProgressManager* progress);
    // Runs the virus scanner over the entry's temporary copy and shows its report. False when the scanner found
    // something (it ended with another code than 0), could not run or was stopped.
    bool VirusScanEntries(CTessaryFile* entry);
    // Makes a Program Manager group for the entries' temporary copies, as the user asks.
    void ExtractAndInstall(const std::vector<CTessaryFile*>& entries);
    // Removes the groups that Extract && Install made.
    void DeInstall();
    const std::vector<CString>& GetInstalledGroups() const { return m_installedGroups; }
    // An empty nested archive of a type that the user chooses, in the folder; null when none was chosen.
    CRefPtr<CArchiverFile> NewSubarchive(CArchiverFile* folder);
    struct ArchiveTypeChoice
    {
        CArcDocTemplate* docTemplate = nullptr;
        bool passwordsMatch = false;
        CString password;
        CRefPtr<CCompressMethod> compressMethod;
        int level = 0;
        CRefPtr<CCompressMethod> encryptionMethod;
    };
    // Runs the Convert dialog; nothing when it was cancelled.
    std::optional<ArchiveTypeChoice> ChooseArchiveType(CCompressMethodArray* fixedMethods);
    // A new, unsaved document of a type the user chooses with copies of every entry; null when none was made.
    CArchiverDocument* ConvertArchive();

    // Notifications of the archivers

    void OnFileAdded(CTessaryFile* file) override;
    void OnFileRemoved(CTessaryFile* file) override;
    void OnFileChanged(CTessaryFile* file) override;
    void OnFileUpdated(CTessaryFile* file) override;
    void OnFileAttributesChanged(CTessaryFile* file) override;
    void OnFileCommentChanged(CTessaryFile* file) override;
    void OnFileOpenedAsArchive(CTessaryFile* file, bool opened) override;
    void OnSubarchiveOpened(CTessaryFile* entry, CArchiver* nested) override;
    void OnSubarchiveClosed(CTessaryFile* entry, CArchiver* nested) override;

    // The class library's document

    void SetTitle(const char* title) override;
    void SetPathName(const char* path) override;
    // Only the archivers know.
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;

protected:
    // Asks for the file to save into, starting from `name`; false when the user cancelled.
    virtual bool PromptSaveName(CString& name, UINT titleId, CDocumentOptionMap& options);

private:
    // Null when the document has no file on the disk.
    CRefPtr<CTessaryFile> FindDocumentFile() const;
    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI* cmdUI);
    void OnUpdateNever(CCmdUI* cmdUI);
    void OnUpdateDeinstall(CCmdUI* cmdUI);
    void OnConvertArchive();
    void OpenInPrograms(const std::vector<CTessaryFile*>& entries, const CString& program,
                        CProgressManager* progress);
    void OnSetupSelfExtractor();
    void OnUpdateSetupSelfExtractor(CCmdUI* cmdUI);
    // True when the user confirmed the self-extractor's options.
    bool RunSelfExtractorSetup(CWnd* parent, bool spanning);

    // The drop-add options; throws a cancel when the user cancels their dialog.
    CCompressData ChooseDropOptions(CTessaryFile* target);
    void TestOneEntry(CTessaryFile* entry, const CCompressData& options, CGUIProgressManager* progress);
    void CompareFileData(CTessaryFile* entry, CTessaryFile* diskFile, CProgressManager* progress);
    void OpenNestedArchives(CArchiver* archive, bool ask, int depth, CProgressManager* progress);
    void Hint(UpdateHint hint, CTessaryFile* file);

    // Element 0 is the main archiver, set once; it exists, null, from construction on.
    std::vector<CRefPtr<CArchiver>> m_archivers;
    std::vector<CString> m_installedGroups;

    DECLARE_MESSAGE_MAP()
};
