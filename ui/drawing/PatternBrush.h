#pragma once

#include "platform/window/win32/GdiObject.h"

// Brushes that borrow one shared 8x8 pattern for their lifetime, under that pattern's lock, so that drawing
// code can make one on the stack for each draw without making a GDI object.
class C50PercentBrush : public CBrush
{
public:
    C50PercentBrush();
    ~C50PercentBrush() override;
};

class C25PercentBrush : public CBrush
{
public:
    C25PercentBrush();
    ~C25PercentBrush() override;
};
