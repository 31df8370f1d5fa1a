#pragma once

#include "platform/String.h"
#include "platform/window/win32/CmdTarget.h"

#include <list>

class CDocument;
class CFrameWnd;

// Makes the documents of one type with their frames and views. Its resource id names the shared menu and
// the string of the type's names, whose parts DocStringIndex counts.
class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

public:
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    ~CDocTemplate() override;

    // Opens `path`, or makes a new document when it is null. Null when that failed.
    virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    const std::list<CDocument*>& GetDocuments() const { return m_documents; }
    CString GetDocString(DocStringIndex index) const;
    // How well this type suits a file: 0 not at all, 1 as any type would, 2 by its extension.
    virtual int MatchDocType(const char* path) const;

    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    HMENU m_hMenuShared = nullptr;
    CString m_strDocStrings;

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);

    std::list<CDocument*> m_documents;
};

// A template whose documents each have a frame of their own, in the MDI frame.
class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);

    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) override;

private:
    void SetDefaultTitle(CDocument* document);
    int m_nUntitledCount = 0;
};
