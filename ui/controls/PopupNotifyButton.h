#pragma once

#include "platform/window/win32/StandardControls.h"

// The notification code of a press on the button.
constexpr UINT kPopupNotifyClicked = 253;

// What the parent receives: where the button was pressed, in its client coordinates.
struct NMPOPUPNOTIFY
{
    NMHDR header;
    int x;
    int y;
};

// A button that tells its parent where it was pressed, without being pushed in (the parent opens a menu there).
class CPopupNotifyButton : public CButton
{
private:
    LRESULT OnPress(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
