#pragma once

#include "platform/window/win32/Wnd.h"

class CDC;
class CDocument;
class COleDataObject;
class CPrintInfo;

// A child window that shows a document. Commands it does not take go to its document.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    bool OnCmdMsg(UINT id, int code, void* extra) override;

    virtual void OnInitialUpdate();
    // The document changed; `hint` and `hintObject` say how, or are zero for "everything".
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC*) {}

    // Printing, as PrintViewPages runs it: OnPrint draws the page m_nCurPage on the printer's context.
    virtual bool OnPreparePrinting(CPrintInfo*) { return true; }
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    virtual void OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

    // Print preview (ViewPreview.cpp): the view's pages in place of its top-level frame's view, until the
    // preview closes.
    void OnFilePrintPreview();
    // What an OnPreparePrinting calls to have the printer's context in the dialog's hDC: asked with the print
    // dialog, or for a preview or a direct print the default printer's. False, with a message when there is
    // no printer, when nothing is to print.
    bool DoPreparePrinting(CPrintInfo* info);

    // Drops, as a COleDropTarget registered on the view hands them on: points in client coordinates, answers
    // are DROPEFFECT values. OnDropEx's -1 leaves the drop to OnDrop.
    virtual DWORD OnDragEnter(COleDataObject*, DWORD, POINT) { return 0; }
    virtual DWORD OnDragOver(COleDataObject*, DWORD, POINT) { return 0; }
    virtual void OnDragLeave() {}
    virtual bool OnDrop(COleDataObject*, DWORD, POINT) { return false; }
    virtual DWORD OnDropEx(COleDataObject*, DWORD, DWORD, POINT) { return static_cast<DWORD>(-1); }

    CDocument* m_pDocument = nullptr;

protected:
    CView() = default;
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    void PostNcDestroy() override { delete this; }

    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnPaint();
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
