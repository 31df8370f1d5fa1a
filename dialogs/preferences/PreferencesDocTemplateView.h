#pragma once

#include "platform/window/win32/MDIFrameWnd.h"

class CArcDocTemplate;
class CBiView;
class CDirectoryView;
class CDocument;

// The MDI frame inside the New page that holds the live sample: an empty archive window of the sample type.
// It is a member of the page, so the end of its window leaves the object alone.
class CPreferencesDocTemplateView : public CMDIFrameWnd
{
public:
    // Makes the frame as a child of `parent` and the sample inside it.
    bool CreateSample(CWnd* parent, const RECT& rect, CArcDocTemplate* sampleTemplate);

    CDocument* GetDocument() const { return m_document; }
    CBiView* GetRightView() const { return m_rightView; }
    CDirectoryView* GetTreeView() const { return m_treeView; }

protected:
    int OnCreate(CREATESTRUCTA* create);
    void PostNcDestroy() override {}

private:
    bool MakeSample();

    CArcDocTemplate* m_template = nullptr;
    CDocument* m_document = nullptr;
    CBiView* m_rightView = nullptr;
    CDirectoryView* m_treeView = nullptr;

    DECLARE_MESSAGE_MAP()
};
