#pragma once

#include "platform/window/win32/StandardControls.h"

// The notification code of a check changed by the user.
constexpr UINT kCheckListNotifyChanged = 40;

// What the parent receives with it.
struct NMCHECKLISTBOX
{
    NMHDR header;
    int item;
    int column;
    int state;
};

// An owner-drawn list box whose items carry up to 16 check boxes each, drawn at their left. A change made with
// the mouse or the space bar reaches the parent as WM_NOTIFY. The item data the caller sees is its own: the
// list keeps the checks in a record of its own behind it.
class CMyCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CMyCheckListBox)

public:
    static constexpr int kMaxColumns = 16;

    CMyCheckListBox() = default;
    ~CMyCheckListBox() override;

    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int item, int state, int column = 0);
    int GetCheck(int item, int column = 0) const;
    void Enable(int item, bool enabled = true);
    bool IsEnabled(int item) const;
    void CheckAll();
    void UncheckAll();
    void SetColumnCount(int count);
    int GetColumnCount() const { return m_columns; }
    // BS_CHECKBOX or BS_3STATE make the boxes read-only for the user; BS_AUTO3STATE lets clicks cycle through
    // the three states.
    void SetCheckStyle(UINT style) { m_checkStyle = style; }
    UINT GetCheckStyle() const { return m_checkStyle; }
    // The height of one box image, and its width.
    static SIZE GetCheckImageSize();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Draws the item right of its boxes; itemData is the caller's.
    virtual void DrawItem(DRAWITEMSTRUCT* draw);
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}
    // Where the box of a column goes; the base leaves it.
    virtual RECT OnGetCheckPosition(const RECT& item, const RECT& check) { (void)item; return check; }

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Record
    {
        DWORD checks = 0;
        bool enabled = true;
        LPARAM data = 0;
    };

    Record* GetRecord(int item) const;
    Record* EnsureRecord(int item);
    LPARAM RawData(int item) const;
    int MinimumItemHeight();
    void UpdateItemHeight();
    int ColumnWidth() const { return GetCheckImageSize().cx + 2; }
    RECT BoxRect(const RECT& item, int column) const;
    void InvalidateBox(int item, int column);
    void InvalidateItem(int item);
    int Advance(int item, int column);
    void NotifyParent(int item, int column, int state);
    void DrawChecks(DRAWITEMSTRUCT* draw);
    bool HitTest(POINT point, int& item, int& column) const;
    bool OnButtonDown(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnSpace(LRESULT& result);
    int FindData(int start, LPARAM data) const;
    bool IsReadOnly() const { return m_checkStyle == BS_CHECKBOX || m_checkStyle == BS_3STATE; }

    int m_textHeight = 0;
    UINT m_checkStyle = 0;
    int m_columns = 1;
};
