/*
 * Caches the system colours and the brushes, fonts and shell setting that drawing code asks for.
 * The constructor reads the colours and makes the two highlight brushes, while the halftone
 * objects, the shell state and the fonts wait for their first request. A colour change refreshes
 * the colours and drops the halftone objects, so that the next request makes them in the new
 * colours.
 */
#include "ui/drawing/TessaryEnvironment.h"

#include "framework/registry/Registry.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MenuFontInfo.h"
#include "ui/drawing/UIUtilities.h"

#include <array>

namespace
{

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kShowExtensionsOffset = 4;
constexpr BYTE kShowExtensionsBit = 0x02;
constexpr LONG kVertical = 2700;

// The halftone pattern as a bitmap header with its two colours, then its rows of 32 bits.
struct HalftonePattern
{
    // The three members must keep this order without gaps, as Info() views the whole as a
    // BITMAPINFO with its colour table right behind the header.
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 2> colors{};
    std::array<DWORD, 8> rows{};

    HalftonePattern()
    {
        header.biSize = sizeof header;
        header.biWidth = 8;
        header.biHeight = 8;
        header.biPlanes = 1;
        header.biBitCount = 1;
        for (size_t index = 0; index < colors.size(); ++index)
        {
            const COLORREF color = GetSysColor(index ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
            // A COLORREF holds red in its lowest byte, an RGBQUAD starts with blue.
            colors[index] = RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
        }
        for (size_t row = 0; row < rows.size(); ++row)
            rows[row] = row % 2 ? 0xAAAA5555 : 0x5555AAAA;
    }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

} // namespace

CTessaryEnvironment::CTessaryEnvironment()
{
    OnSysColorChange();
    OnDisplayChange();
}

CTessaryEnvironment& CTessaryEnvironment::Get()
{
    // Made on first use: its users are static objects of other files too.
    static CTessaryEnvironment environment;
    return environment;
}

COLORREF CTessaryEnvironment::ShadeFor(COLORREF window)
{
    return window == kGrey ? kLightGrey : kGrey;
}

void CTessaryEnvironment::OnSysColorChange()
{
    m_highlight = GetSysColor(COLOR_HIGHLIGHT);
    m_window = GetSysColor(COLOR_WINDOW);
    m_shade = ShadeFor(m_window);
    m_highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_windowText = GetSysColor(COLOR_WINDOWTEXT);
    // The brush objects stay the same and just their handles change: a reference from a getter
    // remains good, a copied handle does not.
    m_lightHighlightBrush.DeleteObject();
    m_lightHighlightBrush.CreateSolidBrush(HalfToWhite(m_highlight));
    m_highlightBrush.DeleteObject();
    m_highlightBrush.CreateSolidBrush(m_highlight);
    m_halftoneBitmap.DeleteObject();
    m_halftoneBrush.DeleteObject();
}

bool CTessaryEnvironment::MakeHalftoneBitmap(CBitmap& bitmap)
{
    HalftonePattern pattern;
    const HDC screen = GetDC(nullptr);
    const bool made = CreateDIBitmapObject(bitmap, screen, &pattern.header, CBM_INIT, pattern.rows.data(),
                                           pattern.Info(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return made;
}

CBitmap& CTessaryEnvironment::GetHalftoneBitmap()
{
    if (!m_halftoneBitmap.m_hObject)
        MakeHalftoneBitmap(m_halftoneBitmap);
    return m_halftoneBitmap;
}

CBrush& CTessaryEnvironment::GetHalftoneBrush()
{
    if (!m_halftoneBrush.m_hObject)
    {
        CBitmap bitmap;
        if (MakeHalftoneBitmap(bitmap))
            m_halftoneBrush.CreatePatternBrush(bitmap);
    }
    return m_halftoneBrush;
}

void CTessaryEnvironment::LoadShellState()
{
    // Set before the read, so that a failed read is not tried again; the empty buffer then counts
    // as the setting being off.
    m_shellStateRead = true;
    if (CRegistry::ReadKeyBinary(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                 "ShellState", m_shellState) != ERROR_SUCCESS)
        m_shellState = CDataBuffer();
}

bool CTessaryEnvironment::IsShowExtensionsSet()
{
    if (!m_shellStateRead)
        LoadShellState();
    return m_shellState.GetLength() > kShowExtensionsOffset &&
           (m_shellState.GetAt(kShowExtensionsOffset) & kShowExtensionsBit) != 0;
}

void CTessaryEnvironment::RebuildFonts()
{
    const auto make = [](CFont& font, LOGFONTA& info, const LOGFONTA& description) {
        font.DeleteObject();
        info = description;
        font.CreateFontIndirect(info);
    };

    LOGFONTA gui{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    make(m_defaultGuiFont, m_defaultGuiFontInfo, gui);
    // A negative height is the character height in pixels. At 96 dots per inch -11 becomes 792 /
    // 96 = 8 points. The font itself was already made from the pixel height.
    if (m_defaultGuiFontInfo.lfHeight < 0)
    {
        const HDC screen = GetDC(nullptr);
        m_defaultGuiFontInfo.lfHeight =
            -72 * m_defaultGuiFontInfo.lfHeight / GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }

    const LOGFONTA system = GetMenuFontInfo();
    LOGFONTA menu = system;
    make(m_menuFont, m_menuFontInfo, menu);
    menu.lfUnderline = TRUE;
    make(m_menuUnderlineFont, m_menuUnderlineFontInfo, menu);
    // Starts again from the system's description, so that the underline does not carry over to the
    // vertical font.
    menu = system;
    menu.lfEscapement = kVertical;
    menu.lfOrientation = kVertical;
    make(m_verticalMenuFont, m_verticalMenuFontInfo, menu);
    make(m_menuFontCopy, m_menuFontCopyInfo, system);
}
