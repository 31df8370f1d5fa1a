#pragma once

#include "platform/RefPtr.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/views/LabelEditView.h"
#include "ui/views/TreeViewItem.h"

#include <memory>
#include <vector>

class CNTreeFloatingEdit;
class CPixelIcon;

// One shown row of the tree. The rows of an item's shown descendants follow its own row and are deeper.
struct VisibleListEntry
{
    BYTE flags = 0;
    BYTE level = 0;
    short labelWidth = 0;
    CTreeViewItem* item = nullptr;
};

// What the tree asks of its subclass about an item before it draws or measures it.
struct TreeItemInfo
{
    static constexpr UINT kChildCount = 1;
    static constexpr UINT kMeasure = 8;
    static constexpr UINT kEverything = 15;

    int childCount = 0;
    CRefPtr<CPixelIcon> icon;
    CRefPtr<CPixelIcon> selectedIcon;
    CString text;
};

struct TreeRowRects
{
    RECT button;
    RECT icon;
    RECT label;
    int x;
};

struct TreeHit
{
    CTreeViewItem* item = nullptr;
    UINT flags = 0;
};

// The program's own tree: items under an invisible root, the shown ones kept as a flat list of rows, each
// drawn with its connecting lines, button, icon and label. Selection, expanding, renaming and dragging are its
// own; what the items mean is its subclass's.
class CNTreeView : public CLabelEditView
{
    DECLARE_DYNAMIC(CNTreeView)

public:
    // Expand codes.
    static constexpr int kCollapse = 0;
    static constexpr int kResetListed = 1;
    static constexpr int kExpand = 2;
    static constexpr int kToggle = 3;

    // GetNextItem codes.
    static constexpr int kNextSelected = 0;
    static constexpr int kNextChild = 1;
    static constexpr int kFirstVisible = 3;
    static constexpr int kNextSibling = 4;
    static constexpr int kNextVisible = 5;
    static constexpr int kParent = 6;
    static constexpr int kPreviousSibling = 7;
    static constexpr int kPreviousVisible = 8;
    static constexpr int kRoot = 9;

    // Hit-test flags besides those of the client area's edges.
    static constexpr UINT kLeftOfRow = 0x20;
    static constexpr UINT kOnButton = 0x40;
    static constexpr UINT kOnIcon = 0x80;
    static constexpr UINT kOnLabel = 0x100;
    static constexpr UINT kRightOfLabel = 0x200;
    static constexpr UINT kOnItem = 0x400;

    CNTreeView();
    ~CNTreeView() override;

    // Building. A null `after` puts the item at its sorted place.
    CTreeViewItem* NewItem(CTreeViewItem* parent, CTreeViewItem* after, const CString& text, CObject* data);
    void InsertItem(CTreeViewItem* parent, CTreeViewItem* item, CTreeViewItem* after);
    void DeleteItem(CTreeViewItem* item);
    void SetItemText(CTreeViewItem* item, const CString& text);
    CTreeViewItem* GetRootItem() const { return m_root.get(); }
    CTreeViewItem* GetSelectedItem() const { return m_selected; }
    CTreeViewItem* GetFocusItem() const { return m_focus; }
    int GetItemCount() const { return m_itemCount; }

    // Rows.
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const VisibleListEntry& GetRow(int index) const { return m_rows[static_cast<size_t>(index)]; }
    int FindRow(const CTreeViewItem* item) const;

    // Selection.
    void SelectItem(CTreeViewItem* item);
    // -1 clears the selection.
    void SelectRow(int index);
    void SelectParent(CTreeViewItem* item);
    void EnsureVisible(CTreeViewItem* item);

    void Expand(CTreeViewItem* item, int code);
    void ExpandBranch(CTreeViewItem* item);
    CTreeViewItem* GetNextItem(CTreeViewItem* item, int code) const;

    // Display.
    CFont* GetTreeFont() { return &m_font; }
    void SetDropHighlight(CTreeViewItem* item);
    CTreeViewItem* GetDropHighlight() const { return m_dropHighlight; }
    TreeHit HitTest(POINT point);
    TreeRowRects GetRowRects(int row);
    int GetLineHeight();
    void InvalidateRow(int row);
    void InvalidateSelectedRow();
    void RecalcLayout() override;
    void DrawRow(CDC& dc, int row, bool focused);
    void EnsureRowVisible(int row);

    // Renaming.
    void EditLabel(CTreeViewItem* item);
    bool EndEditLabel(bool cancel) override;
    CNTreeFloatingEdit* GetLabelEditor() const;

    void OnDraw(CDC* dc) override;

protected:
    virtual void GetItemInfo(CTreeViewItem* item, UINT mask, TreeItemInfo& info);
    // Below zero when a sorts before b.
    virtual int CompareItems(const CTreeViewItem* a, const CTreeViewItem* b);
    virtual void BeginDrag() {}
    virtual bool BeginLabelEdit(CString& text);
    virtual bool EndLabelEdit(const CString& newText, CObject* data);
    virtual void OnLabelEditDone() {}
    virtual void ReservedHook() {}
    virtual bool OnItemExpanding(CTreeViewItem* item);
    virtual void OnItemExpanded(CTreeViewItem*) {}
    virtual void OnSelChanged(CTreeViewItem*) {}
    virtual bool CanSelect(CTreeViewItem* item);

    void OnKeyDown(UINT key, UINT repeat, UINT flags);

private:
    void OnViewFontChanged() override;
    void InvalidateSelection() override { InvalidateSelectedRow(); }
    void OnSlowClick() override;
    void OnLButtonDown(UINT flags, POINT point);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);

    void EnsureMetrics();
    bool HasChildren(CTreeViewItem* item);
    short Measure(CTreeViewItem* item);
    int LevelOf(const CTreeViewItem* item) const;
    int EndOfSubtree(int row) const;
    int AddChildRows(CTreeViewItem* item, int row, int level);
    void RemoveRows(int row);
    void ExpandRow(CTreeViewItem* item);
    void CollapseRow(CTreeViewItem* item);
    void Unlink(CTreeViewItem* item);
    void DrawLines(CDC& dc, int row, const TreeRowRects& rects);
    void DrawButton(CDC& dc, const RECT& rect, bool expanded);
    CBrush& LineBrush();
    bool PressEndsEdit();

    std::vector<VisibleListEntry> m_rows;
    CTreeViewItem* m_focus = nullptr;
    bool m_drawLines = true;
    bool m_linesAtRoot = true;
    bool m_drawButtons = true;
    bool m_keepSelectionOnMiss = true;
    bool m_emptyNameCancels = true;
    CTreeViewItem* m_selected = nullptr;
    CTreeViewItem* m_editItem = nullptr;
    std::unique_ptr<CTreeViewItem> m_root;
    int m_itemCount = 0;
    CTreeViewItem* m_dropHighlight = nullptr;
    int m_indent = 16;
    int m_iconX = 19;
    int m_iconY = 1;
    int m_lineHeight = 18;
    int m_textCellHeight = 17;
    int m_textY = 0;
    CBrush m_lineBrush;

    DECLARE_MESSAGE_MAP()
};
