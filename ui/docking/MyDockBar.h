#pragma once

#include "platform/window/win32/DockBar.h"

// A dock bar of the program's frames: narrower margins at the top than at the other sides.
class CMyDockBar : public CDockBar
{
public:
    explicit CMyDockBar(bool floating = false) : CDockBar(floating) {}

protected:
    RECT GetInsideMargins() const override;
};
