#pragma once

#include "platform/window/win32/FrameWnd.h"

class CMDIChildWnd;

constexpr UINT ID_WINDOW_ARRANGE = 0xE130;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
// The ids that the MDI client gives the children in the Window menu.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// The frame of a multiple-document window: the children live in the system's MDI client, which takes the
// room that the bars leave. Commands go to the active child first.
class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    bool OnCmdMsg(UINT id, int code, void* extra) override;
    bool PreTranslateMessage(MSG* message) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CFrameWnd* GetActiveFrame() override;
    // "Program - document" while the active child is not maximised; the program's name alone otherwise, to
    // which the system adds the name of a maximised child.
    void OnUpdateFrameTitle(bool addToTitle) override;

    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd* child)
    {
        ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
    }
    // Shows `menu` (the frame's own when null) with the children listed in its Window menu.
    void SetMenuFor(HMENU menu);
    // The pop-up that lists the children: the second-last of the menu, as in the usual "Window" place.
    static HMENU FindWindowMenu(HMENU menu);

    HWND m_hWndMDIClient = nullptr;

protected:
    // What the frame last set as its title, before the system added a maximised child's name.
    CString m_lastTitle;
    virtual bool CreateClient(CREATESTRUCTA* create, HMENU windowMenu);
    int OnCreate(CREATESTRUCTA* create);
    // Also brings the title up to date: a child may have been maximised or restored.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnArrange(UINT id);
    void OnUpdateArrange(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};
