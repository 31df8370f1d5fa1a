#pragma once

#include "app/templates/DocTypeIterator.h"
#include "archive/Archiver.h"
#include "archive/ArchiverDocumentInterface.h"
#include "dialogs/common/ArchiveType.h"
#include "platform/window/win32/DocTemplate.h"
#include "ui/controls/NewDocumentType.h"

#include <memory>

class CArchiverDocument;
class CProgressManager;
class CTessaryFile;
class CWnd;

// The document type of one archive format: making a document also makes the format's archiver and links the
// three. Its flags say whether files recognised as its format open with it, whether the open dialog lists it
// and whether File New offers it.
class CArcDocTemplate : public CMultiDocTemplate,
                        public IArcDocTemplate,
                        public CArchiveType,
                        public CNewDocumentType
{
    DECLARE_DYNAMIC(CArcDocTemplate)

public:
    // Without an archiver class the documents are of another kind, such as text. The command index gives the
    // type's File New command its id.
    CArcDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                    const CRuntimeClass* viewClass, const CRuntimeClass* archiverClass, int commandIndex);

    CDocument* CreateNewDocument() override;
    // The class library's way in: the file is looked up on the local disk.
    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) override;
    // Opens the file, found as this format at `offset`, or makes a new document when it is null. Null when
    // that failed; the failure has been shown.
    virtual CDocument* OpenDocumentFile(CTessaryFile* file, bool makeVisible, FileSize offset,
                                        CProgressManager* progress, bool addFilesOnNew, CWnd* parent);
    CDocument* OpenDocumentFileDefault(CTessaryFile* file, bool makeVisible);
    CFrameWnd* CreateFrameForDocument(CDocument* document, CFrameWnd* other, CWnd* parent);

    // A new archiver of the format, or null for a type without one.
    CRefPtr<CArchiver> CreateArchiver() const;
    // The document of exactly that path (case counts), or null.
    CDocument* FindOpenDocument(const CString& path) const;
    // Cached after the first call.
    CCompressMethodArray* GetCompressMethods() override;

    const CRuntimeClass* GetArchiverClass() const { return m_archiverClass; }
    UINT GetResourceID() const { return m_nIDResource; }
    bool CanIdentify() const { return m_canIdentify; }
    void SetCanIdentify(bool on) { m_canIdentify = on; }
    bool ShowInOpenFilter() const { return m_showInOpenFilter; }
    void SetShowInOpenFilter(bool on) { m_showInOpenFilter = on; }
    bool CanCreateNew() const { return m_canCreateNew != 0; }
    void SetCanCreateNew(bool on) { m_canCreateNew = on ? 1 : 0; }
    int GetSortRank() const { return m_sortRank; }
    void SetSortRank(int rank) { m_sortRank = rank; }
    int GetCommandIndex() const { return m_commandIndex; }
    void ResetUntitledCount() { m_untitledCount = 0; }

    CDocTypeIterator CreateExtensionIterator() const { return CDocTypeIterator(GetDocString(filterExt)); }
    // The first extension with its dot, such as ".gz"; empty when there is none.
    CString GetDefaultExtension() const;
    CString GetExtensionList() const override;
    bool IsClaimedByOtherType() const override;
    // The type recognises its files and makes new documents.
    bool IsOfferedForNew() const override { return CanIdentify() && CanCreateNew(); }

    CString GetFileNewName() const override { return GetDocString(fileNewName); }

private:
    static void AddFirstFiles(CArchiverDocument* document);
    // "Archive.zip" gives "Archive1.zip", then "Archive2.zip".
    CString MakeNewTitle() const;

    const CRuntimeClass* m_archiverClass;
    bool m_canIdentify = true;
    bool m_showInOpenFilter = true;
    CCompressMethodArray* m_compressMethods = nullptr;
    int m_canCreateNew = 1;
    int m_sortRank = 0;
    int m_commandIndex;
    int m_untitledCount = 0;
};

// Higher rank first, then by type name in descending byte order.
bool CompareTemplates(const CArcDocTemplate* first, const CArcDocTemplate* second);
