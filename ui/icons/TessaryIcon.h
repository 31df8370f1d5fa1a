#pragma once

#include "framework/icons/PixelIcon.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/icons/Icon.h"

#include <memory>
#include <vector>

// An icon with images in several sizes and colour depths (its entries), each a colour bitmap and a mask in
// which 1 is transparent; or else one image attached from a system icon, the form in which the shell gives
// file-type icons. A draw picks the entry that best fits and scales nothing; a draw into a rectangle scales
// once and keeps the new size.
class CTessaryIcon : public CIcon
{
    DECLARE_DYNCREATE(CTessaryIcon)

public:
    struct iconEntry
    {
        int cx = 0;
        int cy = 0;
        int bitsPerPixel = 0;
        CBitmap color; // none for a monochrome icon
        CBitmap mask;
    };

    CTessaryIcon() = default;

    // The handle stays the caller's.
    void AttachIcon(HICON icon);
    void AddImageFromIcon(HICON icon);
    // The engine's icons: one image is attached, as the shell gives file-type icons; several become entries.
    void AddImagesFromPixels(const CPixelIcon& icon);
    // Takes over both bitmaps, which are left empty.
    void AddImageFromBitmaps(CBitmap& color, CBitmap& mask);
    // Every size of the program's icon group. False when it has none that could be made.
    bool LoadFromResource(UINT id);
    bool LoadFromModule(HMODULE module, LPCSTR name);
    // Transparent where the bitmap has the colour (CTsImageList's kDefault: that of its top-left pixel).
    bool AddImageFromBitmap(UINT bitmapId, COLORREF color);
    // Its images are left undefined.
    void AddSize(int cx, int cy, int bitsPerPixel) override;
    void StoreImage(HDC colorDC, HDC maskDC, int cx, int cy, int bitsPerPixel);
    void CopyImages(CIcon* source) override;
    void CopyFrom(CIcon* source, bool allSizes);

    SIZE GetSize() const override;
    CIconSizeIterator* CreateSizeIterator() const override;
    CRefPtr<CIcon> Clone() const override;

    void Draw(CDC* dc, int left, int top, int right, int bottom, UINT style) override;
    // Scales the best entry to the rectangle once and keeps it. An attached image is not scaled.
    void DrawInRect(CDC* dc, const RECT& rect, bool selected);
    // Through the mask; tinted, the opaque pixels are ANDed with a pale highlight colour.
    void DrawAttachedInRect(CDC* dc, const RECT& rect, bool tinted);
    // A new handle that the caller destroys; null when there is nothing to make it from.
    HICON CreateHIcon() const;

    // Null without entries.
    const iconEntry* SelectEntry(int cx, int cy, int bitsPerPixel) const;
    const std::vector<std::unique_ptr<iconEntry>>& GetEntries() const { return m_entries; }
    bool HasAttachedImage() const { return m_attachedColor.GetSafeHandle() != nullptr; }

private:
    const iconEntry* AddStretchedEntry(int cx, int cy, const iconEntry& source);
    // The entry drawn highlighted into `dc`, which holds a bitmap of at least `size`.
    static void BlendEntry(const iconEntry& entry, HDC dc, POINT position, SIZE size, COLORREF color,
                           UINT style, int destinationBits);
    void MakeSelectedImage(HDC destination);
    static void DrawPair(CDC* dc, int left, int top, int width, int height, HBITMAP mask, HBITMAP color,
                         UINT style);
    static void Emboss(CDC* dc, int left, int top, int width, int height, HBITMAP mask, HBITMAP color);

    std::vector<std::unique_ptr<iconEntry>> m_entries;
    CBitmap m_attachedMask;
    CBitmap m_attachedColor;
    CBitmap m_attachedSelected;
    int m_attachedWidth = 0;
    int m_attachedHeight = 0;
};
