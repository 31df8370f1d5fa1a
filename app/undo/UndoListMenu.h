#pragma once

#include "platform/window/win32/GdiObject.h"
#include "ui/menus/MenuItemView.h"

#include <memory>
#include <vector>

class CCommandBase;

// The drop-down under an Undo or Redo button: the commands as a list in which the pointer chooses how many,
// from the top, to take back, with a summary line below. It is made from its run-time class.
class CUndoListMenu : public CMenuItemView
{
    DECLARE_DYNCREATE(CUndoListMenu)

public:
    static constexpr UINT kScrollBarId = 1000;
    static constexpr int kMaxVisibleRows = 6;
    static constexpr int kListWidth = 140;
    static constexpr int kSummaryHeight = 24;
    static constexpr int kScrollBarWidth = 16;

    CUndoListMenu();
    ~CUndoListMenu() override;

    bool CreateView() override;
    void LayoutExtraArea(RECT& rect) override;
    void PaintExtraArea(CDC& dc, const RECT& rect) override;
    virtual void SetListRect(int left, int top, int right, int bottom);

    void SetRedo(bool redo) { m_redo = redo; }
    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetSelectedCount() const { return m_selected; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetScrollPosition() const { return m_scrollPosition; }
    HWND GetScrollBar() const { return m_scrollBar; }
    // The text of the summary line as it is drawn now.
    CString GetSummaryText() const;

private:
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonUpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    void InvalidateRows(int first, int last);
    void InvalidateSummary();
    RECT RowRect(int row) const;

    std::vector<std::unique_ptr<CCommandBase>> m_commands;
    HWND m_scrollBar = nullptr;
    CFont m_font;
    int m_rowHeight = 13;
    int m_visibleRows = 0;
    int m_selected = 0;
    int m_scrollPosition = 0;
    bool m_redo = false;
    bool m_leftSideways = false;
    bool m_captured = false;
    RECT m_list{};
    RECT m_summary{};

    DECLARE_MESSAGE_MAP()
};
