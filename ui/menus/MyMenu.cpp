#include "ui/menus/MyMenu.h"

#include "ui/commands/ToolbarButton.h"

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
