#include "framework/paths/CompactPath.h"

#include "platform/ScopeExit.h"
#include "platform/os/win32/Win32.h"

bool CompactPath(HDC dc, CString& path, int width)
{
    const HDC screen = dc ? nullptr : GetDC(nullptr);
    const CScopeExit release([&] {
        if (screen)
            ReleaseDC(nullptr, screen);
    });
    const auto measure = [&](const CString& text) -> int {
        SIZE extent{};
        GetTextExtentPoint32A(dc ? dc : screen, text, text.GetLength(), &extent);
        return extent.cx;
    };
    return CompactPath(measure, path, width);
}

void CompactPathInDialogItem(HWND dialog, int controlId, const CString& path)
{
    const HWND control = GetDlgItem(dialog, controlId);
    if (!control)
        return;
    RECT client{};
    GetClientRect(control, &client);

    const HDC dc = GetDC(dialog);
    const int savedState = SaveDC(dc);
    const CScopeExit release([&] {
        RestoreDC(dc, savedState);
        ReleaseDC(dialog, dc);
    });
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));

    CString text = path;
    CompactPath(dc, text, client.right);
    SetWindowTextA(control, text);
}
