/*
 * Hosts a column header and a file list as two child windows and keeps them aligned, with Layout
 * as the one place that positions them. The header holds the widths, order and visibility of the
 * columns, and this view passes them on through its layout methods. Caption clicks and size
 * changes go to an optional notify window, and commands are offered to both children before the
 * document.
 */
#include "app/views/BiView.h"

#include "app/documents/UpdateHints.h"
#include "app/views/FileHeaderView.h"
#include "app/views/FileView.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/windows/views_ids.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBiView, CView)

namespace
{

// The column number is the command's distance from the first identifier, so the identifiers must
// be consecutive and in column order: the first is column 0, the next column 1.
constexpr UINT kShowFirstColumn = ID_HEADER_SHOW_NAME;
constexpr UINT kShowLastColumn = ID_HEADER_SHOW_COMMENT;

} // namespace

BEGIN_MESSAGE_MAP(CBiView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_SETTINGCHANGE, OnMetricsChange)
ON_MESSAGE(WM_DISPLAYCHANGE, OnMetricsChange)
ON_COMMAND_RANGE(kShowFirstColumn, kShowLastColumn, OnShowColumn)
ON_UPDATE_COMMAND_UI_RANGE(kShowFirstColumn, kShowLastColumn, OnUpdateShowColumn)
END_MESSAGE_MAP()

UINT GetColumnClickMessage()
{
    // A message of its own rather than one from the system's range, which newer systems give a meaning.
    static const UINT message = RegisterWindowMessageA("Quorlen32ColumnClick");
    return message;
}

UINT GetPaneResizedMessage()
{
    // The system returns the same number for the same string throughout a session, so registering
    // once and keeping the result is enough.
    static const UINT message = RegisterWindowMessageA("Quorlen32PaneResized");
    return message;
}

// Only the objects are made here; their windows follow in OnCreate. Methods that can run in
// between have to test m_hWnd, as Layout does.
CBiView::CBiView()
    : m_list(new CFileView), m_header(new CFileHeaderView), m_headerShown(CConfiguration::GetNewDetail() != 0)
{
    m_list->SetBiView(this);
}

CBiView::~CBiView()
{
    delete m_header;
}

bool CBiView::PreCreateWindow(CREATESTRUCTA& create)
{
    // The class has no background brush and OnEraseBkgnd reports the work as done, so nothing is
    // painted behind the two children that cover the view.
    create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CView::PreCreateWindow(create);
}

int CBiView::OnCreate(CREATESTRUCTA* create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    // The rectangle is only a placeholder, because ShowHeader below runs Layout once both windows
    // exist. Returning -1 makes the creation of this window fail.
    const RECT rect{-1, -1, 0, 0};
    if (!m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, rect, this, 0, context))
        return -1;
    if (!m_header->Create(WS_CHILD | WS_VISIBLE | 0x43, rect, this, CFileHeaderView::kHeaderId))
        return -1;
    m_header->CreateColumns(this);
    ShowHeader(m_headerShown);
    return 0;
}

void CBiView::OnSize(UINT type, int width, int height)
{
    CView::OnSize(type, width, height);
    Layout();
    // Posting lets the current resize finish before the notify window reacts.
    if (m_notify && m_notify->m_hWnd)
        m_notify->PostMessage(GetPaneResizedMessage());
}

void CBiView::ShowHeader(bool show)
{
    m_headerShown = show;
    Layout();
}

void CBiView::Layout()
{
    if (!m_hWnd || !m_list->m_hWnd || !m_header->m_hWnd)
        return;
    const RECT client = GetClientRect();
    // The children reach one pixel past the client area on each side, where their outer edges are
    // clipped. For a client area of 300 by 200 and a header 20 high, both are 302 wide, the header
    // covers -1 to 19 and the list 19 to 201.
    const int width = client.right + 2;
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_headerShown)
    {
        RECT room{0, 0, width, client.bottom};
        WINDOWPOS position{};
        m_header->Layout(room, position);
        const int height = position.cy;
        SetWindowPos(m_list->m_hWnd, nullptr, -1, height - 1, width, client.bottom - height + 2, flags);
        SetWindowPos(m_header->m_hWnd, nullptr, -1, -1, width, height, flags);
    }
    else
    {
        SetWindowPos(m_list->m_hWnd, nullptr, -1, -1, width, client.bottom + 2, flags);
        // A hidden header is moved above the visible area rather than destroyed, since column
        // widths and order are still read from it.
        SetWindowPos(m_header->m_hWnd, nullptr, -1, -50, width, 20, flags);
    }
}

void CBiView::SetSortColumn(int column, bool descending)
{
    // This records the column and marks it in the header; the list is not sorted here.
    m_sortColumn = column;
    m_header->SetSortIndicator(column, descending);
}

void CBiView::OnColumnClick(int column)
{
    if (m_notify && m_notify->m_hWnd)
        m_notify->SendMessage(GetColumnClickMessage(), static_cast<WPARAM>(column));
    m_list->OnColumnClick(column);
}

void CBiView::GetColumnOrder(int order[kColumnCount]) const
{
    // The natural order is filled in first and stays when the header has too few items or cannot
    // report its order. The buffer of 16 must not be smaller than kColumnCount.
    for (int position = 0; position < kColumnCount; ++position)
        order[position] = position;
    int shown[16];
    const int count = std::min(m_header->GetItemCount(), kColumnCount);
    if (count == kColumnCount && m_header->GetOrderArray(16, shown))
        std::copy(shown, shown + kColumnCount, order);
}

int CBiView::GetColumnWidth(int column) const
{
    return m_header->GetColumnWidth(column);
}

bool CBiView::IsColumnHidden(int column) const
{
    return m_header->IsColumnHidden(column);
}

void CBiView::ShowColumn(int column, bool show)
{
    m_header->SetColumnVisible(column, show);
    InvalidateList();
}

void CBiView::InvalidateList()
{
    if (m_list->m_hWnd)
        m_list->Invalidate(true);
}

void CBiView::SetSampleMode(bool sample)
{
    m_header->SetSampleMode(sample);
    m_list->SetSampleMode(sample);
}

void CBiView::SaveSettings()
{
    m_header->SaveColumnSettings();
    m_list->SaveWindowSize();
}

void CBiView::SetViewFont(CFont* font)
{
    m_header->SetFont(static_cast<HFONT>(font->GetSafeHandle()), true);
    m_list->SetViewFont(font);
    // The header's height can depend on its font, so both children are placed again.
    Layout();
}

void CBiView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    if (hint == HINT_SAVE_HEADER_SETTINGS)
        m_header->SaveColumnSettings();
}

bool CBiView::OnCmdMsg(UINT id, int code, void* extra)
{
    // The first handler to return true ends the search. CWnd's version is called directly and the
    // document asked last, so that the list and the header come before it.
    if (CWnd::OnCmdMsg(id, code, extra))
        return true;
    const CFrameWnd* frame = GetParentFrame();
    // The active list has seen the command already.
    if (m_list->m_hWnd && !(frame && frame->GetActiveView() == m_list) && m_list->OnCmdMsg(id, code, extra))
        return true;
    if (m_header->m_hWnd && m_header->OnCmdMsg(id, code, extra))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}

void CBiView::OnShowColumn(UINT id)
{
    const int column = static_cast<int>(id - kShowFirstColumn);
    // The current hidden state is passed as the new visible state, which toggles the column.
    ShowColumn(column, IsColumnHidden(column));
}

void CBiView::OnUpdateShowColumn(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(!IsColumnHidden(static_cast<int>(cmdUI->m_nID - kShowFirstColumn)));
}
