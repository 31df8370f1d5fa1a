#pragma once

#include "ui/header/TessaryHeaderView.h"

class CBiView;

// The column header of an archive window: the nine columns, the sort arrow, the menu that shows and hides
// columns, and the layout kept as "HeaderSettings".
class CFileHeaderView : public CTessaryHeaderView
{
public:
    static constexpr UINT kHeaderId = 101;

    void CreateColumns(CBiView* owner);
    void SaveColumnSettings() const;
    void LoadColumnSettings();
    void SetSortIndicator(int column, bool descending);
    int GetSortColumn() const { return m_sortColumn == 255 ? -1 : m_sortColumn; }
    bool IsSortDescending() const { return m_descending; }
    // The visible width; 0 for a hidden column.
    int GetColumnWidth(int column) const;
    void SetSampleMode(bool sample) { m_sampleMode = sample; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    BYTE m_sortColumn = 255;
    bool m_descending = false;
    CBiView* m_owner = nullptr;
    bool m_sampleMode = false;
};
