#include "platform/window/win32/PreviewBar.h"

#include "platform/String.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PreviewView.h"
#include "resources/strings/preview.h"

#include <algorithm>

namespace
{

constexpr int kButtonHeight = 22;
constexpr int kGap = 4;
constexpr int kMinimumButtonWidth = 64;

UINT TextOf(UINT command, bool twoPagesShown)
{
    switch (command)
    {
    case AFX_ID_PREVIEW_PRINT:
        return IDS_PREVIEW_PRINT;
    case AFX_ID_PREVIEW_NEXT:
        return IDS_PREVIEW_NEXT;
    case AFX_ID_PREVIEW_PREV:
        return IDS_PREVIEW_PREV;
    case AFX_ID_PREVIEW_NUMPAGE:
        // The button offers the other count.
        return twoPagesShown ? IDS_PREVIEW_ONE_PAGE : IDS_PREVIEW_TWO_PAGE;
    case AFX_ID_PREVIEW_ZOOMIN:
        return IDS_PREVIEW_ZOOM_IN;
    case AFX_ID_PREVIEW_ZOOMOUT:
        return IDS_PREVIEW_ZOOM_OUT;
    default:
        return IDS_PREVIEW_CLOSE;
    }
}

} // namespace

const UINT CPreviewBar::kCommands[7] = {AFX_ID_PREVIEW_PRINT,   AFX_ID_PREVIEW_NEXT,   AFX_ID_PREVIEW_PREV,
                                        AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                                        AFX_ID_PREVIEW_CLOSE};

BEGIN_MESSAGE_MAP(CPreviewBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

bool CPreviewBar::Create(CWnd* frame)
{
    const char* className =
        RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    m_height = kButtonHeight + 2 * kGap;
    if (!CreateEx(0, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 100, m_height}, frame,
                  AFX_IDW_PREVIEW_BAR))
        return false;
    AddButtons();
    return true;
}

void CPreviewBar::AddButtons()
{
    m_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    CClientDC dc(this);
    const HGDIOBJ oldFont = dc.SelectObject(m_font);
    // Both names of the page button measure the same button.
    int pageWidth = 0;
    for (UINT text : {IDS_PREVIEW_ONE_PAGE, IDS_PREVIEW_TWO_PAGE})
    {
        const CString label = LoadResourceString(text);
        pageWidth = std::max(pageWidth, static_cast<int>(dc.GetTextExtent(label, label.GetLength()).cx));
    }
    int x = kGap;
    for (UINT command : kCommands)
    {
        const CString label = LoadResourceString(TextOf(command, true));
        const int textWidth = command == AFX_ID_PREVIEW_NUMPAGE
                                  ? pageWidth
                                  : static_cast<int>(dc.GetTextExtent(label, label.GetLength()).cx);
        const int width = std::max(kMinimumButtonWidth, textWidth + 16);
        const HWND button = CreateWindowExA(
            0, "BUTTON", label, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, kGap, width, kButtonHeight, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command)), GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        x += width + (command == AFX_ID_PREVIEW_PRINT || command == AFX_ID_PREVIEW_NUMPAGE ||
                              command == AFX_ID_PREVIEW_ZOOMOUT
                          ? 3 * kGap
                          : kGap);
    }
    dc.SelectObject(oldFont);
}

void CPreviewBar::UpdateButtons(bool next, bool previous, bool numPage, bool twoPagesShown, bool zoomIn,
                                bool zoomOut)
{
    const struct
    {
        UINT command;
        bool enabled;
    } states[] = {{AFX_ID_PREVIEW_NEXT, next},
                  {AFX_ID_PREVIEW_PREV, previous},
                  {AFX_ID_PREVIEW_NUMPAGE, numPage},
                  {AFX_ID_PREVIEW_ZOOMIN, zoomIn},
                  {AFX_ID_PREVIEW_ZOOMOUT, zoomOut}};
    for (const auto& state : states)
    {
        const HWND button = GetButton(state.command);
        // A greyed button that had the focus would keep the keys from the preview.
        if (!state.enabled && ::GetFocus() == button && m_preview)
            ::SetFocus(m_preview->m_hWnd);
        ::EnableWindow(button, state.enabled);
    }
    SetWindowTextA(GetButton(AFX_ID_PREVIEW_NUMPAGE),
                   LoadResourceString(TextOf(AFX_ID_PREVIEW_NUMPAGE, twoPagesShown)));
}

bool CPreviewBar::PreTranslateMessage(MSG* message)
{
    return m_preview && m_preview->PreTranslateMessage(message);
}

bool CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!lParam || HIWORD(wParam) != BN_CLICKED || !m_preview)
        return CWnd::OnCommand(wParam, lParam);
    // The click may close the preview, and this bar with it: the preview runs it once the click is over.
    m_preview->PostCommand(LOWORD(wParam));
    return true;
}

LRESULT CPreviewBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<CSizeParent*>(lParam);
    if (!IsWindowVisible())
        return 0;
    RECT& room = layout->rect;
    layout->deferred = DeferWindowPos(layout->deferred, m_hWnd, nullptr, room.left, room.top,
                                      room.right - room.left, m_height, SWP_NOACTIVATE | SWP_NOZORDER);
    room.top += m_height;
    return 0;
}
