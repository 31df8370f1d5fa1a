/*
 * Makes a static act as a link through messages that its parent passes back: the colour request
 * sets up font and colours before each paint, and the click notification opens the target. The
 * colour request also switches on SS_NOTIFY, on which the click depends. The opener is shared by
 * all links.
 */
#include "ui/controls/StaticLink.h"

#include "platform/window/win32/MessageMap.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CStaticLink, CStatic)
ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, OnCtlColor)
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
END_MESSAGE_MAP()

namespace
{

// The hand over a link.
constexpr int kHandCursor = 108;

bool ShellOpen(const char* target)
{
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute reports success with a value above 32; 2, for example, means that the file was
    // not found.
    return result > 32;
}

CStaticLink::Opener g_opener = &ShellOpen;

bool IsTextStatic(DWORD style)
{
    const DWORD type = style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

} // namespace

// Null brings back the shell opener; the previous one is returned so that the caller can restore
// it.
CStaticLink::Opener CStaticLink::SetOpener(Opener opener)
{
    const Opener previous = g_opener;
    g_opener = opener ? opener : &ShellOpen;
    return previous;
}

CStaticLink::~CStaticLink()
{
    if (m_font)
        DeleteObject(m_font);
}

// Made once, from the font the static has at the first call, and owned by this object until its
// destructor.
HFONT CStaticLink::UnderlinedFont()
{
    if (!m_font)
    {
        LOGFONTA font{};
        HGDIOBJ current = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        if (!current)
            current = GetStockObject(DEFAULT_GUI_FONT);
        GetObjectA(current, sizeof font, &font);
        font.lfUnderline = TRUE;
        m_font = CreateFontIndirectA(&font);
    }
    return m_font;
}

LRESULT CStaticLink::OnCtlColor(WPARAM wParam, LPARAM)
{
    // Clicks reach the parent only from a static that asks for them.
    if (!(GetStyle() & SS_NOTIFY))
        ModifyStyle(0, SS_NOTIFY);
    const HDC dc = reinterpret_cast<HDC>(wParam);
    if (!IsTextStatic(GetStyle()))
        return DefWindowProcA(::GetParent(m_hWnd), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(m_hWnd));
    // The static selects its own font after asking for its colours, so the link's font is its own.
    if (reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) != UnderlinedFont())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(UnderlinedFont()), FALSE);
    // This paint has already begun with the old font, so the new one is also selected directly.
    SelectObject(dc, UnderlinedFont());
    SetTextColor(dc, m_visited ? m_visitedColour : m_linkColour);
    SetBkMode(dc, TRANSPARENT);
    // The hollow brush leaves the parent's background visible behind the text.
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void CStaticLink::OnClicked()
{
    // The text is stored as the target at the first click, so a later change of the text does not
    // alter it.
    if (m_target.IsEmpty())
        m_target = GetWindowText();
    if (!g_opener(m_target))
        MessageBeep(0);
}

LRESULT CStaticLink::OnSetCursor(WPARAM, LPARAM)
{
    HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursor));
    if (!hand)
        hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)); // IDC_HAND
    SetCursor(hand);
    return TRUE;
}
