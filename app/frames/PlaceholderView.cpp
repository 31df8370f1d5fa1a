/*
 * Draws a plain list of names: ReadLines copies them from the document at the first update and at
 * later ones, and OnDraw prints only what was stored.
 */
#include "app/frames/PlaceholderView.h"

#include "app/documents/ArchiverDocument.h"
#include "platform/window/win32/DC.h"

IMPLEMENT_DYNCREATE(CPlaceholderView, CView)

void CPlaceholderView::OnInitialUpdate()
{
    ReadLines();
    CView::OnInitialUpdate();
}

void CPlaceholderView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    ReadLines();
    CView::OnUpdate(sender, hint, hintObject);
}

void CPlaceholderView::ReadLines()
{
    // Cleared first, so that a missing document or root folder leaves an empty list, not the old
    // names.
    m_lines.clear();
    auto* document = dynamic_cast<CArchiverDocument*>(GetDocument());
    if (!document)
        return;
    if (!m_showsEntries)
    {
        m_lines.push_back(document->GetTitle());
        return;
    }
    if (CArchiverFile* root = document->GetRootFolder())
    {
        for (const CRefPtr<CTessaryFile>& child : root->GetChildren())
            m_lines.push_back(child->GetName());
    }
}

void CPlaceholderView::OnDraw(CDC* dc)
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc->m_hDC, &metrics);
    int top = 2;
    for (const CString& line : m_lines)
    {
        dc->TextOut(4, top, line);
        // With a font height of 16 the lines start at 2, 18 and 34.
        top += metrics.tmHeight;
    }
}
