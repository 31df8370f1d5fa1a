#pragma once

#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/Wnd.h"
#include "ui/menus/MenuTrackInterface.h"

#include <vector>

class AFX_TBBUTTONX;
class CAcceleratorTable;
class CMenuTrackManager;
class CMyMenu;

// The top-most tool window that shows one own pop-up menu while the tracker runs: one column of cells that
// slides open, follows the mouse, opens submenus after a short rest and passes keys and clicks on.
class CMenuItemView : public CWnd, public CMenuTrackInterface
{
    DECLARE_DYNCREATE(CMenuItemView)

public:
    static constexpr UINT kSlideTimer = 45;
    static constexpr UINT kOpenTimer = 3254;
    static constexpr UINT kCloseTimer = 3255;

    CMenuItemView() = default;
    ~CMenuItemView() override;

    virtual bool CreateView();
    virtual void LayoutExtraArea(RECT&) {}
    virtual void PaintExtraArea(CDC&, const RECT&) {}
    virtual bool IsExtraCell(const AFX_TBBUTTONX*) const { return false; }
    virtual int GetExtraCellCount() const { return 0; }
    virtual AFX_TBBUTTONX* GetExtraCellAbove(AFX_TBBUTTONX*) { return nullptr; }
    virtual AFX_TBBUTTONX* GetExtraCellBelow(AFX_TBBUTTONX*) { return nullptr; }
    virtual bool OnKeyRight() { return false; }
    virtual bool OnKeyLeft() { return false; }
    virtual AFX_TBBUTTONX* ExtraCellFromPoint(POINT) { return nullptr; }

    void SetMenu(CMyMenu* menu) { m_menu = menu; }
    CMyMenu* GetMenu() const { return m_menu; }
    void SetTracker(CMenuTrackManager* tracker) { m_tracker = tracker; }
    void SetExtraAreaSize(int cx, int cy) { m_extraSize = SIZE{cx, cy}; }
    SIZE GetExtraAreaSize() const { return m_extraSize; }
    void ShowSliding(int mode, int left, int top, int right, int bottom);
    // Advances the slide to this many milliseconds after its start; false once it is complete.
    bool SlideTo(DWORD elapsed);
    int IndexOfCell(const AFX_TBBUTTONX* cell) const;
    bool IsSliding() const { return m_sliding; }

    AFX_TBBUTTONX* GetHotCell(int* state) override;
    void SetHotCell(AFX_TBBUTTONX* cell, int state) override;
    AFX_TBBUTTONX* CellFromPoint(int x, int y) override;
    int GetDropIndex(int, int, CCellDragRecord*) override { return -1; }
    void SetInsertMark(int) override {}
    void GetPopupPosition(AFX_TBBUTTONX* cell, int cx, int cy, POINT* position) override;
    void CloseMenu() override;
    void HideMenu() override;
    void SetExpandedCell(AFX_TBBUTTONX* cell) override { m_expanded = cell; }
    AFX_TBBUTTONX* GetExpandedCell() override { return m_expanded; }
    AFX_TBBUTTONX* GetFirstCell() override { return nullptr; }
    bool ContainsWindow(HWND window) override { return IsChild(m_hWnd, window) != 0; }
    int GetBarKind() override { return kPopupMenu; }
    COLORREF GetColor(int kind) override;
    void InvalidateCell(AFX_TBBUTTONX* cell) override;
    bool IsVerticalBar() override { return false; }

protected:
    void PostNcDestroy() override { delete this; }
    // The cells in the order of the keys: the extra area's first, then the items.
    AFX_TBBUTTONX* CellAt(int index) const;
    int ItemCount() const;

    CMyMenu* m_menu = nullptr;
    CMenuTrackManager* m_tracker = nullptr;
    AFX_TBBUTTONX* m_hot = nullptr;
    AFX_TBBUTTONX* m_expanded = nullptr;
    AFX_TBBUTTONX* m_hover = nullptr;
    POINT m_lastMouse{-1, -1};
    SIZE m_extraSize{0, 0};
    int m_slideMode = 0;
    DWORD m_slideStart = 0;
    SIZE m_fullSize{0, 0};
    int m_hiddenHeight = 0;
    bool m_sliding = false;
    bool m_trackingLeave = false;

private:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC) { return TRUE; }
    LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonUp(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM, LPARAM) { return MA_NOACTIVATE; }
    LRESULT OnContextMenu(WPARAM, LPARAM) { return 0; }
    bool ButtonAllowed(UINT message) const;
    void TrackLeave();
    void MoveHot(int step);
    bool SubmenuPartHit(AFX_TBBUTTONX* cell, POINT point) const;

    DECLARE_MESSAGE_MAP()
};

// The "Change Button Image" menu: a grid of 42 button images above its items.
class CIconMenuView : public CMenuItemView
{
    DECLARE_DYNCREATE(CIconMenuView)

public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 7;

    ~CIconMenuView() override;

    bool CreateView() override;
    void LayoutExtraArea(RECT& rect) override;
    void PaintExtraArea(CDC& dc, const RECT& rect) override;
    bool IsExtraCell(const AFX_TBBUTTONX* cell) const override;
    int GetExtraCellCount() const override { return static_cast<int>(m_grid.size()); }
    AFX_TBBUTTONX* GetExtraCellAbove(AFX_TBBUTTONX* cell) override;
    AFX_TBBUTTONX* GetExtraCellBelow(AFX_TBBUTTONX* cell) override;
    bool OnKeyRight() override;
    bool OnKeyLeft() override;
    AFX_TBBUTTONX* ExtraCellFromPoint(POINT point) override;
    AFX_TBBUTTONX* GetGridCell(int index) const { return m_grid[static_cast<size_t>(index)]; }

private:
    int GridIndex(const AFX_TBBUTTONX* cell) const;

    std::vector<AFX_TBBUTTONX*> m_grid;
};

// Updates one cell of an own menu from the command targets.
class CMenuCmdUI : public CCmdUI
{
public:
    void Enable(bool on = true) override;
    // Without a picture of its own, a checked cell shows the check mark; unchecking takes only that mark
    // away.
    void SetCheck(int check = 1) override;
    void SetText(const char* text) override;

    AFX_TBBUTTONX* m_cell = nullptr;
};

// The framework's image that stands for a check mark.
constexpr int kCheckMarkImage = 32;

void UpdateMenuCmdUI(CMenuItemView* view, CWnd* target, bool disableIfNoHandler,
                     CAcceleratorTable* accelerators);
SIZE LayoutMenuView(CMenuItemView* view);
