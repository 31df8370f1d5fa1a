/*
 * Wraps GDI calls on a device context and settles how each kind of context ends. A handle still
 * held by the base class is destroyed with ::DeleteDC. The paint, client and window variants hand
 * theirs back to the window in their own destructors and leave the object empty, so the base
 * destructor that runs next finds nothing to delete.
 */
#include "platform/window/win32/DC.h"

#include "platform/window/win32/Wnd.h"

CDC::~CDC()
{
    DeleteDC();
}

bool CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return false;
    m_hDC = m_hAttribDC = dc;
    return true;
}

HDC CDC::Detach()
{
    const HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

// Detach empties the object before the handle is destroyed, so a second call finds nothing and
// returns false.
bool CDC::DeleteDC()
{
    return m_hDC && ::DeleteDC(Detach()) != 0;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    POINT previous{};
    SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    POINT previous{};
    SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    // Opaque output of no characters paints just the rectangle in the background colour, so no
    // brush has to be made.
    ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // For {0, 0, 10, 5} the top strip ends at x 9 and the left one at y 4, which leaves the top
    // right and bottom left corners to bottomRight.
    FillSolidRect({rect.left, rect.top, rect.left + width - 1, rect.top + 1}, topLeft);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.top + height - 1}, topLeft);
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

POINT CDC::MoveTo(int x, int y)
{
    POINT previous{};
    MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

SIZE CDC::GetTextExtent(const char* text, int length) const
{
    SIZE size{};
    GetTextExtentPoint32A(m_hAttribDC, text, length, &size);
    return size;
}

TEXTMETRICA CDC::GetTextMetrics() const
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(m_hAttribDC, &metrics);
    return metrics;
}

CPaintDC::CPaintDC(CWnd* window) : m_window(window->m_hWnd)
{
    Attach(BeginPaint(m_window, &m_ps));
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_window, &m_ps);
    // EndPaint has already released the context; the base destructor must not delete it as well.
    Detach();
}

CClientDC::CClientDC(CWnd* window) : m_window(window ? window->m_hWnd : nullptr)
{
    Attach(GetDC(m_window));
}

CClientDC::~CClientDC()
{
    ReleaseDC(m_window, Detach());
}

CWindowDC::CWindowDC(CWnd* window) : m_window(window ? window->m_hWnd : nullptr)
{
    Attach(GetWindowDC(m_window));
}

CWindowDC::~CWindowDC()
{
    ReleaseDC(m_window, Detach());
}
