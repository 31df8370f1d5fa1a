/*
 * Hosts document frames in the system's MDI client, which OnCreate makes in place of a view.
 * MDIGetActive asks the client for the active child each time instead of keeping a copy, and
 * commands, keys and the title are routed by its answer. Children call back into SetMenuFor and
 * OnUpdateFrameTitle as they are activated, resized or renamed.
 */
#include "platform/window/win32/MDIFrameWnd.h"

#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/MDIChildWnd.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnArrange)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateArrange)
END_MESSAGE_MAP()

int CMDIFrameWnd::OnCreate(CREATESTRUCTA* create)
{
    // Calls CWnd and not CFrameWnd, whose version would make a view from the context; the pane id
    // belongs to the MDI client here.
    if (CWnd::OnCreate(create) == -1)
        return -1;
    return CreateClient(create, FindWindowMenu(m_hMenuDefault)) ? 0 : -1;
}

bool CMDIFrameWnd::CreateClient(CREATESTRUCTA*, HMENU windowMenu)
{
    CLIENTCREATESTRUCT client{windowMenu, AFX_IDM_FIRST_MDICHILD};
    // Created with no size, as the layout gives it its place. The default window procedure needs
    // this handle to pass on MDI messages.
    m_hWndMDIClient =
        CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                        GetModuleHandleA(nullptr), &client);
    return m_hWndMDIClient != nullptr;
}

// A menu of five items gives the pop-up at index 3, the one before Help in the usual order. With
// fewer than two items there is none, and the result is null.
HMENU CMDIFrameWnd::FindWindowMenu(HMENU menu)
{
    const int count = menu ? GetMenuItemCount(menu) : 0;
    return count >= 2 ? GetSubMenu(menu, count - 2) : nullptr;
}

// DefFrameProc must see the unhandled messages, commands included, because choosing a child from
// the Window menu arrives as a WM_COMMAND.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (!m_hWndMDIClient)
        return nullptr;
    const auto child = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->OnCmdMsg(id, code, extra))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, extra);
}

// The active child's view and accelerators come first, then the frame's own, and last the MDI
// system keys such as Ctrl+F6, so a program's own table can take over a key.
bool CMDIFrameWnd::PreTranslateMessage(MSG* message)
{
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->PreTranslateMessage(message))
        return true;
    if (CFrameWnd::PreTranslateMessage(message))
        return true;
    return message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST &&
           TranslateMDISysAccel(m_hWndMDIClient, message);
}

// A menu already on show is left alone, which spares a redraw when two children of the same type
// change places. DrawMenuBar is needed because WM_MDISETMENU does not redraw the bar.
void CMDIFrameWnd::SetMenuFor(HMENU menu)
{
    const HMENU shown = menu ? menu : m_hMenuDefault;
    if (!shown || ::GetMenu(m_hWnd) == shown)
        return;
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(shown),
                   reinterpret_cast<LPARAM>(FindWindowMenu(shown)));
    DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::OnArrange(UINT id)
{
    switch (id)
    {
    case ID_WINDOW_ARRANGE:
        ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
        break;
    case ID_WINDOW_CASCADE:
        ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
        break;
    case ID_WINDOW_TILE_HORZ:
        ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        break;
    case ID_WINDOW_TILE_VERT:
        ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnUpdateArrange(CCmdUI* cmdUI)
{
    cmdUI->Enable(MDIGetActive() != nullptr);
}

// With m_strTitle "Editor" and a document "Notes", a restored child gives "Editor - Notes" and a
// maximised one "Editor". The comparison uses the stored title, as the window's own text may hold
// the system's addition.
void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CString title = m_strTitle;
    CMDIChildWnd* child = MDIGetActive();
    if (addToTitle && child && !::IsZoomed(child->m_hWnd))
    {
        if (CDocument* document = child->GetActiveDocument())
            title += " - " + document->GetTitle();
    }
    // The system adds a maximised child's name to what the frame sets: only a change is set again.
    if (title != m_lastTitle)
    {
        m_lastTitle = title;
        SetWindowText(title);
    }
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    OnUpdateFrameTitle(true);
    return 0;
}
