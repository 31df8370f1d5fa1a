#pragma once

#include "platform/window/win32/Wnd.h"

// A box that paints its text in white over what lies behind it (the About box's picture).
class CWhiteTextBox : public CWnd
{
private:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
