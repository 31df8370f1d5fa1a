/*
 * Paints the window text at the top-left corner as a single line, in the window's font and without
 * filling behind it; the earlier font is selected back before painting ends.
 */
#include "ui/controls/WhiteTextBox.h"

#include "platform/window/win32/MessageMap.h"

BEGIN_MESSAGE_MAP(CWhiteTextBox, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CWhiteTextBox::OnPaint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    const CString text = GetWindowText();
    TextOutA(dc, 0, 0, text, text.GetLength());
    SelectObject(dc, old);
    EndPaint(m_hWnd, &paint);
}
