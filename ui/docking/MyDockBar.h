#pragma once

#include "platform/window/win32/DockBar.h"

// A dock bar of the program's frames: thin borders on the sides its style names, narrower at the top, drawn
// as shadow lines (and highlight lines for a 3-D border) in its non-client area.
class CMyDockBar : public CDockBar
{
public:
    explicit CMyDockBar(bool floating = false) : CDockBar(floating) {}

protected:
    RECT GetInsideMargins() const override;
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
