#pragma once

#include "platform/window/win32/OleDropTarget.h"

class CMainFrame;

// Files dragged onto the main window's free space: they are opened, as files dropped from the shell are.
class CMyDropTarget : public COleDropTarget
{
public:
    explicit CMyDropTarget(CMainFrame* frame) : m_frame(frame) {}

    DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point) override;
    DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point) override;
    void OnDragLeave(CWnd*) override {}
    bool OnDrop(CWnd* window, COleDataObject* data, DWORD effect, POINT point) override;

private:
    CMainFrame* m_frame;
};
