#include "ui/views/LabelEditView.h"

#include "platform/ScopeExit.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/MessageMap.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/ViewDrawing.h"

IMPLEMENT_DYNAMIC(CLabelEditView, CScrollView)

BEGIN_MESSAGE_MAP(CLabelEditView, CScrollView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_MESSAGE(WM_SETFOCUS, OnFocusChange)
ON_MESSAGE(WM_KILLFOCUS, OnFocusChange)
END_MESSAGE_MAP()

CLabelEditView::CLabelEditView()
{
    m_font.CreateFontIndirect(MakeViewFont());
}

CLabelEditView::~CLabelEditView() = default;

bool CLabelEditView::PreCreateWindow(CREATESTRUCTA& create)
{
    // Painting covers every pixel, so the class has no background to erase.
    create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CScrollView::PreCreateWindow(create);
}

int CLabelEditView::OnCreate(CREATESTRUCTA* create)
{
    if (CScrollView::OnCreate(create) == -1)
        return -1;
    SetScrollSizes(MM_TEXT, SIZE{1000, 1000});
    return 0;
}

void CLabelEditView::OnDestroy()
{
    if (m_timer)
        KillTimer(m_hWnd, m_timer);
    m_timer = 0;
    if (m_edit)
    {
        std::unique_ptr<CFloatingEdit> edit = std::move(m_edit);
        edit->DestroyWindow();
    }
    CScrollView::OnDestroy();
}

void CLabelEditView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    RecalcLayout();
}

void CLabelEditView::OnSize(UINT type, int width, int height)
{
    CScrollView::OnSize(type, width, height);
    RecalcLayout();
}

void CLabelEditView::Relayout()
{
    if (!m_hWnd)
        return;
    RecalcLayout();
    Invalidate(false);
}

bool CLabelEditView::HasFocus() const
{
    return m_hWnd && ::GetFocus() == m_hWnd;
}

UINT CLabelEditView::ClientEdgeFlags(POINT point) const
{
    UINT flags = 0;
    const RECT client = GetClientRect();
    if (point.x < m_leftMargin)
        flags |= kLeftOfClient;
    if (point.y < m_topMargin)
        flags |= kAboveClient;
    if (point.x > client.right - 2 * m_leftMargin)
        flags |= kRightOfClient;
    if (point.y > client.bottom - 2 * m_topMargin)
        flags |= kBelowClient;
    return flags;
}

void CLabelEditView::SetViewFont(CFont* font)
{
    LOGFONTA description{};
    if (!font || !font->GetObject(sizeof description, &description))
        return;
    CFont copy;
    if (!copy.CreateFontIndirect(description))
        return;
    m_font.DeleteObject();
    m_font.Attach(copy.Detach());
    m_metricsValid = false;
    OnViewFontChanged();
    if (m_edit)
        m_edit->SetEditFont(&m_font);
    Relayout();
}

// Focus, activation and the slow second click ----------------------------------------------------------------

LRESULT CLabelEditView::OnFocusChange(WPARAM, LPARAM)
{
    InvalidateSelection();
    return Default();
}

void CLabelEditView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CScrollView::OnActivateView(activate, activated, deactivated);
    if (activate == m_active)
        return;
    m_active = activate;
    InvalidateSelection();
    if (activate)
    {
        m_timer = SetTimer(m_hWnd, kSlowClickTimer, 500, nullptr);
        return;
    }
    if (EndsEditOnDeactivate())
        EndEditLabel(false);
    if (m_timer)
        KillTimer(m_hWnd, m_timer);
    m_timer = 0;
}

void CLabelEditView::ArmSlowClick()
{
    m_slowClickTick = GetTickCount();
    m_slowClickPending = true;
}

void CLabelEditView::OnTimer(UINT_PTR id)
{
    if (id != kSlowClickTimer)
    {
        Default();
        return;
    }
    if (m_slowClickPending && GetTickCount() - m_slowClickTick > GetDoubleClickTime())
    {
        m_slowClickPending = false;
        OnSlowClick();
    }
}

// The label editor -------------------------------------------------------------------------------------------

bool CLabelEditView::CreateEditor(std::unique_ptr<CFloatingEdit> edit, const RECT& label)
{
    RECT rect = label;
    InflateRect(&rect, -2, -2);
    const POINT scroll = GetScrollPosition();
    OffsetRect(&rect, -scroll.x, -scroll.y);
    if (!edit->CreateEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, rect, this,
                        CFloatingEdit::kEditId))
        return false;
    m_edit = std::move(edit);
    return true;
}

void CLabelEditView::ShowEditor(const CString& text)
{
    m_edit->SetEditFont(&m_font);
    m_edit->SetWindowText(text);
    m_edit->SetSel(0, -1);
    ::SetFocus(m_edit->m_hWnd);
}

void CLabelEditView::CloseEditor()
{
    std::unique_ptr<CFloatingEdit> edit = std::move(m_edit);
    if (::GetFocus() == edit->m_hWnd)
        ::SetFocus(m_hWnd);
    edit->DestroyWindow();
}

void CLabelEditView::FrameEditor(CDC& dc) const
{
    RECT frame = m_edit->GetWindowRect();
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    const POINT scroll = GetScrollPosition();
    OffsetRect(&frame, scroll.x, scroll.y);
    InflateRect(&frame, 2, 2);
    dc.FrameRect(frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool CLabelEditView::AskWhileBusy(const std::function<bool()>& ask)
{
    m_edit->SetBusy(true);
    CFloatingEdit* edit = m_edit.get();
    CScopeExit clear([this, edit] {
        if (m_edit.get() == edit)
            edit->SetBusy(false);
    });
    return ask();
}

bool CLabelEditView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (RouteLabelEditCommand(m_edit.get(), id, code, extra))
        return true;
    return CScrollView::OnCmdMsg(id, code, extra);
}

TEXTMETRICA CLabelEditView::MeasureViewFont()
{
    HDC screen = GetDC(m_hWnd);
    const HGDIOBJ old = ::SelectObject(screen, m_font.m_hObject);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, old);
    ReleaseDC(m_hWnd, screen);
    return metrics;
}

bool CLabelEditView::ScrollForPageKey(UINT key)
{
    switch (key)
    {
    case VK_PRIOR:
        SendMessage(WM_VSCROLL, SB_PAGEUP);
        return true;
    case VK_NEXT:
        SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        return true;
    case VK_HOME:
        ScrollToPosition(POINT{0, 0});
        return true;
    case VK_END:
        ScrollToPosition(POINT{0, GetTotalSize().cy});
        return true;
    default:
        return false;
    }
}
