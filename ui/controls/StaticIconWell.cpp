/*
 * Paints the held icon stretched to the stored size. Both setters also work before the window
 * exists, when they only record their values.
 */
#include "ui/controls/StaticIconWell.h"

#include "platform/window/win32/MessageMap.h"

BEGIN_MESSAGE_MAP(CStaticIconWell, CStatic)
ON_WM_PAINT()
ON_MESSAGE(WM_LBUTTONDBLCLK, OnDoubleClick)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CStaticIconWell::SetIcon(CIcon* icon)
{
    m_icon = icon;
    if (m_hWnd)
        Invalidate();
}

void CStaticIconWell::SetIconSize(int cx, int cy)
{
    if (cx == m_size.cx && cy == m_size.cy)
        return;
    m_size = {cx, cy};
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStaticIconWell::OnPaint()
{
    CPaintDC dc(this);
    if (m_icon)
        m_icon->Draw(&dc, 0, 0, m_size.cx, m_size.cy, CIcon::kTransparent);
}

LRESULT CStaticIconWell::OnDoubleClick(WPARAM, LPARAM)
{
    // Handled here, a double click does not become the STN_DBLCLK that a static with SS_NOTIFY
    // sends.
    return 0;
}

void CStaticIconWell::OnDestroy()
{
    // The reference ends with the window, even if the object lives on.
    m_icon = nullptr;
    Default();
}
