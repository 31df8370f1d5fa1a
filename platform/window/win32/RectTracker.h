#pragma once

#include "platform/os/win32/Win32.h"

class CWnd;

// Follows the mouse from a press until the button is released and shows the rectangle it spans as a dotted
// frame. A subclass hears of every change while the band is dragged.
class CRectTracker
{
public:
    virtual ~CRectTracker() = default;

    // Runs until the left button is released (true) or Escape or a lost capture ends it (false). With
    // `allowInvert` the rectangle keeps the corners as dragged; else it is normalised. In client coordinates.
    bool TrackRubberBand(CWnd* wnd, POINT start, bool allowInvert = true);

    // The band's frame, drawn by inversion: drawing it twice takes it away.
    static void DrawBand(HDC dc, const RECT& rect);

    RECT m_rect{};

protected:
    virtual void OnChangedRect(const RECT& old) { (void)old; }

private:
    void MoveTo(HWND window, POINT point, bool allowInvert);
    POINT m_start{};
};
