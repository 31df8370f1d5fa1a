#pragma once

#include "platform/window/win32/StandardControls.h"

// A drop-down list of the screen's font families, TrueType ones marked.
class CFontBox : public CComboBox
{
public:
    static constexpr int kMinimumItemHeight = 14;
    // Adds owner drawing with strings.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Every family of the control's client device context, in the order they are reported; the item data is 1
    // for TrueType.
    void FillFonts();

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(const DRAWITEMSTRUCT* draw);
};
