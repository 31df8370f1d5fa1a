/*
 * Holds the list of document templates and passes application-wide requests on to them. The order
 * of registration matters: the first template serves File New, and it also wins when several suit
 * a file equally well. Saving can be refused and stops there, while closing goes through the whole
 * list.
 */
#include "platform/window/win32/DocManager.h"

#include "platform/window/win32/DocTemplate.h"

CDocManager::~CDocManager()
{
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
}

// Takes ownership: the template must come from new and be added only once, since the destructor
// deletes each entry.
void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    m_templates.push_back(docTemplate);
}

void CDocManager::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

CDocument* CDocManager::OpenDocumentFile(const char* path)
{
    CDocTemplate* best = nullptr;
    int bestMatch = 0;
    for (CDocTemplate* docTemplate : m_templates)
    {
        const int match = docTemplate->MatchDocType(path);
        // Strictly greater, so a tie stays with the earlier template and a match of 0 is never
        // chosen. Matches of 1, 2 and 2 pick the second template.
        if (match > bestMatch)
        {
            best = docTemplate;
            bestMatch = match;
        }
    }
    return best ? best->OpenDocumentFile(path) : nullptr;
}

bool CDocManager::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates)
    {
        // The first refusal ends the round; documents saved before it stay saved.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool endSession)
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (const CDocTemplate* docTemplate : m_templates)
        count += static_cast<int>(docTemplate->GetDocuments().size());
    return count;
}
