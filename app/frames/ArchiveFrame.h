#pragma once

#include "platform/window/win32/MDIChildWnd.h"

class CBiView;
class CCmdUI;
class CDirectoryView;
class CFileView;
class CSplitterWnd;

// The window of one archive: a splitter with the folders on the left and the files on the right.
class CArchiveFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CArchiveFrame)

public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override;
    bool OnCmdMsg(UINT id, int code, void* extra) override;
    // Shows the window as the "NewConfiguration" setting asks: 1 maximised, 2 minimised, else as given.
    void ActivateFrame(int showState = -1);

    CSplitterWnd* GetSplitter() const { return m_splitter; }
    CDirectoryView* GetLeftView() const { return m_leftView; }
    CBiView* GetRightPane() const { return m_rightPane; }
    CFileView* GetFileView() const { return m_fileView; }

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    int OnCreate(CREATESTRUCTA* create);
    // F6 and Shift+F6: the next and the previous pane, folders then files, round and round.
    void OnNextPane(UINT id);
    void OnUpdateNextPane(CCmdUI* cmdUI);

private:
    bool CreatePanes(CCreateContext* context);

    // Windows that delete themselves with their handles.
    CSplitterWnd* m_splitter = nullptr;
    CDirectoryView* m_leftView = nullptr;
    CBiView* m_rightPane = nullptr;
    CFileView* m_fileView = nullptr;
    // From the "WindowSize" setting; zero leaves the size to the MDI client.
    SIZE m_requestedSize{0, 0};

    DECLARE_MESSAGE_MAP()
};
