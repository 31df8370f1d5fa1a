#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/views/LabelEditView.h"

#include <memory>
#include <vector>

class CListColumnLayout;
class CNListFloatingEdit;
class CNListView;
class CPixelIcon;

// One row of the list: the subclass's object and what the list keeps of it.
struct FileListEntry
{
    static constexpr BYTE kSelected = 0x01;
    static constexpr BYTE kFocus = 0x02;
    static constexpr BYTE kAnchor = 0x04;
    static constexpr BYTE kDropHighlight = 0x08;

    static constexpr short kUnmeasured = -1;

    BYTE state = 0;
    BYTE reserved = 0;
    short labelWidth = kUnmeasured;
    CObject* item = nullptr; // not owned
};

// Walks the selected items in list order.
class CSelectionIterator : public CObject
{
public:
    explicit CSelectionIterator(const CNListView* view) : m_view(view) {}
    bool Next();
    CObject* Get() const;

private:
    const CNListView* m_view;
    int m_index = -1;
};

// Where the parts of one item lie, in the view's logical coordinates.
struct ListItemRects
{
    RECT icon;
    RECT label;
    // From the item's left edge to its right edge, one line high.
    RECT row;
    int cellWidth;
};

struct ListHit
{
    int index = -1;
    UINT flags = 0;
};

// A cell's text and how it is placed.
struct ListCellText
{
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;

    CString text;
    int alignment = kLeft;
};

// The program's own list: names in columns or one row of details for each item, painted, selected, sorted
// and renamed by itself. What an item is, and what opening, dragging and renaming mean, the subclass says.
class CNListView : public CLabelEditView
{
    DECLARE_DYNAMIC(CNListView)

public:
    static constexpr BYTE kModeList = 2;
    static constexpr BYTE kModeDetails = 3;
    static constexpr int kMaxSortKeys = 10;
    static constexpr WORD kDescending = 0x8000;

    // Hit-test flags besides those of the client area's edges.
    static constexpr UINT kLeftOfItem = 0x20;
    static constexpr UINT kOnIcon = 0x80;
    static constexpr UINT kOnLabel = 0x100;
    static constexpr UINT kRightOfItem = 0x200;
    static constexpr UINT kOnItem = 0x400;

    CNListView();
    ~CNListView() override;

    void SetBiView(CListColumnLayout* layout) { m_layout = layout; }
    CListColumnLayout* GetBiView() const { return m_layout; }

    // Items.
    void AddItem(CObject* item);
    void AddItems(const std::vector<CObject*>& items);
    void RemoveItem(CObject* item);
    void RemoveAllItems();
    int FindItem(const CObject* item) const;
    CObject* GetItemObject(int index) const { return m_items[static_cast<size_t>(index)].item; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const FileListEntry& GetEntry(int index) const { return m_items[static_cast<size_t>(index)]; }
    const FileListEntry* GetFirstSelected() const;

    // Selection.
    void SelectItem(int index, bool makeFocus);
    void DeselectItem(int index, bool makeFocus);
    void SelectRange(int anchor, int index, int newFocus);
    // -1 deselects every item.
    void DeselectAllExcept(int index);
    void SelectAll();
    void SetAnchor(int index);
    std::unique_ptr<CSelectionIterator> NewSelectionIterator() const;
    int GetFocusIndex() const;
    int GetAnchorIndex() const;

    // Drop feedback; -1 removes it.
    void SetDropHighlight(int index);
    void SetDropHighlightItem(const CObject* item);

    // Display.
    void InvalidateItem(int index);
    void InvalidateItemOf(const CObject* item);
    void InvalidateFocusItem();
    void SetViewMode(BYTE mode);
    BYTE GetViewMode() const { return m_viewMode; }
    HFONT GetViewFont() const { return m_font; }
    CFont* GetItemFont() { return &m_font; }
    void SetSampleMode(bool sample) { m_sampleMode = sample; }
    bool IsSampleMode() const { return m_sampleMode; }
    int GetRowsPerColumn() const { return m_rowsPerColumn; }
    int GetLineHeight();

    // Sorting.
    void ResetSortOrder(int count);
    void SortByColumn(int column);
    void OnColumnClick(int column) { SortByColumn(column); }
    int GetSortColumn() const { return m_sortKeys[0] & ~kDescending; }
    WORD GetSortKey(int index) const { return m_sortKeys[index]; }
    int GetSortKeyCount() const { return m_sortKeyCount; }
    void SortItems();

    // Renaming.
    void EditLabel(int index);
    void EditLabelOf(const CObject* item);
    bool EndEditLabel(bool cancel) override;
    CNListFloatingEdit* GetLabelEditor() const;

    // Geometry.
    ListHit HitTest(POINT point);
    ListItemRects GetItemRect(int index);
    // Selects as a press of the mouse does; true when a drag was detected.
    bool ClickItem(UINT keyFlags, POINT point, int& index, bool detectDrag);
    void RecalcLayout() override;
    void UpdateBandSelection(const RECT& band, const RECT& old, bool toggle);
    void EnsureItemVisible(int index);

    void OnDraw(CDC* dc) override;
    void DrawItem(CDC& dc, int index, bool focused);

protected:
    virtual int CompareItems(CObject* a, CObject* b, int column);
    virtual bool ReservedHook() { return true; }
    virtual bool BeginLabelEdit(CString& text);
    virtual bool EndLabelEdit(const CString& newText, CObject* item);
    virtual void OnLabelEditDone() {}
    virtual void OpenItem() {}
    virtual void BeginDrag() {}
    virtual void OnItemNameChanged(CObject* item, const CString& newText);
    virtual CRefPtr<CPixelIcon> GetItemIcon(const FileListEntry& entry, int size);
    virtual ListCellText GetItemText(const FileListEntry& entry, int column);
    // Around each sort, so that a subclass may work out its items' keys once rather than at every comparison.
    virtual void OnBeginSort() {}
    virtual void OnEndSort() {}

    void OnKeyDown(UINT key, UINT repeat, UINT flags);

private:
    friend class CSelectionIterator;
    friend class CListRectTracker;

    void OnViewFontChanged() override;
    void InvalidateSelection() override { InvalidateSelected(); }
    void OnSlowClick() override;
    bool EndsEditOnDeactivate() const override { return true; }
    void OnLButtonDown(UINT flags, POINT point);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    void EnsureMetrics();
    void MeasureEntry(FileListEntry& entry);
    void MeasureEntries(size_t first);
    static short MeasureText(HDC dc, const CString& text);
    void InvalidateSelected();
    int ComparePair(const FileListEntry& a, const FileListEntry& b);
    void FillUncovered(CDC& dc, const RECT& clip);
    void DrawIcon(CDC& dc, const FileListEntry& entry, const RECT& rect, bool highlighted, int clipRight);
    void MoveFocusTo(int index, bool extend);
    void SetState(int index, BYTE bits, bool on);
    void ClearFocus();
    int ColumnZeroLeft() const;
    int ColumnZeroWidth() const;

    std::vector<FileListEntry> m_items;
    CListColumnLayout* m_layout = nullptr;
    mutable int m_focusIndex = -1;
    mutable bool m_focusValid = false;
    mutable int m_anchorIndex = -1;
    mutable bool m_anchorValid = false;
    bool m_dropHighlight = false;
    int m_dropIndex = -1;
    CObject* m_editItem = nullptr;
    int m_rowsPerColumn = 1;
    BYTE m_viewMode = kModeList;
    int m_listColumnWidth = 100;
    int m_sortKeyCount = 1;
    WORD m_sortKeys[kMaxSortKeys] = {};
    bool m_sampleMode = false;
    RECT m_band{};
    int m_lineHeight = 18;
    int m_iconOffset = 1;
    int m_textCellHeight = 17;
    int m_textOffset = 0;

    DECLARE_MESSAGE_MAP()
};
