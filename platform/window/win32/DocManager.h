#pragma once

#include "platform/Object.h"

#include <list>
#include <memory>

class CDocTemplate;
class CDocument;

// The application's document templates, which it owns, and what goes to all of them.
class CDocManager : public CObject
{
public:
    CDocManager() = default;
    ~CDocManager() override;

    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::list<CDocTemplate*>& GetTemplates() const { return m_templates; }
    // A new document of the first template.
    virtual void OnFileNew();
    // Opens the file with the template that suits it best; null when none could.
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool endSession);
    int GetOpenDocumentCount() const;

protected:
    std::list<CDocTemplate*> m_templates;
};
