#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/Object.h"
#include "platform/window/win32/GdiObject.h"

// The system colours, brushes and fonts of the owner-drawn controls, and the Explorer's choice whether to
// show file-name extensions. The colours follow WM_SYSCOLORCHANGE; the fonts are made once, on first use.
class CTessaryEnvironment : public CObject
{
public:
    CTessaryEnvironment();

    // The program's one environment, made when it is first asked for.
    static CTessaryEnvironment& Get();

    COLORREF GetHighlightColor() const { return m_highlight; }
    COLORREF GetWindowColor() const { return m_window; }
    COLORREF GetShadeColor() const { return m_shade; }
    COLORREF GetHighlightTextColor() const { return m_highlightText; }
    COLORREF GetWindowTextColor() const { return m_windowText; }
    // A grey that stands out against the window colour.
    static COLORREF ShadeFor(COLORREF window);

    CBrush& GetLightHighlightBrush() { return m_lightHighlightBrush; }
    CBrush& GetHighlightBrush() { return m_highlightBrush; }
    // A checkerboard of button face and button highlight, in the colours current when first asked for.
    CBitmap& GetHalftoneBitmap();
    CBrush& GetHalftoneBrush();

    bool IsShowExtensionsSet();

    void OnSysColorChange();
    void OnDisplayChange() {}
    void RebuildFonts();
    // The fonts are made by the first drawing that needs them (they are read from the system's metrics then).
    void EnsureFonts()
    {
        if (!m_defaultGuiFont.m_hObject)
            RebuildFonts();
    }
    CFont& GetMenuFont(bool vertical = false)
    {
        EnsureFonts();
        return vertical ? m_verticalMenuFont : m_menuFont;
    }

    CFont m_defaultGuiFont;
    LOGFONTA m_defaultGuiFontInfo{}; // its height in points
    CFont m_menuFont;
    LOGFONTA m_menuFontInfo{};
    CFont m_menuUnderlineFont;
    LOGFONTA m_menuUnderlineFontInfo{};
    CFont m_verticalMenuFont;
    LOGFONTA m_verticalMenuFontInfo{};
    CFont m_menuFontCopy;
    LOGFONTA m_menuFontCopyInfo{};

private:
    void LoadShellState();
    bool MakeHalftoneBitmap(CBitmap& bitmap);

    COLORREF m_highlight = 0;
    COLORREF m_window = 0;
    COLORREF m_shade = 0;
    COLORREF m_highlightText = 0;
    COLORREF m_windowText = 0;
    CBrush m_lightHighlightBrush;
    CBrush m_highlightBrush;
    CBitmap m_halftoneBitmap;
    CBrush m_halftoneBrush;
    CDataBuffer m_shellState;
    bool m_shellStateRead = false;
};
