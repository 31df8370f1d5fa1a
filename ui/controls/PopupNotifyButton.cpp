/*
 * Sends each left press, the second of a double click included, to the parent as WM_NOTIFY and
 * withholds it from CButton, so a click does not push the button in.
 */
#include "ui/controls/PopupNotifyButton.h"

#include "platform/window/win32/MessageMap.h"

BEGIN_MESSAGE_MAP(CPopupNotifyButton, CButton)
ON_MESSAGE(WM_LBUTTONDOWN, OnPress)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnPress)
END_MESSAGE_MAP()

LRESULT CPopupNotifyButton::OnPress(WPARAM, LPARAM lParam)
{
    // A local is enough: SendMessageA returns only after the parent has handled it.
    NMPOPUPNOTIFY notification{};
    notification.header.hwndFrom = m_hWnd;
    notification.header.idFrom = GetDlgCtrlID();
    notification.header.code = kPopupNotifyClicked;
    notification.x = GET_X_LPARAM(lParam);
    notification.y = GET_Y_LPARAM(lParam);
    SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, notification.header.idFrom,
                 reinterpret_cast<LPARAM>(&notification));
    return 0;
}
