#pragma once

// A document template that the list box of document types (CDocTemplateListBox) may offer; the box leaves out
// every template that is not one.
class CNewDocumentType
{
public:
    // Whether a new document of this type may be chosen: the type recognises its files and makes new documents.
    virtual bool IsOfferedForNew() const = 0;

protected:
    ~CNewDocumentType() = default;
};
