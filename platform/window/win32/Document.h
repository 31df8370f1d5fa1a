#pragma once

#include "platform/String.h"
#include "platform/window/win32/CmdTarget.h"

#include <list>

class CDocTemplate;
class CFrameWnd;
class CView;

// The data behind one or more views. Commands that no view takes come here, then go to the template.
class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Also names the document after the file.
    virtual void SetPathName(const char* path);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const std::list<CView*>& GetViews() const { return m_viewList; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // How many frames show this document.
    int CountFramesOf() const;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char* path);
    virtual bool OnSaveDocument(const char* path);
    // Closes every frame of the document and deletes it when it deletes itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // False keeps the frame open: the last frame of a document closes only when the document may go.
    virtual bool CanCloseFrame(CFrameWnd* frame);
    // True when the document may go. A modified one asks "Save changes to NAME?": Yes saves it (and keeps it
    // when that failed), No drops the changes, Cancel keeps it.
    virtual bool SaveModified();
    // Saves under the document's own name, asking for one where it needs one. False when it was not saved,
    // which has been said.
    virtual bool DoFileSave();

    bool OnCmdMsg(UINT id, int code, void* extra) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    bool m_bModified = false;
    bool m_bAutoDelete = true;

protected:
    CDocument() = default;
    // After the list of views changed: a document that deletes itself goes with its last view.
    virtual void OnChangedViewList();

    std::list<CView*> m_viewList;

    // File > Close: the document with all its windows, once it may go.
    void OnFileClose();

private:
    bool m_closing = false;

    DECLARE_MESSAGE_MAP()
};
