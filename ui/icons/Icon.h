#pragma once

#include "platform/RefPtr.h"
#include "platform/window/win32/DC.h"

class CIconSizeIterator;

// Anything that can be drawn as an icon in a cell, menu, list or dialog. Shared by reference count; the
// styles are those of the image lists (CTsImageList).
class CIcon : public CRefCountedObject
{
    DECLARE_DYNCREATE(CIcon)

public:
    static constexpr UINT kTransparent = 0x0001;
    static constexpr UINT kBlend25 = 0x0002;
    static constexpr UINT kBlend50 = 0x0004;
    static constexpr UINT kBlend = 0x000E;
    static constexpr UINT kDrawMask = 0x0010;
    static constexpr UINT kDrawImage = 0x0020;
    static constexpr UINT kDisabled = 0x0080;

    CIcon() = default;

    virtual void DrawEx(CDC* dc, int left, int top, int right, int bottom, UINT style, COLORREF background);
    virtual void Draw(CDC* dc, int left, int top, int right, int bottom, UINT style);
    virtual SIZE GetSize() const;
    // The caller deletes it. Null when the icon cannot list its sizes.
    virtual CIconSizeIterator* CreateSizeIterator() const;
    virtual void AddSize(int cx, int cy, int bitsPerPixel);
    virtual void CopyImages(CIcon* source);
    // One reference for the caller; null when the icon cannot be copied.
    virtual CRefPtr<CIcon> Clone() const;
};

// The sizes an icon offers, one after another.
class CIconSizeIterator : public CObject
{
public:
    // The first call moves to the first size. False once there is none.
    virtual bool Next() = 0;
    virtual SIZE GetSize() const = 0;
    virtual int GetDepth() const = 0;
};
