#pragma once

#include "app/documents/UpdateHints.h"
#include "archive/Archiver.h"
#include "platform/window/win32/Document.h"

#include <vector>

class CCompressData;
class CDocumentOptionMap;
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
    // Opens the entry as a nested archive when its data is one that can be read, asking first when told to.
    // True when it was opened.
    bool OpenSubarchive(CArchiverFile* entry, bool ask, CProgressManager* progress);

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

private:
    void OpenNestedArchives(CArchiver* archive, bool ask, int depth, CProgressManager* progress);
    void Hint(UpdateHint hint, CTessaryFile* file);

    // Element 0 is the main archiver, set once; it exists, null, from construction on.
    std::vector<CRefPtr<CArchiver>> m_archivers;
    std::vector<CString> m_installedGroups;
};
