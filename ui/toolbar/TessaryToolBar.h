#pragma once

#include "platform/window/win32/CmdUI.h"
#include "ui/docking/MyControlBar.h"
#include "ui/menus/MenuTrackInterface.h"
#include "ui/toolbar/ToolBarLayout.h"

#include <commctrl.h>

#include <vector>

class AFX_TBBUTTONX;
class CCustomizeInterface;
class CDC;

// The toolbar resource type: version, image width and height, item count and the items' commands.
constexpr WORD RT_TOOLBAR_TYPE = 241;

// The program's toolbar: a bar of cells laid out in one line when docked and wrapped when floating. It can
// also act as the menu bar, whose cells get the commands' menu-bar renderers. While the customisation sheet
// is open, its cells are selected, dragged and restyled through the track interface.
class CTessaryToolBar : public CMyControlBar, public CMenuTrackInterface
{
    DECLARE_DYNAMIC(CTessaryToolBar)

public:
    using lineStartRecord = ToolBarLayout::Line;

    CTessaryToolBar();
    ~CTessaryToolBar() override;

    bool CreateBar(CWnd* parent, UINT titleId, int barKind, DWORD style, UINT id);
    bool CreateWithTitle(CWnd* parent, const char* title, int barKind, DWORD style, UINT id);
    // A missing resource changes nothing and still succeeds.
    bool LoadToolBar(UINT resourceId);
    // Fills the slots with new cells of the commands (0 a separator); callers empty the bar first.
    void SetButtons(const UINT* ids, int count);
    void DeleteCells();
    void ResetToResource();
    bool HasResource() const { return m_resourceId != 0; }
    void SetImageSize(int cx, int cy);
    void SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy);
    SIZE GetButtonSize() const { return m_buttonSize; }
    SIZE GetImageSize() const { return m_imageSize; }
    // Top and bottom borders that centre a button of the current height in cy.
    void SetHeight(int cy);
    int GetTopBorder() const { return m_cyTopBorder; }
    int GetBottomBorder() const { return m_cyBottomBorder; }
    static int GetBorderLineSize();

    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    AFX_TBBUTTONX* GetCell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    int IndexOf(const AFX_TBBUTTONX* cell) const;
    RECT GetItemRect(int index) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT flags);
    void EnableButton(int index, bool on);
    virtual int HitTest(int x, int y);

    void SelectCell(AFX_TBBUTTONX* cell);
    AFX_TBBUTTONX* GetSelectedCell() const { return m_selected; }
    void SetCustomizeInterface(CCustomizeInterface* customize);
    bool IsCustomizing() const { return m_customize != nullptr; }
    void UpdateButton(int index);

    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
    virtual SIZE CalcDynamicLayout(int length, DWORD mode);
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
    bool IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    bool IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    // The room of the cells in client coordinates.
    RECT GetInsideRect() const;
    const std::vector<lineStartRecord>& GetLines() const { return m_lines; }
    int GetPressedIndex() const { return m_pressed; }
    int GetHotIndex() const { return m_hot; }
    HWND GetToolTip() const { return m_toolTip; }

    // The track interface.
    AFX_TBBUTTONX* GetHotCell(int* state) override;
    void SetHotCell(AFX_TBBUTTONX* cell, int state) override;
    AFX_TBBUTTONX* CellFromPoint(int, int) override { return nullptr; }
    int GetDropIndex(int x, int y, CCellDragRecord* record) override;
    void SetInsertMark(int index) override;
    // Below the cell on a horizontal bar, beside it on a vertical one.
    void GetPopupPosition(AFX_TBBUTTONX* cell, int cx, int cy, POINT* position) override;
    void CloseMenu() override {}
    void HideMenu() override {}
    void SetExpandedCell(AFX_TBBUTTONX* cell) override { m_expanded = cell; }
    AFX_TBBUTTONX* GetExpandedCell() override { return m_expanded; }
    AFX_TBBUTTONX* GetFirstCell() override;
    bool ContainsWindow(HWND) override { return false; }
    void ResetCell(AFX_TBBUTTONX* cell) override;
    void RemoveCell(AFX_TBBUTTONX* cell) override;
    bool IsGroupStart(AFX_TBBUTTONX* cell) override;
    void SetGroupStart(AFX_TBBUTTONX* cell, bool on) override;
    int GetDisplayStyle(AFX_TBBUTTONX* cell) override;
    void SetDisplayStyle(AFX_TBBUTTONX* cell, int style) override;
    void ResetCellImage(AFX_TBBUTTONX* cell) override;
    int GetBarKind() override { return m_barKind; }
    void SetBarKind(int kind) override { m_barKind = kind; }
    COLORREF GetColor(int kind) override;
    CWnd* GetCustomizeSheet() override;
    void InvalidateCell(AFX_TBBUTTONX* cell) override;
    void RecalcCells() override;
    void DetachCell(AFX_TBBUTTONX* cell) override;
    void InsertCell(AFX_TBBUTTONX* cell, int index) override;
    void MoveCell(AFX_TBBUTTONX* cell, int index) override;
    bool IsVerticalBar() override { return !IsHorizontal(); }

protected:
    void DoPaint(CDC& dc);
    // The command of the cell under the point for the tool tip, or -1.
    int OnToolHitTest(POINT point, TOOLINFOA* info);

private:
    void Layout();
    // The cells as the layout sees them: measured sizes, kinds, wrap marks and rectangles.
    ToolBarLayout MakeLayout() const;
    // The layout's wrap marks onto the cells.
    void TakeWraps(const ToolBarLayout& layout);
    SIZE CellSize(int index) const;
    void MeasureCells();
    void InvalidateIndex(int index, bool erase);
    void RecalcFrameLayout();
    void DrawSelectionFrame(CDC& dc);
    void DrawInsertMark(CDC& dc, int index);
    void ChangeCellState(AFX_TBBUTTONX* cell, int state);
    HWND GetOwnerWindow() const;
    void SendMessageString(UINT id);
    void ShowBarMenu(POINT point);
    void UpdateToolTips();

    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnDestroyBar(WPARAM wParam, LPARAM lParam);

    SIZE m_buttonSize{23, 22};
    SIZE m_imageSize{16, 15};
    int m_reserved1 = 0;
    int m_reserved2 = 0;
    int m_pressed = -1;
    int m_hot = -1;
    int m_insertMark = -1;
    AFX_TBBUTTONX* m_selected = nullptr;
    AFX_TBBUTTONX* m_expanded = nullptr;
    CCustomizeInterface* m_customize = nullptr;
    UINT m_resourceId = 0;
    int m_barKind = kToolbar;
    int m_reserved3 = 25;
    int m_reserved4 = 4;
    std::vector<AFX_TBBUTTONX*> m_cells;
    std::vector<lineStartRecord> m_lines;
    std::vector<SIZE> m_sizes;
    int m_cyTopBorder = 3;
    int m_cyBottomBorder = 3;
    int m_defaultGap = 8;
    HWND m_toolTip = nullptr;
    CString m_tipText;
    bool m_trackingLeave = false;

    DECLARE_MESSAGE_MAP()
};

// Updates one toolbar cell from the command targets.
class COldToolCmdUI : public CCmdUI
{
public:
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const char*) override {}
};
