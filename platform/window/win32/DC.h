/*
 * Gives a device context handle an owner and puts thin methods over the GDI functions that take
 * it. A handle enters through Attach, whether the class created it or borrowed it from a window,
 * and leaves through Detach or DeleteDC. Drawing state such as the selected objects, colours and
 * clipping lives in the system's context, not here, so callers restore what they change. The
 * derived classes tie a borrowed context to a scope: the constructor gets it and the destructor
 * returns it.
 */
#pragma once

#include "platform/String.h"
#include "platform/window/win32/GdiObject.h"

class CWnd;

// A device context. Output goes to m_hDC; questions about the device go to m_hAttribDC, which differs only
// while a print preview draws the printer's page on the screen.
class CDC
{
public:
    CDC() = default;
    // The destructor deletes the handle, so two copies would delete the same one twice.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // False for a null handle or when a context is already held; the object then stays as it was.
    bool Attach(HDC dc);
    HDC Detach();
    bool CreateCompatibleDC(HDC dc) { return Attach(::CreateCompatibleDC(dc)); }
    bool CreateDC(const char* driver, const char* device, const DEVMODEA* mode)
    {
        return Attach(CreateDCA(driver, device, nullptr, mode));
    }
    bool DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    // Lends the handle to GDI calls; the object still owns it.
    operator HDC() const { return m_hDC; }
    bool IsPrinting() const { return m_bPrinting; }

    // Returns the object selected before. Put that one back before deleting the new one, since GDI
    // objects must not be deleted while selected. A pointer to a class derived from CGdiObject
    // prefers this overload to the HGDIOBJ one, because conversion to a base beats conversion to
    // void*.
    HGDIOBJ SelectObject(const CGdiObject* object) { return ::SelectObject(m_hDC, object->m_hObject); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, GetStockObject(index)); }
    HPALETTE SelectPalette(HPALETTE palette, bool background)
    {
        return ::SelectPalette(m_hDC, palette, background);
    }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // The number returned is what RestoreDC takes to get back to this state; 0 means that saving
    // failed.
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != 0; }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    POINT SetViewportOrg(int x, int y);
    POINT SetWindowOrg(int x, int y);
    int IntersectClipRect(const RECT& rect)
    {
        return ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    int ExcludeClipRect(const RECT& rect)
    {
        return ::ExcludeClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    // The system works with a copy of the region, so the caller still owns it. Null removes the
    // clipping.
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }

    // The right and bottom edges are not painted: {0, 0, 10, 5} covers x 0 to 9 and y 0 to 4.
    void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_hDC, &rect, brush); }
    void FillSolidRect(const RECT& rect, COLORREF color);
    void FrameRect(const RECT& rect, HBRUSH brush) { ::FrameRect(m_hDC, &rect, brush); }
    // The top and left edges in one colour, the bottom and right ones in the other.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(const RECT& rect) { ::DrawFocusRect(m_hDC, &rect); }
    bool Rectangle(const RECT& rect)
    {
        return ::Rectangle(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    POINT MoveTo(int x, int y);
    // Draws from the current position up to, but not including, the end point, which becomes the
    // new position.
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != 0; }
    bool PatBlt(int x, int y, int width, int height, DWORD rop)
    {
        return ::PatBlt(m_hDC, x, y, width, height, rop);
    }
    bool BitBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, rop) != 0;
    }
    bool StretchBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                            rop) != 0;
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    bool DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon) != 0; }

    bool TextOut(int x, int y, const char* text, int length)
    {
        return TextOutA(m_hDC, x, y, text, length) != 0;
    }
    bool TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // The rectangle is not const because DT_CALCRECT makes the call resize it to the text instead
    // of drawing.
    int DrawText(const char* text, int length, RECT& rect, UINT format)
    {
        return DrawTextA(m_hDC, text, length, &rect, format);
    }
    int DrawText(const CString& text, RECT& rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    SIZE GetTextExtent(const char* text, int length) const;
    TEXTMETRICA GetTextMetrics() const;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    bool m_bPrinting = false;
};

// The context of a WM_PAINT, between BeginPaint and EndPaint.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    // Filled by BeginPaint and handed back to EndPaint; rcPaint in it is the area to repaint.
    PAINTSTRUCT m_ps{};

private:
    HWND m_window;
};

// The client area of a window, or the whole window, between GetDC or GetWindowDC and ReleaseDC.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    // Kept because ReleaseDC needs the same window again; null stands for the whole screen.
    HWND m_window;
};

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

private:
    HWND m_window;
};
