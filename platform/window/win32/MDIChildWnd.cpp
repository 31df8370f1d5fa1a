/*
 * Runs a document's frame as a child of the system's MDI client. Creation, activation and
 * destruction go to the client as messages, and the client answers activation changes with
 * WM_MDIACTIVATE, where the child swaps the outer frame's menu and tells its active view. Title
 * and size changes are passed on to the outer frame, whose own title depends on the active child.
 */
#include "platform/window/win32/MDIChildWnd.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/View.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

LRESULT CMDIChildWnd::OnSetText(WPARAM, LPARAM)
{
    // The default handling stores the new text first; the client would otherwise rebuild its list
    // from the old one.
    const LRESULT result = Default();
    // Wine's list keeps the title a child had when the list was made, which for a frame is the empty one
    // it is created with.
    if (const HWND client = ::GetParent(m_hWnd))
    {
        ::SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
        if (const HWND frame = ::GetParent(client))
            ::DrawMenuBar(frame);
    }
    return result;
}

// Without a parent the application's main window is used, and creation fails if that is no MDI
// frame or has no client window yet.
bool CMDIChildWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context)
{
    if (!parent)
        parent = dynamic_cast<CMDIFrameWnd*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    if (!parent || !parent->m_hWndMDIClient)
        return false;
    m_strTitle = title;
    MDICREATESTRUCTA create{};
    create.szClass = className ? className
                               : RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                     reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    create.szTitle = title;
    create.hOwner = GetModuleHandleA(nullptr);
    const bool useDefault = rect.left == CW_USEDEFAULT;
    create.x = useDefault ? CW_USEDEFAULT : rect.left;
    create.y = useDefault ? CW_USEDEFAULT : rect.top;
    create.cx = useDefault ? CW_USEDEFAULT : rect.right - rect.left;
    create.cy = useDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // WS_VISIBLE and WS_MAXIMIZE wait for ShowWindow below, so the child appears once, in its
    // final state and after its view exists. FWS_ADDTOTITLE is put back once the window is made.
    create.style = style & ~(FWS_ADDTOTITLE | WS_VISIBLE | WS_MAXIMIZE);
    create.lParam = reinterpret_cast<LPARAM>(context);
    const HWND mdiClient = parent->m_hWndMDIClient;
    const HWND window = CreateAttached([&] {
        return reinterpret_cast<HWND>(
            ::SendMessageA(mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    });
    if (!window)
        return false;
    if (style & FWS_ADDTOTITLE)
        SetWindowLongA(window, GWL_STYLE,
                       GetWindowLongA(window, GWL_STYLE) | static_cast<LONG>(FWS_ADDTOTITLE));
    if (style & WS_VISIBLE)
        ::ShowWindow(window, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return true;
}

bool CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title;
    if (title.LoadString(resourceId) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    // Set before Create, which may show and activate the child before it returns; OnMDIActivate
    // then reads this menu.
    if (context && context->m_pNewDocTemplate)
        m_hMenuShared = context->m_pNewDocTemplate->m_hMenuShared;
    return Create(nullptr, title, style, rectDefault, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

bool CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    // Children of the MDI client go through it, so that it can activate the next one and fix the menu.
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

// MDI children need this procedure in place of DefWindowProc for maximising, activation and the
// child system menu.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

bool CMDIChildWnd::PreTranslateMessage(MSG* message)
{
    if (m_pViewActive && m_pViewActive->PreTranslateMessage(message))
        return true;
    return CFrameWnd::PreTranslateMessage(message);
}

// The direct parent is the MDI client, so the frame is two levels up. The result is null when that
// window is no CMDIFrameWnd.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd))));
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// lParam is the window being activated. On a switch from A to B, A sees B's handle and leaves the
// menu alone, while B sees its own and shows its menu. When the last child goes lParam is 0.
LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam)
{
    Default();
    const bool activating = reinterpret_cast<HWND>(lParam) == m_hWnd;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return 0;
    // The frame's own menu comes back once the last child has gone.
    if (activating)
        frame->SetMenuFor(m_hMenuShared);
    else if (!lParam)
        frame->SetMenuFor(nullptr);
    if (m_pViewActive)
        m_pViewActive->OnActivateView(activating, activating ? m_pViewActive : nullptr,
                                      activating ? nullptr : m_pViewActive);
    frame->OnUpdateFrameTitle(true);
    return 0;
}

// Maximising or restoring decides whether the outer title names the document, so a size change has
// to refresh it.
void CMDIChildWnd::OnSize(UINT type, int width, int height)
{
    CFrameWnd::OnSize(type, width, height);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    frame->OnUpdateFrameTitle(addToTitle);
}
