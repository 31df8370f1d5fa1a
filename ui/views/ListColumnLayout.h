#pragma once

#include "platform/os/win32/Win32.h"

// What the list asks of the pane that owns it and shows the column header: where the columns are, in which
// order they are shown, and where the sort arrow goes.
class CListColumnLayout
{
public:
    static constexpr int kColumnCount = 9;

    virtual ~CListColumnLayout() = default;

    // The column shown at each display position.
    virtual void GetColumnOrder(int order[kColumnCount]) const = 0;
    // The shown width of a column; 0 when it is hidden.
    virtual int GetColumnWidth(int column) const = 0;
    virtual void SetSortColumn(int column, bool descending) = 0;
    virtual void ShowHeader(bool show) = 0;

    // Where a column starts, counted from the header's left edge.
    int GetColumnLeft(int column) const
    {
        int order[kColumnCount];
        GetColumnOrder(order);
        int left = 0;
        for (int position = 0; position < kColumnCount && order[position] != column; ++position)
            left += GetColumnWidth(order[position]);
        return left;
    }
};
