#pragma once

#include "platform/window/win32/Document.h"

class CEditView;

// A plain text file, shown and edited in an edit view. The text lives in the view's control; the file gets back
// exactly what the control holds.
class CEditDocument : public CDocument
{
    DECLARE_DYNCREATE(CEditDocument)

public:
    CEditDocument() = default;

    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    bool OnSaveDocument(const char* path) override;

    // Saves under the name, or under one that the user chooses when it is empty.
    bool DoSave(const CString& name);

protected:
    // Asks where the text goes; false when the user cancelled.
    virtual bool DoPromptFileName(CString& name);

private:
    CEditView* GetEditView() const;
    void OnFileSave();
    void OnFileSaveAs();

    DECLARE_MESSAGE_MAP()
};
