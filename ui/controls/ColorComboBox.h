#pragma once

#include "platform/window/win32/StandardControls.h"

// A drop-down list of "Auto" and the 16 colours of the standard palette, drawn as swatches.
class C17ColorComboBox : public CComboBox
{
public:
    static constexpr int kItemHeight = 13;
    static constexpr int kColorCount = 16;
    // The colour of items 1 to 16.
    static COLORREF GetColor(int item);

    // Adds owner drawing without strings.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // 17 items: "Auto" and the colours.
    void FillColors();

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(const DRAWITEMSTRUCT* draw);
};
