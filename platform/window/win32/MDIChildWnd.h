#pragma once

#include "platform/window/win32/FrameWnd.h"

class CMDIFrameWnd;

// A document's frame inside an MDI frame. While it is active the MDI frame shows its menu.
class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    bool Create(const char* className, const char* title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                CCreateContext* context = nullptr);
    bool LoadFrame(UINT resourceId,
                   DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    bool DestroyWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;

    CMDIFrameWnd* GetMDIFrame() const;
    // The MDI frame's title names the active child's document too.
    void OnUpdateFrameTitle(bool addToTitle) override;
    void MDIActivate();

    // The menu of the child's document type, shown by the MDI frame while the child is active.
    HMENU m_hMenuShared = nullptr;

protected:
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int width, int height);
    // A new title shows in the Window menu's list of children too.
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
