/*
 * Stores an icon as pairs of mask and colour bitmaps and draws it by cutting the shape out of the
 * destination with the mask, then ORing the colour in. There are two stores: a list of entries by
 * size and depth, and a single attached image that drawing prefers when it is present. For an
 * entry, Draw and DrawInRect choose through SelectEntry, blend the highlight into a scratch bitmap
 * if asked, and finish in DrawPair. The colour must be black wherever the mask is transparent, so
 * the tinting steps keep or restore that black.
 */
#include "ui/icons/TessaryIcon.h"

#include "framework/utilities/ByteOrder.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/PatternBrush.h"
#include "ui/drawing/RasterHelpers.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/drawing/UIUtilities.h"
#include "ui/icons/TessaryIconSizeIterator.h"

#include <array>
#include <cstring>

IMPLEMENT_DYNCREATE(CTessaryIcon, CIcon)

namespace
{

// RGB leaves the top byte zero, so neither this value nor kNoColor can collide with a colour made
// by it. ResolveColor turns both into the highlight colour.
constexpr COLORREF kDefaultColor = 0xFF000000;
constexpr COLORREF kNoColor = 0xFFFFFFFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Where the pattern is 1 the destination stays; where 0 the source is taken.
constexpr DWORD kSourceThroughPattern = 0x00AC0744;
// Keeps the destination where the source is black and makes it black where the source is white.
constexpr DWORD kDestinationAndNotSource = 0x00220326;
// The size of a BITMAPINFOHEADER, the one header that LoadFromModule accepts.
constexpr DWORD kInformationHeaderSize = 40;

struct CheckerboardBrush
{
    CBrush brush;

    CheckerboardBrush()
    {
        // CreateBitmap expects rows padded to 16 bits, so each 8-pixel row takes a whole WORD with
        // its pixels in the low byte. 0x55 is 01010101 and 0xAA is 10101010, which shifts the
        // pattern by one pixel from row to row.
        const std::array<WORD, 8> rows = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap pattern;
        // The brush keeps its own copy of the pattern, so the bitmap may go when the constructor
        // ends.
        if (pattern.CreateBitmap(8, 8, 1, 1, rows.data()))
            brush.CreatePatternBrush(pattern);
    }
};

// Made on the first draw that needs it and kept until the program ends.
HBRUSH Checkerboard()
{
    static CheckerboardBrush checkerboard;
    return checkerboard.brush;
}

// Mono sources draw their 0 bits black and their 1 bits white.
void SetMonochromeColors(HDC dc)
{
    SetTextColor(dc, 0);
    SetBkColor(dc, kWhite);
}

// A highlighted copy is highlighted where the icon is transparent too; ORed onto the destination there it
// would tint a box around the icon. Those pixels become black again.
void ClearTransparentPixels(HDC dc, int width, int height, HBITMAP mask)
{
    CMemoryDC source;
    source.SelectObject(mask);
    SetMonochromeColors(dc);
    // The mask has 1 bits where the icon is transparent. They are read as white, and the
    // destination ANDed with inverted white becomes black; 0 bits are read as black and leave the
    // colour alone.
    BitBlt(dc, 0, 0, width, height, source, 0, 0, kDestinationAndNotSource);
}

// Zero when the handle cannot be described, as with the null handle of an entry without colour.
int GetBitmapDepth(HBITMAP bitmap)
{
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description))
        return 0;
    return description.bmPlanes * description.bmBitsPixel;
}

// The section behind a bitmap when it is one with its bits at hand.
std::optional<DIBSECTION> GetDibSection(HBITMAP bitmap)
{
    DIBSECTION section{};
    if (!DescribeSection(bitmap, section) || !section.dsBm.bmBits)
        return std::nullopt;
    return section;
}

// The section's header and colour table; the table is empty above 8 bits.
DibInfo DescribeBitmapColors(HBITMAP bitmap, const DIBSECTION& section)
{
    if (section.dsBmih.biBitCount > 8)
        return DescribeColors(static_cast<HDC>(nullptr), section);
    // GDI reads a section's colour table through a DC that has the section selected.
    CMemoryDC dc;
    dc.SelectObject(bitmap);
    return DescribeColors(dc, section);
}

// A source without a bitmap counts as copied and leaves the copy empty, as for the colour of a
// monochrome icon. A DIB section is rebuilt with its own header and colour table, so BlendEntry
// can still work on the table of the copy. Other bitmaps are copied through DCs, and a 1-bit one
// stays 1-bit so that it still serves as a mask.
bool CopyBitmap(const CBitmap& source, CBitmap& copy)
{
    const auto handle = static_cast<HBITMAP>(source.GetSafeHandle());
    if (!handle)
        return true;
    if (const std::optional<DIBSECTION> section = GetDibSection(handle))
    {
        DibInfo info = DescribeBitmapColors(handle, *section);
        void* bits = nullptr;
        if (!CreateDIBSectionObject(copy, nullptr, info.Get(), DIB_RGB_COLORS, &bits))
            return false;
        // GDI may still hold batched drawing, which must be finished before the section's memory
        // is touched directly.
        GdiFlush();
        std::memcpy(bits, section->dsBm.bmBits,
                    static_cast<size_t>(section->dsBm.bmWidthBytes) *
                        static_cast<size_t>(section->dsBm.bmHeight));
        return true;
    }
    BITMAP description{};
    GetObjectA(handle, sizeof description, &description);
    const bool made = description.bmBitsPixel == 1
                          ? copy.CreateBitmap(description.bmWidth, description.bmHeight, 1, 1, nullptr)
                          : CreateCompatibleBitmapObject(copy, description.bmWidth, description.bmHeight);
    if (!made)
        return false;
    CMemoryDC from;
    CMemoryDC to;
    from.SelectObject(handle);
    to.SelectObject(&copy);
    return to.BitBlt(0, 0, description.bmWidth, description.bmHeight, from, 0, 0, SRCCOPY);
}

COLORREF ResolveColor(COLORREF color)
{
    return color == kDefaultColor || color == kNoColor ? CTessaryEnvironment::Get().GetHighlightColor()
                                                       : color;
}

struct ResourceData
{
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// A failure at any step gives a null pointer with size 0, so callers need to test only the size.
// The memory belongs to the loaded module and is not freed.
ResourceData FindResourceData(HMODULE module, LPCSTR name, LPCSTR type)
{
    const HRSRC resource = FindResourceA(module, name, type);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? ResourceData{static_cast<const BYTE*>(data), SizeofResource(module, resource)}
                : ResourceData{};
}

} // namespace

// GetIconInfo creates new bitmaps that the caller must delete, so they are either attached or
// deleted here, and the HICON stays with the caller. The selected copy is dropped with the old
// image because it was made from it; DrawInRect makes it again on demand. A null icon or a failed
// query leaves the current image in place.
void CTessaryIcon::AttachIcon(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return;
    m_attachedSelected.DeleteObject();
    m_attachedColor.DeleteObject();
    m_attachedMask.DeleteObject();
    if (!info.hbmColor)
    {
        // A monochrome icon has nothing to attach.
        DeleteObject(info.hbmMask);
        return;
    }
    m_attachedColor.Attach(info.hbmColor);
    m_attachedMask.Attach(info.hbmMask);
    const SIZE size = GetBitmapSize(m_attachedColor);
    m_attachedWidth = size.cx;
    m_attachedHeight = size.cy;
}

// Adds an entry from the bitmaps that GetIconInfo creates: the mask is taken over as it is, the
// colour is replaced by a halftone DIB. The icon itself is not kept, so the caller may destroy it
// afterwards.
void CTessaryIcon::AddImageFromIcon(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return;
    auto entry = std::make_unique<iconEntry>();
    entry->mask.Attach(info.hbmMask);
    if (info.hbmColor)
    {
        BITMAP description{};
        GetObjectA(info.hbmColor, sizeof description, &description);
        entry->cx = description.bmWidth;
        entry->cy = description.bmHeight;
        if (const HBITMAP halftone = ConvertToHalftoneDIB(info.hbmColor))
            entry->color.Attach(halftone);
        // The entry holds the converted bitmap, not this one, so it is deleted whether or not the
        // conversion worked.
        DeleteObject(info.hbmColor);
        entry->bitsPerPixel = GetBitmapDepth(static_cast<HBITMAP>(entry->color.GetSafeHandle()));
    }
    else
    {
        // Without a colour bitmap the mask is twice as high, with the AND half above the image
        // half. A 32 x 64 mask is kept whole but recorded as a 32 x 32 entry.
        const SIZE size = GetBitmapSize(entry->mask);
        entry->cx = size.cx;
        entry->cy = size.cy / 2;
        entry->bitsPerPixel = 1;
    }
    m_entries.push_back(std::move(entry));
}

// A lone image becomes the attached image, which is drawn unscaled and replaces the previous one.
// Several images become entries, from which drawing picks by size and depth.
void CTessaryIcon::AddImagesFromPixels(const CPixelIcon& icon)
{
    const std::vector<os::IconImage>& images = icon.GetImages();
    for (const os::IconImage& image : images)
    {
        const os::IconHandle handle = os::MakeIcon(image);
        if (images.size() == 1)
            AttachIcon(handle.get());
        else
            AddImageFromIcon(handle.get());
    }
}

// Takes both bitmaps over and leaves the caller's objects empty, which is why size and depth are
// read before the handles are detached.
void CTessaryIcon::AddImageFromBitmaps(CBitmap& color, CBitmap& mask)
{
    auto entry = std::make_unique<iconEntry>();
    const SIZE size = GetBitmapSize(color);
    entry->cx = size.cx;
    entry->cy = size.cy;
    entry->bitsPerPixel = GetBitmapDepth(static_cast<HBITMAP>(color.GetSafeHandle()));
    entry->color.Attach(color.Detach());
    entry->mask.Attach(mask.Detach());
    m_entries.push_back(std::move(entry));
}

bool CTessaryIcon::LoadFromResource(UINT id)
{
    const HMODULE module = GetModuleHandleA(nullptr);
    return module && LoadFromModule(module, MAKEINTRESOURCEA(id));
}

// Reads an icon group (resource type 14): a 6-byte header with the member count at offset 4, then
// 14-byte members that name an icon image (type 3) by the id at offset 12. Members that cannot be
// used are skipped, and the result is true as soon as one of them was made into an icon.
bool CTessaryIcon::LoadFromModule(HMODULE module, LPCSTR name)
{
    constexpr DWORD kCountOffset = 4;
    constexpr DWORD kMembersOffset = 6;
    constexpr DWORD kMemberSize = 14;
    constexpr DWORD kMemberIdOffset = 12;
    constexpr DWORD kIconVersion = 0x00030000;

    const ResourceData group = FindResourceData(module, name, MAKEINTRESOURCEA(14));
    if (group.size < kMembersOffset)
        return false;
    const DWORD count = ReadU16LE(group.data + kCountOffset);
    bool added = false;
    for (DWORD member = 0; member < count; ++member)
    {
        // With a count of 3 but only 34 bytes, members 0 and 1 start at 6 and 20; member 2 would
        // start at 34 and end at 48, so the loop stops there.
        const DWORD offset = kMembersOffset + member * kMemberSize;
        // A damaged group claims more members than it holds.
        if (offset + kMemberSize > group.size)
            break;
        const WORD id = ReadU16LE(group.data + offset + kMemberIdOffset);
        const ResourceData image = FindResourceData(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
        // The size is tested first so that the header reads stay within the data. An image stored
        // as PNG starts with a signature instead of this header size and is passed over.
        if (image.size < kInformationHeaderSize || ReadU32LE(image.data) != kInformationHeaderSize)
            continue;
        const auto width = static_cast<int>(ReadU32LE(image.data + 4));
        // The header counts the rows of image and mask together, so a stored height of 64 means an
        // icon 32 pixels high.
        const auto height = static_cast<int>(ReadU32LE(image.data + 8)) / 2;
        const HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data), image.size, TRUE,
                                                    kIconVersion, width, height, LR_DEFAULTCOLOR);
        if (!icon)
            continue;
        AddImageFromIcon(icon);
        // The entry was built from separate bitmaps, so the icon is no longer needed.
        DestroyIcon(icon);
        added = true;
    }
    return added;
}

// Makes an entry from a bitmap resource in which one colour stands for transparent. The mask is
// derived from that colour, and then the colour is blackened in the image so that ORing it onto
// the destination leaves transparent pixels unchanged.
bool CTessaryIcon::AddImageFromBitmap(UINT bitmapId, COLORREF color)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return false;
    const SIZE size = GetBitmapSize(bitmap);
    CBitmap mask;
    if (!mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr))
        return false;
    {
        // A bitmap can be selected into only one DC at a time, so these DCs live in a block that
        // closes before the bitmaps are handed on.
        CMemoryDC image;
        CMemoryDC maskDC;
        image.SelectObject(&bitmap);
        maskDC.SelectObject(&mask);
        // Copying colour to monochrome turns pixels of the source's background colour into 1 and
        // all others into 0, which is the mask wanted here. With kDefaultColor the top left pixel
        // decides what is transparent.
        image.SetBkColor(color == kDefaultColor ? image.GetPixel(0, 0) : color);
        maskDC.BitBlt(0, 0, size.cx, size.cy, image, 0, 0, SRCCOPY);
        SetMonochromeColors(image);
        image.BitBlt(0, 0, size.cx, size.cy, maskDC, 0, 0, kDestinationAndNotSource);
    }
    AddImageFromBitmaps(bitmap, mask);
    return true;
}

// Adds an entry whose bitmaps have no meaningful contents yet; StoreImage or CopyImages must fill
// them before it is drawn.
void CTessaryIcon::AddSize(int cx, int cy, int bitsPerPixel)
{
    auto entry = std::make_unique<iconEntry>();
    entry->cx = cx;
    entry->cy = cy;
    entry->bitsPerPixel = bitsPerPixel;
    entry->mask.CreateBitmap(cx, cy, 1, 1, nullptr);
    CreateDIBSectionBitmap(entry->color, cx, cy, bitsPerPixel);
    m_entries.push_back(std::move(entry));
}

// Overwrites the best matching entry, which need not have exactly the size asked for. The copy is
// unscaled and covers the entry's own size, starting at the top left of both DCs.
void CTessaryIcon::StoreImage(HDC colorDC, HDC maskDC, int cx, int cy, int bitsPerPixel)
{
    const iconEntry* entry = SelectEntry(cx, cy, bitsPerPixel);
    if (!entry)
        return;
    CMemoryDC destination;
    destination.SelectObject(&entry->color);
    destination.BitBlt(0, 0, entry->cx, entry->cy, colorDC, 0, 0, SRCCOPY);
    destination.SelectObject(&entry->mask);
    destination.BitBlt(0, 0, entry->cx, entry->cy, maskDC, 0, 0, SRCCOPY);
}

// Has the source draw itself into the existing entries at their own sizes, first as image and then
// as mask. It creates no entries, so without any it does nothing; an entry without colour receives
// only the mask.
void CTessaryIcon::CopyImages(CIcon* source)
{
    for (const auto& entry : m_entries)
    {
        CMemoryDC destination;
        if (entry->color.GetSafeHandle())
        {
            destination.SelectObject(&entry->color);
            source->Draw(&destination, 0, 0, entry->cx, entry->cy, kDrawImage);
        }
        destination.SelectObject(&entry->mask);
        source->Draw(&destination, 0, 0, entry->cx, entry->cy, kDrawMask);
    }
}

// With allSizes, an empty entry is added for each size the source lists, next to those already
// present, before the images are copied. Otherwise only the existing entries are filled.
void CTessaryIcon::CopyFrom(CIcon* source, bool allSizes)
{
    if (allSizes)
    {
        // The iterator belongs to the caller and may be null, in which case no sizes are added.
        const std::unique_ptr<CIconSizeIterator> sizes(source->CreateSizeIterator());
        while (sizes && sizes->Next())
            AddSize(sizes->GetSize().cx, sizes->GetSize().cy, sizes->GetDepth());
    }
    CopyImages(source);
}

// The largest entry by area, the first one on a tie, or 0 x 0 without entries. The attached image
// is not an entry and does not count.
SIZE CTessaryIcon::GetSize() const
{
    SIZE largest = {0, 0};
    for (const auto& entry : m_entries)
    {
        if (entry->cx * entry->cy > largest.cx * largest.cy)
            largest = {entry->cx, entry->cy};
    }
    return largest;
}

CIconSizeIterator* CTessaryIcon::CreateSizeIterator() const
{
    auto* sizes = new CTessaryIconSizeIterator;
    for (const auto& entry : m_entries)
        sizes->Append({entry->cx, entry->cy, entry->bitsPerPixel});
    return sizes;
}

// Copies the bitmaps themselves, so the two icons share no GDI objects. The selected image is left
// out because DrawInRect can derive it again from the attached one.
CRefPtr<CIcon> CTessaryIcon::Clone() const
{
    const CRefPtr<CTessaryIcon> copy = MakeRef<CTessaryIcon>();
    for (const auto& entry : m_entries)
    {
        auto twin = std::make_unique<iconEntry>();
        twin->cx = entry->cx;
        twin->cy = entry->cy;
        twin->bitsPerPixel = entry->bitsPerPixel;
        CopyBitmap(entry->color, twin->color);
        CopyBitmap(entry->mask, twin->mask);
        copy->m_entries.push_back(std::move(twin));
    }
    // A file-type icon is all attached image: a copy without it would draw nothing.
    CopyBitmap(m_attachedColor, copy->m_attachedColor);
    CopyBitmap(m_attachedMask, copy->m_attachedMask);
    copy->m_attachedWidth = m_attachedWidth;
    copy->m_attachedHeight = m_attachedHeight;
    return copy;
}

// Takes the entry with the lowest score, the earlier one on a tie, and stops at 0 since no better
// match is sought. The result is null only when there are no entries. Entries are allocated one by
// one, so the pointer stays valid when m_entries grows.
const CTessaryIcon::iconEntry* CTessaryIcon::SelectEntry(int cx, int cy, int bitsPerPixel) const
{
    if (bitsPerPixel == 0)
        bitsPerPixel = 4;
    const iconEntry* best = nullptr;
    int bestScore = 0;
    for (const auto& entry : m_entries)
    {
        const int score = BestFitScore(entry->cx, entry->cy, entry->bitsPerPixel, cx, cy, bitsPerPixel);
        if (!best || score < bestScore)
        {
            best = entry.get();
            bestScore = score;
        }
        if (score == 0)
            break;
    }
    return best;
}

// An attached image is drawn directly, with no choice of size and no blending. Otherwise the best
// entry is drawn without scaling, so a rectangle of another size does not stretch it.
void CTessaryIcon::Draw(CDC* dc, int left, int top, int right, int bottom, UINT style)
{
    const int width = right - left;
    const int height = bottom - top;
    if (HasAttachedImage())
    {
        DrawPair(dc, left, top, width, height, m_attachedMask, m_attachedColor, style);
        return;
    }
    const int depth = GetColorDepth(*dc);
    const iconEntry* entry = SelectEntry(width, height, depth);
    if (!entry)
        return;
    HBITMAP color = entry->color;
    CBitmap blended;
    // The scratch bitmap is declared outside this block because DrawPair still needs it, while the
    // DC holding it must be gone before DrawPair selects it into another. If the bitmap cannot be
    // made, the icon is drawn unblended.
    if ((style & kBlend) && color && blended.CreateCompatibleBitmap(*dc, width, height))
    {
        CMemoryDC work;
        work.SelectObject(&blended);
        BlendEntry(*entry, work, {0, 0}, {width, height}, kDefaultColor, style, depth);
        ClearTransparentPixels(work, width, height, entry->mask);
        color = blended;
    }
    DrawPair(dc, left, top, width, height, entry->mask, color, style);
}

// The styles are tested in a fixed order: disabled wins over mask, mask over image, and with none
// of them the icon is drawn transparently. A caller passing both kDrawMask and kDrawImage
// therefore gets the mask.
void CTessaryIcon::DrawPair(CDC* dc, int left, int top, int width, int height, HBITMAP mask, HBITMAP color,
                            UINT style)
{
    if (style & kDisabled)
    {
        Emboss(dc, left, top, width, height, mask, color);
        return;
    }
    CMemoryDC source;
    // The destination's text and background colours decide how 1-bit sources appear, so the mask
    // must be read as pure black and white. The caller's colours are put back at the end.
    const COLORREF oldText = dc->SetTextColor(0);
    const COLORREF oldBackground = dc->SetBkColor(kWhite);
    if (style & kDrawMask)
    {
        source.SelectObject(mask);
        dc->BitBlt(left, top, width, height, source, 0, 0, SRCCOPY);
    }
    else if (style & kDrawImage)
    {
        source.SelectObject(color ? color : mask);
        dc->BitBlt(left, top, width, height, source, 0, 0, SRCCOPY);
    }
    else
    {
        // The image lists' transparent style draws through the mask as well.
        source.SelectObject(mask);
        // ANDing with white keeps the destination and ANDing with black clears it. A transparent
        // pixel thus ends as destination OR black, which is the destination, and an opaque one as
        // black OR colour, which is the colour. Without a colour bitmap the lower half is XORed
        // instead: for a 32-pixel icon that is mask rows 32 to 63.
        dc->BitBlt(left, top, width, height, source, 0, 0, SRCAND);
        if (color)
        {
            source.SelectObject(color);
            dc->BitBlt(left, top, width, height, source, 0, 0, SRCPAINT);
        }
        else
        {
            // A monochrome icon keeps its image below its mask.
            dc->BitBlt(left, top, width, height, source, 0, height, SRCINVERT);
        }
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBackground);
}

void CTessaryIcon::Emboss(CDC* dc, int left, int top, int width, int height, HBITMAP mask, HBITMAP color)
{
    // The colour DC exists only if there is a colour bitmap; the drawing function gets a null DC
    // otherwise. That function shares this method's name, hence the global scope in the call.
    std::optional<CMemoryDC> image;
    if (color)
    {
        image.emplace();
        image->SelectObject(color);
    }
    CMemoryDC maskSource;
    maskSource.SelectObject(mask);
    ::Emboss(*dc, {left, top}, {width, height}, image ? static_cast<HDC>(*image) : nullptr, maskSource,
             {0, 0});
}

// Unlike Draw, this adds a stretched entry when the chosen one does not have the size of the
// rectangle, so drawing can change m_entries. An attached image is still drawn unscaled.
void CTessaryIcon::DrawInRect(CDC* dc, const RECT& rect, bool selected)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (HasAttachedImage())
    {
        // The attached image is composed on a copy of the background and reaches the destination
        // in one final blit, so no half-drawn state appears there.
        CBitmap workBitmap;
        if (!workBitmap.CreateCompatibleBitmap(*dc, width, height))
            return;
        // The selected image is made on first need and kept until AttachIcon replaces the attached
        // image. If making it fails, the plain colour is drawn below.
        if (selected && !m_attachedSelected.GetSafeHandle())
            MakeSelectedImage(*dc);
        CMemoryDC work;
        work.SelectObject(&workBitmap);
        work.BitBlt(0, 0, width, height, *dc, rect.left, rect.top, SRCCOPY);
        SetMonochromeColors(work);
        CMemoryDC source;
        source.SelectObject(&m_attachedMask);
        work.BitBlt(0, 0, width, height, source, 0, 0, SRCAND);
        const CBitmap& color =
            selected && m_attachedSelected.GetSafeHandle() ? m_attachedSelected : m_attachedColor;
        source.SelectObject(&color);
        work.BitBlt(0, 0, width, height, source, 0, 0, SRCPAINT);
        dc->BitBlt(rect.left, rect.top, width, height, work, 0, 0, SRCCOPY);
        return;
    }

    const int depth = GetColorDepth(*dc);
    const iconEntry* entry = SelectEntry(width, height, depth);
    if (!entry)
        return;
    // The choice is repeated instead of using the returned pointer, which is null when the
    // stretched mask could not be made; the existing entry is then still found. A stretched entry
    // stays in the list for later draws.
    if (entry->cx != width || entry->cy != height)
    {
        AddStretchedEntry(width, height, *entry);
        entry = SelectEntry(width, height, depth);
    }
    HBITMAP color = entry->color;
    CBitmap blended;
    if (selected && color && blended.CreateCompatibleBitmap(*dc, width, height))
    {
        CMemoryDC work;
        work.SelectObject(&blended);
        BlendEntry(*entry, work, {0, 0}, {width, height}, kDefaultColor, kBlend50, depth);
        ClearTransparentPixels(work, width, height, entry->mask);
        color = blended;
    }
    DrawPair(dc, rect.left, rect.top, width, height, entry->mask, color, 0);
}

// Adds a scaled copy of an entry at the same depth. The mask is stretched plainly because it has
// only two values, while the colour goes through the smoothing stretch.
const CTessaryIcon::iconEntry* CTessaryIcon::AddStretchedEntry(int cx, int cy, const iconEntry& source)
{
    auto entry = std::make_unique<iconEntry>();
    entry->cx = cx;
    entry->cy = cy;
    entry->bitsPerPixel = source.bitsPerPixel;
    const bool monochrome = !source.color.GetSafeHandle();
    // A monochrome icon's mask holds its image too.
    const int rows = monochrome ? 2 : 1;
    if (!entry->mask.CreateBitmap(cx, cy * rows, 1, 1, nullptr))
        return nullptr;
    CMemoryDC from;
    CMemoryDC to;
    from.SelectObject(&source.mask);
    to.SelectObject(&entry->mask);
    to.StretchBlt(0, 0, cx, cy * rows, from, 0, 0, source.cx, source.cy * rows, SRCCOPY);

    if (!monochrome && CreateDIBSectionBitmap(entry->color, cx, cy, source.bitsPerPixel))
    {
        DibInfo info;
        info.header = {sizeof info.header, source.cx, source.cy, 1, 0, BI_RGB, 0, 0, 0, 0, 0};
        const int bits = source.bitsPerPixel;
        // Depths that a BI_RGB bitmap cannot have, such as 0, are read as 32 bits.
        info.header.biBitCount =
            static_cast<WORD>(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ? bits : 32);
        // DIB rows are padded to whole 32-bit units. For 20 pixels at 4 bits, 80 bits give (80 +
        // 31) / 32 = 3 units, or 12 bytes.
        const int rowBytes = (source.cx * info.header.biBitCount + 31) / 32 * 4;
        std::vector<BYTE> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(source.cy));
        const HBITMAP sourceColor = source.color;
        // GetDIBits requires that the bitmap is not selected into a DC; the DC passed here still
        // holds the mask. The stretch runs only if all rows were read.
        if (GetDIBits(from, sourceColor, 0, static_cast<UINT>(source.cy), pixels.data(), info.Get(),
                      DIB_RGB_COLORS) == source.cy)
        {
            to.SelectObject(&entry->color);
            SmoothStretchDIBits(to, {0, 0, cx, cy}, {0, 0, source.cx, source.cy}, pixels.data(), info.Get(),
                                DIB_RGB_COLORS, SRCCOPY);
        }
    }
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

// Mixes a colour into the entry's image in one of two ways. A section of at most 8 bits on a
// deeper destination has its colour table blended, which gives true intermediate colours.
// Otherwise the area is filled with the colour and the image is laid over it through a pattern
// brush, so that single pixels of the colour show through. Transparent pixels are tinted too, so
// callers run ClearTransparentPixels afterwards.
void CTessaryIcon::BlendEntry(const iconEntry& entry, HDC dc, POINT position, SIZE size, COLORREF color,
                              UINT style, int destinationBits)
{
    const auto colorBitmap = static_cast<HBITMAP>(entry.color.GetSafeHandle());
    const std::optional<DIBSECTION> section = GetDibSection(colorBitmap);
    if (section && section->dsBmih.biBitCount <= 8 && destinationBits > 8)
    {
        // This is a copy of the colour table, so blending it leaves the entry's own colours
        // unchanged.
        DibInfo info = DescribeBitmapColors(colorBitmap, *section);
        const int percent = style & kBlend50 ? 50 : 25;
        const COLORREF target =
            color == kDefaultColor ? CTessaryEnvironment::Get().GetHighlightColor() : color;
        BlendColorTable(info.colors.data(), target, percent, static_cast<int>(info.header.biClrUsed));
        GdiFlush();
        // In a bottom-up bitmap source rows count from the bottom. With a height of 32 and 16 rows
        // wanted, starting at 16 takes the upper half of the picture.
        const int sourceY = info.header.biHeight > 0 ? info.header.biHeight - size.cy : 0;
        StretchDIBits(dc, position.x, position.y, size.cx, size.cy, 0, sourceY, size.cx, size.cy,
                      section->dsBm.bmBits, info.Get(), DIB_RGB_COLORS, SRCCOPY);
        return;
    }

    const RECT area = {position.x, position.y, position.x + size.cx, position.y + size.cy};
    if (color == kDefaultColor || color == kNoColor)
        FillRect(dc, &area, CTessaryEnvironment::Get().GetHighlightBrush());
    else
    {
        const CBrush solid(ResolveColor(color));
        FillRect(dc, &area, solid);
    }
    CMemoryDC source;
    source.SelectObject(colorBitmap);
    // A monochrome pattern brush takes its colours from the DC as well, and the raster operation
    // needs its bits as pure black and white.
    SetMonochromeColors(dc);
    const auto blit = [&](const CBrush& pattern) {
        // The DC belongs to the caller, so its brush is put back before the pattern brush goes out
        // of use.
        const HGDIOBJ oldBrush = SelectObject(dc, pattern.GetSafeHandle());
        BitBlt(dc, position.x, position.y, size.cx, size.cy, source, 0, 0, kSourceThroughPattern);
        SelectObject(dc, oldBrush);
    };
    if (style & kBlend25)
        blit(C25PercentBrush());
    else
        blit(C50PercentBrush());
}

// Builds the highlighted copy of the attached image as a checkerboard in which icon pixels and
// highlight pixels alternate. If a bitmap cannot be created, m_attachedSelected stays empty and
// DrawInRect falls back to the plain colour.
void CTessaryIcon::MakeSelectedImage(HDC destination)
{
    CBitmap kept;
    CBitmap highlight;
    if (!kept.CreateCompatibleBitmap(destination, m_attachedWidth, m_attachedHeight) ||
        !highlight.CreateCompatibleBitmap(destination, m_attachedWidth, m_attachedHeight))
        return;
    const HBRUSH checkerboard = Checkerboard();
    CMemoryDC keptDC;
    keptDC.SelectObject(&kept);
    SetMonochromeColors(keptDC);
    keptDC.SelectObject(checkerboard);
    keptDC.PatBlt(0, 0, m_attachedWidth, m_attachedHeight, PATCOPY);
    CMemoryDC source;
    source.SelectObject(&m_attachedColor);
    // White squares of the checkerboard keep the icon's pixel, and black squares drop it.
    keptDC.BitBlt(0, 0, m_attachedWidth, m_attachedHeight, source, 0, 0, SRCAND);

    CMemoryDC highlightDC;
    highlightDC.SelectObject(&highlight);
    // The same pattern is painted with the opposite meaning: 0 bits become the highlight and 1
    // bits black. In the row 01010101 the first pixel is highlight OR black, the second black OR
    // icon, so the two images interlock without mixing.
    highlightDC.SetTextColor(CTessaryEnvironment::Get().GetHighlightColor());
    highlightDC.SetBkColor(0);
    highlightDC.SetBkMode(OPAQUE);
    highlightDC.SelectObject(checkerboard);
    highlightDC.PatBlt(0, 0, m_attachedWidth, m_attachedHeight, PATCOPY);
    highlightDC.BitBlt(0, 0, m_attachedWidth, m_attachedHeight, keptDC, 0, 0, SRCPAINT);
    ClearTransparentPixels(highlightDC, m_attachedWidth, m_attachedHeight, m_attachedMask);
    m_attachedSelected.Attach(highlight.Detach());
}

// Draws only the attached image and does nothing without one. If the tinted bitmap cannot be made,
// the untinted colour is used.
void CTessaryIcon::DrawAttachedInRect(CDC* dc, const RECT& rect, bool tinted)
{
    if (!HasAttachedImage())
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const CBitmap* color = &m_attachedColor;
    CBitmap tint;
    if (tinted && tint.CreateCompatibleBitmap(*dc, width, height))
    {
        CMemoryDC work;
        work.SelectObject(&tint);
        CMemoryDC source;
        source.SelectObject(&m_attachedColor);
        const CBrush pale(HalfToWhite(CTessaryEnvironment::Get().GetHighlightColor()));
        work.SelectObject(&pale);
        // MERGECOPY ANDs the image with the brush, so white parts take the brush colour while
        // black stays black. Transparent pixels therefore need no separate clearing here.
        work.BitBlt(0, 0, width, height, source, 0, 0, MERGECOPY);
        color = &tint;
    }
    DrawPair(dc, rect.left, rect.top, width, height, m_attachedMask, *color, 0);
}

// CreateIconIndirect copies the bitmaps, so this object keeps its own and the caller must destroy
// the returned icon. The attached image is used at its own size; otherwise the entry that best
// fits 32 x 32 at the screen's depth is taken. Null when there is no image or a step fails.
HICON CTessaryIcon::CreateHIcon() const
{
    constexpr int kSize = 32;
    if (HasAttachedImage())
    {
        ICONINFO info = {TRUE, 0, 0, m_attachedMask, m_attachedColor};
        return CreateIconIndirect(&info);
    }
    const iconEntry* entry = SelectEntry(kSize, kSize, GetScreenColorDepth());
    if (!entry)
        return nullptr;
    // A null colour tells Windows that the icon is monochrome and that the mask holds both halves,
    // which is how such entries are stored.
    ICONINFO info = {TRUE, 0, 0, entry->mask, nullptr};
    CBitmap color;
    if (entry->color.GetSafeHandle())
    {
        if (!CreateCompatibleBitmapObject(color, kSize, kSize))
            return nullptr;
        CMemoryDC from;
        CMemoryDC to;
        from.SelectObject(&entry->color);
        to.SelectObject(&color);
        to.BitBlt(0, 0, kSize, kSize, from, 0, 0, SRCCOPY);
        info.hbmColor = color;
    }
    return CreateIconIndirect(&info);
}
