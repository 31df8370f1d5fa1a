#pragma once

#include "platform/window/win32/StandardControls.h"
#include "ui/controls/NewDocumentType.h"

class CDocManager;
class CDocTemplate;

// The document types that a new document can have, each with its image: the item data is its template.
class CDocTemplateListBox : public CListBox
{
public:
    static constexpr int kImageWidth = 16;

    ~CDocTemplateListBox() override;

    // Adds owner drawing with strings.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // In the manager's order, the templates that are offered for new documents (CNewDocumentType) and have a
    // name for File New; false when the list refused one (the rest are left out).
    bool FillTemplates(const CDocManager* manager);
    CDocTemplate* GetSelectedTemplate() const;

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(const DRAWITEMSTRUCT* draw);

private:
    void UpdateItemHeight();

    HIMAGELIST m_images = nullptr;
};
