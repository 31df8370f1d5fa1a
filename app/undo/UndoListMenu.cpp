#include "app/undo/UndoListMenu.h"

#include "app/undo/CommandBase.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/panecommands.h"

#include <algorithm>
#include <windowsx.h>

IMPLEMENT_DYNCREATE(CUndoListMenu, CMenuItemView)

BEGIN_MESSAGE_MAP(CUndoListMenu, CMenuItemView)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDownMessage)
ON_MESSAGE(WM_LBUTTONUP, OnButtonUpMessage)
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChangedMessage)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

namespace
{

constexpr int kFilledCommands = 20;
constexpr int kPageRows = 6;
constexpr int kScrollBottom = 16384;
constexpr COLORREF kSummaryGrey = RGB(192, 192, 192);

} // namespace

CUndoListMenu::CUndoListMenu() = default;
CUndoListMenu::~CUndoListMenu() = default;

bool CUndoListMenu::CreateView()
{
    if (!CMenuItemView::CreateView())
        return false;
    m_scrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 140, 290, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kScrollBarId)),
                                  GetModuleHandleA(nullptr), nullptr);
    LOGFONTA font{};
    const HDC screen = ::GetDC(nullptr);
    font.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Tahoma", LF_FACESIZE);
    m_font.CreateFontIndirect(font);
    const HGDIOBJ old = ::SelectObject(screen, m_font.m_hObject);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    m_rowHeight = std::max<int>(1, metrics.tmAscent);

    // Nothing records commands yet: the list shows placeholders of the base class.
    for (int index = 0; index < kFilledCommands; ++index)
        m_commands.push_back(std::make_unique<CCommandBase>(1));
    m_visibleRows = std::min(GetCommandCount(), kMaxVisibleRows);
    SetExtraAreaSize(kListWidth, m_rowHeight * m_visibleRows + 28);
    return true;
}

void CUndoListMenu::LayoutExtraArea(RECT& rect)
{
    SetListRect(rect.left, rect.top, rect.right, rect.bottom);
}

void CUndoListMenu::SetListRect(int left, int top, int right, int bottom)
{
    m_summary = RECT{left, bottom - kSummaryHeight, right, bottom};
    m_list = RECT{left, top, right, bottom - kSummaryHeight};
    m_selected = 0;
    if (!m_scrollBar)
        return;
    if (GetCommandCount() > m_visibleRows)
    {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, GetCommandCount() - 1,
                        static_cast<UINT>(m_visibleRows), 0, 0};
        SetScrollInfo(m_scrollBar, SB_CTL, &info, TRUE);
        m_scrollPosition = 0;
        ::MoveWindow(m_scrollBar, right - kScrollBarWidth, top, kScrollBarWidth, m_list.bottom - top, TRUE);
        ::ShowWindow(m_scrollBar, SW_SHOW);
        m_list.right -= kScrollBarWidth;
    }
    else
    {
        ::ShowWindow(m_scrollBar, SW_HIDE);
    }
}

RECT CUndoListMenu::RowRect(int row) const
{
    const int top = m_list.top + (row - m_scrollPosition) * m_rowHeight;
    return RECT{m_list.left, top, m_list.right, top + m_rowHeight};
}

CString CUndoListMenu::GetSummaryText() const
{
    if (m_leftSideways)
        return LoadResourceString(IDS_UNDO_LIST_CANCEL);
    const UINT id = m_redo ? (m_selected ? IDS_REDO_ACTIONS : IDS_REDO_ONE_ACTION)
                           : (m_selected ? IDS_UNDO_ACTIONS : IDS_UNDO_ONE_ACTION);
    return FormatResourceString(id, FormatText("%i", m_selected + 1));
}

void CUndoListMenu::PaintExtraArea(CDC& dc, const RECT&)
{
    dc.FillSolidRect(m_list, RGB(255, 255, 255));
    const HGDIOBJ oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    const int last = std::min(GetCommandCount(), m_scrollPosition + m_visibleRows);
    for (int row = m_scrollPosition; row < last; ++row)
    {
        RECT rect = RowRect(row);
        const bool chosen = row <= m_selected;
        if (chosen)
            dc.FillSolidRect(rect, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const CString name = m_commands[static_cast<size_t>(row)]->GetDefaultName();
        dc.DrawText(name, name.GetLength(), rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }

    dc.FillSolidRect(m_summary, kSummaryGrey);
    RECT frame = m_summary;
    InflateRect(&frame, -3, -3);
    dc.Draw3dRect(frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT text = frame;
    InflateRect(&text, -2, -2);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const CString summary = GetSummaryText();
    dc.DrawText(summary, summary.GetLength(), text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(oldFont);
}

void CUndoListMenu::InvalidateRows(int first, int last)
{
    for (int row = std::min(first, last); row <= std::max(first, last); ++row)
    {
        const RECT rect = RowRect(row);
        InvalidateRect(m_hWnd, &rect, FALSE);
    }
}

void CUndoListMenu::InvalidateSummary()
{
    InvalidateRect(m_hWnd, &m_summary, FALSE);
}

void CUndoListMenu::OnMouseMove(UINT, POINT point)
{
    const RECT client = GetClientRect();
    const bool sideways = point.x < client.left || point.x >= client.right;
    if (sideways != m_leftSideways)
    {
        m_leftSideways = sideways;
        InvalidateSummary();
    }
    if (sideways || point.y < m_list.top || point.y >= m_list.bottom || GetCommandCount() == 0)
        return;
    const int row = std::min<int>(m_scrollPosition + (point.y - m_list.top) / m_rowHeight, GetCommandCount() - 1);
    if (row == m_selected)
        return;
    // Only the rows between the old and the new choice change.
    InvalidateRows(m_selected, row);
    m_selected = row;
    InvalidateSummary();
}

LRESULT CUndoListMenu::OnButtonDownMessage(WPARAM, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (PtInRect(&m_list, point))
    {
        ::SetCapture(m_hWnd);
        m_captured = true;
    }
    return 0;
}

LRESULT CUndoListMenu::OnButtonUpMessage(WPARAM, LPARAM)
{
    if (m_captured)
        ::ReleaseCapture();
    return 0;
}

LRESULT CUndoListMenu::OnCaptureChangedMessage(WPARAM, LPARAM)
{
    m_captured = false;
    return 0;
}

LRESULT CUndoListMenu::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    int position = m_scrollPosition;
    switch (LOWORD(wParam))
    {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        position -= kPageRows;
        break;
    case SB_PAGEDOWN:
        position += kPageRows;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = static_cast<short>(HIWORD(wParam));
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = kScrollBottom;
        break;
    default:
        return 0;
    }
    position = std::clamp(position, 0, std::max(0, GetCommandCount() - 1));
    const int rows = m_scrollPosition - position;
    m_scrollPosition = position;
    if (m_scrollBar)
        SetScrollPos(m_scrollBar, SB_CTL, position, TRUE);
    ScrollWindowEx(m_hWnd, 0, rows * m_rowHeight, &m_list, &m_list, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow();
    return 0;
}
