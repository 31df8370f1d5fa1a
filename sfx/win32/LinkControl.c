#include "sfx/win32/LinkControl.h"

#include "sfx/resources/ResourceIds.h"
#include "sfx/windows/Program.h"

#define ADDRESS_CAPACITY 1001
#define LAST_SHELL_ERROR 32
#define LINK_COLOR RGB(0, 0, 255)

typedef INT_PTR(WINAPI* ShellExecuteFunction)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

static ShellExecuteFunction shellExecute;
/* Null while the control is a plain static. */
static HWND link;
static WNDPROC staticWndProc;

static LRESULT CALLBACK LinkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SETCURSOR)
        return CallWindowProc(staticWndProc, window, message, wParam, lParam);
    SetCursor(LoadCursor(g_instance, MAKEINTRESOURCE(IDC_SFX_LINK_CURSOR)));
    return TRUE;
}

static void Underline(HWND control)
{
    LOGFONT font;
    if (!GetObject((HFONT)SendMessage(control, WM_GETFONT, 0, 0), sizeof font, &font))
        return;
    font.lfUnderline = TRUE;
    SendMessage(control, WM_SETFONT, (WPARAM)CreateFontIndirect(&font), FALSE);
}

void PrepareLink(void)
{
    HMODULE shell = LoadLibrary("shell32.dll");
    if (shell)
        shellExecute = (ShellExecuteFunction)(void*)GetProcAddress(shell, "ShellExecuteA");
    if (!shellExecute)
        return;
    link = GetDlgItem(g_mainDialog, IDC_SFX_LINK);
    Underline(link);
    staticWndProc = (WNDPROC)SetWindowLong(link, GWL_WNDPROC, (LONG)LinkWndProc);
}

void OpenLinkTarget(void)
{
    char address[ADDRESS_CAPACITY];
    if (!link)
        return;
    GetWindowText(link, address, ADDRESS_CAPACITY);
    if (shellExecute(g_mainDialog, "open", address, NULL, NULL, SW_SHOWNORMAL) <= LAST_SHELL_ERROR)
        MessageBeep(MB_OK);
}

HBRUSH ColorLink(HDC dc, HWND control)
{
    if (control != link)
        return NULL;
    SetTextColor(dc, LINK_COLOR);
    SetBkMode(dc, TRANSPARENT);
    return GetStockObject(HOLLOW_BRUSH);
}
