/*
 * Carries a frame window from creation to closing. Create makes the window, OnCreate takes the
 * creation context from it and makes the view, and InitialUpdateFrame then picks the active view,
 * sends the first update and shows the frame. The active view is the shared state that focus,
 * commands and the title's document are found through. Prompts reach the status bar through
 * WM_SETMESSAGESTRING. Closing depends on whether the frame is the application's main window,
 * whose destruction also ends the message loop.
 */
#include "platform/window/win32/FrameWnd.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/Menu.h"
#include "platform/window/win32/View.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
ON_MESSAGE(WM_ENDSESSION, OnEndSession)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

// CW_USEDEFAULT in rect.left alone makes position and size default, so no width is worked out from
// rectDefault. A rectangle of 10, 20, 310, 220 gives position 10, 20 and size 300 by 200.
bool CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       HMENU menu, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title;
    m_hMenuDefault = menu;
    const bool useDefault = rect.left == CW_USEDEFAULT;
    const HWND window = CreateAttached([&] {
        return CreateWindowExA(exStyle, className ? className : RegisterWindowClass(CS_DBLCLKS), title,
                               style & ~FWS_ADDTOTITLE, rect.left, useDefault ? CW_USEDEFAULT : rect.top,
                               useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                               useDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                               parent ? parent->m_hWnd : nullptr, menu, GetModuleHandleA(nullptr), context);
    });
    // The bit was masked out of the creation call and goes back on here, because
    // OnUpdateFrameTitle reads it from the window's style and leaves the title alone without it.
    if (window && (style & FWS_ADDTOTITLE))
        SetWindowLongA(window, GWL_STYLE,
                       GetWindowLongA(window, GWL_STYLE) | static_cast<LONG>(FWS_ADDTOTITLE));
    return window != nullptr;
}

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    CString title;
    if (title.LoadString(resourceId) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    const HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    if (!Create(nullptr, title, style, rectDefault, parent, menu, 0, context))
        return false;
    if (const HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(resourceId)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return true;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    if (!create.lpszClass)
        create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return true;
}

// An MDI child is created through WM_MDICREATE, so its parameter is an MDICREATESTRUCT, and
// CMDIChildWnd::Create put the context in that structure's lParam. The result is null when the
// creator gave no context.
CCreateContext* CFrameWnd::ContextOf(CREATESTRUCTA* create)
{
    if (create->dwExStyle & WS_EX_MDICHILD)
        return reinterpret_cast<CCreateContext*>(
            static_cast<MDICREATESTRUCTA*>(create->lpCreateParams)->lParam);
    return static_cast<CCreateContext*>(create->lpCreateParams);
}

int CFrameWnd::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    return OnCreateClient(create, ContextOf(create)) ? 0 : -1;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* context)
{
    return !context || !context->m_pNewViewClass || CreateView(context);
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    // The class is known only at run time, so the cast checks that the object is a window; one
    // that is not is deleted here, as no window will do it.
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view)
    {
        delete object;
        return nullptr;
    }
    // A view that fails deletes itself with its window.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, id, context))
        return nullptr;
    if (GetExStyle() & WS_EX_CLIENTEDGE)
        view->ModifyStyle(0, 0, SWP_FRAMECHANGED);
    return view;
}

// Clears the application's pointer before PostNcDestroy deletes this object. Other frames are
// destroyed without ending the program.
void CFrameWnd::OnDestroy()
{
    CWnd::OnDestroy();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

// The main window offers to save first, and a refusal leaves everything open. Another frame asks
// its active document. When this is the document's last frame and the document deletes itself, the
// close is handed to the document and DestroyWindow is not called here; with two frames the count
// is 2, and this frame alone is destroyed.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
        // Closing the documents may have closed this frame too.
        if (!m_hWnd)
            return;
        DestroyWindow();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && document->CountFramesOf() <= 1 && document->m_bAutoDelete)
    {
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

// Windows ends only when every modified document may go.
LRESULT CFrameWnd::OnQueryEndSession(WPARAM, LPARAM)
{
    CWinApp* app = AfxGetApp();
    return !app || app->m_pMainWnd != this || app->SaveAllModified();
}

LRESULT CFrameWnd::OnEndSession(WPARAM ending, LPARAM)
{
    CWinApp* app = AfxGetApp();
    if (ending && app && app->m_pMainWnd == this)
        app->CloseAllDocuments(true);
    return 0;
}

void CFrameWnd::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND previous)
{
    if (m_pViewActive)
        ::SetFocus(m_pViewActive->m_hWnd);
    else
        CWnd::OnSetFocus(previous);
}

// AFX_IDW_PANE_FIRST is the id that CreateView gives a view by default and that CMDIFrameWnd gives
// its MDI client, so one layout serves both kinds of frame.
void CFrameWnd::RecalcLayout()
{
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

// The first target that returns true ends the search. A child frame returns false after its own
// handlers, which lets the MDI frame go on to itself and then the application, so that the
// application is asked once.
bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra))
        return true;
    if (CWnd::OnCmdMsg(id, code, extra))
        return true;
    // Child frames leave the application to the frame that holds them.
    CWinApp* app = AfxGetApp();
    return !GetParentFrame() && app && app->OnCmdMsg(id, code, extra);
}

bool CFrameWnd::PreTranslateMessage(MSG* message)
{
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && m_hAccelTable)
        return TranslateAcceleratorA(m_hWnd, m_hAccelTable, message) != 0;
    return false;
}

// The member changes before the views are told, so a handler that calls GetActiveView already gets
// the new view. The old view hears first; either may be null.
void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    m_pViewActive = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(false, view, previous);
    if (view)
        view->OnActivateView(true, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

// The order matters: the active view must be set before the title is built, as the document is
// found through it, and the first update is sent before the window shows. SetActiveView is silent
// here, so the view hears of its activation after the frame is shown.
void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible)
{
    if (!m_pViewActive)
    {
        if (auto* view =
                dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
            SetActiveView(view, false);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, true, true);
    if (document)
        OnUpdateFrameTitle(true);
    if (makeVisible)
    {
        ShowWindow(SW_SHOW);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(true, m_pViewActive, m_pViewActive);
        UpdateWindow();
    }
}

// With m_strTitle "Editor" and a document "Notes", a top-level frame shows "Editor - Notes" and a
// child frame just "Notes". Without a document the title stays as it was.
void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument* document = GetActiveDocument();
    if (!addToTitle || !(GetStyle() & FWS_ADDTOTITLE) || !document)
        return;
    CString title = document->GetTitle();
    if (!m_strTitle.IsEmpty() && !GetParentFrame())
        title = m_strTitle + " - " + title;
    SetWindowText(title);
}

CString CFrameWnd::GetMessageString(UINT id) const
{
    CString text;
    if (id && text.LoadString(id) && text.Find('\n') >= 0)
        text = text.Left(text.Find('\n'));
    return text;
}

// The pointer travels in lParam with an id of 0. SendMessage returns after the text is handled, so
// the caller's buffer need not outlive the call.
void CFrameWnd::SetMessageText(const char* text)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id)
{
    SendMessage(WM_SETMESSAGESTRING, id);
}

// A nonzero wParam is a string id and wins over lParam, which is otherwise the text itself. With
// both 0 the empty text clears the first part of the status bar.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR);
    if (!bar)
        return 0;
    CString text;
    if (wParam == AFX_IDS_IDLEMESSAGE)
        text.LoadString(AFX_IDS_IDLEMESSAGE);
    else if (wParam)
        text = GetMessageString(static_cast<UINT>(wParam));
    else if (lParam)
        text = reinterpret_cast<const char*>(lParam);
    bar->SendMessage(SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.GetString()));
    return 0;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT item = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    // Flags of 0xFFFF with no menu handle mean that the menu has closed. This must be tested
    // first, since 0xFFFF also contains the pop-up and separator bits and would fail the next
    // test.
    if (flags == 0xFFFF && !lParam)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else if (!(flags & (MF_POPUP | MF_SEPARATOR)))
        SetMessageText(item);
    return 0;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    Default();
    if (!HIWORD(lParam))
        UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
    return 0;
}

void CFrameWnd::UpdateMenuPopup(HMENU menu)
{
    CCmdUI state;
    state.m_pMenu = menu;
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = GetMenuItemID(menu, static_cast<int>(state.m_nIndex));
        // Separators and pop-ups have nothing to ask about.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;
        // The count is read again after this call: if the update at index 2 cuts five items to
        // three, the loop ends instead of asking for indexes 3 and 4.
        state.DoUpdate(this, m_bAutoMenuEnable);
        // An update may have removed or added items.
        state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, true, true);
    return 0;
}

bool CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Before any class's own close.
    if (message == WM_CLOSE && m_lpfnCloseProc)
    {
        m_lpfnCloseProc(this);
        *result = 0;
        return true;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}
