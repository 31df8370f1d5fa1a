#include "dialogs/common/DialogHelpers.h"

#include "framework/icons/PixelIcon.h"
#include "platform/os/Icon.h"

#include <algorithm>

namespace
{

void CenterIn(HWND window, const RECT& area)
{
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    int left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    // Never past the work area's top left, where the caption would be out of reach.
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    left = std::max(left, static_cast<int>(work.left));
    top = std::max(top, static_cast<int>(work.top));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void CenterOnOwner(HWND window)
{
    HWND owner = GetWindow(window, GW_OWNER);
    if (!owner || !IsWindowVisible(owner) || IsIconic(owner))
    {
        CenterOnDesktop(window);
        return;
    }
    RECT area;
    GetWindowRect(owner, &area);
    CenterIn(window, area);
}

void CenterOnDesktop(HWND window)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CenterIn(window, work);
}

CString ReplacePlaceholder(const CString& text, const CString& value)
{
    const int at = text.Find("%1");
    if (at < 0)
        return text;
    return text.Left(at) + value + text.Mid(at + 2);
}

void FillDlgItemPlaceholder(HWND dialog, int id, const CString& value)
{
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return;
    CString text;
    const int length = GetWindowTextLengthA(item);
    GetWindowTextA(item, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    SetWindowTextA(item, ReplacePlaceholder(text, value));
}

void SetDlgItemIcon(HWND dialog, int id, const CPixelIcon* icon)
{
    if (!icon || icon->GetImages().empty())
        return;
    // The largest size fits the 32-pixel static best.
    const os::IconImage* best = &icon->GetImages().front();
    for (const os::IconImage& image : icon->GetImages())
        if (image.width > best->width)
            best = &image;
    os::IconHandle handle = os::MakeIcon(*best);
    if (!handle)
        return;
    FreeDlgItemIcon(dialog, id);
    SendDlgItemMessageA(dialog, id, STM_SETICON, reinterpret_cast<WPARAM>(handle.release()), 0);
}

void SetDlgItemProgramIcon(HWND dialog, int id, UINT iconId)
{
    const auto icon = MakeRef<CPixelIcon>();
    if (icon->LoadFromResource(iconId))
        SetDlgItemIcon(dialog, id, icon);
}

void FreeDlgItemIcon(HWND dialog, int id)
{
    const LRESULT old = SendDlgItemMessageA(dialog, id, STM_SETICON, 0, 0);
    os::FreeIcon(reinterpret_cast<HICON>(old));
}

void CheckRadioOf(HWND dialog, const int* ids, int count, int chosenId)
{
    for (int index = 0; index < count; ++index)
        CheckDlgButton(dialog, ids[index], ids[index] == chosenId ? BST_CHECKED : BST_UNCHECKED);
}
