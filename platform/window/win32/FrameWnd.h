#pragma once

#include "platform/window/win32/Wnd.h"

class CDocument;
class CView;

// Frames whose title shows the document's.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// A window with a menu, bars and views. Commands go to the active view (and through it to its document),
// then to the frame, and from a top-level frame to the application. Before a pop-up menu opens its items
// ask their targets whether they are enabled or checked, and the bars ask theirs when the application is
// idle.
class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const RECT rectDefault;

    bool Create(const char* className, const char* title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, HMENU menu = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    // The menu, title (the first part of the string) and icon of the resource id, when they exist.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);

    bool OnCmdMsg(UINT id, int code, void* extra) override;
    bool PreTranslateMessage(MSG* message) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, bool notify = true);
    virtual CDocument* GetActiveDocument();
    // The frame whose view has the commands: the active child of an MDI frame, else this one.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void RecalcLayout();
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // The prompt of a command: its string up to the first newline.
    virtual CString GetMessageString(UINT id) const;
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);
    // The menu and accelerators that the frame shows while no child changes them.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    bool m_bAutoMenuEnable = true;
    CString m_strTitle;
    // While set (a print preview shows in the frame), closing the frame runs it instead: the frame's own
    // close would see the bars that the preview put away.
    void (*m_lpfnCloseProc)(CFrameWnd* frame) = nullptr;

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    void PostNcDestroy() override { delete this; }
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    bool OnCreateClient(CREATESTRUCTA* create, CCreateContext* context);
    static CCreateContext* ContextOf(CREATESTRUCTA* create);

    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int width, int height);
    void OnSetFocus(HWND previous);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The main window asks every modified document before Windows ends, and closes them when it does.
    LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndSession(WPARAM wParam, LPARAM lParam);
    void UpdateMenuPopup(HMENU menu);
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
