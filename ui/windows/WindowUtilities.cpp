#include "ui/windows/WindowUtilities.h"

namespace
{

constexpr int kMessageFilterCode = 0x4200;

} // namespace

void ShowDlgItem(HWND dialog, int id)
{
    if (const HWND control = GetDlgItem(dialog, id))
    {
        EnableWindow(control, TRUE);
        ShowWindow(control, SW_SHOWNORMAL);
    }
}

void HideDlgItem(HWND dialog, int id)
{
    if (const HWND control = GetDlgItem(dialog, id))
    {
        EnableWindow(control, FALSE);
        ShowWindow(control, SW_HIDE);
    }
}

void FocusAndSelectAll(HWND dialog, int id)
{
    const HWND edit = GetDlgItem(dialog, id);
    if (!edit)
        return;
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void MakeWindowFontBold(HWND window)
{
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectA(&description)), TRUE);
}

void MakeDlgItemFontBold(HWND dialog, int id)
{
    if (const HWND control = GetDlgItem(dialog, id))
        MakeWindowFontBold(control);
}

void PumpPaintMessages()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

bool IsForegroundOrChild(HWND window)
{
    const HWND foreground = GetForegroundWindow();
    return foreground && (foreground == window || IsChild(foreground, window));
}

void TrackMouseLeave(HWND window)
{
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
}

bool DragDetect(HWND window, int x, int y)
{
    const POINT point{x, y};
    int width = GetSystemMetrics(SM_CXDRAG);
    int height = GetSystemMetrics(SM_CYDRAG);
    if (!width || !height)
    {
        width = GetSystemMetrics(SM_CXDOUBLECLK);
        height = GetSystemMetrics(SM_CYDOUBLECLK);
    }
    const RECT area{point.x - width, point.y - height, point.x + width, point.y + height};
    SetCapture(window);
    MSG message{};
    while (GetCapture() == window && GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        if (CallMsgFilterA(&message, kMessageFilterCode))
            continue;
        switch (message.message)
        {
        case WM_MOUSEMOVE: {
            POINT where{static_cast<short>(LOWORD(message.lParam)),
                        static_cast<short>(HIWORD(message.lParam))};
            ClientToScreen(message.hwnd, &where);
            if (!PtInRect(&area, where))
            {
                ReleaseCapture();
                return true;
            }
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            ReleaseCapture();
            return false;
        default:
            TranslateMessage(&message);
            DispatchMessageA(&message);
            break;
        }
    }
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
    return false;
}
