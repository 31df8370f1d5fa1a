/*
 * Sends a mouse press on a bar either to default handling or to the bar's dock context. Dragging
 * needs EnableDocking to have found a frame and the bar to sit in a dock bar; until then presses
 * get default handling.
 */
#include "ui/docking/MyControlBar.h"

#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/FrameWnd.h"
#include "ui/docking/MyDockContext.h"
#include "ui/docking/MyMDIFrameWnd.h"

IMPLEMENT_DYNAMIC(CMyControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CMyControlBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CMyControlBar::~CMyControlBar()
{
    delete m_pDockContext;
}

void CMyControlBar::EnableDocking(DWORD style, CMyMDIFrameWnd* frame)
{
    m_dwDockStyle = style;
    if (!frame)
        frame = dynamic_cast<CMyMDIFrameWnd*>(GetParentFrame());
    // Made once: a later call changes the allowed sides but keeps the context and its first frame.
    if (!m_pDockContext && frame)
        m_pDockContext = new CMyDockContext(this, frame);
}

int CMyControlBar::HitTest(int, int)
{
    // With no tools here, the whole bar can be dragged unless a derived class overrides this.
    return -1;
}

void CMyControlBar::OnLButtonDown(UINT, POINT point)
{
    if (!m_pDockContext || !m_pDockBar || HitTest(point.x, point.y) >= 0)
    {
        Default();
        return;
    }
    // The message gives client coordinates, while the drag works on the screen.
    ClientToScreen(m_hWnd, &point);
    m_pDockContext->StartDrag(point);
}

LRESULT CMyControlBar::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    if (!m_pDockContext || !m_pDockBar)
        return Default();
    // On a tool the second click of a double click is another press of the tool.
    if (HitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) >= 0)
        return ::SendMessageA(m_hWnd, WM_LBUTTONDOWN, wParam, lParam);
    m_pDockContext->ToggleDocking();
    return 0;
}

LRESULT CMyControlBar::OnSetText(WPARAM, LPARAM)
{
    // Runs first, so that the new text is in place before the frame lays itself out.
    const LRESULT result = Default();
    // A floating frame's caption is its bar's name.
    if (m_pDockBar && m_pDockBar->m_bFloating)
    {
        if (CFrameWnd* frame = m_pDockBar->GetParentFrame())
            frame->RecalcLayout();
    }
    return result;
}
