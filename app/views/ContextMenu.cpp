/*
 * Loads a popup menu from the resources, shows it owned by the main window or else the root window
 * of the caller's, and finds the point at which to open it.
 */
#include "app/views/ContextMenu.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/Wnd.h"

void TrackContextMenu(UINT menuId, POINT screen, CWnd* window)
{
    const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId));
    if (!menu)
        return;
    HWND owner = nullptr;
    if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd)
        owner = application->m_pMainWnd->m_hWnd;
    if (!owner)
        owner = GetAncestor(window->m_hWnd, GA_ROOT);
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
    DestroyMenu(menu);
}

POINT ContextMenuPoint(LPARAM lParam, POINT fallback)
{
    // The system sends -1 when the menu was asked for from the keyboard. Otherwise the coordinates
    // are signed, as monitors left of or above the primary one need.
    if (lParam == -1)
        return fallback;
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}
