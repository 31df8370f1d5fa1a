/*
 * Runs a docked or floating bar of command cells: it builds them from a resource or a list of ids,
 * sizes, paints and updates them, and turns mouse presses into commands. m_cells owns the cells,
 * while m_hot and m_pressed are indexes into it, -1 for none. MeasureCells fills m_sizes,
 * MakeLayout turns sizes and flags into a ToolBarLayout, and Layout writes the rectangles back;
 * painting, hit tests and tool tips read those rectangles, so a change of cells must be followed
 * by a layout. While m_customize is set, presses select and drag cells instead of running them,
 * and command updates stop.
 */
#include "ui/toolbar/TessaryToolBar.h"

#include "platform/window/win32/DC.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/GdiObject.h"
#include "resources/strings/commands.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/menus/MyMenu.h"
#include "ui/toolbar/CustomizeInterface.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <algorithm>
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CTessaryToolBar, CMyControlBar)

BEGIN_MESSAGE_MAP(CTessaryToolBar, CMyControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SIZE()
ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_DESTROY, OnDestroyBar)
END_MESSAGE_MAP()

namespace
{
// kInset applies on all four sides; kGripper only to a docked bar, at the end where its cells
// begin. The ridges DoPaint draws end at 10 and the cells start at 11.
constexpr int kInset = 2;
constexpr int kGripper = 9;

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}
} // namespace

CTessaryToolBar::CTessaryToolBar() = default;

CTessaryToolBar::~CTessaryToolBar()
{
    DeleteCells();
}

bool CTessaryToolBar::CreateBar(CWnd* parent, UINT titleId, int barKind, DWORD style, UINT id)
{
    CString title;
    if (!title.LoadString(titleId))
        title.Empty();
    return CreateWithTitle(parent, title, barKind, style, id);
}

bool CTessaryToolBar::CreateWithTitle(CWnd* parent, const char* title, int barKind, DWORD style, UINT id)
{
    m_dwStyle = style & CBRS_ALIGN_ANY ? style : style | CBRS_ALIGN_TOP;
    m_dwStyle = style;
    if (id == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    m_barKind = barKind;
    const char* className = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Only bits 16 to 27 of the style reach the window: the low word holds the alignment and
    // border flags, and the top four bits, WS_CHILD and WS_VISIBLE among them, are fixed here.
    const DWORD windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (style & 0x0FFF'0000);
    if (!Create(className, title, windowStyle, RECT{0, 0, 0, 0}, parent, id))
        return false;
    UpdateToolTips();
    return true;
}

bool CTessaryToolBar::LoadToolBar(UINT resourceId)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(RT_TOOLBAR_TYPE));
    // A missing or short resource leaves the bar unchanged and still counts as success.
    if (!found)
        return true;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* words = static_cast<const WORD*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    if (!words || size < 8)
        return true;
    m_resourceId = resourceId;
    // Words 1 and 2 are the image size, word 3 the number of ids, and the ids follow. Images of 16
    // by 15 give buttons of 22 by 21.
    m_imageSize = SIZE{words[1], words[2]};
    m_buttonSize = SIZE{words[1] + 6, words[2] + 6};
    // Does not read beyond the resource: 20 bytes are 10 words, which leaves room for 6 ids
    // whatever word 3 says.
    const int count = std::min<int>(words[3], static_cast<int>(size / 2) - 4);
    std::vector<UINT> ids(words + 4, words + 4 + count);
    SetButtons(ids.data(), count);
    return true;
}

void CTessaryToolBar::SetButtons(const UINT* ids, int count)
{
    // Expects an emptied bar: slots are overwritten without deleting what they held, so
    // ResetToResource calls DeleteCells first.
    m_cells.resize(static_cast<size_t>(count), nullptr);
    for (int index = 0; index < count; ++index)
    {
        AFX_TBBUTTONX* cell = nullptr;
        if (ids[index] == 0)
        {
            cell = AFX_TBBUTTONX::CreateSeparator();
        }
        else if (CCommandInfo* command = FindCommandInfo(ids[index]))
        {
            cell = command->CreateButton();
            // The bar kind picks the renderer, so it has to be set by CreateWithTitle before cells
            // are made.
            cell->SetRenderer(m_barKind != kToolbar ? command->CreateMenuBarRenderer()
                                                    : command->CreateToolbarRenderer());
        }
        else
        {
            // An id that nothing registered keeps its place as an empty separator rather than a null slot.
            cell = AFX_TBBUTTONX::CreateSeparator();
        }
        cell->SetOwner(this);
        m_cells[static_cast<size_t>(index)] = cell;
    }
    // Empty sizes no longer match the cells, which makes CalcFixedLayout measure again.
    m_sizes.clear();
}

void CTessaryToolBar::DeleteCells()
{
    for (AFX_TBBUTTONX* cell : m_cells)
        delete cell;
    m_cells.clear();
    m_sizes.clear();
    // The sheet is told to drop its selection, and the indexes go back to -1 because they would
    // otherwise point into a list that is gone.
    if (m_selected && m_customize)
        m_customize->SelectCell(nullptr, this);
    m_selected = nullptr;
    m_expanded = nullptr;
    m_pressed = -1;
    m_hot = -1;
}

void CTessaryToolBar::ResetToResource()
{
    // A bar that was never filled from a resource has nothing to go back to and keeps its cells.
    if (!m_resourceId)
        return;
    DeleteCells();
    LoadToolBar(m_resourceId);
    RecalcFrameLayout();
    if (m_hWnd)
        Invalidate();
}

void CTessaryToolBar::SetImageSize(int cx, int cy)
{
    m_imageSize = SIZE{cx, cy};
    m_buttonSize = SIZE{cx + 6, cy + 6};
    if (m_hWnd)
        Invalidate();
}

void CTessaryToolBar::SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy)
{
    m_buttonSize = SIZE{buttonCx, buttonCy};
    m_imageSize = SIZE{imageCx, imageCy};
    if (m_hWnd)
        Invalidate();
}

int CTessaryToolBar::GetBorderLineSize()
{
    // Windows 4 draws a bar's border lines two pixels thick, earlier systems one.
    return LOBYTE(LOWORD(GetVersion())) >= 4 ? 2 : 1;
}

void CTessaryToolBar::SetHeight(int cy)
{
    int room = cy;
    if (m_dwStyle & CBRS_BORDER_TOP)
        room -= GetBorderLineSize();
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        room -= GetBorderLineSize();
    // For a height of 32 with both border lines of 2, 28 remain; a button of 21 leaves 7, split
    // into 4 above and 3 below. When the button is too tall the whole shortage goes below. Either
    // way the two borders and the button add up to the room.
    const int spare = room - m_buttonSize.cy;
    m_cyTopBorder = spare - spare / 2;
    m_cyBottomBorder = spare / 2;
    if (m_cyTopBorder < 0)
    {
        m_cyTopBorder = 0;
        m_cyBottomBorder = spare;
    }
    if (m_hWnd)
        Invalidate();
}

int CTessaryToolBar::IndexOf(const AFX_TBBUTTONX* cell) const
{
    // Compares addresses only, so it can be asked about a cell that may already be deleted, as
    // OnLButtonUp does.
    const auto found = std::find(m_cells.begin(), m_cells.end(), cell);
    return found == m_cells.end() ? -1 : static_cast<int>(found - m_cells.begin());
}

RECT CTessaryToolBar::GetItemRect(int index) const
{
    return GetCell(index)->GetRect();
}

UINT CTessaryToolBar::GetButtonStyle(int index) const
{
    return GetCell(index)->GetFlags();
}

void CTessaryToolBar::SetButtonStyle(int index, UINT flags)
{
    AFX_TBBUTTONX* cell = GetCell(index);
    // Command updates call this for cell after cell; equal flags must not cause a repaint.
    if (cell->GetFlags() == flags)
        return;
    cell->SetFlags(flags);
    InvalidateIndex(index, false);
}

void CTessaryToolBar::EnableButton(int index, bool on)
{
    const UINT flags = GetButtonStyle(index);
    SetButtonStyle(index, on ? flags & ~AFX_TBBUTTONX::kDisabled : flags | AFX_TBBUTTONX::kDisabled);
}

int CTessaryToolBar::HitTest(int x, int y)
{
    const POINT point{x, y};
    // Goes by the rectangles from the last Layout. Separators count as a miss, so a press on one
    // drags the bar.
    for (int index = 0; index < GetCellCount(); ++index)
    {
        const AFX_TBBUTTONX* cell = GetCell(index);
        const RECT& rect = cell->GetRect();
        if (!cell->IsSeparator() && PtInRect(&rect, point))
            return index;
    }
    return -1;
}

// Layout

RECT CTessaryToolBar::GetInsideRect() const
{
    // A docked horizontal bar of 200 by 26 gives 11, 2, 198, 24; a floating one starts at 2.
    RECT rect = m_hWnd ? GetClientRect() : RECT{0, 0, 0, 0};
    InflateRect(&rect, -kInset, -kInset);
    if (!IsFloating())
        (IsHorizontal() ? rect.left : rect.top) += kGripper;
    return rect;
}

void CTessaryToolBar::MeasureCells()
{
    m_sizes.assign(m_cells.size(), SIZE{0, 0});
    CDC* dc = nullptr;
    CClientDC* client = nullptr;
    CDC screen;
    // A bar can be sized before its window exists; the screen's DC stands in for measuring then.
    if (m_hWnd)
    {
        client = new CClientDC(this);
        dc = client;
    }
    else
    {
        screen.Attach(GetDC(nullptr));
        dc = &screen;
    }
    for (size_t index = 0; index < m_cells.size(); ++index)
        m_cells[index]->CalcSize(m_sizes[index], *dc);
    // Whichever DC was borrowed goes back here; the screen's is detached first, so that the CDC
    // does not still hold it.
    delete client;
    if (!m_hWnd)
        ReleaseDC(nullptr, screen.Detach());
}

SIZE CTessaryToolBar::CellSize(int index) const
{
    return m_sizes[static_cast<size_t>(index)];
}

ToolBarLayout CTessaryToolBar::MakeLayout() const
{
    // Works on copies: nothing reaches the cells until TakeWraps or Layout writes it back. m_sizes
    // must already match m_cells, since CellSize indexes it without a check.
    std::vector<ToolBarLayout::Cell> cells;
    cells.reserve(m_cells.size());
    for (int index = 0; index < GetCellCount(); ++index)
    {
        const AFX_TBBUTTONX* cell = GetCell(index);
        const SIZE size = CellSize(index);
        const RECT& rect = cell->GetRect();
        cells.push_back(ToolBarLayout::Cell{
            size.cx, size.cy, cell->IsSeparator(), (cell->GetFlags() & AFX_TBBUTTONX::kHidden) != 0,
            (cell->GetFlags() & AFX_TBBUTTONX::kWrap) != 0,
            ToolBarLayout::Box{rect.left, rect.top, rect.right, rect.bottom}});
    }
    return ToolBarLayout(std::move(cells));
}

void CTessaryToolBar::TakeWraps(const ToolBarLayout& layout)
{
    const std::vector<ToolBarLayout::Cell>& cells = layout.GetCells();
    for (size_t index = 0; index < cells.size(); ++index)
    {
        AFX_TBBUTTONX* cell = m_cells[index];
        const UINT flags = cells[index].wrap ? cell->GetFlags() | AFX_TBBUTTONX::kWrap
                                             : cell->GetFlags() & ~AFX_TBBUTTONX::kWrap;
        if (flags != cell->GetFlags())
            cell->SetFlags(flags);
    }
}

void CTessaryToolBar::Layout()
{
    MeasureCells();
    const RECT inside = GetInsideRect();
    ToolBarLayout layout = MakeLayout();
    layout.Arrange(ToolBarLayout::Box{inside.left, inside.top, inside.right, inside.bottom}, IsHorizontal(),
                   IsFloating());
    const std::vector<ToolBarLayout::Cell>& cells = layout.GetCells();
    for (size_t index = 0; index < cells.size(); ++index)
    {
        const ToolBarLayout::Box& box = cells[index].rect;
        m_cells[index]->SetRect(RECT{box.left, box.top, box.right, box.bottom});
    }
    m_lines = layout.GetLines();
}

SIZE CTessaryToolBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    (void)stretch;
    // Docked and horizontal this is 13 across and 4 down, vertical 4 across and 13 down; floating,
    // 4 both ways.
    const int insetX = 2 * kInset + (IsFloating() || !horizontal ? 0 : kGripper);
    const int insetY = 2 * kInset + (IsFloating() || horizontal ? 0 : kGripper);
    if (m_sizes.size() != m_cells.size())
        MeasureCells();
    int sum = 0;
    int largest = 0;
    if (m_cells.empty())
    {
        SIZE size{0, 0};
        if (AFX_TBBUTTONX* sizing = GetEmptyBarSizingCell())
        {
            CDC screen;
            screen.Attach(GetDC(nullptr));
            sizing->CalcSize(size, screen);
            ReleaseDC(nullptr, screen.Detach());
        }
        // The swap and the choice after it cancel out: a sizing cell of 23 by 22 gives a sum of 23
        // and a largest of 22 in either direction.
        if (!horizontal)
            std::swap(size.cx, size.cy);
        sum = horizontal ? size.cx : size.cy;
        largest = horizontal ? size.cy : size.cx;
    }
    MakeLayout().Extents(horizontal, &sum, &largest);
    sum = std::max(sum, 16);
    largest = std::max(largest, 16);
    if (horizontal)
    {
        // Cells adding up to 230 by 22 on a docked horizontal toolbar ask for 244 by 26. A docked
        // menu bar asks for 5000 whatever its cells need.
        const int width = m_barKind == kMenuBar && !IsFloating() ? 5000 : sum + insetX + 1;
        return SIZE{width, largest + insetY};
    }
    return SIZE{largest + insetX, sum + insetY + 1};
}

SIZE CTessaryToolBar::CalcDynamicLayout(int length, DWORD mode)
{
    Layout();
    // A plain docked query, with no length, no commit and no remembered width, is answered with
    // the fixed size and leaves the wraps alone.
    if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);

    const bool horizontal = (mode & LM_HORZ) != 0;
    const int insetX = 2 * kInset + (IsFloating() || !horizontal ? 0 : kGripper);
    const int insetY = 2 * kInset + (IsFloating() || horizontal ? 0 : kGripper);
    SIZE result{0, 0};
    if (!m_cells.empty())
    {
        ToolBarLayout layout = MakeLayout();
        // A bar with CBRS_SIZE_FIXED keeps the wraps its cells carry. For a dynamic one the order
        // of the cases matters: the remembered width goes before the docking flags, and those
        // before a given length.
        if (!(m_dwStyle & CBRS_SIZE_FIXED))
        {
            const bool dynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
            if (dynamic && (mode & LM_MRUWIDTH))
                layout.SizeToLength(m_nMRUWidth, false);
            else if (dynamic && (mode & LM_HORZDOCK))
                layout.SizeToLength(ToolBarLayout::kUnlimited, false);
            else if (dynamic && (mode & LM_VERTDOCK))
                layout.SizeToLength(0, false);
            else if (dynamic && length != -1)
                layout.SizeToLength(length + ((mode & LM_LENGTHY) ? insetY : insetX),
                                    (mode & LM_LENGTHY) != 0);
            else if (dynamic && IsFloating())
                layout.SizeToLength(m_nMRUWidth, false);
            else
                layout.SizeToLength(horizontal ? ToolBarLayout::kUnlimited : 0, false);
        }
        TakeWraps(layout);
        const ToolBarLayout::Extent wrapped = layout.WrappedSize();
        result = SIZE{wrapped.cx, wrapped.cy};
        // Stored before the insets are added, because SizeToLength gets it back as it is, without
        // any inset taken off.
        if ((mode & LM_COMMIT) && IsFloating() && (m_dwStyle & CBRS_SIZE_DYNAMIC))
            m_nMRUWidth = result.cx;
        // Run again because MakeLayout reads the wrap flags TakeWraps has just stored, and the
        // cells need rectangles that fit them.
        Layout();
    }
    result.cx += insetX;
    result.cy += insetY;
    // In each direction: a bar without cells still takes the room of its sizing cell.
    const SIZE fixed = CalcFixedLayout((mode & LM_STRETCH) != 0, horizontal);
    result.cx = std::max(result.cx, fixed.cx);
    result.cy = std::max(result.cy, fixed.cy);
    return result;
}

void CTessaryToolBar::RecalcFrameLayout()
{
    // Dropped even without a window, so the next CalcFixedLayout measures the changed cells.
    m_sizes.clear();
    if (!m_hWnd)
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    // After the frame has laid out its bars, so the cells fit the new size, and before the tips,
    // which copy the cell rectangles.
    Layout();
    UpdateToolTips();
}

void CTessaryToolBar::OnSize(UINT, int, int)
{
    Layout();
    UpdateToolTips();
    // The window class has no redraw-on-resize style, so Windows would repaint only the newly
    // uncovered part.
    Invalidate();
    Default();
}

// Painting

void CTessaryToolBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(dc);
}

void CTessaryToolBar::DoPaint(CDC& dc)
{
    RECT client = GetClientRect();
    if (!IsFloating())
    {
        dc.Draw3dRect(client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        InflateRect(&client, -1, -1);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        if (IsHorizontal())
        {
            for (const int x : {client.left + 3, client.left + 6})
                dc.Draw3dRect(RECT{x, client.top + 1, x + 3, client.bottom - 1}, light, shadow);
        }
        else
        {
            for (const int y : {client.top + 3, client.top + 6})
                dc.Draw3dRect(RECT{client.left + 1, y, client.right - 1, y + 3}, light, shadow);
        }
    }
    for (int index = 0; index < GetCellCount(); ++index)
        GetCell(index)->Draw(dc, index == m_hot, 0);
    // Both marks invert the pixels under them, so they have to come after the cells.
    DrawSelectionFrame(dc);
    if (m_insertMark >= 0)
        DrawInsertMark(dc, m_insertMark);
}

void CTessaryToolBar::DrawSelectionFrame(CDC& dc)
{
    if (!m_selected)
        return;
    const RECT& rect = m_selected->GetRect();
    CBrush brush;
    brush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const HGDIOBJ old = dc.SelectObject(&brush);
    const int w = Width(rect);
    const int h = Height(rect);
    // The side strips leave out the top and bottom two rows; inverting a corner twice would
    // restore it. On a cell 22 high they are 18 long.
    dc.PatBlt(rect.left, rect.top, w, 2, PATINVERT);
    dc.PatBlt(rect.left, rect.bottom - 2, w, 2, PATINVERT);
    dc.PatBlt(rect.left, rect.top + 2, 2, h - 4, PATINVERT);
    dc.PatBlt(rect.right - 2, rect.top + 2, 2, h - 4, PATINVERT);
    dc.SelectObject(old);
}

void CTessaryToolBar::DrawInsertMark(CDC& dc, int index)
{
    const RECT inside = GetInsideRect();
    const bool horizontal = IsHorizontal();
    int at;
    // Past the last cell or before a separator the mark hugs the end of the cell before it: with a
    // right edge of 60 it covers 54 to 60. Index 0 is handled first because there is no cell
    // before it.
    if (index == 0 || m_cells.empty())
        at = horizontal ? inside.left : inside.top;
    else if (index >= GetCellCount() || GetCell(index)->IsSeparator())
        at = (horizontal ? GetCell(index - 1)->GetRect().right : GetCell(index - 1)->GetRect().bottom) - 6;
    else
        at = horizontal ? GetCell(index)->GetRect().left : GetCell(index)->GetRect().top;
    CBrush brush;
    brush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const HGDIOBJ old = dc.SelectObject(&brush);
    // An I: a stem 2 pixels wide, caps of 6 and second rows of 4 at both ends; turned on a vertical bar.
    auto bar = [&](int along, int across, int length, int thickness) {
        if (horizontal)
            dc.PatBlt(along, across, length, thickness, PATINVERT);
        else
            dc.PatBlt(across, along, thickness, length, PATINVERT);
    };
    const int start = horizontal ? inside.top : inside.left;
    const int end = horizontal ? inside.bottom : inside.right;
    // No two pieces overlap, as a pixel inverted twice would vanish from the mark. On a bar 22
    // high inside, rows 0, 1, 20 and 21 are the caps and the stem fills the 18 between.
    bar(at, start, 6, 1);
    bar(at + 1, start + 1, 4, 1);
    bar(at + 1, end - 2, 4, 1);
    bar(at, end - 1, 6, 1);
    if (horizontal)
        dc.PatBlt(at + 2, start + 2, 2, end - start - 4, PATINVERT);
    else
        dc.PatBlt(start + 2, at + 2, end - start - 4, 2, PATINVERT);
    dc.SelectObject(old);
}

void CTessaryToolBar::InvalidateIndex(int index, bool erase)
{
    if (m_hWnd && index >= 0 && index < GetCellCount())
    {
        const RECT& rect = GetCell(index)->GetRect();
        InvalidateRect(m_hWnd, &rect, erase);
    }
}

// Hot cell and tracking

void CTessaryToolBar::UpdateButton(int index)
{
    CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr;
    AFX_TBBUTTONX* cell = GetCell(index);
    if (!frame || cell->IsSeparator())
        return;
    // The frame's handler answers by calling Enable or SetCheck on this object, which find the
    // cell again through m_pOther and m_nIndex.
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nID = static_cast<UINT>(cell->GetCommandId());
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nIndexMax = static_cast<UINT>(GetCellCount());
    state.DoUpdate(frame, true);
}

AFX_TBBUTTONX* CTessaryToolBar::GetHotCell(int* state)
{
    if (m_hot < 0 || m_hot >= GetCellCount())
    {
        if (state)
            *state = -1;
        return nullptr;
    }
    AFX_TBBUTTONX* cell = GetCell(m_hot);
    if (state)
        *state = cell->GetState();
    return cell;
}

void CTessaryToolBar::ChangeCellState(AFX_TBBUTTONX* cell, int state)
{
    CClientDC dc(this);
    if (cell->ChangeState(&dc, state))
    {
        const RECT& rect = cell->GetRect();
        InvalidateRect(m_hWnd, &rect, TRUE);
    }
}

void CTessaryToolBar::GetPopupPosition(AFX_TBBUTTONX* cell, int, int, POINT* position)
{
    const int index = IndexOf(cell);
    if (index < 0 || !m_hWnd)
        return;
    const RECT rect = GetItemRect(index);
    *position = IsHorizontal() ? POINT{rect.left, rect.bottom} : POINT{rect.right, rect.top};
    ClientToScreen(m_hWnd, position);
}

void CTessaryToolBar::SetHotCell(AFX_TBBUTTONX* cell, int state)
{
    if (!m_hWnd)
        return;
    AFX_TBBUTTONX* current = m_hot >= 0 && m_hot < GetCellCount() ? GetCell(m_hot) : nullptr;
    // OnMouseMove calls this on move after move, so the same cell in the same state has to end
    // here without a repaint.
    if (cell == current && (!cell || cell->GetState() == state))
        return;
    if (cell == current)
    {
        ChangeCellState(cell, state);
    }
    else
    {
        // The old hot cell goes back to normal before m_hot moves on, so no two cells stay lit.
        if (current)
            ChangeCellState(current, AFX_TBBUTTONX::kStateNormal);
        m_hot = cell ? IndexOf(cell) : -1;
        if (cell)
            ChangeCellState(cell, state);
    }
    // Paints at once instead of when the queue is idle, so a press shows before its command runs.
    UpdateWindow();
}

AFX_TBBUTTONX* CTessaryToolBar::GetFirstCell()
{
    return m_cells.empty() ? nullptr : m_cells.front();
}

// Mouse

HWND CTessaryToolBar::GetOwnerWindow() const
{
    // GW_OWNER is null for a child window, so the parent takes its place.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return owner ? owner : ::GetParent(m_hWnd);
}

void CTessaryToolBar::SendMessageString(UINT id)
{
    if (HWND owner = GetOwnerWindow())
        SendMessageA(owner, WM_SETMESSAGESTRING, id, 0);
}

void CTessaryToolBar::OnLButtonDown(UINT flags, POINT point)
{
    const int index = HitTest(point.x, point.y);
    if (m_customize && index >= 0)
    {
        AFX_TBBUTTONX* cell = GetCell(index);
        const bool selectedNow = cell != m_selected;
        if (selectedNow)
            SelectCell(cell);
        POINT screen = point;
        ClientToScreen(m_hWnd, &screen);
        // The low byte of the mouse flags holds MK_LBUTTON, which is 1 itself, so it is cleared
        // before the 1 for a new selection goes in.
        m_customize->DragCell(screen, cell, this, index, 0, (flags & ~0xFFu) | (selectedNow ? 1u : 0u));
        return;
    }
    m_pressed = index;
    if (index < 0)
    {
        // Off the cells the press drags the bar.
        CMyControlBar::OnLButtonDown(flags, point);
        return;
    }
    AFX_TBBUTTONX* cell = GetCell(index);
    if (cell->HasPopup(point.x, point.y))
        return;
    if (cell->IsDisabled())
    {
        // With m_pressed back at -1 the release runs nothing.
        m_pressed = -1;
        return;
    }
    SetHotCell(cell, AFX_TBBUTTONX::kStatePressed);
    cell->OnButtonDown(flags, point.x, point.y);
    UpdateWindow();
    // Captured so that the release arrives even when the pointer has left the bar; OnMouseMove
    // treats lost capture as a cancelled press.
    SetCapture(m_hWnd);
    SendMessageString(static_cast<UINT>(cell->GetCommandId()));
}

void CTessaryToolBar::OnMouseMove(UINT flags, POINT point)
{
    if (m_customize)
    {
        Default();
        return;
    }
    if (m_pressed < 0)
    {
        HWND site = GetParentFrame() ? GetParentFrame()->m_hWnd : GetOwnerWindow();
        HWND foreground = GetForegroundWindow();
        // Cells light up only when the foreground window is the frame or the bar, or contains one
        // of them.
        const bool active =
            foreground && (foreground == site || IsChild(foreground, site) || foreground == m_hWnd ||
                           IsChild(foreground, m_hWnd) || GetAncestor(site, GA_ROOT) == foreground);
        const int index = HitTest(point.x, point.y);
        AFX_TBBUTTONX* cell = index >= 0 ? GetCell(index) : nullptr;
        if (active && cell && !(cell->IsDisabled() && !cell->HasSubmenu()))
        {
            SetHotCell(cell, AFX_TBBUTTONX::kStateHot);
            // TrackMouseEvent gives one WM_MOUSELEAVE per request; the flag avoids asking again on
            // every move until OnMouseLeave clears it.
            if (!m_trackingLeave)
            {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
                m_trackingLeave = TrackMouseEvent(&track) != 0;
            }
        }
        else
        {
            SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
        }
        return;
    }
    AFX_TBBUTTONX* cell = GetCell(m_pressed);
    if (GetCapture() == m_hWnd)
    {
        const RECT& rect = cell->GetRect();
        // Held but outside its cell, the press shows as hot rather than pressed: letting go there
        // runs nothing.
        SetHotCell(cell, PtInRect(&rect, point) ? AFX_TBBUTTONX::kStatePressed : AFX_TBBUTTONX::kStateHot);
        cell->OnMouseMove(flags, point.x, point.y);
    }
    else
    {
        m_pressed = -1;
        SendMessageString(AFX_IDS_IDLEMESSAGE);
    }
}

void CTessaryToolBar::OnLButtonUp(UINT flags, POINT point)
{
    if (m_pressed < 0 || m_pressed >= GetCellCount())
    {
        Default();
        return;
    }
    AFX_TBBUTTONX* cell = GetCell(m_pressed);
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    const RECT rect = cell->GetRect();
    const bool over = PtInRect(&rect, point) != 0;
    // State is cleared before Execute, because the command may open a window, or rebuild the bar
    // and so make the index wrong.
    SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
    m_pressed = -1;
    if (over)
        cell->Execute(CWnd::FromHandle(GetOwnerWindow()));
    // The command may have changed the bar; the cell is only touched when it is still one of ours.
    if (IndexOf(cell) >= 0)
        cell->OnButtonUp(flags, point.x, point.y);
    // Asked again after the command, which may have destroyed the owner.
    if (HWND owner = GetOwnerWindow(); owner && IsWindow(owner))
        SendMessageString(AFX_IDS_IDLEMESSAGE);
}

LRESULT CTessaryToolBar::OnRButtonDown(WPARAM, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!m_customize)
    {
        ShowBarMenu(point);
        return 0;
    }
    const int index = HitTest(point.x, point.y);
    if (index < 0)
        return Default();
    // While customising, a right press also selects the cell, so the menu is about the one under
    // the pointer.
    SelectCell(GetCell(index));
    POINT screen = point;
    ClientToScreen(m_hWnd, &screen);
    m_customize->ShowContextMenu(screen.x, screen.y, nullptr);
    return 0;
}

void CTessaryToolBar::ShowBarMenu(POINT point)
{
    // Where users look for it: the bars' own menu offers Customize, which the frame answers.
    CCommandInfo* customize = FindCommandInfo(ID_VIEW_CUSTOMIZE);
    CWnd* owner = CWnd::FromHandle(GetOwnerWindow());
    if (!customize || !owner)
        return;
    CRefPtr<CMyMenu> menu(new CMyMenu);
    AFX_TBBUTTONX* cell = customize->CreateButton();
    cell->SetRenderer(customize->CreatePopupRenderer());
    menu->AddCell(cell);
    POINT screen = point;
    ClientToScreen(m_hWnd, &screen);
    menu->TrackPopupMenu(0, screen.x, screen.y, owner);
}

LRESULT CTessaryToolBar::OnCancelMode(WPARAM, LPARAM)
{
    Default();
    // Ends a press without running it: OnLButtonUp finds -1 and does nothing but the default.
    if (m_pressed >= 0)
    {
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        m_pressed = -1;
    }
    return 0;
}

LRESULT CTessaryToolBar::OnSysColorChange(WPARAM, LPARAM)
{
    // The bar's own painting asks GetSysColor each time, so there is no colour to refresh.
    return 0;
}

LRESULT CTessaryToolBar::OnMouseActivate(WPARAM, LPARAM)
{
    if (!IsFloating())
        return Default();
    HWND frame = GetAncestor(m_hWnd, GA_ROOT);
    HWND foreground = GetForegroundWindow();
    if (foreground != m_hWnd && !IsChild(m_hWnd, foreground) && frame)
        SetForegroundWindow(frame);
    // The press still arrives, but the floating window is not activated by it; the root window was
    // brought forward above if needed.
    return MA_NOACTIVATE;
}

LRESULT CTessaryToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_trackingLeave = false;
    // While a cell is held, OnMouseMove decides its look through the capture.
    if (m_pressed < 0)
        SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
    return 0;
}

// Tool tips and command updates

int CTessaryToolBar::OnToolHitTest(POINT point, TOOLINFOA* info)
{
    if (HWND child = ChildWindowFromPoint(m_hWnd, point); child && child != m_hWnd)
        return -1;
    const int index = HitTest(point.x, point.y);
    if (index < 0)
        return -1;
    const AFX_TBBUTTONX* cell = GetCell(index);
    const int id = cell->GetCommandId();
    if (info)
    {
        info->rect = cell->GetRect();
        info->uId = static_cast<UINT_PTR>(id);
        info->hwnd = m_hWnd;
        // The text is fetched when the tip is about to show: the control sends TTN_GETDISPINFO,
        // and OnNotify looks the command up by the uId set here.
        info->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return id;
}

void CTessaryToolBar::UpdateToolTips()
{
    if (!m_hWnd)
        return;
    if (!m_toolTip)
    {
        m_toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                                    0, 0, m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!m_toolTip)
            return;
    }
    // All tools are taken out and added again, because each keeps a copy of its rectangle. A
    // failed enumeration ends the loop, which would otherwise not finish.
    while (SendMessageA(m_toolTip, TTM_GETTOOLCOUNT, 0, 0) > 0)
    {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        if (!SendMessageA(m_toolTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)))
            break;
        SendMessageA(m_toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (!GetShowToolTips())
        return;
    for (int index = 0; index < GetCellCount(); ++index)
    {
        const AFX_TBBUTTONX* cell = GetCell(index);
        if (cell->IsSeparator())
            continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        // The control watches the bar's mouse messages itself, so nothing has to be relayed.
        tool.uFlags = TTF_SUBCLASS;
        const RECT& rect = cell->GetRect();
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Testing the centre reuses OnToolHitTest to fill the entry, and gives a cell covered
        // there by a child window no tip.
        if (OnToolHitTest(centre, &tool) < 0)
            continue;
        SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool CTessaryToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!m_toolTip || header->hwndFrom != m_toolTip || header->code != TTN_GETDISPINFOA)
        return CMyControlBar::OnNotify(wParam, lParam, result);
    *result = 0;
    auto* display = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    // The frame may say what a command's tip reads; otherwise the tool-tip part of its string.
    display->szText[0] = 0;
    // Pointed at an empty buffer first, so that a non-empty text afterwards means the owner
    // supplied one.
    display->lpszText = display->szText;
    if (HWND owner = GetOwnerWindow())
        SendMessageA(owner, WM_NOTIFY, wParam, lParam);
    if (display->lpszText && display->lpszText[0])
        return true;
    // Held in a member since the control reads the pointer after this returns.
    m_tipText.Empty();
    if (CCommandInfo* command = FindCommandInfo(static_cast<UINT>(header->idFrom)))
        m_tipText = command->GetStringPart(1);
    display->lpszText = const_cast<char*>(m_tipText.GetString());
    return true;
}

LRESULT CTessaryToolBar::OnDestroyBar(WPARAM, LPARAM)
{
    if (m_toolTip)
        ::DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
    return Default();
}

void CTessaryToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler)
{
    // Cells keep the state they had while the bar is being customised.
    if (m_customize)
        return;
    for (int index = 0; index < GetCellCount(); ++index)
    {
        AFX_TBBUTTONX* cell = GetCell(index);
        if (cell->IsSeparator())
            continue;
        COldToolCmdUI state;
        state.m_pOther = this;
        state.m_nID = static_cast<UINT>(cell->GetCommandId());
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nIndexMax = static_cast<UINT>(GetCellCount());
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void COldToolCmdUI::Enable(bool on)
{
    auto* bar = static_cast<CTessaryToolBar*>(m_pOther);
    const UINT flags = bar->GetButtonStyle(static_cast<int>(m_nIndex));
    bar->SetButtonStyle(static_cast<int>(m_nIndex),
                        on ? flags & ~AFX_TBBUTTONX::kDisabled : flags | AFX_TBBUTTONX::kDisabled);
    // Tells DoUpdate that a handler settled the state, so it does not go by whether a handler
    // exists.
    m_bEnableChanged = true;
}

void COldToolCmdUI::SetCheck(int check)
{
    auto* bar = static_cast<CTessaryToolBar*>(m_pOther);
    AFX_TBBUTTONX* cell = bar->GetCell(static_cast<int>(m_nIndex));
    cell->SetStyle(cell->GetStyle() | AFX_TBBUTTONX::kCheckBoxStyle);
    // Both bits are cleared first, so they exclude each other: 1 sets checked, 2 indeterminate,
    // anything else neither. The style was added before this, so the cell counts as a check box
    // even when clear.
    UINT flags = cell->GetFlags() & ~(AFX_TBBUTTONX::kChecked | AFX_TBBUTTONX::kIndeterminate);
    if (check == 1)
        flags |= AFX_TBBUTTONX::kChecked;
    else if (check == 2)
        flags |= AFX_TBBUTTONX::kIndeterminate;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), flags);
}
