#include "platform/window/win32/View.h"

#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/FrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

bool CView::PreCreateWindow(CREATESTRUCTA& create)
{
    if (!create.lpszClass)
        create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    create.style |= WS_CLIPSIBLINGS;
    return true;
}

int CView::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, false);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (result != MA_NOACTIVATEANDEAT && result != MA_NOACTIVATE)
    {
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(this);
    }
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate();
}

void CView::OnActivateView(bool activate, CView* activated, CView*)
{
    if (activate && activated == this)
        ::SetFocus(m_hWnd);
}

bool CView::OnCmdMsg(UINT id, int code, void* extra)
{
    return CWnd::OnCmdMsg(id, code, extra) || (m_pDocument && m_pDocument->OnCmdMsg(id, code, extra));
}
