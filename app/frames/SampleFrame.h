#pragma once

#include "platform/window/win32/MDIChildWnd.h"

class CBiView;
class CDirectoryView;
class CSplitterWnd;

// The archive window that the preferences show as their sample: the tree and the file list of an empty archive,
// in sample mode. It can be made larger or smaller from its right and bottom sides only; it does not move.
class CSampleFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CSampleFrame)

public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override;
    bool OnCmdMsg(UINT id, int code, void* extra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDirectoryView* GetLeftView() const { return m_leftView; }
    CBiView* GetRightPane() const { return m_rightPane; }

    // Whether a mouse press on this part of the window is refused.
    static bool IsFixedPart(UINT hitTest);

protected:
    int OnCreate(CREATESTRUCTA* create);

private:
    bool CreatePanes(CCreateContext* context);

    // Windows that delete themselves with their handles.
    CSplitterWnd* m_splitter = nullptr;
    CDirectoryView* m_leftView = nullptr;
    CBiView* m_rightPane = nullptr;
    // From the "WindowSize" setting; zero leaves the size to the MDI client.
    SIZE m_requestedSize{0, 0};

    DECLARE_MESSAGE_MAP()
};
