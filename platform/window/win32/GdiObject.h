/*
 * Gives pens, brushes, fonts, bitmaps, palettes and regions one owner for their GDI handle. The
 * derived classes add creation calls and a conversion to their own handle type, and pass each new
 * handle to Attach, which reports a failed creation as false. Attach also refuses a second handle,
 * so a wrapper must be empty before it creates another object.
 */
#pragma once

#include "platform/os/win32/Win32.h"

// A GDI object that the wrapper deletes, unless it was detached or is a temporary one for a handle that
// belongs to someone else.
class CGdiObject
{
public:
    CGdiObject() = default;
    // Two wrappers with the same handle would both delete it, so copying is ruled out.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // GDI does not delete a pen, brush, font or bitmap that is still selected into a device
    // context, so select it out before the wrapper goes.
    virtual ~CGdiObject() { DeleteObject(); }

    bool Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    bool DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    int GetObject(int size, void* buffer) const { return GetObjectA(m_hObject, size, buffer); }

    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    // A constructor cannot return the result; GetSafeHandle is null afterwards if the pen was not
    // made.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    bool CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    bool CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
    bool CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject
{
public:
    bool CreateFontIndirect(const LOGFONTA& font) { return Attach(::CreateFontIndirectA(&font)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject
{
public:
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    bool CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    bool LoadBitmap(UINT id) { return Attach(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id))); }
    BITMAP GetBitmap() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CPalette : public CGdiObject
{
public:
    bool CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    bool CreateHalftonePalette(HDC dc) { return Attach(::CreateHalftonePalette(dc)); }
    int GetEntryCount() const;
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};

class CRgn : public CGdiObject
{
public:
    // The right and bottom edges lie outside the region: 0, 0, 10, 10 holds the point 9, 9 but not
    // 10, 10.
    bool CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    bool CreateRectRgnIndirect(const RECT& rect) { return Attach(::CreateRectRgnIndirect(&rect)); }
    // The result replaces the region held here, so a region must exist first, for example an empty
    // one from CreateRectRgn. The return value is the kind of region, or ERROR.
    int CombineRgn(HRGN first, HRGN second, int mode)
    {
        return ::CombineRgn(static_cast<HRGN>(m_hObject), first, second, mode);
    }
    bool PtInRegion(POINT point) const
    {
        return ::PtInRegion(static_cast<HRGN>(m_hObject), point.x, point.y);
    }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
