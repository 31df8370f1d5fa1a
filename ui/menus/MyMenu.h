#pragma once

#include "platform/RefPtr.h"
#include "platform/os/win32/Win32.h"

#include <vector>

class AFX_TBBUTTONX;

// A menu made of cells, with the class of the window that shows it. It owns its cells.
class CMyMenu : public CRefCountedObject
{
    DECLARE_DYNCREATE(CMyMenu)

public:
    CMyMenu();
    ~CMyMenu() override;

    // A deep copy: a clone of every cell and the same view class.
    virtual CRefPtr<CMyMenu> Clone() const;

    int AddCell(AFX_TBBUTTONX* cell);
    AFX_TBBUTTONX* GetCell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }

    // Tracks the menu at the screen point until an item is chosen or the tracking ends. Flag 2 lets the
    // right button choose too; the second form keeps the menu off the rectangle.
    bool TrackPopupMenu(UINT flags, int x, int y, class CWnd* owner);
    bool TrackPopupMenuEx(UINT flags, int x, int y, class CWnd* owner, const RECT* exclude);

    void SetViewClass(const CRuntimeClass* viewClass) { m_viewClass = viewClass; }
    const CRuntimeClass* GetViewClass() const { return m_viewClass; }

private:
    std::vector<AFX_TBBUTTONX*> m_cells;
    const CRuntimeClass* m_viewClass = nullptr;
};
