#include "ui/menus/MenuItemView.h"

#include "platform/window/win32/DC.h"
#include "resources/strings/commands.h"
#include "ui/commands/AcceleratorTable.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/icons/ImageListIcon.h"
#include "ui/menus/MenuTrackManager.h"
#include "ui/menus/MyMenu.h"
#include "ui/text/MnemonicText.h"

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNCREATE(CMenuItemView, CWnd)
IMPLEMENT_DYNCREATE(CIconMenuView, CMenuItemView)

BEGIN_MESSAGE_MAP(CMenuItemView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDown)
ON_MESSAGE(WM_RBUTTONDOWN, OnButtonDown)
ON_MESSAGE(WM_LBUTTONUP, OnButtonUp)
ON_MESSAGE(WM_RBUTTONUP, OnButtonUp)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CHAR, OnChar)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

namespace
{
constexpr int kReturn = 13;
constexpr int kCtrlW = 23;
constexpr int kEscape = 27;
} // namespace

CMenuItemView::~CMenuItemView() = default;

bool CMenuItemView::CreateView()
{
    const char* className = RegisterWindowClass(CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                                LoadCursorA(nullptr, IDC_ARROW));
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, "",
                    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{10, 10, 150, 400}, nullptr, 0);
}

int CMenuItemView::ItemCount() const
{
    return m_menu ? m_menu->GetCellCount() : 0;
}

AFX_TBBUTTONX* CMenuItemView::CellAt(int index) const
{
    return m_menu->GetCell(index);
}

int CMenuItemView::IndexOfCell(const AFX_TBBUTTONX* cell) const
{
    for (int index = 0; cell && index < ItemCount(); ++index)
        if (CellAt(index) == cell)
            return index;
    return -1;
}

// Layout and sliding

SIZE LayoutMenuView(CMenuItemView* view)
{
    SIZE extra = view->GetExtraAreaSize();
    if (extra.cy > 0)
    {
        RECT area{2, 2, extra.cx + 2, extra.cy + 2};
        view->LayoutExtraArea(area);
        extra = view->GetExtraAreaSize();
    }
    CMyMenu* menu = view->GetMenu();
    const int count = menu ? menu->GetCellCount() : 0;
    std::vector<SIZE> sizes(static_cast<size_t>(count));
    CClientDC dc(view);
    int widest = 0;
    int height = 0;
    for (int index = 0; index < count; ++index)
    {
        AFX_TBBUTTONX* cell = menu->GetCell(index);
        cell->SetOwner(view);
        cell->CalcSize(sizes[static_cast<size_t>(index)], dc);
        widest = std::max<int>(widest, sizes[static_cast<size_t>(index)].cx);
        height += sizes[static_cast<size_t>(index)].cy;
    }
    const int width = std::max({widest + 2, static_cast<int>(extra.cx), 10}) + 4;
    const int fullHeight = std::max(height + static_cast<int>(extra.cy), 10) + 4;
    SetWindowPos(view->m_hWnd, nullptr, 0, 0, width, fullHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int y = extra.cy + 3;
    for (int index = 0; index < count; ++index)
    {
        const int cy = sizes[static_cast<size_t>(index)].cy;
        menu->GetCell(index)->SetRect(RECT{3, y, width - 3, y + cy});
        y += cy;
    }
    return SIZE{width, fullHeight};
}

void CMenuItemView::ShowSliding(int mode, int left, int top, int right, int bottom)
{
    m_fullSize = SIZE{right - left, bottom - top};
    m_slideMode = mode;
    constexpr UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOZORDER;
    if (mode == 0)
    {
        m_sliding = false;
        m_hiddenHeight = 0;
        SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, m_fullSize.cx, m_fullSize.cy, flags & ~SWP_NOZORDER);
        return;
    }
    m_sliding = true;
    if (mode == 1)
        SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, 0, std::max<int>(m_fullSize.cy - m_fullSize.cx, 0),
                     flags & ~SWP_NOZORDER);
    else
        SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, m_fullSize.cx, 0, flags & ~SWP_NOZORDER);
    m_hiddenHeight = m_fullSize.cy;
    m_slideStart = GetTickCount();
    SetTimer(m_hWnd, kSlideTimer, 8, nullptr);
}

bool CMenuItemView::SlideTo(DWORD elapsed)
{
    const int h = m_fullSize.cy;
    const int half = std::max(h / 2, 1);
    const int t = static_cast<int>(elapsed);
    int width = m_fullSize.cx;
    int height = h;
    if (m_slideMode == 1)
    {
        width = std::min<int>(t * m_fullSize.cx / half, m_fullSize.cx);
        height = m_fullSize.cx > h ? width : h - m_fullSize.cx + width;
    }
    else
    {
        height = h * t / half;
    }
    height = std::min(height, h);
    const bool done = width >= m_fullSize.cx && height >= h;
    if (done)
    {
        width = m_fullSize.cx;
        height = h;
        m_sliding = false;
        KillTimer(m_hWnd, kSlideTimer);
    }
    m_hiddenHeight = h - height;
    SetWindowPos(m_hWnd, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return !done;
}

// Painting

void CMenuItemView::OnPaint()
{
    CPaintDC dc(this);
    // While sliding, the bottom of the menu comes into view first.
    SetViewportOrgEx(dc, 0, -m_hiddenHeight, nullptr);
    const RECT full{0, 0, m_fullSize.cx ? m_fullSize.cx : GetClientRect().right,
                    m_fullSize.cy ? m_fullSize.cy : GetClientRect().bottom};
    dc.Draw3dRect(full, RGB(192, 192, 192), RGB(0, 0, 0));
    RECT inside = full;
    InflateRect(&inside, -1, -1);
    dc.Draw3dRect(inside, RGB(255, 255, 255), RGB(128, 128, 128));
    InflateRect(&inside, -1, -1);
    if (m_extraSize.cy > 0)
    {
        const RECT extra{2, 2, full.right - 2, 2 + m_extraSize.cy};
        PaintExtraArea(dc, extra);
        inside.top = extra.bottom;
    }
    dc.FillSolidRect(inside, GetSysColor(COLOR_MENU));
    for (int index = 0; index < ItemCount(); ++index)
        CellAt(index)->Draw(dc);
}

COLORREF CMenuItemView::GetColor(int kind)
{
    switch (kind)
    {
    case 1:
        return GetSysColor(COLOR_MENU);
    case 2:
        return GetSysColor(COLOR_BTNFACE);
    case 3:
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case 4:
        return GetSysColor(COLOR_MENUTEXT);
    default:
        return 0;
    }
}

void CMenuItemView::InvalidateCell(AFX_TBBUTTONX* cell)
{
    RECT rect = cell->GetRect();
    OffsetRect(&rect, 0, -m_hiddenHeight);
    InvalidateRect(m_hWnd, &rect, TRUE);
}

// The track interface

AFX_TBBUTTONX* CMenuItemView::GetHotCell(int* state)
{
    if (state)
        *state = m_hot ? m_hot->GetState() : -1;
    return m_hot;
}

void CMenuItemView::SetHotCell(AFX_TBBUTTONX* cell, int state)
{
    if (cell == m_hot && (!cell || cell->GetState() == state))
        return;
    CClientDC dc(this);
    SetViewportOrgEx(dc, 0, -m_hiddenHeight, nullptr);
    auto change = [&](AFX_TBBUTTONX* changing, int newState) {
        if (changing->ChangeState(&dc, newState))
            InvalidateCell(changing);
    };
    if (m_hot && m_hot != cell)
        change(m_hot, AFX_TBBUTTONX::kStateNormal);
    m_hot = cell;
    if (cell)
        change(cell, state);
    UpdateWindow();
}

AFX_TBBUTTONX* CMenuItemView::CellFromPoint(int x, int y)
{
    const RECT client = GetClientRect();
    if (x < client.left + 2 || x >= client.right - 2)
        return nullptr;
    const POINT point{x, y + m_hiddenHeight};
    if (m_extraSize.cy > 0 && point.y < 2 + m_extraSize.cy)
        return ExtraCellFromPoint(point);
    for (int index = 0; index < ItemCount(); ++index)
    {
        const RECT& rect = CellAt(index)->GetRect();
        if (point.y >= rect.top && point.y < rect.bottom)
            return CellAt(index);
    }
    return nullptr;
}

void CMenuItemView::GetPopupPosition(AFX_TBBUTTONX* cell, int cx, int cy, POINT* position)
{
    RECT rect = cell->GetRect();
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    position->x = rect.right - 4;
    if (position->x + cx > area.right)
        position->x = rect.left - cx;
    position->y = rect.top - 2;
    if (position->y + cy > area.bottom)
        position->y = area.bottom - cy;
}

void CMenuItemView::HideMenu()
{
    ShowWindow(SW_HIDE);
    SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
}

void CMenuItemView::CloseMenu()
{
    ShowWindow(SW_HIDE);
    SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
    DestroyWindow();
}

// Mouse

bool CMenuItemView::ButtonAllowed(UINT message) const
{
    if (!m_tracker)
        return false;
    const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    return (m_tracker->GetButtonMask() & (right ? 2u : 1u)) != 0;
}

void CMenuItemView::TrackLeave()
{
    if (m_trackingLeave)
        return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
    m_trackingLeave = TrackMouseEvent(&track) != 0;
}

bool CMenuItemView::SubmenuPartHit(AFX_TBBUTTONX* cell, POINT point) const
{
    return cell->HasSubmenu() && cell->HasPopup(point.x, point.y + m_hiddenHeight);
}

LRESULT CMenuItemView::OnButtonDown(WPARAM, LPARAM lParam)
{
    const UINT message = GetCurrentMessage().message;
    if (!ButtonAllowed(message))
        return 0;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    m_lastMouse = point;
    AFX_TBBUTTONX* cell = CellFromPoint(point.x, point.y);
    if (!cell || cell->IsDisabled())
    {
        SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
        return 0;
    }
    TrackLeave();
    if (SubmenuPartHit(cell, point))
    {
        m_tracker->OpenSubmenuFrom(this, cell, false);
        SetHotCell(cell, AFX_TBBUTTONX::kStateExpanded);
    }
    else
    {
        SetHotCell(cell, AFX_TBBUTTONX::kStatePressed);
    }
    return 0;
}

void CMenuItemView::OnMouseMove(UINT flags, POINT point)
{
    if (!m_tracker || (point.x == m_lastMouse.x && point.y == m_lastMouse.y))
        return;
    m_lastMouse = point;
    AFX_TBBUTTONX* cell = CellFromPoint(point.x, point.y);
    if (m_expanded && cell != m_expanded)
        SetTimer(m_hWnd, kCloseTimer, 80, nullptr);
    if (!cell || cell->IsDisabled())
    {
        SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
        return;
    }
    if (cell == m_expanded)
    {
        SetHotCell(cell, AFX_TBBUTTONX::kStateExpanded);
    }
    else
    {
        const bool buttonDown = ((flags & MK_LBUTTON) && (m_tracker->GetButtonMask() & 1)) ||
                                ((flags & MK_RBUTTON) && (m_tracker->GetButtonMask() & 2));
        SetHotCell(cell, buttonDown ? AFX_TBBUTTONX::kStatePressed : AFX_TBBUTTONX::kStateHot);
    }
    TrackLeave();
    if (cell->HasSubmenu() && cell != m_expanded)
    {
        m_hover = cell;
        SetTimer(m_hWnd, kOpenTimer, 80, nullptr);
    }
}

LRESULT CMenuItemView::OnButtonUp(WPARAM, LPARAM lParam)
{
    const UINT message = GetCurrentMessage().message;
    if (!ButtonAllowed(message))
        return 0;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    AFX_TBBUTTONX* cell = CellFromPoint(point.x, point.y);
    if (!cell || cell->IsDisabled())
        return 0;
    if (SubmenuPartHit(cell, point))
        SetHotCell(cell, AFX_TBBUTTONX::kStateHot);
    else
        m_tracker->Execute(this, cell);
    return 0;
}

LRESULT CMenuItemView::OnMouseLeave(WPARAM, LPARAM)
{
    m_trackingLeave = false;
    KillTimer(m_hWnd, kOpenTimer);
    KillTimer(m_hWnd, kCloseTimer);
    if (m_expanded)
        SetHotCell(m_expanded, AFX_TBBUTTONX::kStateExpanded);
    else
        SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
    return 0;
}

void CMenuItemView::OnTimer(UINT_PTR id)
{
    if (id == kSlideTimer)
    {
        SlideTo(GetTickCount() - m_slideStart);
    }
    else if (id == kOpenTimer)
    {
        KillTimer(m_hWnd, kOpenTimer);
        if (m_tracker && m_hover && m_hover == m_hot)
            m_tracker->OpenSubmenuFrom(this, m_hover, false);
    }
    else if (id == kCloseTimer)
    {
        KillTimer(m_hWnd, kCloseTimer);
        if (m_tracker)
            m_tracker->CloseMenusAbove(this);
    }
}

// Keys

void CMenuItemView::MoveHot(int step)
{
    const int count = ItemCount();
    const bool extra = GetExtraCellCount() > 0;
    if (count == 0 && !extra)
        return;
    // The next item that is no separator, going round.
    auto next = [&](int from, int direction) -> AFX_TBBUTTONX* {
        for (int tries = 0, index = from; tries < count; ++tries)
        {
            index = (index + direction + count) % count;
            if (!CellAt(index)->IsSeparator())
                return CellAt(index);
        }
        return nullptr;
    };
    AFX_TBBUTTONX* const firstItem = count ? next(count - 1, 1) : nullptr;
    AFX_TBBUTTONX* const lastItem = count ? next(0, -1) : nullptr;
    AFX_TBBUTTONX* target = nullptr;
    if (!m_hot)
    {
        if (step > 0)
            target = firstItem ? firstItem : GetExtraCellBelow(nullptr);
        else
            target = extra ? GetExtraCellAbove(nullptr) : lastItem;
    }
    else if (IsExtraCell(m_hot))
    {
        // The extra area lies above the first item: out of its top row to the last item, out of its
        // bottom row to the first.
        if (step < 0)
            target = GetExtraCellAbove(m_hot) ? GetExtraCellAbove(m_hot) : lastItem;
        else
            target = GetExtraCellBelow(m_hot) ? GetExtraCellBelow(m_hot) : firstItem;
    }
    else if (step < 0 && extra && m_hot == firstItem)
    {
        target = GetExtraCellAbove(nullptr);
    }
    else
    {
        target = next(IndexOfCell(m_hot), step);
    }
    if (target)
        SetHotCell(target, AFX_TBBUTTONX::kStateHot);
}

void CMenuItemView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_tracker)
        return;
    const int count = ItemCount();
    switch (key)
    {
    case VK_END:
        if (count)
            SetHotCell(CellAt(count - 1), AFX_TBBUTTONX::kStateHot);
        break;
    case VK_HOME:
        if (count)
            SetHotCell(CellAt(0), AFX_TBBUTTONX::kStateHot);
        break;
    case VK_UP:
        MoveHot(-1);
        break;
    case VK_DOWN:
        MoveHot(1);
        break;
    case VK_LEFT:
        if (!OnKeyLeft())
            m_tracker->OnKeyLeft();
        break;
    case VK_RIGHT:
        if (!OnKeyRight())
        {
            if (m_hot && !m_hot->IsDisabled() && m_hot->HasSubmenu())
                m_tracker->OpenSubmenuFrom(this, m_hot, true);
            else
                m_tracker->OnKeyRight();
        }
        break;
    default:
        m_tracker->OnOtherKey(key, repeat, flags);
    }
}

LRESULT CMenuItemView::OnChar(WPARAM wParam, LPARAM)
{
    if (!m_tracker)
        return 0;
    const int character = static_cast<int>(wParam);
    if (character == kReturn)
    {
        m_tracker->Execute(this, m_hot);
        return 0;
    }
    if (character == kCtrlW)
    {
        m_tracker->EndTracking();
        return 0;
    }
    // Escape is taken as its character, like Return, so that nothing of the key is left for the owner.
    if (character == kEscape)
    {
        m_tracker->OnKeyEscape();
        return 0;
    }
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (int index = 0; index < ItemCount(); ++index)
    {
        AFX_TBBUTTONX* cell = CellAt(index);
        if (cell->IsSeparator() || cell->GetMnemonic() != wanted)
            continue;
        SetHotCell(cell, AFX_TBBUTTONX::kStateHot);
        if (cell->HasSubmenu())
            m_tracker->OpenSubmenuFrom(this, cell, true);
        else
            m_tracker->Execute(this, cell);
        break;
    }
    return 0;
}

// The grid of button images

CIconMenuView::~CIconMenuView()
{
    for (AFX_TBBUTTONX* cell : m_grid)
        delete cell;
}

bool CIconMenuView::CreateView()
{
    if (!CMenuItemView::CreateView())
        return false;
    for (UINT id = ID_BUTTON_IMAGE_FIRST; id <= ID_BUTTON_IMAGE_LAST; ++id)
    {
        CCommandInfo* command = FindCommandInfo(id);
        if (!command)
            continue;
        AFX_TBBUTTONX* cell = command->CreateButton();
        cell->SetRenderer(command->CreatePopupRenderer());
        cell->SetOwner(this);
        m_grid.push_back(cell);
    }
    SetExtraAreaSize(1, 1);
    return true;
}

void CIconMenuView::LayoutExtraArea(RECT& rect)
{
    CClientDC dc(this);
    int right = rect.left + 3;
    int bottom = rect.top + 3;
    int y = rect.top + 3;
    for (int row = 0; row < kRows; ++row)
    {
        int x = rect.left + 3;
        int rowBottom = y;
        for (int column = 0; column < kColumns; ++column)
        {
            const size_t index = static_cast<size_t>(row * kColumns + column);
            if (index >= m_grid.size())
                break;
            SIZE size{};
            m_grid[index]->CalcSize(size, dc);
            m_grid[index]->SetRect(RECT{x, y, x + size.cx, y + size.cy});
            x += size.cx;
            right = std::max(right, x);
            rowBottom = std::max<int>(rowBottom, y + size.cy);
        }
        bottom = std::max(bottom, rowBottom);
        y = rowBottom;
    }
    SetExtraAreaSize(right - (rect.left + 3), bottom - (rect.top + 3));
}

void CIconMenuView::PaintExtraArea(CDC& dc, const RECT& rect)
{
    dc.FillSolidRect(rect, GetSysColor(COLOR_MENU));
    for (AFX_TBBUTTONX* cell : m_grid)
    {
        RECT overlap{};
        const RECT& cellRect = cell->GetRect();
        if (IntersectRect(&overlap, &cellRect, &rect))
            cell->Draw(dc);
    }
}

int CIconMenuView::GridIndex(const AFX_TBBUTTONX* cell) const
{
    const auto found = std::find(m_grid.begin(), m_grid.end(), cell);
    return found == m_grid.end() ? -1 : static_cast<int>(found - m_grid.begin());
}

bool CIconMenuView::IsExtraCell(const AFX_TBBUTTONX* cell) const
{
    return GridIndex(cell) >= 0;
}

AFX_TBBUTTONX* CIconMenuView::GetExtraCellAbove(AFX_TBBUTTONX* cell)
{
    if (m_grid.empty())
        return nullptr;
    if (!cell)
        return m_grid.back();
    const int index = GridIndex(cell) - kColumns;
    return index >= 0 ? m_grid[static_cast<size_t>(index)] : nullptr;
}

AFX_TBBUTTONX* CIconMenuView::GetExtraCellBelow(AFX_TBBUTTONX* cell)
{
    if (m_grid.empty())
        return nullptr;
    if (!cell)
        return m_grid.front();
    const int index = GridIndex(cell) + kColumns;
    return index < GetExtraCellCount() ? m_grid[static_cast<size_t>(index)] : nullptr;
}

bool CIconMenuView::OnKeyRight()
{
    const int index = GridIndex(m_hot);
    if (index < 0)
        return false;
    if (index + 1 < GetExtraCellCount())
        SetHotCell(m_grid[static_cast<size_t>(index + 1)], AFX_TBBUTTONX::kStateHot);
    return true;
}

bool CIconMenuView::OnKeyLeft()
{
    const int index = GridIndex(m_hot);
    if (index < 0)
        return false;
    if (index > 0)
        SetHotCell(m_grid[static_cast<size_t>(index - 1)], AFX_TBBUTTONX::kStateHot);
    return true;
}

AFX_TBBUTTONX* CIconMenuView::ExtraCellFromPoint(POINT point)
{
    for (AFX_TBBUTTONX* cell : m_grid)
    {
        const RECT& rect = cell->GetRect();
        if (PtInRect(&rect, point))
            return cell;
    }
    return nullptr;
}

// Updates

void CMenuCmdUI::Enable(bool on)
{
    m_cell->SetFlags(on ? m_cell->GetFlags() & ~AFX_TBBUTTONX::kDisabled
                        : m_cell->GetFlags() | AFX_TBBUTTONX::kDisabled);
    m_bEnableChanged = true;
}

namespace
{
bool IsCheckMark(CIcon* icon)
{
    auto* image = dynamic_cast<CImageListIcon*>(icon);
    return image && image->GetIndex() == kCheckMarkImage && GetFrameworkImageList() &&
           GetToolbarImage(kCheckMarkImage) &&
           image->GetSize().cx == GetToolbarImage(kCheckMarkImage)->GetSize().cx;
}
} // namespace

void CMenuCmdUI::SetCheck(int check)
{
    if (check)
    {
        m_cell->SetFlags(m_cell->GetFlags() | AFX_TBBUTTONX::kChecked);
        if (!m_cell->GetIcon())
            m_cell->SetIcon(GetToolbarImage(kCheckMarkImage));
        return;
    }
    m_cell->SetFlags(m_cell->GetFlags() & ~AFX_TBBUTTONX::kChecked);
    // Only the mark that a check put there goes: the command's own picture stays.
    if (IsCheckMark(m_cell->GetIcon()))
        m_cell->SetIcon(nullptr);
}

void CMenuCmdUI::SetText(const char* text)
{
    m_cell->SetText(text);
}

void UpdateMenuCmdUI(CMenuItemView* view, CWnd* target, bool disableIfNoHandler,
                     CAcceleratorTable* accelerators)
{
    CMyMenu* menu = view->GetMenu();
    if (!menu)
        return;
    for (int index = 0; index < menu->GetCellCount(); ++index)
    {
        AFX_TBBUTTONX* cell = menu->GetCell(index);
        if (cell->IsSeparator())
            continue;
        CMenuCmdUI state;
        state.m_cell = cell;
        state.m_nID = static_cast<UINT>(cell->GetCommandId());
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nIndexMax = static_cast<UINT>(menu->GetCellCount());
        if (target)
            state.DoUpdate(target, disableIfNoHandler && !cell->HasSubmenu());
        if (accelerators)
            cell->SetAccelText(accelerators->GetKeyText(state.m_nID));
    }
}
