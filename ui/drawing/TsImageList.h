#pragma once

#include "platform/Object.h"
#include "platform/RefPtr.h"
#include "platform/window/win32/DC.h"

#include <array>
#include <objidl.h>

class CIcon;
class CIconSizeIterator;
#include <vector>

// The framework's image list: equally indexed images in several sizes at once. Every index exists in each
// instance (one size and colour kind), and a draw takes the instance that best fits the size asked for. The
// flags, styles and colours have the values of the system's image lists.
class CTsImageList : public CObject
{
public:
    static constexpr UINT kMask = 0x0001;
    static constexpr UINT kColorKind = 0x00FE;
    static constexpr UINT kScreenColors = 0x00FE;
    static constexpr UINT kNoBitmaps = 0x8000;

    static constexpr UINT kTransparent = 0x0001;
    static constexpr UINT kBlend25 = 0x0002;
    static constexpr UINT kBlend50 = 0x0004;
    static constexpr UINT kBlend = 0x000E;
    static constexpr UINT kDrawMask = 0x0010;
    static constexpr UINT kDrawImage = 0x0020;
    static constexpr UINT kUseRop = 0x0040;
    static constexpr UINT kDisabled = 0x0080;
    static constexpr UINT kOverlayMask = 0x0F00;

    static constexpr COLORREF kDefault = 0xFF000000;
    static constexpr COLORREF kNone = 0xFFFFFFFF;

    struct instanceData
    {
        int cx = 0;
        int cy = 0;
        HBITMAP image = nullptr;
        HBITMAP mask = nullptr;
        HDC imageDC = nullptr;
        HDC maskDC = nullptr;
        UINT colorKind = 0;
        HGDIOBJ firstImage = nullptr; // what the DCs held when made, given back before they go
        HGDIOBJ firstMask = nullptr;
    };

    struct drawParams
    {
        DWORD cbSize = sizeof(drawParams);
        int i = 0;
        HDC hdcDst = nullptr;
        int x = 0;
        int y = 0;
        int cx = 0;
        int cy = 0;
        int xBitmap = 0;
        int yBitmap = 0;
        COLORREF rgbBk = kDefault;
        COLORREF rgbFg = kDefault;
        UINT fStyle = 0;
        DWORD dwRop = SRCCOPY;
    };

    CTsImageList() = default;
    ~CTsImageList() override;

    LONG AddRef();
    // Deletes the list at 0.
    LONG Release();

    // Flags -1 mean masks and the screen's colours. Null when the drawing state or the first instance cannot
    // be made.
    instanceData* Create(int cx, int cy, UINT flags, int initial, int grow);
    instanceData* AddInstance(int cx, int cy, UINT colorKind);

    // Copies cells index .. index + count - 1 of the instance from the bitmaps (cell i at x + i cx, y),
    // growing every instance as needed. Returns index, or -1 when growing failed.
    int Add(instanceData* instance, HBITMAP image, HBITMAP mask, int index, int count, int x = 0, int y = 0);
    // Every cell of the bitmap, transparent where it has the colour (kDefault: that of its top-left pixel).
    // Those pixels of the bitmap become black.
    int AddMasked(instanceData* instance, int index, HBITMAP bitmap, COLORREF color);
    int AppendBitmap(HBITMAP bitmap, COLORREF color);
    // Index -1 appends.
    int ReplaceIcon(int index, HICON icon);
    int AddIcon(HICON icon) { return ReplaceIcon(-1, icon); }
    bool Replace(int index, HBITMAP image, HBITMAP mask);
    // -1 removes every image.
    bool Remove(int index);
    bool SetImageCount(int count);

    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_background; }
    int GetImageCount() const { return m_imageCount; }
    int GetAllocatedCount() const { return m_allocated; }
    const std::vector<instanceData*>& GetInstances() const { return m_instances; }

    bool GetImageRect(const instanceData* instance, int index, RECT& rect) const;
    const instanceData* SelectInstance(int cx, int cy, int bits) const;
    SIZE GetLargestSize() const;

    bool DrawIndirect(const drawParams& params);
    bool DrawImage(int index, CDC* dc, int x, int y, int cx, int cy, COLORREF background, COLORREF foreground,
                   UINT style);
    bool Draw(int index, HDC dc, int x, int y, UINT style);

    struct imageInfo
    {
        HBITMAP image = nullptr;
        HBITMAP mask = nullptr;
        RECT rect{};
    };

    // The cells of an image bitmap and its mask at the end of the first instance; -1 when the bitmap is
    // narrower than one cell.
    int AddWithMask(HBITMAP image, HBITMAP mask);
    // Makes this new list from a bitmap resource, cells `cx` wide (0: square) and transparent where the
    // bitmap has the colour, unless that is kNone.
    bool LoadImage(HMODULE module, LPCSTR name, int cx, int grow, COLORREF maskColor, UINT type, UINT flags);
    // Overlay numbers 1 to 4, drawn over an image whose style carries the number in kOverlayMask.
    bool SetOverlayImage(int image, int overlay);
    bool GetInstanceSize(const instanceData* instance, int* cx, int* cy) const;
    // The caller deletes it.
    CIconSizeIterator* CreateSizeIterator() const;
    bool GetImageInfo(int index, int cx, int cy, int bits, imageInfo& info) const;
    // A new system icon of the image at the size that fits best, which the caller destroys.
    HICON GetIcon(int index, int cx, int cy, UINT style);
    // One image as an icon, with one reference for the caller.
    CRefPtr<CIcon> GetImageIcon(int index);
    // Draws another list's image into the first instance's cell at x, y.
    bool CopyDitherImage(int index, int x, int y, CTsImageList* source, int sourceIndex, UINT style);

    // A bitmap in the layout of a BMP file, read from a stream: a monochrome bitmap for 1 bit, else a DIB
    // section, or a bitmap compatible with the screen for a list of the screen's colours. Null on any
    // failure.
    HBITMAP ReadBitmap(IStream* stream) const;
    // Writes the bitmap in `bits` bits per pixel (1, 4, 8, 16, 24 or 32). False on any failure.
    static bool WriteBitmap(IStream* stream, HBITMAP bitmap, int bits);

    // The program's one drag image: a copy of an image that follows the pointer over a window, drawn onto it
    // and taken off again without the window repainting. Positions are in the window's outer coordinates.
    bool BeginDrag(int index, int hotSpotX, int hotSpotY);
    // Null for the whole screen.
    static bool DragEnter(HWND window, int x, int y);
    static bool DragMove(int x, int y);
    static bool DragShowNolock(bool show);
    static bool DragLeave(HWND window);
    static bool EndDrag();
    // Null outside a drag.
    static CTsImageList* GetDragImage(POINT* position, POINT* hotSpot);
    // A cursor combined with the drag image is not offered.
    static bool SetDragCursorImage(int index, int x, int y);

private:
    struct overlayInfo
    {
        int image = -1;
        RECT box{}; // left, top, width and height of the opaque pixels inside the cell
        UINT style = 0;
    };

    bool DrawInInstance(const drawParams& params, const instanceData& instance);
    void Emboss(const drawParams& params, const instanceData& instance, POINT from, SIZE size);
    // Half the image and half the destination into the spare cell of a 16-bit instance.
    bool AverageWithDestination(const drawParams& params, const instanceData& instance, POINT from,
                                SIZE size);
    void DrawOverlay(const drawParams& params, const instanceData& instance, UINT style);

    bool Grow(int count);
    bool MakeBitmaps(const instanceData& instance, int count, HBITMAP& image, HBITMAP& mask) const;
    RECT CellRect(const instanceData& instance, int index) const;
    void MoveCell(int to, int from);
    // Paints the transparent pixels of the cells with the background (black without one).
    void FillTransparent(const instanceData& instance, int first, int count) const;
    void DrawOpaque(const drawParams& params, const instanceData& instance, HDC source, POINT from, SIZE size,
                    COLORREF background, bool ownCell);
    bool Blend(const drawParams& params, const instanceData& instance, HDC scratch, POINT from, SIZE size,
               UINT style, COLORREF foreground);

    LONG m_references = 0;
    bool m_live = false;
    std::vector<instanceData*> m_instances;
    int m_imageCount = 0;
    int m_allocated = 0;
    int m_grow = 4;
    UINT m_flags = 0;
    COLORREF m_blendColor = kNone;
    std::array<RGBQUAD, 256> m_blendTable{};
    COLORREF m_background = kNone;
    HBRUSH m_backgroundBrush = nullptr;
    bool m_solidBackground = true;
    std::array<overlayInfo, 4> m_overlays{};
};
