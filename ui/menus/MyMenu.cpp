#include "ui/menus/MyMenu.h"

#include "ui/commands/ToolbarButton.h"
#include "ui/menus/MenuTrackManager.h"

IMPLEMENT_DYNCREATE(CMyMenu, CObject)

CMyMenu::CMyMenu() = default;

CMyMenu::~CMyMenu()
{
    for (AFX_TBBUTTONX* cell : m_cells)
        delete cell;
}

CRefPtr<CMyMenu> CMyMenu::Clone() const
{
    CRefPtr<CMyMenu> copy(new CMyMenu);
    for (const AFX_TBBUTTONX* cell : m_cells)
        copy->AddCell(cell->Clone());
    copy->m_viewClass = m_viewClass;
    return copy;
}

int CMyMenu::AddCell(AFX_TBBUTTONX* cell)
{
    m_cells.push_back(cell);
    return GetCellCount() - 1;
}

bool CMyMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    return TrackPopupMenuEx(flags, x, y, owner, nullptr);
}

bool CMyMenu::TrackPopupMenuEx(UINT flags, int x, int y, CWnd* owner, const RECT* exclude)
{
    CMenuTrackManager tracker(nullptr, owner, nullptr);
    tracker.TrackPopupEx(this, flags, x, y, exclude);
    return true;
}
