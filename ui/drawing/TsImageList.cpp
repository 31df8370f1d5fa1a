/*
 * Keeps pictures in one or more instances, each with its own cell size, colour kind, image bitmap
 * and optional monochrome mask, both selected into memory DCs of their own. The instances share
 * one image count and one allocation, so an index means the same cell in each. Create sets up the
 * list and its first instance before pictures can be added. Public draws choose the best fitting
 * instance and end in DrawInInstance, which combines mask, background, blend and overlay. One
 * spare cell behind the last image is kept for composing blends.
 */
#include "ui/drawing/TsImageList.h"

#include "platform/Sync.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/ImageListLock.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/PatternBrush.h"
#include "ui/drawing/RasterHelpers.h"
#include "ui/drawing/TempBitmap.h"
#include "ui/drawing/UIUtilities.h"
#include "ui/icons/ImageListIcon.h"
#include "ui/icons/TessaryIconSizeIterator.h"

#include <algorithm>
#include <memory>

namespace
{

// Cells in a row of each bitmap. The width thus depends on the cell size alone, and Grow can carry
// over the old pictures as whole rows.
constexpr int kPerRow = 4;
// Clears the destination where the source is 1 and keeps it elsewhere.
constexpr DWORD kDestinationAndNotSource = 0x00220326;
constexpr DWORD kPatternOrSource = 0x00FC008A;
// Where the pattern is 1 the destination stays, where it is 0 the source is copied.
constexpr DWORD kPatternWhereSet = 0x00AC0744;
// Paints the brush where the source is 1 and keeps the destination where it is 0. With a mask as
// source that means the transparent pixels.
constexpr DWORD kBrushWhereSourceSet = 0x00E20746;

// Maps a number of colours to the class that BestFitScore compares: 2 gives 1, 16 gives 4, and 256
// or more give 8, so high and true colour rank as equal.
int ColorClass(unsigned long long colors)
{
    if (colors < 4)
        return 1;
    if (colors < 8)
        return 2;
    if (colors < 16)
        return 3;
    if (colors < 256)
        return 4;
    return 8;
}

int BitsOfKind(UINT kind)
{
    return kind ? static_cast<int>(kind) : 4;
}

// The colours of a kind as the instance choice counts them, in which 32 bits wrap round to one colour.
unsigned long long ColorsOfKind(UINT kind)
{
    return 1ull << (kind ? kind % 32 : 4);
}

} // namespace

static_assert(sizeof(CTsImageList::drawParams) == 52);

CTsImageList::~CTsImageList()
{
    // Without a background colour the brush is the stock black one, which is not the list's to
    // delete.
    if (m_backgroundBrush && m_background != kNone)
        DeleteObject(m_backgroundBrush);
    for (instanceData* instance : m_instances)
    {
        if (instance->imageDC)
        {
            // A bitmap cannot be deleted while a DC has it selected, so the DC's first bitmap goes
            // back in before the list's own is deleted below.
            SelectObject(instance->imageDC, instance->firstImage);
            DeleteDC(instance->imageDC);
        }
        if (instance->maskDC)
        {
            SelectObject(instance->maskDC, instance->firstMask);
            DeleteDC(instance->maskDC);
        }
        if (instance->image)
            DeleteObject(instance->image);
        if (instance->mask)
            DeleteObject(instance->mask);
        delete instance;
    }
}

LONG CTsImageList::AddRef()
{
    return InterlockedIncrement(&m_references);
}

LONG CTsImageList::Release()
{
    // Kept in a local, since the member is gone once the object has deleted itself.
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return count;
}

CTsImageList::instanceData* CTsImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    CSingleLock lock(&ImageListLock(), true);
    if (flags == static_cast<UINT>(-1))
        flags = 0x09FF;
    m_flags = flags;
    // The step is at least four cells and is rounded up to whole rows: 5 becomes (5 + 3) / 4 * 4 =
    // 8.
    m_grow = grow > 3 ? grow & 0xFF : 4;
    m_grow = (m_grow + kPerRow - 1) / kPerRow * kPerRow;
    m_imageCount = 0;
    // One cell more than asked for, the spare one at index m_imageCount in which blended draws are
    // composed.
    m_allocated = initial + 1;
    m_blendColor = kNone;
    m_background = kNone;
    // Black is what a transparent draw expects in the transparent pixels when there is no
    // background, so cells cleared with this brush are ready for it.
    m_backgroundBrush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    m_solidBackground = true;
    return AddInstance(cx, cy, flags & kColorKind);
}

// Makes the bitmaps for `count` cells without touching the instance. The outputs are written just
// on success: until Detach the local objects own the bitmaps, so a failed mask frees the image
// too. Without kMask the mask comes out null.
bool CTsImageList::MakeBitmaps(const instanceData& instance, int count, HBITMAP& image, HBITMAP& mask) const
{
    const int width = kPerRow * instance.cx;
    // Rounded up to whole rows and at least one: 5 cells take 2 rows, 0 cells take 1.
    const int height = std::max((count + kPerRow - 1) / kPerRow, 1) * instance.cy;
    CBitmap madeImage;
    const bool made = instance.colorKind == kScreenColors
                          ? CreateCompatibleBitmapObject(madeImage, width, height)
                          : CreateDIBSectionBitmap(madeImage, width, height, BitsOfKind(instance.colorKind));
    if (!made)
        return false;
    CBitmap madeMask;
    if ((m_flags & kMask) && !madeMask.CreateBitmap(width, height, 1, 1, nullptr))
        return false;
    image = static_cast<HBITMAP>(madeImage.Detach());
    mask = static_cast<HBITMAP>(madeMask.Detach());
    return true;
}

// Adds a size to the list with room for m_allocated cells, as the other instances have. Pictures
// already in the list are not copied into it. Null when the size is not positive or a bitmap or DC
// cannot be made, and the list is then unchanged.
CTsImageList::instanceData* CTsImageList::AddInstance(int cx, int cy, UINT colorKind)
{
    CSingleLock lock(&ImageListLock(), true);
    auto instance = std::make_unique<instanceData>();
    instance->cx = cx;
    instance->cy = cy;
    instance->colorKind = colorKind;
    if (cx <= 0 || cy <= 0 || !MakeBitmaps(*instance, m_allocated, instance->image, instance->mask))
        return nullptr;
    instance->imageDC = CreateCompatibleDC(nullptr);
    instance->maskDC = instance->mask ? CreateCompatibleDC(nullptr) : nullptr;
    if (!instance->imageDC || (instance->mask && !instance->maskDC))
    {
        // The handles are released by hand, as in the list's destructor; deleting the structure
        // does not do it.
        if (instance->imageDC)
            DeleteDC(instance->imageDC);
        if (instance->maskDC)
            DeleteDC(instance->maskDC);
        DeleteObject(instance->image);
        if (instance->mask)
            DeleteObject(instance->mask);
        return nullptr;
    }
    ::SetTextColor(instance->imageDC, RGB(0, 0, 0));
    ::SetBkColor(instance->imageDC, RGB(255, 255, 255));
    instance->firstImage = SelectObject(instance->imageDC, instance->image);
    if (instance->maskDC)
        instance->firstMask = SelectObject(instance->maskDC, instance->mask);
    // Ownership passes to the list only after the pointer is stored, so the structure is still
    // freed if push_back throws.
    m_instances.push_back(instance.get());
    return instance.release();
}

// Replaces the bitmaps of all instances by ones for another number of cells. All new bitmaps are
// made before the first is swapped in, so a failure leaves the list as it was. With 8 cells
// allocated, 5 does nothing, while -5 shrinks the list to 5.
bool CTsImageList::Grow(int count)
{
    // A negative count is taken as it is; a positive one only grows.
    const int wanted = count < 0 ? -count : count;
    if (count >= 0 && m_allocated >= wanted)
        return true;
    std::vector<std::pair<HBITMAP, HBITMAP>> made;
    for (const instanceData* instance : m_instances)
    {
        HBITMAP image = nullptr;
        HBITMAP mask = nullptr;
        if (!MakeBitmaps(*instance, wanted, image, mask))
        {
            for (const auto& [madeImage, madeMask] : made)
            {
                DeleteObject(madeImage);
                if (madeMask)
                    DeleteObject(madeMask);
            }
            return false;
        }
        made.emplace_back(image, mask);
    }
    // Copies just the rows that hold pictures and fit the new size: 6 images growing to 20 cells
    // take (6 + 3) / 4 = 2 rows.
    const int rows = (std::min(wanted, m_imageCount) + kPerRow - 1) / kPerRow;
    for (size_t index = 0; index < m_instances.size(); ++index)
    {
        instanceData& instance = *m_instances[index];
        const auto [image, mask] = made[index];
        if (rows > 0)
        {
            // A bitmap can be selected into one DC at a time. This DC gives the new bitmaps back
            // at the end of the block, before the instance's own DCs select them.
            CMemoryDC copy;
            copy.SelectObject(image);
            copy.BitBlt(0, 0, kPerRow * instance.cx, rows * instance.cy, instance.imageDC, 0, 0, SRCCOPY);
            if (mask)
            {
                copy.SelectObject(mask);
                copy.BitBlt(0, 0, kPerRow * instance.cx, rows * instance.cy, instance.maskDC, 0, 0, SRCCOPY);
            }
        }
        // Selecting the new bitmap releases the old one, which can then be deleted. firstImage is
        // still the DC's original bitmap.
        SelectObject(instance.imageDC, image);
        DeleteObject(instance.image);
        instance.image = image;
        if (mask)
        {
            SelectObject(instance.maskDC, mask);
            DeleteObject(instance.mask);
            instance.mask = mask;
        }
    }
    m_blendColor = kNone;
    m_allocated = wanted;
    return true;
}

RECT CTsImageList::CellRect(const instanceData& instance, int index) const
{
    // With 16x16 cells index 6 lies in column 2 of row 1, at 32, 16. The index is not checked, and
    // blended draws pass m_imageCount to reach the spare cell.
    const int x = index % kPerRow * instance.cx;
    const int y = index / kPerRow * instance.cy;
    return RECT{x, y, x + instance.cx, y + instance.cy};
}

// Copies `count` neighbouring cells of a strip, starting at x, y, into one instance. The other
// instances get the room and the count, but no picture. A null image just raises the count, which
// is how ReplaceIcon appends. Returns the index, or -1 when an argument is out of range or there
// is no room.
int CTsImageList::Add(instanceData* instance, HBITMAP image, HBITMAP mask, int index, int count, int x, int y)
{
    CSingleLock lock(&ImageListLock(), true);
    if (!instance || index < 0 || count < 0)
        return -1;
    DIBSECTION added{};
    DIBSECTION own{};
    // Pixels of such an image are indices into the table, so the table is replaced just while no
    // picture depends on it and both depths agree.
    if (m_imageCount == 0 && DescribeSection(image, added) && added.dsBmih.biBitCount <= 8 &&
        DescribeSection(instance->image, own) && own.dsBmih.biBitCount == added.dsBmih.biBitCount)
    {
        // The first pictures bring their own colours.
        CMemoryDC source;
        source.SelectObject(image);
        RGBQUAD table[256];
        const UINT entries = GetDIBColorTable(source, 0, 256, table);
        SetDIBColorTable(instance->imageDC, 0, entries, table);
        m_blendColor = kNone;
    }
    // The extra cell keeps the spare one free. With 5 cells allocated and a step of 4, adding one
    // image at index 4 needs 6, so the list grows to 5 + 4 + 1 = 10.
    if (m_allocated < index + count + 1 && !Grow(m_allocated + std::max(count, m_grow) + 1))
        return -1;
    m_imageCount = std::max(m_imageCount, index + count);
    if (image)
    {
        CMemoryDC source;
        source.SelectObject(image);
        CMemoryDC sourceMask;
        if (mask)
            sourceMask.SelectObject(mask);
        for (int cell = 0; cell < count; ++cell)
        {
            const RECT to = CellRect(*instance, index + cell);
            ::BitBlt(instance->imageDC, to.left, to.top, instance->cx, instance->cy, source,
                     x + cell * instance->cx, y, SRCCOPY);
            if (mask && instance->mask)
                ::BitBlt(instance->maskDC, to.left, to.top, instance->cx, instance->cy, sourceMask,
                         x + cell * instance->cx, y, SRCCOPY);
        }
        // The source may have any colour in its transparent pixels; here they take the background,
        // as SetBkColor did for the earlier cells.
        if (mask && m_background != kNone)
            FillTransparent(*instance, index, count);
    }
    return index;
}

void CTsImageList::FillTransparent(const instanceData& instance, int first, int count) const
{
    if (!instance.maskDC)
        return;
    // The image DC keeps the black text and white background colours from AddInstance. They turn
    // the mask's 0 and 1 into black and white, so that the brush reaches the transparent pixels
    // alone.
    const HGDIOBJ old = SelectObject(instance.imageDC, m_backgroundBrush);
    for (int index = first; index < first + count; ++index)
    {
        const RECT cell = CellRect(instance, index);
        ::BitBlt(instance.imageDC, cell.left, cell.top, instance.cx, instance.cy, instance.maskDC, cell.left,
                 cell.top, kBrushWhereSourceSet);
    }
    SelectObject(instance.imageDC, old);
}

// Derives the mask from a key colour, then adds the bitmap's cells to the instance. The caller's
// bitmap is itself changed: its key pixels end up black. kDefault takes the top left pixel as the
// key.
int CTsImageList::AddMasked(instanceData* instance, int index, HBITMAP bitmap, COLORREF color)
{
    CSingleLock lock(&ImageListLock(), true);
    BITMAP description{};
    if (!instance || !GetObjectA(bitmap, sizeof description, &description))
        return -1;
    const int width = description.bmWidth;
    const int height = description.bmHeight;
    CBitmap mask;
    if (!mask.CreateBitmap(width, height, 1, 1, nullptr))
        return -1;
    {
        // Both DCs end with this block, because Add selects the same two bitmaps into DCs of its
        // own, and that fails while they are still selected here.
        CMemoryDC imageDC;
        CMemoryDC maskDC;
        imageDC.SelectObject(bitmap);
        maskDC.SelectObject(&mask);
        if (color == kDefault)
            color = imageDC.GetPixel(0, 0);

        // A palette image is told apart by its table, so that near colours do not count as the key.
        DIBSECTION section{};
        RGBQUAD saved[256];
        UINT entries = 0;
        if (DescribeSection(bitmap, section) && section.dsBmih.biBitCount <= 8)
        {
            entries = GetDIBColorTable(imageDC, 0, 256, saved);
            RGBQUAD keyed[256];
            for (UINT entry = 0; entry < entries; ++entry)
            {
                const bool key =
                    RGB(saved[entry].rgbRed, saved[entry].rgbGreen, saved[entry].rgbBlue) == color;
                const BYTE value = key ? 255 : 0;
                keyed[entry] = RGBQUAD{value, value, value, 0};
            }
            SetDIBColorTable(imageDC, 0, entries, keyed);
        }
        // Converting to monochrome gives 1 for pixels equal to this colour: white in the temporary
        // table, otherwise the key itself. The mask is therefore 1 where the image is transparent.
        imageDC.SetBkColor(entries ? RGB(255, 255, 255) : color);
        maskDC.BitBlt(0, 0, width, height, imageDC, 0, 0, SRCCOPY);
        // The real colours come back before the key's pixels are made black, which is index 0 of a table.
        if (entries)
            SetDIBColorTable(imageDC, 0, entries, saved);
        // With these colours the mask's 1 becomes white and its 0 black, so the next copy clears
        // the key pixels and leaves the others alone.
        imageDC.SetBkColor(RGB(255, 255, 255));
        imageDC.SetTextColor(RGB(0, 0, 0));
        imageDC.BitBlt(0, 0, width, height, maskDC, 0, 0, kDestinationAndNotSource);
    }
    // A remainder is dropped: a strip 70 pixels wide with cells of 16 adds 4 images.
    return Add(instance, bitmap, mask, index, width / instance->cx);
}

// Appends to the first instance and returns the index of the first new image, or -1 while the list
// has no instance.
int CTsImageList::AppendBitmap(HBITMAP bitmap, COLORREF color)
{
    if (m_instances.empty())
        return -1;
    return AddMasked(m_instances.front(), m_imageCount, bitmap, color);
}

// Draws the icon into the cell of each instance at that instance's size. An index of -1 appends a
// new image first. Returns the index used, or -1 on failure.
int CTsImageList::ReplaceIcon(int index, HICON icon)
{
    if (m_instances.empty() || !icon || index < -1 || index >= m_imageCount)
        return -1;
    if (index == -1)
    {
        index = m_imageCount;
        if (Add(m_instances.front(), nullptr, nullptr, index, 1) < 0)
            return -1;
    }
    for (instanceData* instance : m_instances)
    {
        // The icon leaves its transparent pixels alone, so the cell is first cleared to the
        // background or, without one, to black.
        const RECT cell = CellRect(*instance, index);
        ::FillRect(instance->imageDC, &cell, m_backgroundBrush);
        const auto copy = static_cast<HICON>(
            CopyImage(icon, IMAGE_ICON, instance->cx, instance->cy, LR_COPYFROMRESOURCE | LR_COPYRETURNORG));
        if (!copy)
            return -1;
        DrawIconEx(instance->imageDC, cell.left, cell.top, copy, instance->cx, instance->cy, 0, nullptr,
                   DI_NORMAL);
        if (instance->maskDC)
            DrawIconEx(instance->maskDC, cell.left, cell.top, copy, instance->cx, instance->cy, 0, nullptr,
                       DI_MASK);
        // With LR_COPYRETURNORG the copy may be the caller's own icon, which must not be destroyed
        // here.
        if (copy != icon)
            DestroyIcon(copy);
    }
    return index;
}

// Copies the top left part of the bitmaps into the cell of each instance, at the instance's size
// and without scaling. A null mask leaves the mask cells as they are.
bool CTsImageList::Replace(int index, HBITMAP image, HBITMAP mask)
{
    CSingleLock lock(&ImageListLock(), true);
    if (index < 0 || index >= m_imageCount)
        return false;
    CMemoryDC source;
    source.SelectObject(image);
    CMemoryDC sourceMask;
    if (mask)
        sourceMask.SelectObject(mask);
    for (instanceData* instance : m_instances)
    {
        const RECT to = CellRect(*instance, index);
        ::BitBlt(instance->imageDC, to.left, to.top, instance->cx, instance->cy, source, 0, 0, SRCCOPY);
        if (mask && instance->maskDC)
            ::BitBlt(instance->maskDC, to.left, to.top, instance->cx, instance->cy, sourceMask, 0, 0,
                     SRCCOPY);
    }
    return true;
}

void CTsImageList::MoveCell(int to, int from)
{
    for (instanceData* instance : m_instances)
    {
        const RECT target = CellRect(*instance, to);
        const RECT source = CellRect(*instance, from);
        ::BitBlt(instance->imageDC, target.left, target.top, instance->cx, instance->cy, instance->imageDC,
                 source.left, source.top, SRCCOPY);
        if (instance->maskDC)
            ::BitBlt(instance->maskDC, target.left, target.top, instance->cx, instance->cy, instance->maskDC,
                     source.left, source.top, SRCCOPY);
    }
}

bool CTsImageList::Remove(int index)
{
    CSingleLock lock(&ImageListLock(), true);
    if (index == -1)
    {
        // The count is cleared first, so that Grow has no rows to carry over when it shrinks the
        // bitmaps to one step.
        m_imageCount = 0;
        return Grow(-m_grow);
    }
    if (index < 0 || index >= m_imageCount)
        return false;
    // Going upwards, each cell is copied down before it is overwritten. Removing 1 of 4 images
    // moves 2 to 1 and 3 to 2, and what was in cell 3 is then outside the count.
    for (int cell = index; cell + 1 < m_imageCount; ++cell)
        MoveCell(cell, cell + 1);
    --m_imageCount;
    return true;
}

bool CTsImageList::SetImageCount(int count)
{
    CSingleLock lock(&ImageListLock(), true);
    // The negative count makes Grow allocate exactly this many cells and the spare one, so a
    // smaller count gives memory back.
    if (count < 0 || !Grow(-(count + 1)))
        return false;
    m_imageCount = count;
    return true;
}

// Changes the background and repaints the transparent pixels of all cells to match. Returns the
// previous colour, and does nothing when the colour is the same.
COLORREF CTsImageList::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_background;
    if (color == previous)
        return previous;
    if (m_backgroundBrush && m_background != kNone)
        DeleteObject(m_backgroundBrush);
    m_background = color;
    if (color == kNone || (m_flags & kNoBitmaps) || m_instances.empty())
    {
        m_backgroundBrush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        m_solidBackground = true;
    }
    else
    {
        m_backgroundBrush = CreateSolidBrush(color);
        // False when the image DC can show the colour only approximately. DrawInInstance then
        // mixes the background in for each opaque draw instead of copying the cell as it is.
        m_solidBackground = GetNearestColor(m_instances.front()->imageDC, color) == color;
    }
    // As in the system's lists, the cells' transparent pixels show the background, so that an opaque draw
    // on it is one copy.
    if (!(m_flags & kNoBitmaps))
    {
        // With kNone the brush is black by now, so the cells return to the black transparent
        // pixels that a draw without background relies on.
        for (const instanceData* instance : m_instances)
            FillTransparent(*instance, 0, m_imageCount);
    }
    return previous;
}

bool CTsImageList::GetImageRect(const instanceData* instance, int index, RECT& rect) const
{
    if (!instance || index < 0 || index >= m_imageCount)
        return false;
    rect = CellRect(*instance, index);
    return true;
}

// Returns the instance with the lowest score, the earlier one on a tie, and null just for a list
// without instances. Asked for 24x24 at equal colours, a 16x16 instance scores 16 + 16 = 32 and a
// 32x32 one 8 + 8 = 16, so the larger wins. A size of 0 favours the smallest.
const CTsImageList::instanceData* CTsImageList::SelectInstance(int cx, int cy, int bits) const
{
    const int wanted = ColorClass(1ull << (bits ? bits : 4));
    const instanceData* best = nullptr;
    int bestScore = 0;
    for (const instanceData* instance : m_instances)
    {
        const int score = BestFitScore(instance->cx, instance->cy,
                                       ColorClass(ColorsOfKind(instance->colorKind)), cx, cy, wanted);
        if (!best || score < bestScore)
        {
            best = instance;
            bestScore = score;
            if (score == 0)
                break;
        }
    }
    return best;
}

// Compares areas, not sides; the earlier instance wins a tie, and an empty list gives 0x0.
SIZE CTsImageList::GetLargestSize() const
{
    SIZE largest{0, 0};
    for (const instanceData* instance : m_instances)
    {
        if (instance->cx * instance->cy > largest.cx * largest.cy)
            largest = SIZE{instance->cx, instance->cy};
    }
    return largest;
}

bool CTsImageList::DrawImage(int index, CDC* dc, int x, int y, int cx, int cy, COLORREF background,
                             COLORREF foreground, UINT style)
{
    drawParams params;
    params.i = index;
    params.hdcDst = dc->m_hDC;
    params.x = x;
    params.y = y;
    params.cx = cx;
    params.cy = cy;
    params.rgbBk = background;
    params.rgbFg = foreground;
    params.fStyle = style;
    return DrawIndirect(params);
}

bool CTsImageList::Draw(int index, HDC dc, int x, int y, UINT style)
{
    // Fields not set here, cbSize among them, keep the values a new drawParams has; DrawIndirect
    // refuses a wrong cbSize.
    drawParams params;
    params.i = index;
    params.hdcDst = dc;
    params.x = x;
    params.y = y;
    params.fStyle = style;
    return DrawIndirect(params);
}

// Puts the image mixed with a colour at 0, 0 of the scratch DC. A palette image is mixed in a copy
// of its colour table, others by covering part of their pixels with the colour. The mask plays no
// part here: DrawInInstance applies it afterwards.
bool CTsImageList::Blend(const drawParams& params, const instanceData& instance, HDC scratch, POINT from,
                         SIZE size, UINT style, COLORREF foreground)
{
    const COLORREF color = foreground == kDefault ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    DIBSECTION section{};
    const bool palette = DescribeSection(instance.image, section) && section.dsBmih.biBitCount <= 8;
    const bool paletteDestination = GetColorDepth(params.hdcDst) <= 8;
    // Images of fewer than 8 bits take the pattern way when the destination has 8 bits or fewer.
    if (palette && !(paletteDestination && section.dsBmih.biBitCount != 8))
    {
        const int percent = style & kBlend50 ? 50 : 25;
        // A copy of the table, so the blend leaves the list's own colours as they are.
        DibInfo info = DescribeColors(instance.imageDC, section);
        BlendColorTable(info.colors.data(), color, percent, static_cast<int>(info.header.biClrUsed));
        // The bits are read directly below, so drawing that GDI has batched must reach them first.
        GdiFlush();
        // Source rows are counted from the bottom here: in a bitmap 64 high, 16 rows from 16 down
        // start at 64 - (16 + 16) = 32.
        const int sourceY = section.dsBmih.biHeight - (from.y + size.cy);
        StretchDIBits(scratch, 0, 0, size.cx, size.cy, from.x, sourceY, size.cx, size.cy, section.dsBm.bmBits,
                      info.Get(), DIB_RGB_COLORS, SRCCOPY);
        return true;
    }
    HBRUSH fill = nullptr;
    bool ownFill = false;
    if (foreground == kDefault)
    {
        fill = GetSysColorBrush(COLOR_HIGHLIGHT);
    }
    else if (foreground == kNone || foreground == m_background)
    {
        fill = m_backgroundBrush;
    }
    else
    {
        // The one brush here that is made for this call and must be deleted; the others belong to
        // the system or the list.
        fill = CreateSolidBrush(color);
        ownFill = true;
    }
    const RECT area{0, 0, size.cx, size.cy};
    ::FillRect(scratch, &area, fill);
    if (ownFill)
        DeleteObject(fill);
    // Copies image pixels through the gaps of the pattern and leaves the fill elsewhere. The brush
    // is taken out of the DC again before its pattern object ends and unlocks the shared handle.
    const auto drawThrough = [&](HBRUSH pattern) {
        const HGDIOBJ old = SelectObject(scratch, pattern);
        ::BitBlt(scratch, 0, 0, size.cx, size.cy, instance.imageDC, from.x, from.y, kPatternWhereSet);
        SelectObject(scratch, old);
    };
    if (style & kBlend50)
    {
        C25PercentBrush pattern;
        drawThrough(pattern);
    }
    else
    {
        C50PercentBrush pattern;
        drawThrough(pattern);
    }
    return true;
}

// The checked way into drawing. The lock is held for the whole draw, overlay included, since the
// spare cell and the scratch bitmap are shared.
bool CTsImageList::DrawIndirect(const drawParams& params)
{
    CSingleLock lock(&ImageListLock(), true);
    if (params.cbSize != sizeof(drawParams) || params.i < 0 || params.i >= m_imageCount ||
        m_instances.empty())
        return false;
    // Asking for 1 bit means colour class 1. A 32-bit instance counts as class 1 too and costs
    // nothing, while a 24-bit one of the same size costs 28.
    return DrawInInstance(params, *SelectInstance(params.cx, params.cy, 1));
}

// Draws one cell of the given instance. `source` and `mask` start at the list's own cell and are
// turned to the scratch bitmap or the spare cell for a blend. Once ownCell is false, the source is
// a copy that later steps may write to. The caller holds the lock and has checked the index.
bool CTsImageList::DrawInInstance(const drawParams& params, const instanceData& instance)
{
    const RECT cell = CellRect(instance, params.i);
    POINT from{cell.left + params.xBitmap, cell.top + params.yBitmap};
    // An extent of 0 means the rest of the cell: 16 wide with an offset of 4 draws 12.
    const SIZE size{params.cx ? params.cx : instance.cx - params.xBitmap,
                    params.cy ? params.cy : instance.cy - params.yBitmap};
    UINT style = params.fStyle;
    COLORREF background = params.rgbBk;
    if (!(style & kDrawMask))
    {
        if (background == kDefault)
            background = m_background;
        if (background == kNone)
            style |= kTransparent;
    }
    if (style & kDisabled)
    {
        // The overlay still appears in its normal colours, as DrawOverlay does not pass kDisabled
        // on.
        Emboss(params, instance, from, size);
        DrawOverlay(params, instance, style);
        return true;
    }

    const HDC destination = params.hdcDst;
    HDC source = instance.imageDC;
    POINT sourcePoint = from;
    HDC mask = instance.maskDC;
    POINT maskPoint = from;
    bool ownCell = true;

    CMemoryDC scratch;
    std::unique_ptr<CTempBitmap> scratchBitmap;
    // Borrows the shared bitmap on first need and keeps it until the draw ends; a second call
    // changes nothing.
    const auto useScratch = [&] {
        if (!scratchBitmap)
        {
            scratchBitmap = std::make_unique<CTempBitmap>(destination, size.cx, size.cy);
            scratch.SelectObject(scratchBitmap.get());
        }
    };

    if (style & kBlend)
    {
        useScratch();
        // A foreground of kNone asks for a blend with what is already on the destination. 16-bit
        // images are averaged with it; when that is not possible, the next branch thins out the
        // mask instead.
        if (params.rgbFg == kNone && instance.mask && instance.colorKind == 16 && !(style & kDrawMask) &&
            AverageWithDestination(params, instance, from, size))
        {
            // The spare cell holds the translucent image; the image's own mask still applies.
            const RECT spare = CellRect(instance, m_imageCount);
            sourcePoint = POINT{spare.left, spare.top};
            style |= kTransparent;
            ownCell = false;
        }
        else if (params.rgbFg == kNone && instance.mask)
        {
            // A copy, because the transparent draw below blacks out pixels of a blended source,
            // and the list's own cell must keep them.
            scratch.BitBlt(0, 0, size.cx, size.cy, instance.imageDC, from.x, from.y, SRCCOPY);
            // Every other pixel of the spare cell's mask becomes transparent.
            const RECT spare = CellRect(instance, m_imageCount);
            {
                C50PercentBrush pattern;
                const HGDIOBJ old = SelectObject(instance.maskDC, pattern);
                ::BitBlt(instance.maskDC, spare.left, spare.top, size.cx, size.cy, instance.maskDC, from.x,
                         from.y, kPatternOrSource);
                SelectObject(instance.maskDC, old);
            }
            maskPoint = POINT{spare.left, spare.top};
            style |= kTransparent;
        }
        else
        {
            Blend(params, instance, scratch, from, size, style, params.rgbFg);
        }
        // Still true for the branches that left their result in the scratch bitmap; the averaged
        // image lies in the spare cell and has set its own source point.
        if (ownCell)
        {
            source = scratch;
            sourcePoint = POINT{0, 0};
            ownCell = false;
        }
    }

    // The monochrome mask is drawn with these colours: 0 becomes black and 1 white. The AND and OR
    // steps below depend on that.
    const COLORREF oldText = ::SetTextColor(destination, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(destination, RGB(255, 255, 255));
    if (style & kDrawMask)
    {
        // Without a mask nothing is drawn for kDrawMask.
        if (mask)
            ::BitBlt(destination, params.x, params.y, size.cx, size.cy, mask, maskPoint.x, maskPoint.y,
                     style & kUseRop        ? params.dwRop
                     : style & kTransparent ? SRCAND
                                            : SRCCOPY);
    }
    else if (style & kDrawImage)
    {
        // Matters for a monochrome destination, where pixels equal to the source's background
        // colour become 1 and all others 0.
        const COLORREF previous = ::SetBkColor(source, background == kNone ? RGB(255, 255, 255) : background);
        ::BitBlt(destination, params.x, params.y, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y,
                 style & kUseRop ? params.dwRop : SRCCOPY);
        ::SetBkColor(source, previous);
    }
    else if ((style & kTransparent) && mask)
    {
        // The transparent pixels are already white here, so no copy is needed. The mask first
        // turns the opaque area of the destination white, then ANDing the image fills that area
        // and leaves the rest unchanged.
        if (ownCell && m_background == RGB(255, 255, 255))
        {
            ::BitBlt(destination, params.x, params.y, size.cx, size.cy, mask, maskPoint.x, maskPoint.y,
                     MERGEPAINT);
            ::BitBlt(destination, params.x, params.y, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y,
                     SRCAND);
        }
        else
        {
            // A blended copy has coloured its transparent pixels, and the cells of a list with a background
            // hold that colour there: black them, in a copy, so that only the opaque pixels reach the
            // destination.
            if (!ownCell || (m_background != kNone && m_background != RGB(0, 0, 0)))
            {
                // A blended source is already a copy and can be blacked in place. The mask then
                // cuts a black hole into the destination, and ORing the image fills it.
                if (ownCell)
                {
                    useScratch();
                    scratch.BitBlt(0, 0, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y, SRCCOPY);
                    source = scratch;
                    sourcePoint = POINT{0, 0};
                }
                ::BitBlt(source, sourcePoint.x, sourcePoint.y, size.cx, size.cy, mask, maskPoint.x,
                         maskPoint.y, kDestinationAndNotSource);
            }
            ::BitBlt(destination, params.x, params.y, size.cx, size.cy, mask, maskPoint.x, maskPoint.y,
                     SRCAND);
            ::BitBlt(destination, params.x, params.y, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y,
                     SRCPAINT);
        }
    }
    else if (!mask || (ownCell && background == m_background && m_solidBackground))
    {
        ::BitBlt(destination, params.x, params.y, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y,
                 SRCCOPY);
    }
    else
    {
        // The background goes into the transparent pixels of a copy, never of the list's own cell, whose
        // transparent pixels the next transparent draw relies on.
        if (ownCell)
        {
            useScratch();
            scratch.BitBlt(0, 0, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y, SRCCOPY);
            source = scratch;
            sourcePoint = POINT{0, 0};
        }
        // The background is a real colour here: kNone has set kTransparent, and with a mask that
        // is drawn further up.
        const HBRUSH brush = CreateSolidBrush(background);
        SetBrushOrgEx(source, params.x - sourcePoint.x, params.y - sourcePoint.y, nullptr);
        const HGDIOBJ old = SelectObject(source, brush);
        // These colours turn the mask's 1 into white, so the brush fills the transparent pixels
        // and the image keeps the opaque ones.
        const COLORREF text = ::SetTextColor(source, RGB(0, 0, 0));
        const COLORREF back = ::SetBkColor(source, RGB(255, 255, 255));
        ::BitBlt(source, sourcePoint.x, sourcePoint.y, size.cx, size.cy, mask, maskPoint.x, maskPoint.y,
                 kBrushWhereSourceSet);
        ::SetTextColor(source, text);
        ::SetBkColor(source, back);
        SelectObject(source, old);
        DeleteObject(brush);
        ::BitBlt(destination, params.x, params.y, size.cx, size.cy, source, sourcePoint.x, sourcePoint.y,
                 SRCCOPY);
    }
    ::SetTextColor(destination, oldText);
    ::SetBkColor(destination, oldBack);
    DrawOverlay(params, instance, style);
    return true;
}

// Writes the average of the image and the destination under it into the spare cell. False, with
// the spare cell untouched, unless the image is a 16-bit section with 5 bits a channel; the caller
// then uses the patterned mask.
bool CTsImageList::AverageWithDestination(const drawParams& params, const instanceData& instance, POINT from,
                                          SIZE size)
{
    DIBSECTION section{};
    if (!DescribeSection(instance.image, section) || section.dsBmih.biBitCount != 16)
        return false;
    // The system may describe a 5-5-5 section by its channel masks.
    const bool fiveFiveFive =
        section.dsBmih.biCompression == BI_RGB ||
        (section.dsBmih.biCompression == BI_BITFIELDS && section.dsBitfields[0] == 0x7C00 &&
         section.dsBitfields[1] == 0x03E0 && section.dsBitfields[2] == 0x001F);
    if (!fiveFiveFive)
        return false;
    // What lies under the image, in the same 5-5-5 form.
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, so row y starts at y * rowWords.
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    CBitmap under;
    if (!CreateDIBSectionObject(under, nullptr, &info, DIB_RGB_COLORS, &memory))
        return false;
    {
        CMemoryDC dc;
        dc.SelectObject(&under);
        dc.BitBlt(0, 0, size.cx, size.cy, params.hdcDst, params.x, params.y, SRCCOPY);
    }
    // The copy above must have reached the bitmap's memory before it is read directly.
    GdiFlush();
    // Clears the bits that the shift pushes into the neighbouring channel. White, 0x7FFF, halves
    // to 0x3DEF, and two such halves add up to 0x7BDE, 30 of 31 in each channel, so no channel can
    // overflow.
    constexpr WORD kHalfChannels = 0x3DEF;
    // Rows of a DIB are padded to 32 bits, so 15 pixels take 16 words.
    const int rowWords = (size.cx + 1) / 2 * 2;
    const int imageRowWords = section.dsBm.bmWidthBytes / 2;
    const int imageHeight = std::abs(section.dsBmih.biHeight);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    const auto* background = static_cast<const WORD*>(memory);
    auto* image = static_cast<WORD*>(section.dsBm.bmBits);
    const RECT spare = CellRect(instance, m_imageCount);
    // In a bottom-up section the top row comes last in memory: with a height of 64, row 0 is row
    // 63 there.
    const auto row = [&](int y) { return bottomUp ? imageHeight - 1 - y : y; };
    // The size comes from the caller and may exceed a cell, so the rows stop at the end of the
    // bitmap and the columns at the cell's width.
    for (int y = 0; y < size.cy && spare.top + y < imageHeight && from.y + y < imageHeight; ++y)
    {
        const WORD* imageRow = image + row(from.y + y) * imageRowWords + from.x;
        WORD* spareRow = image + row(spare.top + y) * imageRowWords + spare.left;
        const WORD* backgroundRow = background + y * rowWords;
        for (int x = 0; x < size.cx && x < instance.cx; ++x)
            spareRow[x] = static_cast<WORD>(((imageRow[x] >> 1) & kHalfChannels) +
                                            ((backgroundRow[x] >> 1) & kHalfChannels));
    }
    return true;
}

void CTsImageList::Emboss(const drawParams& params, const instanceData& instance, POINT from, SIZE size)
{
    ::Emboss(params.hdcDst, {params.x, params.y}, size, instance.imageDC, instance.maskDC, from);
}

// Draws the overlay whose number, counted from 1, stands in the style; 0 means none. It is drawn
// by DrawInInstance again, with a style that takes over no overlay number from this one.
void CTsImageList::DrawOverlay(const drawParams& params, const instanceData& instance, UINT style)
{
    const UINT number = (style & kOverlayMask) >> 8;
    if (number < 1 || number > m_overlays.size())
        return;
    const overlayInfo& overlay = m_overlays[number - 1];
    if (overlay.image < 0 || overlay.image >= m_imageCount || overlay.box.right <= 0 ||
        overlay.box.bottom <= 0)
        return;
    // The box holds an offset and then a width and height in right and bottom. With {8, 8, 8, 8}
    // an image at 100, 50 gets its overlay at 108, 58, 8 pixels each way.
    drawParams over = params;
    over.i = overlay.image;
    over.x = params.x + overlay.box.left;
    over.y = params.y + overlay.box.top;
    over.xBitmap = overlay.box.left;
    over.yBitmap = overlay.box.top;
    over.cx = overlay.box.right;
    over.cy = overlay.box.bottom;
    // kDrawMask is passed on so that a mask draw, as in GetIcon, takes in the overlay's shape as
    // well.
    over.fStyle = (style & kDrawMask) | kTransparent | overlay.style;
    DrawInInstance(over, instance);
}

// Appends a strip with a ready mask to the first instance. A strip narrower than one cell is
// refused, and the returned index is that of the first new image.
int CTsImageList::AddWithMask(HBITMAP image, HBITMAP mask)
{
    if (m_instances.empty())
        return -1;
    instanceData* first = m_instances.front();
    BITMAP description{};
    if (!GetObjectA(image, sizeof description, &description) || description.bmWidth < first->cx)
        return -1;
    return Add(first, image, mask, m_imageCount, description.bmWidth / first->cx);
}

// Sets the list up from a loaded strip whose height is the cell height. A cx of 0 means square
// cells: 64x16 gives four of 16x16. With a maskColor of kNone the list has no mask.
bool CTsImageList::LoadImage(HMODULE module, LPCSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                             UINT flags)
{
    CSingleLock lock(&ImageListLock(), true);
    CBitmap bitmap;
    // The loaded bitmap belongs to this local object and goes with it, as the list keeps copies of
    // its cells.
    if (!bitmap.Attach(::LoadImageA(module, name, type, 0, 0, flags)))
        return false;
    const SIZE size = GetBitmapSize(bitmap);
    if (cx == 0)
        cx = size.cy;
    if (cx <= 0 || size.cy <= 0)
        return false;
    DIBSECTION section{};
    // A device's bitmap is kept in the screen's colours.
    const UINT colorKind = DescribeSection(bitmap, section) ? section.dsBmih.biBitCount : kScreenColors;
    // Taking over the section's depth lets Add adopt the colour table of a palette strip.
    const UINT listFlags = (maskColor == kNone ? 0 : kMask) | colorKind;
    instanceData* first = Create(cx, size.cy, listFlags, size.cx / cx, grow);
    if (!first)
        return false;
    if (maskColor == kNone)
        return Add(first, bitmap, nullptr, 0, size.cx / cx) >= 0;
    return AddMasked(first, 0, bitmap, maskColor) >= 0;
}

// Makes an image usable as overlay number `overlay`, from 1 up. The mask of the first instance is
// searched for the smallest box round the opaque pixels, so that DrawOverlay can draw just that
// part.
bool CTsImageList::SetOverlayImage(int image, int overlay)
{
    if (m_instances.empty() || !m_instances.front()->maskDC || image < 0 || image >= m_imageCount ||
        overlay < 1 || overlay > static_cast<int>(m_overlays.size()))
        return false;
    const instanceData& first = *m_instances.front();
    const RECT cell = CellRect(first, image);
    // Starts inside out, so that the first opaque pixel sets all four sides; right stays -1 when
    // there is none.
    RECT box{first.cx, first.cy, -1, -1};
    const auto opaque = [&](int x, int y) {
        return GetPixel(first.maskDC, cell.left + x, cell.top + y) == 0;
    };
    for (int y = 0; y < first.cy; ++y)
    {
        for (int x = 0; x < first.cx; ++x)
        {
            if (opaque(x, y))
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                       std::max<LONG>(box.bottom, y)};
        }
    }
    overlayInfo& info = m_overlays[static_cast<size_t>(overlay - 1)];
    info.image = image;
    info.style = 0;
    if (box.right < 0)
    {
        // A wholly transparent image is accepted, and DrawOverlay skips it because of the empty
        // box.
        info.box = {0, 0, 0, 0};
        return true;
    }
    // Both edges are inside the box, hence the 1: from 8 to 15 is a width of 8.
    info.box = {box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1};
    bool filled = true;
    for (int y = box.top; filled && y <= box.bottom; ++y)
    {
        for (int x = box.left; filled && x <= box.right; ++x)
            filled = opaque(x, y);
    }
    // A box without transparent pixels needs no mask and can be drawn as a plain copy.
    if (filled)
        info.style = kDrawImage;
    return true;
}

bool CTsImageList::GetInstanceSize(const instanceData* instance, int* cx, int* cy) const
{
    if (!instance || !cx || !cy)
        return false;
    *cx = instance->cx;
    *cy = instance->cy;
    return true;
}

CIconSizeIterator* CTsImageList::CreateSizeIterator() const
{
    // Handed to the caller as a plain pointer; the list keeps no hold on it. The sizes come in the
    // order the instances were added.
    auto* sizes = new CTessaryIconSizeIterator;
    for (const instanceData* instance : m_instances)
        sizes->Append({instance->cx, instance->cy, static_cast<int>(instance->colorKind)});
    return sizes;
}

// Chooses the instance by size alone and ignores the unnamed argument. The bitmaps stay the list's
// own and selected in its DCs, so the caller must not delete them, and they are replaced when the
// list grows.
bool CTsImageList::GetImageInfo(int index, int cx, int cy, int, imageInfo& info) const
{
    const instanceData* instance = SelectInstance(cx, cy, 1);
    if (!instance || index < 0 || index >= m_imageCount)
        return false;
    info = {instance->image, instance->mask, CellRect(*instance, index)};
    return true;
}

// Draws the image twice, once as a mask and once in colour, and makes an icon from the two. The
// size is that of the best fitting instance, not necessarily the one asked for.
HICON CTsImageList::GetIcon(int index, int cx, int cy, UINT style)
{
    const instanceData* instance = SelectInstance(cx, cy, 1);
    if (!instance || index < 0 || index >= m_imageCount)
        return nullptr;
    const int width = instance->cx;
    const int height = instance->cy;
    CBitmap mask;
    CBitmap color;
    if (!mask.CreateBitmap(width, height, 1, 1, nullptr) ||
        !CreateCompatibleBitmapObject(color, width, height))
        return nullptr;
    {
        // The DC ends with this block, so neither bitmap is still selected when the icon is made
        // from them.
        CSingleLock lock(&ImageListLock(), true);
        CMemoryDC dc;
        drawParams params;
        params.i = index;
        params.hdcDst = dc;
        params.cx = width;
        params.cy = height;
        dc.SelectObject(&mask);
        dc.PatBlt(0, 0, width, height, WHITENESS);
        params.fStyle = style | kDrawMask;
        DrawInInstance(params, *instance);
        dc.SelectObject(&color);
        // The transparent draw leaves black round the image, and black outside the mask leaves the
        // screen unchanged when the icon is drawn.
        dc.PatBlt(0, 0, width, height, BLACKNESS);
        params.fStyle = style | kTransparent;
        DrawInInstance(params, *instance);
    }
    ICONINFO info = {TRUE, 0, 0, mask, color};
    // The system copies both bitmaps, so the local ones can go. The icon is the caller's to
    // destroy.
    return CreateIconIndirect(&info);
}

CRefPtr<CIcon> CTsImageList::GetImageIcon(int index)
{
    return MakeRef<CImageListIcon>(this, index);
}

// Draws an image of another list into an existing cell of this list's first instance, colours
// first and then the mask, with the instance's own DCs as the destinations.
bool CTsImageList::CopyDitherImage(int index, int x, int y, CTsImageList* source, int sourceIndex, UINT style)
{
    if (m_instances.empty() || index < 0 || index >= m_imageCount)
        return false;
    const instanceData& first = *m_instances.front();
    const RECT cell = CellRect(first, index);
    drawParams params;
    params.i = sourceIndex;
    params.hdcDst = first.imageDC;
    params.x = cell.left + x;
    params.y = cell.top + y;
    params.cx = first.cx;
    params.cy = first.cy;
    params.rgbBk = kDefault;
    params.rgbFg = kNone;
    // The overlay number is all that is taken from the caller's style. kDrawImage copies the whole
    // picture, transparent pixels included, as the mask follows separately.
    params.fStyle = (style & kOverlayMask) | kDrawImage;
    if (!source->DrawIndirect(params))
        return false;
    if (first.maskDC)
    {
        params.hdcDst = first.maskDC;
        // The blend is asked for just on screens of at most 8 bits.
        params.fStyle = (style & kOverlayMask) | kDrawMask | (GetScreenColorDepth() <= 8 ? kBlend50 : 0);
        source->DrawIndirect(params);
    }
    return true;
}
