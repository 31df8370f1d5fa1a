#include "platform/window/win32/PreviewView.h"

#include "platform/String.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MiniDockFrameWnd.h"
#include "platform/window/win32/PreviewBar.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"
#include "platform/window/win32/ScrollCode.h"
#include "resources/strings/preview.h"

#include <algorithm>
#include <cmath>

namespace
{

// The room around and between the sheets.
constexpr int kMargin = 8;
constexpr int kShadow = 3;
constexpr UINT kFilePrint = 0xE107;
// The bar's clicks come back through the queue, so that the click is over when the preview closes.
constexpr UINT WM_PREVIEW_COMMAND = WM_USER + 0x0300;
constexpr int kLineStep = 16;

struct ownedWindows
{
    HWND owner;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectFloatingBars(HWND window, LPARAM context)
{
    auto* owned = reinterpret_cast<ownedWindows*>(context);
    if (::GetWindow(window, GW_OWNER) != owned->owner || !::IsWindowVisible(window))
        return TRUE;
    try
    {
        CWnd* wnd = CWnd::FromHandlePermanent(window);
        if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            owned->found.push_back(window);
        return TRUE;
    }
    catch (...)
    {
        ReportCallbackException();
        return FALSE;
    }
}

// The frame's close ends its preview and nothing more.
void ClosePreviewOf(CFrameWnd* frame)
{
    CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
    if (auto* preview = dynamic_cast<CPreviewView*>(pane))
        preview->Close();
    else
        frame->m_lpfnCloseProc = nullptr;
}

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
ON_MESSAGE(WM_SIZE, OnSizeMessage)
ON_MESSAGE(WM_HSCROLL, OnHorizontalScroll)
ON_MESSAGE(WM_VSCROLL, OnVerticalScroll)
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
ON_MESSAGE(WM_LBUTTONDOWN, OnLeftButtonDown)
ON_MESSAGE(WM_PREVIEW_COMMAND, OnPostedCommand)
ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    EndPrinting();
    for (const auto& page : m_pages)
        DeleteEnhMetaFile(page.second);
}

CPreviewView* CPreviewView::Start(CView* view, CPrintInfo* info)
{
    auto* preview = new CPreviewView;
    preview->m_view = view;
    preview->m_viewWindow = view->m_hWnd;
    preview->m_info.reset(info);
    preview->m_printer.Attach(info->m_pPD->m_pd.hDC);
    info->m_pPD->m_pd.hDC = nullptr;
    CFrameWnd* frame = view->GetTopLevelFrame();
    if (!preview->m_printer.m_hDC || !frame)
    {
        delete preview;
        return nullptr;
    }
    preview->m_printer.m_bPrinting = true;
    try
    {
        preview->m_printingBegun = true;
        view->OnBeginPrinting(&preview->m_printer, info);
        preview->MeasurePaper();
        preview->ChoosePageCount();
        if (preview->TakeFrame(frame))
            return preview;
    }
    catch (...)
    {
        preview->Abandon();
        throw;
    }
    preview->Abandon();
    return nullptr;
}

void CPreviewView::Abandon()
{
    GiveFrameBack();
    if (m_hWnd)
        DestroyWindow();
    else
        delete this;
}

void CPreviewView::MeasurePaper()
{
    m_printable = SIZE{m_printer.GetDeviceCaps(HORZRES), m_printer.GetDeviceCaps(VERTRES)};
    m_paper = SIZE{m_printer.GetDeviceCaps(PHYSICALWIDTH), m_printer.GetDeviceCaps(PHYSICALHEIGHT)};
    m_printableOffset =
        POINT{m_printer.GetDeviceCaps(PHYSICALOFFSETX), m_printer.GetDeviceCaps(PHYSICALOFFSETY)};
    // A device that is no printer has no paper around its printable area.
    if (m_paper.cx < m_printable.cx || m_paper.cy < m_printable.cy)
    {
        m_paper = m_printable;
        m_printableOffset = POINT{0, 0};
    }
    m_paper.cx = std::max(m_paper.cx, 1L);
    m_paper.cy = std::max(m_paper.cy, 1L);
    m_currentPage = m_info->GetMinPage();
}

void CPreviewView::ChoosePageCount()
{
    // The view's wish, else what the application remembers; the preview shows one or two pages.
    UINT count = m_info->m_nNumPreviewPages;
    if (count == 0)
    {
        const CWinApp* app = AfxGetApp();
        count = app ? app->m_nNumPreviewPages : 0;
    }
    m_pageCount = std::clamp(count, 1u, 2u);
}

bool CPreviewView::PreCreateWindow(CREATESTRUCTA& create)
{
    // Everything is painted, so the class has no background to erase first.
    create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW));
    return CView::PreCreateWindow(create);
}

bool CPreviewView::TakeFrame(CFrameWnd* frame)
{
    m_frame = frame;
    m_frameView = frame->GetActiveView();
    m_accelerators = frame->m_hAccelTable;
    frame->m_hAccelTable = nullptr;
    m_closeProc = frame->m_lpfnCloseProc;
    frame->m_lpfnCloseProc = ClosePreviewOf;
    for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
        const bool shown = ::IsWindowVisible(child) != 0;
        // The status bar stays: it shows the page number.
        if (id == AFX_IDW_STATUS_BAR || (!shown && id != AFX_IDW_PANE_FIRST))
            continue;
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CDockBar)))
        {
            // A dock bar lays itself out by the bars it shows: with none it takes no room.
            for (HWND bar = ::GetWindow(child, GW_CHILD); bar; bar = ::GetWindow(bar, GW_HWNDNEXT))
            {
                if (::IsWindowVisible(bar))
                    m_hidden.push_back(savedWindow{bar, true, false});
            }
            continue;
        }
        m_hidden.push_back(savedWindow{child, shown, id == AFX_IDW_PANE_FIRST});
    }
    ownedWindows floating{frame->m_hWnd, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectFloatingBars, reinterpret_cast<LPARAM>(&floating));
    for (HWND window : floating.found)
        m_hidden.push_back(savedWindow{window, true, false});
    for (const savedWindow& saved : m_hidden)
    {
        if (saved.pane)
            SetWindowLongPtrA(saved.window, GWLP_ID, AFX_IDW_PANE_SAVE);
        if (saved.shown)
            ::ShowWindow(saved.window, SW_HIDE);
    }
    m_menu = ::GetMenu(frame->m_hWnd);
    if (m_menu && !(frame->GetStyle() & WS_CHILD))
        ::SetMenu(frame->m_hWnd, nullptr);

    m_bar = new CPreviewBar(this);
    if (!m_bar->Create(frame))
    {
        delete m_bar;
        m_bar = nullptr;
        return false;
    }
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, RECT{0, 0, 100, 100},
                  frame, AFX_IDW_PANE_FIRST))
        return false;
    frame->SetActiveView(this, false);
    frame->RecalcLayout();
    ::SetFocus(m_hWnd);
    UpdateState();
    return true;
}

void CPreviewView::GiveFrameBack()
{
    CFrameWnd* frame = m_frame;
    if (!frame)
        return;
    m_frame = nullptr;
    if (frame->GetActiveView() == this)
        frame->SetActiveView(m_frameView, false);
    if (m_bar)
    {
        m_bar->DestroyWindow();
        m_bar = nullptr;
    }
    if (m_hWnd)
    {
        // The frame's own pane takes the id back.
        SetWindowLongPtrA(m_hWnd, GWLP_ID, 0);
        ShowWindow(SW_HIDE);
    }
    for (const savedWindow& saved : m_hidden)
    {
        if (!::IsWindow(saved.window))
            continue;
        if (saved.pane)
            SetWindowLongPtrA(saved.window, GWLP_ID, AFX_IDW_PANE_FIRST);
        if (saved.shown)
            ::ShowWindow(saved.window, SW_SHOWNA);
    }
    m_hidden.clear();
    if (m_menu && !(frame->GetStyle() & WS_CHILD))
    {
        ::SetMenu(frame->m_hWnd, m_menu);
        ::DrawMenuBar(frame->m_hWnd);
    }
    m_menu = nullptr;
    frame->m_hAccelTable = m_accelerators;
    frame->m_lpfnCloseProc = m_closeProc;
    frame->RecalcLayout();
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CPreviewView::EndPrinting()
{
    if (!m_printingBegun)
        return;
    m_printingBegun = false;
    // A view that went first has ended its printing with itself.
    if (::IsWindow(m_viewWindow) && CWnd::FromHandlePermanent(m_viewWindow) == m_view)
        m_view->OnEndPrinting(&m_printer, m_info.get());
}

LRESULT CPreviewView::OnDestroyMessage(WPARAM, LPARAM)
{
    // The frame is going with the preview still open: it gets back what it destroys or uses on its way.
    if (CFrameWnd* frame = m_frame)
    {
        m_frame = nullptr;
        if (frame->GetActiveView() == this)
            frame->SetActiveView(m_frameView, false);
        frame->m_hAccelTable = m_accelerators;
        frame->m_lpfnCloseProc = m_closeProc;
        if (m_menu && !(frame->GetStyle() & WS_CHILD))
            ::SetMenu(frame->m_hWnd, m_menu);
    }
    EndPrinting();
    OnDestroy();
    return 0;
}

void CPreviewView::Close(bool print)
{
    if (m_closed)
        return;
    m_closed = true;
    const HWND viewWindow = m_viewWindow;
    GiveFrameBack();
    EndPrinting();
    if (::IsWindow(viewWindow))
        ::SetFocus(viewWindow);
    DestroyWindow();
    // This preview is gone: only what was copied above is left to use.
    if (print && ::IsWindow(viewWindow))
        ::SendMessageA(viewWindow, WM_COMMAND, kFilePrint, 0);
}

// Commands
// -----------------------------------------------------------------------------------------------------

void CPreviewView::PostCommand(UINT command)
{
    PostMessageA(m_hWnd, WM_PREVIEW_COMMAND, command, 0);
}

LRESULT CPreviewView::OnPostedCommand(WPARAM wParam, LPARAM)
{
    OnPreviewCommand(static_cast<UINT>(wParam));
    return 0;
}

void CPreviewView::OnPreviewCommand(UINT command)
{
    switch (command)
    {
    case AFX_ID_PREVIEW_PRINT:
        return Close(true);
    case AFX_ID_PREVIEW_CLOSE:
        return Close(false);
    case AFX_ID_PREVIEW_NEXT:
        NextPage();
        break;
    case AFX_ID_PREVIEW_PREV:
        PreviousPage();
        break;
    case AFX_ID_PREVIEW_NUMPAGE:
        TogglePageCount();
        break;
    case AFX_ID_PREVIEW_ZOOMIN:
        ZoomIn();
        break;
    case AFX_ID_PREVIEW_ZOOMOUT:
        ZoomOut();
        break;
    default:
        return;
    }
    // A click leaves the focus on the button; the keys belong to the preview.
    if (m_hWnd && ::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
}

UINT CPreviewView::LastPage() const
{
    return std::max(m_info->GetMaxPage(), m_info->GetMinPage());
}

bool CPreviewView::CanGoNext() const
{
    return m_currentPage + GetPagesShown() - 1 < LastPage();
}

bool CPreviewView::CanGoPrevious() const
{
    return m_currentPage > m_info->GetMinPage();
}

bool CPreviewView::CanChangePageCount() const
{
    return m_zoom == kZoomFit;
}

void CPreviewView::NextPage()
{
    if (CanGoNext())
        SetPage(m_currentPage + 1);
}

void CPreviewView::PreviousPage()
{
    if (CanGoPrevious())
        SetPage(m_currentPage - 1);
}

void CPreviewView::TogglePageCount()
{
    if (!CanChangePageCount())
        return;
    m_pageCount = 3 - m_pageCount;
    // The application remembers the choice for the next preview (and the next start).
    if (CWinApp* app = AfxGetApp())
        app->m_nNumPreviewPages = m_pageCount;
    UpdateState();
}

void CPreviewView::ZoomIn()
{
    if (m_zoom != kZoomIn)
        SetZoom(static_cast<Zoom>(m_zoom + 1));
}

void CPreviewView::ZoomOut()
{
    if (m_zoom != kZoomFit)
        SetZoom(static_cast<Zoom>(m_zoom - 1));
}

void CPreviewView::SetPage(UINT page)
{
    m_currentPage = std::clamp(page, m_info->GetMinPage(), LastPage());
    UpdateState();
}

void CPreviewView::SetZoom(Zoom zoom)
{
    m_zoom = zoom;
    m_scroll = POINT{0, 0};
    UpdateState();
}

void CPreviewView::UpdateState()
{
    if (m_bar)
        m_bar->UpdateButtons(CanGoNext(), CanGoPrevious(), CanChangePageCount(), m_pageCount == 2,
                             m_zoom != kZoomIn, m_zoom != kZoomFit);
    const UINT last = m_currentPage + GetPagesShown() - 1;
    const CString first = FormatText("%u", m_currentPage);
    const CString text = last > m_currentPage && last <= LastPage()
                             ? FormatResourceString(IDS_PREVIEW_PAGES, first, FormatText("%u", last))
                             : FormatResourceString(IDS_PREVIEW_PAGE, first);
    if (m_frame)
        m_frame->SetMessageText(text);
    UpdateScrollBars();
    if (m_hWnd)
        Invalidate();
}

// Layout and drawing
// -------------------------------------------------------------------------------------------

double CPreviewView::ScaleOf(Zoom zoom) const
{
    const RECT client = m_hWnd ? GetClientRect() : RECT{0, 0, 1, 1};
    const int shown = zoom == kZoomFit ? static_cast<int>(m_pageCount) : 1;
    const double width = std::max(1L, client.right - (shown + 1) * kMargin - kShadow * shown) / double(shown);
    const double height = std::max(1L, client.bottom - 2 * kMargin - kShadow);
    const double fit = std::min(width / m_paper.cx, height / m_paper.cy);
    if (zoom == kZoomFit)
        return fit;
    // Enlarged is the page at its real size on the screen, or clearly more than the fit when that is smaller.
    HDC screen = ::GetDC(nullptr);
    const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    const double real = double(screenDpi) / std::max(1, m_printer.GetDeviceCaps(LOGPIXELSX));
    const double middle = std::max(real, fit * 1.5);
    return zoom == kZoomMiddle ? middle : 2 * middle;
}

RECT CPreviewView::GetPaperRect(int slot) const
{
    const RECT client = GetClientRect();
    const double scale = ScaleOf(m_zoom);
    const int width = Round(m_paper.cx * scale);
    const int height = Round(m_paper.cy * scale);
    int left = 0;
    int top = 0;
    if (m_zoom == kZoomFit)
    {
        const int shown = static_cast<int>(m_pageCount);
        const int total = shown * width + (shown - 1) * kMargin;
        left = (client.right - total) / 2 + slot * (width + kMargin);
        top = (client.bottom - height) / 2;
    }
    else
    {
        // Enlarged sheets scroll; one narrower than the window stays in its middle.
        left = width + 2 * kMargin < client.right ? (client.right - width) / 2 : kMargin - m_scroll.x;
        top = height + 2 * kMargin < client.bottom ? (client.bottom - height) / 2 : kMargin - m_scroll.y;
    }
    return RECT{left, top, left + width, top + height};
}

HENHMETAFILE CPreviewView::GetPageMetafile(UINT page)
{
    if (page < m_info->GetMinPage() || page > LastPage())
        return nullptr;
    if (const auto found = m_pages.find(page); found != m_pages.end())
        return found->second;
    // The frame in hundredths of a millimetre that the device maps onto its printable area.
    const RECT frame{0, 0, m_printer.GetDeviceCaps(HORZSIZE) * 100, m_printer.GetDeviceCaps(VERTSIZE) * 100};
    CDC recording;
    if (!recording.Attach(CreateEnhMetaFileA(m_printer.m_hAttribDC, nullptr, &frame, nullptr)))
        return nullptr;
    recording.m_bPrinting = true;
    m_info->m_nCurPage = page;
    m_info->m_rectDraw = RECT{0, 0, m_printable.cx, m_printable.cy};
    try
    {
        m_view->OnPrint(&recording, m_info.get());
    }
    catch (...)
    {
        DeleteEnhMetaFile(CloseEnhMetaFile(recording.Detach()));
        throw;
    }
    const HENHMETAFILE recorded = CloseEnhMetaFile(recording.Detach());
    if (recorded)
        m_pages[page] = recorded;
    return recorded;
}

void CPreviewView::OnDraw(CDC* dc)
{
    const RECT client = GetClientRect();
    dc->FillRect(client, GetSysColorBrush(COLOR_APPWORKSPACE));
    const double scale = ScaleOf(m_zoom);
    for (int slot = 0; slot < static_cast<int>(GetPagesShown()); ++slot)
    {
        const RECT paper = GetPaperRect(slot);
        dc->FillRect(
            RECT{paper.left + kShadow, paper.top + kShadow, paper.right + kShadow, paper.bottom + kShadow},
            static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        dc->FillRect(paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        dc->FrameRect(paper, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // A second sheet past the last page stays blank.
        const HENHMETAFILE page = GetPageMetafile(m_currentPage + static_cast<UINT>(slot));
        if (!page)
            continue;
        const RECT printable{paper.left + Round(m_printableOffset.x * scale),
                             paper.top + Round(m_printableOffset.y * scale),
                             paper.left + Round((m_printableOffset.x + m_printable.cx) * scale),
                             paper.top + Round((m_printableOffset.y + m_printable.cy) * scale)};
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(paper);
        PlayEnhMetaFile(*dc, page, &printable);
        dc->RestoreDC(saved);
    }
}

// Scrolling, keys and the mouse
// --------------------------------------------------------------------------------

void CPreviewView::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    if (m_zoom == kZoomFit)
    {
        ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        return;
    }
    ShowScrollBar(m_hWnd, SB_BOTH, TRUE);
    const RECT client = GetClientRect();
    const double scale = ScaleOf(m_zoom);
    const int extents[2] = {Round(m_paper.cx * scale) + 2 * kMargin + kShadow,
                            Round(m_paper.cy * scale) + 2 * kMargin + kShadow};
    const int pages[2] = {static_cast<int>(client.right), static_cast<int>(client.bottom)};
    LONG* positions[2] = {&m_scroll.x, &m_scroll.y};
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar)
    {
        *positions[bar] =
            std::clamp(*positions[bar], 0L, static_cast<LONG>(std::max(0, extents[bar] - pages[bar])));
        SCROLLINFO info{sizeof info,
                        SIF_ALL | SIF_DISABLENOSCROLL,
                        0,
                        extents[bar] - 1,
                        static_cast<UINT>(pages[bar]),
                        static_cast<int>(*positions[bar]),
                        0};
        SetScrollInfo(m_hWnd, bar, &info, TRUE);
    }
}

void CPreviewView::ScrollTo(int x, int y)
{
    m_scroll = POINT{x, y};
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::Scroll(int bar, int code)
{
    if (m_zoom == kZoomFit)
        return;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_hWnd, bar, &info);
    int position = 0;
    if (!ScrollCodePosition(code, info.nPos, {kLineStep, static_cast<int>(info.nPage), info.nMax, info.nTrackPos},
                            position))
        return;
    if (bar == SB_HORZ)
        ScrollTo(position, m_scroll.y);
    else
        ScrollTo(m_scroll.x, position);
}

LRESULT CPreviewView::OnHorizontalScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_HORZ, LOWORD(wParam));
    return 0;
}

LRESULT CPreviewView::OnVerticalScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_VERT, LOWORD(wParam));
    return 0;
}

LRESULT CPreviewView::OnMouseWheel(WPARAM wParam, LPARAM)
{
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (m_zoom != kZoomFit)
        ScrollTo(m_scroll.x, m_scroll.y - delta * 3 * kLineStep / WHEEL_DELTA);
    else if (delta < 0)
        NextPage();
    else if (delta > 0)
        PreviousPage();
    return 0;
}

LRESULT CPreviewView::OnSizeMessage(WPARAM, LPARAM)
{
    UpdateScrollBars();
    Invalidate();
    return 0;
}

LRESULT CPreviewView::OnLeftButtonDown(WPARAM, LPARAM lParam)
{
    ::SetFocus(m_hWnd);
    // A click on the second sheet makes its page the one enlarged; past the last zoom the sheets fit again.
    if (m_zoom == kZoomFit && m_pageCount == 2)
    {
        const RECT second = GetPaperRect(1);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&second, at) && m_currentPage + 1 <= LastPage())
            m_currentPage += 1;
    }
    SetZoom(m_zoom == kZoomIn ? kZoomFit : static_cast<Zoom>(m_zoom + 1));
    return 0;
}

bool CPreviewView::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN)
    {
        switch (message->wParam)
        {
        case VK_ESCAPE:
            PostCommand(AFX_ID_PREVIEW_CLOSE);
            break;
        case VK_NEXT:
            if (m_zoom == kZoomFit)
                NextPage();
            else
                Scroll(SB_VERT, SB_PAGEDOWN);
            break;
        case VK_PRIOR:
            if (m_zoom == kZoomFit)
                PreviousPage();
            else
                Scroll(SB_VERT, SB_PAGEUP);
            break;
        case VK_DOWN:
            Scroll(SB_VERT, SB_LINEDOWN);
            break;
        case VK_UP:
            Scroll(SB_VERT, SB_LINEUP);
            break;
        case VK_RIGHT:
            Scroll(SB_HORZ, SB_LINEDOWN);
            break;
        case VK_LEFT:
            Scroll(SB_HORZ, SB_LINEUP);
            break;
        default:
            break;
        }
    }
    // The frame's keys would reach the hidden view: while the preview shows, its keys are its own.
    return message->message == WM_KEYDOWN || message->message == WM_KEYUP || message->message == WM_CHAR;
}
