#pragma once

#include "platform/window/win32/MDIFrameWnd.h"

class CDocument;
class CNewDocumentSample;

// The MDI frame inside the New page that holds the live sample. It is a member of the page, so the end of its
// window leaves the object alone.
class CPreferencesDocTemplateView : public CMDIFrameWnd
{
public:
    // Makes the frame as a child of `parent` and opens the sample inside it; the sample, which may be null,
    // outlives the frame's window.
    bool CreateSample(CWnd* parent, const RECT& rect, CNewDocumentSample* sample);

    CDocument* GetDocument() const;

protected:
    int OnCreate(CREATESTRUCTA* create);
    void PostNcDestroy() override {}

private:
    CNewDocumentSample* m_sample = nullptr;

    DECLARE_MESSAGE_MAP()
};
