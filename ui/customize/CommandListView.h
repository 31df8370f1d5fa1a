#pragma once

#include "platform/window/win32/StandardControls.h"

class AFX_TBBUTTONX;

// The notification code of a press on an item of the list.
constexpr UINT kCommandListPressed = 80;

// What the parent receives with it.
struct NMCOMMANDLISTPRESS
{
    NMHDR header;
    int item;
    // The press made the item the selection: a first click only selects.
    BOOL newlySelected;
    int screenX;
    int screenY;
};

// The Command page's list: each item is a cell drawn as it would be on a bar, from which a press starts a drag.
// The cells stay owned by whoever gave them.
class CCommandListView : public CListBox
{
public:
    void AddCell(AFX_TBBUTTONX* cell);
    AFX_TBBUTTONX* GetCell(int index) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void OnPress(LPARAM lParam);
};
