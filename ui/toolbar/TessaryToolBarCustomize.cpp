// The customisation side of the toolbar: what the open sheet does to the cells through the track interface
// (selecting, dragging in and out, grouping and restyling).
#include "ui/toolbar/TessaryToolBar.h"

#include "platform/window/win32/DC.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/toolbar/CustomizeInterface.h"

void CTessaryToolBar::SelectCell(AFX_TBBUTTONX* cell)
{
    if (cell == m_selected)
        return;
    // The sheet is told of a deselection too, so that it never keeps a cell that is about to go.
    if (m_customize)
        m_customize->SelectCell(cell, this);
    if (m_hWnd)
    {
        CClientDC dc(this);
        DrawSelectionFrame(dc);
        m_selected = cell;
        DrawSelectionFrame(dc);
        UpdateWindow();
    }
    else
    {
        m_selected = cell;
    }
}

void CTessaryToolBar::SetCustomizeInterface(CCustomizeInterface* customize)
{
    if (customize == m_customize)
        return;
    m_customize = customize;
    if (customize)
    {
        for (AFX_TBBUTTONX* cell : m_cells)
            cell->SetFlags(cell->GetFlags() & ~AFX_TBBUTTONX::kDisabled);
    }
    else
    {
        SelectCell(nullptr);
    }
    if (m_hWnd)
        Invalidate();
}

int CTessaryToolBar::GetDropIndex(int x, int y, CCellDragRecord* record)
{
    const bool horizontal = IsHorizontal();
    const int along = horizontal ? x : y;
    int index = GetCellCount();
    for (int candidate = 0; candidate < GetCellCount(); ++candidate)
    {
        const RECT& rect = GetCell(candidate)->GetRect();
        const int middle = horizontal ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
        if (middle > along)
        {
            index = candidate;
            break;
        }
    }
    const int start = horizontal ? record->start.x : record->start.y;
    const bool movedBack = start - along > 5;
    const bool movedOn = along - start > 5;
    record->target = this;
    if (record->source == this && (index == record->sourceIndex || index == record->sourceIndex + 1))
    {
        const bool groupStart = IsGroupStart(record->cell);
        if (groupStart && movedBack)
            record->action = 2;
        else if (!groupStart && movedOn)
            record->action = 1;
        else
        {
            record->action = 0;
            record->target = nullptr;
        }
        record->dropIndex = -1;
        return -1;
    }
    record->action = 3;
    record->dropIndex = index;
    return index;
}

void CTessaryToolBar::SetInsertMark(int index)
{
    if (index == m_insertMark)
        return;
    if (!m_hWnd)
    {
        m_insertMark = index;
        return;
    }
    CClientDC dc(this);
    if (m_insertMark >= 0)
        DrawInsertMark(dc, m_insertMark);
    m_insertMark = index;
    if (m_insertMark >= 0)
        DrawInsertMark(dc, m_insertMark);
}

void CTessaryToolBar::ResetCell(AFX_TBBUTTONX* cell)
{
    cell->ResetFromCommand();
    InvalidateCell(cell);
    RecalcFrameLayout();
}

void CTessaryToolBar::RemoveCell(AFX_TBBUTTONX* cell)
{
    if (cell == m_selected)
        SelectCell(nullptr);
    DetachCell(cell);
    delete cell;
    RecalcFrameLayout();
}

bool CTessaryToolBar::IsGroupStart(AFX_TBBUTTONX* cell)
{
    const int index = IndexOf(cell);
    return index > 0 && GetCell(index - 1)->IsSeparator();
}

void CTessaryToolBar::SetGroupStart(AFX_TBBUTTONX* cell, bool on)
{
    const int index = IndexOf(cell);
    if (index <= 0 || IsGroupStart(cell) == on)
        return;
    if (on)
    {
        AFX_TBBUTTONX* separator = AFX_TBBUTTONX::CreateSeparator();
        separator->SetOwner(this);
        m_cells.insert(m_cells.begin() + index, separator);
    }
    else
    {
        AFX_TBBUTTONX* separator = GetCell(index - 1);
        m_cells.erase(m_cells.begin() + index - 1);
        delete separator;
    }
    RecalcFrameLayout();
    if (m_hWnd)
        Invalidate(false);
}

int CTessaryToolBar::GetDisplayStyle(AFX_TBBUTTONX* cell)
{
    return cell->GetDisplayStyle();
}

void CTessaryToolBar::SetDisplayStyle(AFX_TBBUTTONX* cell, int style)
{
    cell->SetDisplayStyle(style);
    RecalcFrameLayout();
    if (m_hWnd)
        Invalidate(false);
}

void CTessaryToolBar::ResetCellImage(AFX_TBBUTTONX* cell)
{
    if (CCommandInfo* command = cell->GetCommandInfo())
        cell->SetIcon(command->GetButton()->GetIcon());
    InvalidateCell(cell);
}

COLORREF CTessaryToolBar::GetColor(int kind)
{
    return AFX_TBBUTTONX::GetSystemColor(kind);
}

CWnd* CTessaryToolBar::GetCustomizeSheet()
{
    return m_customize ? m_customize->GetOwnerSheet() : nullptr;
}

void CTessaryToolBar::InvalidateCell(AFX_TBBUTTONX* cell)
{
    if (m_hWnd)
    {
        const RECT& rect = cell->GetRect();
        InvalidateRect(m_hWnd, &rect, TRUE);
    }
}

void CTessaryToolBar::RecalcCells()
{
    RecalcFrameLayout();
    if (m_hWnd)
        Invalidate(true);
}

void CTessaryToolBar::DetachCell(AFX_TBBUTTONX* cell)
{
    const int index = IndexOf(cell);
    if (index < 0)
        return;
    const bool groupStart = IsGroupStart(cell);
    m_cells.erase(m_cells.begin() + index);
    m_sizes.clear();
    if (groupStart)
    {
        if (index < GetCellCount() && GetCell(index)->IsSeparator())
        {
            delete GetCell(index);
            m_cells.erase(m_cells.begin() + index);
        }
        else if (index == GetCellCount())
        {
            delete GetCell(index - 1);
            m_cells.erase(m_cells.begin() + index - 1);
        }
    }
    if (m_pressed == index)
        m_pressed = -1;
    if (m_hot == index)
        m_hot = -1;
    if (m_selected == cell)
        SelectCell(nullptr);
    if (m_expanded == cell)
        m_expanded = nullptr;
}

void CTessaryToolBar::InsertCell(AFX_TBBUTTONX* cell, int index)
{
    cell->SetOwner(this);
    if (index < 0 || index > GetCellCount())
        index = GetCellCount();
    m_cells.insert(m_cells.begin() + index, cell);
    m_sizes.clear();
    if (m_hWnd)
        Invalidate();
}

void CTessaryToolBar::MoveCell(AFX_TBBUTTONX* cell, int index)
{
    const int old = IndexOf(cell);
    DetachCell(cell);
    InsertCell(cell, old >= 0 && old < index ? index - 1 : index);
    RecalcCells();
}
