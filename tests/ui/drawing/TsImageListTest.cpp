/*
 * Draws with CTsImageList and with the common controls' image list side by side and expects equal
 * pixels, and checks the list's storage, choice of size and return values. Lists fills one list of
 * each kind from equal MakeStrip bitmaps; a comparison draws the same image from both onto
 * separate Canvas objects and expects Differences to return an empty text. Other tests create a
 * single CTsImageList, hold it through AddRef and Release, and look at its cells, indices and
 * instances directly. Many expected colours and coordinates follow from the shapes MakeStrip
 * paints, so a change there moves numbers in several tests.
 */
#include "ui/drawing/TsImageList.h"
#include "tests/support/TestIcons.h"
#include "tests/ui/drawing/Canvas.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/icons/Icon.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// The squares have a blue part of 60 and the diagonal has no red, so neither can match this colour
// and turn transparent by accident.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A 24-bit section of `cells` 16x16 cells on the key colour: cell n has a square of its own colour and a
// diagonal, and its top-left pixel is the key.
HBITMAP MakeStrip(int cells)
{
    // The section is made before it is selected and filled, and the caller owns the handle that
    // comes back and must delete it.
    CBitmap bitmap;
    CreateDIBSectionBitmap(bitmap, 16 * cells, 16, 24);
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.FillSolidRect({0, 0, 16 * cells, 16}, kKey);
    for (int cell = 0; cell < cells; ++cell)
    {
        const int left = cell * 16;
        // RGB keeps the low byte of each part, so high cell numbers wrap instead of failing: cell
        // 19 gives 200 - 1140 = -940, which becomes 84, and 570, which becomes 58. The first
        // square starts one row lower than the others, at y 4 instead of 3.
        dc.FillSolidRect({left + 3, left ? 3 : 4, left + 12, 12}, RGB(200 - 60 * cell, 30 * cell, 60));
        // The diagonal is painted after the square, so it cuts through it. Steps 0, 3, 6, 9, 12
        // and 15 put the key colour back and the others are blue; (6, 6) is therefore a
        // transparent hole inside the square, while (5, 6) still shows the square's colour.
        for (int step = 0; step < 16; ++step)
            dc.SetPixel(left + step, step, step % 3 ? RGB(0, 0, 255) : kKey);
        // One opaque white pixel in the top right corner gives the disabled drawing a light pixel
        // to leave out.
        dc.SetPixel(left + 15, 0, RGB(255, 255, 255));
    }
    // Detach takes the handle away from the CBitmap, whose destructor would otherwise delete the
    // bitmap that is being returned.
    return static_cast<HBITMAP>(bitmap.Detach());
}

// A system list and a CTsImageList with the same size, flags and three images. The same flag word
// goes to both, so the class has to read the ILC_ values as the system does.
struct Lists
{
    HIMAGELIST system;
    // Counted reference held by this struct. A test that gives it up early must set the pointer to
    // null, or the destructor releases it a second time.
    CTsImageList* own;

    explicit Lists(UINT flags)
    {
        system = ImageList_Create(16, 16, flags, 0, 4);
        own = new CTsImageList;
        own->AddRef();
        EXPECT_NE(own->Create(16, 16, flags, 0, 4), nullptr);
        // Each list gets a strip of its own because adding with a key colour paints the key pixels
        // black in the bitmap passed in. A shared strip would reach the second list without its
        // key colour, and its transparent areas would turn opaque black.
        const HBITMAP forSystem = MakeStrip(3);
        const HBITMAP forOwn = MakeStrip(3);
        ImageList_AddMasked(system, forSystem, kKey);
        own->AddMasked(own->GetInstances().front(), 0, forOwn, kKey);
        DeleteObject(forSystem);
        DeleteObject(forOwn);
    }
    ~Lists()
    {
        ImageList_Destroy(system);
        if (own)
            own->Release();
    }
};

// Runs each style and background pair at 24 and 32 bits per pixel. The system's result is the
// expected value, so no colour is written down here.
TEST(ImageListDrawing, DrawsWhatTheSystemsImageListDraws)
{
    struct Case
    {
        const char* name;
        UINT style;
        COLORREF background;
        COLORREF listBackground;
    };
    // The third column is the colour passed to the draw call and the fourth the one set on the
    // list. CLR_DEFAULT in the third falls back to the fourth, while a real colour there has to
    // win over it, as in the last row.
    const Case cases[] = {
        {"normal", ILD_NORMAL, CLR_DEFAULT, CLR_NONE},
        {"transparent", ILD_TRANSPARENT, CLR_DEFAULT, CLR_NONE},
        {"mask", ILD_MASK | ILD_TRANSPARENT, CLR_NONE, CLR_NONE},
        {"mask on the list's colour", ILD_MASK | ILD_TRANSPARENT, CLR_NONE, RGB(0, 0, 255)},
        {"on a colour", ILD_NORMAL, RGB(0, 128, 0), CLR_NONE},
        {"on the list's colour", ILD_NORMAL, CLR_DEFAULT, RGB(0, 0, 255)},
        {"transparent on the list's colour", ILD_TRANSPARENT, CLR_DEFAULT, RGB(0, 0, 255)},
        {"transparent on white", ILD_TRANSPARENT, CLR_DEFAULT, RGB(255, 255, 255)},
        {"on another colour than the list's", ILD_NORMAL, RGB(128, 0, 0), RGB(0, 0, 255)},
    };
    for (const UINT flags : {ILC_MASK | ILC_COLOR24, ILC_MASK | ILC_COLOR32})
    {
        for (const Case& test : cases)
        {
            // ILC_COLOR24 is 0x18 and ILC_COLOR32 is 0x20, so the two share no bit and this test
            // tells them apart.
            SCOPED_TRACE(std::string(test.name) + (flags & ILC_COLOR32 ? " 32" : " 24"));
            // New lists for each case keep a background colour or a changed cell from leaking into
            // the next one.
            Lists lists(flags);
            ImageList_SetBkColor(lists.system, test.listBackground);
            lists.own->SetBkColor(test.listBackground);
            for (int index = 0; index < 3; ++index)
            {
                Canvas expected;
                Canvas actual;
                // A width and height of 0 ask for the whole image. The offset of 3, 5 differs in x
                // and y, so swapped coordinates would show up in the comparison.
                ASSERT_TRUE(ImageList_DrawEx(lists.system, index, expected.dc, 3, 5, 0, 0, test.background,
                                             CLR_DEFAULT, test.style));
                ASSERT_TRUE(lists.own->DrawImage(index, &actual.dc, 3, 5, 0, 0, test.background,
                                                 CTsImageList::kDefault, test.style));
                EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "") << index;
            }
            // An opaque draw on a colour leaves the list's own cells as they were.
            Canvas again;
            Canvas expected;
            ImageList_DrawEx(lists.system, 1, expected.dc, 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT,
                             ILD_TRANSPARENT);
            lists.own->DrawImage(1, &again.dc, 0, 0, 0, 0, CTsImageList::kNone, CTsImageList::kDefault,
                                 ILD_TRANSPARENT);
            EXPECT_EQ(Differences(again.Pixels(), expected.Pixels()), "");
        }
    }
}

// Follows one list through two growths, a removal, a clear and a refill. Images are added through
// the 16x16 instance, and the 32x32 one has to grow along with it.
TEST(ImageList, GrowsEveryInstanceAndKeepsItsImages)
{
    auto* list = new CTsImageList;
    list->AddRef();
    // The list starts with no images and a growth step of 10, so the first add of 20 cannot fit
    // and must enlarge the bitmaps.
    CTsImageList::instanceData* small = list->Create(16, 16, CTsImageList::kMask | 24, 0, 10);
    ASSERT_NE(small, nullptr);
    CTsImageList::instanceData* large = list->AddInstance(32, 32, 24);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(list->GetImageCount(), 0);
    EXPECT_EQ(list->GetAllocatedCount(), 1);

    const HBITMAP strip = MakeStrip(20);
    EXPECT_EQ(list->AddMasked(small, 0, strip, CTsImageList::kDefault), 0);
    EXPECT_EQ(list->GetImageCount(), 20);
    EXPECT_EQ(list->GetAllocatedCount(), 22);
    // Cells lie four to a row, so 22 allocated cells need 6 rows: the bitmap is 96 pixels high for
    // the 16x16 instance and 192 for the 32x32 one.
    for (const CTsImageList::instanceData* instance : list->GetInstances())
    {
        BITMAP description{};
        GetObjectA(instance->image, sizeof description, &description);
        EXPECT_EQ(description.bmHeight, 6 * instance->cy);
    }
    // The key colour (the top-left pixel's) became black in the caller's bitmap.
    {
        // The inner scope ends the DC before the strip is added again. GDI lets a bitmap be
        // selected into one DC at a time, so a DC still holding it would get in the way of the
        // next Add.
        CMemoryDC dc;
        dc.SelectObject(strip);
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(5, 6), RGB(200, 0, 60));
    }

    // Growing once more keeps what is there.
    EXPECT_EQ(list->Add(small, strip, nullptr, 20, 3), 20);
    EXPECT_EQ(list->GetAllocatedCount(), 22 + 12 + 1);
    // Reads a pixel by image index through the instance's own DC. GetImageRect supplies the cell's
    // position, so these checks don't depend on how cells are laid out.
    const auto pixel = [&](int index, int x, int y) {
        RECT cell{};
        list->GetImageRect(small, index, cell);
        return GetPixel(small->imageDC, cell.left + x, cell.top + y);
    };
    // Image 19 was the last one before the second growth. Its colour wraps to RGB(84, 58, 60), so
    // this shows that old cells were carried over into the larger bitmap.
    EXPECT_EQ(pixel(19, 5, 6), RGB(200 - 60 * 19, 30 * 19, 60));

    // Removing one moves the later ones forward, across rows too.
    const COLORREF fifth = pixel(5, 5, 6);
    ASSERT_TRUE(list->Remove(4));
    EXPECT_EQ(list->GetImageCount(), 22);
    EXPECT_EQ(pixel(4, 5, 6), fifth);
    // 22 images are left, so the last valid index is 21 and 22 is refused.
    EXPECT_FALSE(list->Remove(22));

    // An index of -1 removes all images. The list stays usable, and the next add starts at index 0
    // again.
    ASSERT_TRUE(list->Remove(-1));
    EXPECT_EQ(list->GetImageCount(), 0);
    // The strip's key pixels have been black since the first AddMasked, so kKey matches nothing in
    // it now. Only the returned index and the count are checked here.
    EXPECT_EQ(list->AddMasked(small, 0, strip, kKey), 0);
    EXPECT_EQ(list->GetImageCount(), 20);
    DeleteObject(strip);
    // Release returns the remaining count; 0 shows that growing, removing and refilling left no
    // extra reference behind.
    EXPECT_EQ(list->Release(), 0);
}

TEST(ImageList, PicksTheInstanceThatFitsTheSize)
{
    auto* list = new CTsImageList;
    list->AddRef();
    const CTsImageList::instanceData* small = list->Create(16, 16, CTsImageList::kMask | 8, 0, 4);
    const CTsImageList::instanceData* large = list->AddInstance(32, 32, 8);
    struct Case
    {
        int size;
        const CTsImageList::instanceData* instance;
    };
    // A size between two instances goes to the larger one, so 24 picks 32x32. A size of 0 gets the
    // small instance, and 48, which is larger than both, falls back to the largest there is.
    for (const Case test :
         {Case{16, small}, Case{24, large}, Case{0, small}, Case{32, large}, Case{48, large}})
        EXPECT_EQ(list->SelectInstance(test.size, test.size, 1), test.instance) << test.size;
    EXPECT_EQ(list->GetLargestSize().cx, 32);
    list->Release();
}

// With two images, 0 and 1 are the valid indices, and the values on either side, -1 and 2, have to
// fail without drawing.
TEST(ImageList, RefusesDrawsOutsideItsImages)
{
    auto* list = new CTsImageList;
    list->AddRef();
    list->Create(16, 16, CTsImageList::kMask | 24, 0, 4);
    const HBITMAP strip = MakeStrip(2);
    list->AppendBitmap(strip, kKey);
    DeleteObject(strip);
    Canvas canvas;
    EXPECT_FALSE(list->Draw(-1, canvas.dc, 0, 0, 0));
    EXPECT_FALSE(list->Draw(2, canvas.dc, 0, 0, 0));
    EXPECT_TRUE(list->Draw(1, canvas.dc, 0, 0, 0));
    CTsImageList::drawParams params;
    // DrawIndirect refuses this size. The icon test leaves cbSize at its initial value, and its
    // draw goes through.
    params.cbSize = 48;
    params.hdcDst = canvas.dc;
    EXPECT_FALSE(list->DrawIndirect(params));

    // SetBkColor returns the colour it replaces: kNone on a new list, then the colour set by the
    // call before.
    EXPECT_EQ(list->SetBkColor(RGB(1, 2, 3)), CTsImageList::kNone);
    EXPECT_EQ(list->SetBkColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(list->GetBkColor(), RGB(1, 2, 3));
    list->Release();
}

TEST(ImageList, BlendsAPaletteImageTowardsTheColourThroughItsTable)
{
    // An 8-bit list of the halftone palette, whose pure red and blue stay exact.
    auto* list = new CTsImageList;
    list->AddRef();
    CTsImageList::instanceData* instance = list->Create(16, 16, CTsImageList::kMask | 8, 0, 4);
    CBitmap strip;
    ASSERT_TRUE(CreateDIBSectionBitmap(strip, 16, 16, 8));
    {
        CMemoryDC dc;
        dc.SelectObject(&strip);
        // Blue fills the cell and serves as the key below, so only the red square from 4 to 11
        // stays opaque.
        dc.FillSolidRect({0, 0, 16, 16}, RGB(0, 0, 255));
        dc.FillSolidRect({4, 4, 12, 12}, RGB(255, 0, 0));
    }
    ASSERT_EQ(list->AddMasked(instance, 0, strip, RGB(0, 0, 255)), 0);
    struct Case
    {
        UINT style;
        int percent;
    };
    // The percentage is the share of the target colour in the result, not the share of the image.
    for (const Case test : {Case{CTsImageList::kBlend50, 50}, Case{CTsImageList::kBlend25, 25}})
    {
        Canvas canvas;
        const COLORREF towards = RGB(0, 255, 0);
        ASSERT_TRUE(list->DrawImage(0, &canvas.dc, 0, 0, 0, 0, CTsImageList::kNone, towards, test.style));
        // GDI may batch drawing calls, so they are flushed before pixels are read back.
        GdiFlush();
        // Red blended towards green: 50 percent gives RGB(127, 127, 0) and 25 percent gives
        // RGB(191, 63, 0), with integer division dropping the fraction.
        EXPECT_EQ(canvas.dc.GetPixel(6, 6),
                  RGB(255 * (100 - test.percent) / 100, 255 * test.percent / 100, 0))
            << test.percent;
        // Transparent pixels still show what was there.
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(10, 200, 90));
    }
    list->Release();
}

// One AddIcon call fills the cell of both instances, so the icon has to be scaled for the 32x32
// one.
TEST(ImageList, TakesIconsAtEachInstancesSize)
{
    auto* list = new CTsImageList;
    list->AddRef();
    list->Create(16, 16, CTsImageList::kMask | 24, 0, 4);
    list->AddInstance(32, 32, 24);
    const os::IconHandle handle = os::MakeIcon(MakeTestImage(16));
    const HICON icon = handle.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(list->AddIcon(icon), 0);
    // The same icon added twice gets a second index; the list doesn't look for duplicates.
    // Replacing keeps the index, and a replacement past the end returns -1 and leaves the count at
    // 2.
    EXPECT_EQ(list->AddIcon(icon), 1);
    EXPECT_EQ(list->ReplaceIcon(0, icon), 0);
    EXPECT_EQ(list->ReplaceIcon(5, icon), -1);
    EXPECT_EQ(list->GetImageCount(), 2);

    // Each instance draws what the system draws of the icon at that size.
    Canvas ours;
    Canvas system;
    list->Draw(1, ours.dc, 0, 0, 0);
    DrawIconEx(system.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Differences(ours.Pixels(), system.Pixels()), "");
    Canvas oursLarge;
    Canvas systemLarge;
    CTsImageList::drawParams params;
    params.i = 1;
    params.hdcDst = oursLarge.dc;
    params.cx = params.cy = 28;
    params.fStyle = CTsImageList::kTransparent;
    list->DrawIndirect(params);
    // The reference is the icon stretched to 32x32 by the system. CopyImage makes a new icon here,
    // which has to be destroyed separately from the first.
    const HICON large = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 32, 32, 0));
    DrawIconEx(systemLarge.dc, 0, 0, large, 32, 32, 0, nullptr, DI_NORMAL);
    DestroyIcon(large);
    // 28x28 comes from the 32x32 instance, of which only what was asked for is drawn.
    for (Canvas* canvas : {&oursLarge, &systemLarge})
    {
        // The system's drawing covers 32x32 pixels and ours 28x28, so everything from column 28
        // and from row 28 on is blackened in both before they are compared.
        canvas->dc.FillSolidRect({28, 0, kCanvas, kCanvas}, RGB(0, 0, 0));
        canvas->dc.FillSolidRect({0, 28, kCanvas, kCanvas}, RGB(0, 0, 0));
    }
    EXPECT_EQ(Differences(oursLarge.Pixels(), systemLarge.Pixels()), "");
    list->Release();
}

// A 16x16 cell on the key colour with an opaque rectangle; with a hole when asked.
HBITMAP MakeOverlayCell(RECT opaque, bool hole)
{
    CBitmap bitmap;
    CreateDIBSectionBitmap(bitmap, 16, 16, 24);
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.FillSolidRect({0, 0, 16, 16}, kKey);
    dc.FillSolidRect(opaque, RGB(0, 0, 128));
    if (hole)
        dc.SetPixel(opaque.left + 1, opaque.top + 1, kKey);
    return static_cast<HBITMAP>(bitmap.Detach());
}

// Lists already holds images 0 to 2, so the three overlay cells become images 3, 4 and 5. The
// first two are compared with the system, the third is checked against fixed colours.
TEST(ImageListDrawing, DrawsOverlaysAsTheSystemDoes)
{
    for (const UINT flags : {ILC_MASK | ILC_COLOR24, ILC_MASK | ILC_COLOR8})
    {
        Lists lists(flags);
        // Image 3 fills its box; image 4 has a hole in it; both lie on opaque pixels of the images below,
        // where Wine's lists and ours agree (over transparent pixels Wine ORs the overlay in unmasked).
        // Image 5 reaches over transparent pixels.
        const std::pair<RECT, bool> overlays[] = {
            {RECT{7, 4, 11, 6}, false}, {RECT{4, 8, 8, 11}, true}, {RECT{12, 13, 15, 16}, false}};
        for (const auto& [rect, hole] : overlays)
        {
            // The cell is built anew for each list, since adding it changes its key pixels.
            for (const bool system : {true, false})
            {
                const HBITMAP cell = MakeOverlayCell(rect, hole);
                if (system)
                    ImageList_AddMasked(lists.system, cell, kKey);
                else
                    lists.own->AppendBitmap(cell, kKey);
                DeleteObject(cell);
            }
        }
        for (int overlay = 1; overlay <= 2; ++overlay)
        {
            // The first number is the image and the second the overlay slot, so slot 1 shows image
            // 3 and slot 2 shows image 4.
            ASSERT_TRUE(ImageList_SetOverlayImage(lists.system, overlay + 2, overlay));
            ASSERT_TRUE(lists.own->SetOverlayImage(overlay + 2, overlay));
        }
        for (const UINT style : {ILD_NORMAL, ILD_TRANSPARENT, ILD_MASK | ILD_TRANSPARENT})
        {
            for (int overlay = 1; overlay <= 2; ++overlay)
            {
                for (int index = 0; index < 3; ++index)
                {
                    SCOPED_TRACE(
                        FormatText("flags %X, style %X, overlay %d on image %d", flags, style, overlay, index)
                            .GetString());
                    Canvas expected;
                    Canvas actual;
                    // The slot number travels in bits 8 to 11 of the style, so slot 2 adds 0x200
                    // to it.
                    const UINT drawn = style | INDEXTOOVERLAYMASK(overlay);
                    ImageList_DrawEx(lists.system, index, expected.dc, 3, 5, 0, 0, CLR_DEFAULT, CLR_DEFAULT,
                                     drawn);
                    lists.own->DrawImage(index, &actual.dc, 3, 5, 0, 0, CTsImageList::kDefault,
                                         CTsImageList::kDefault, drawn);
                    EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "");
                }
            }
        }
        // An overlay keeps its own mask where the image below it is transparent.
        ASSERT_TRUE(lists.own->SetOverlayImage(5, 3));
        Canvas over;
        lists.own->DrawImage(0, &over.dc, 3, 5, 0, 0, CTsImageList::kDefault, CTsImageList::kDefault,
                             ILD_TRANSPARENT | INDEXTOOVERLAYMASK(3));
        // Image 5 is opaque from (12, 13) to (14, 15). Cell pixel (13, 14) lies inside it and
        // shows the overlay although image 0 is transparent there; (11, 14) lies outside both and
        // keeps the canvas colour.
        EXPECT_EQ(over.At(3 + 13, 5 + 14), RGB(0, 0, 128));
        EXPECT_EQ(over.At(3 + 11, 5 + 14), RGB(10, 200, 90));
    }

    Lists lists(ILC_MASK | ILC_COLOR24);
    // Slot 0 and slot 5 are refused, and so is image 3 in a list whose last index is 2.
    EXPECT_FALSE(lists.own->SetOverlayImage(0, 0));
    EXPECT_FALSE(lists.own->SetOverlayImage(0, 5));
    EXPECT_FALSE(lists.own->SetOverlayImage(3, 1));
    // An overlay needs a mask to show what lies beneath it, so a list created without kMask
    // refuses to set one.
    auto* unmasked = new CTsImageList;
    unmasked->AddRef();
    unmasked->Create(16, 16, 24, 0, 4);
    const HBITMAP strip = MakeStrip(1);
    unmasked->Add(unmasked->GetInstances().front(), strip, nullptr, 0, 1);
    DeleteObject(strip);
    EXPECT_FALSE(unmasked->SetOverlayImage(0, 1));
    unmasked->Release();
}

TEST(ImageListDrawing, MakesTheIconThatTheSystemMakes)
{
    for (const UINT flags : {ILC_MASK | ILC_COLOR24, ILC_MASK | ILC_COLOR8})
    {
        Lists lists(flags);
        for (int index = 0; index < 3; ++index)
        {
            SCOPED_TRACE(index);
            const HICON system = ImageList_GetIcon(lists.system, index, ILD_NORMAL);
            const HICON own = lists.own->GetIcon(index, 16, 16, 0);
            ASSERT_NE(own, nullptr);
            Canvas expected;
            Canvas actual;
            // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size, so an
            // icon made in the wrong size would show up as a difference.
            DrawIconEx(expected.dc, 2, 2, system, 0, 0, 0, nullptr, DI_NORMAL);
            DrawIconEx(actual.dc, 2, 2, own, 0, 0, 0, nullptr, DI_NORMAL);
            EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "");
            DestroyIcon(system);
            DestroyIcon(own);
        }
        EXPECT_EQ(lists.own->GetIcon(3, 16, 16, 0), nullptr);
    }
}

// The expected pixels are worked out by hand from MakeStrip's first cell instead of being compared
// with a system drawing.
TEST(ImageListDrawing, EngravesADisabledImageInTheButtonColours)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF canvasRow[2] = {RGB(250, 240, 20), RGB(10, 200, 90)};
    for (const UINT flags : {ILC_MASK | ILC_COLOR24, ILC_MASK | ILC_COLOR8})
    {
        Lists lists(flags);
        Canvas canvas;
        ASSERT_TRUE(lists.own->DrawImage(0, &canvas.dc, 3, 5, 0, 0, CTsImageList::kDefault,
                                         CTsImageList::kDefault, CTsImageList::kDisabled));
        struct Case
        {
            int x, y; // in the cell
            COLORREF expected;
        };
        // The highlight is the image's dark shape moved by one pixel, and the shadow lies over it.
        // At (12, 12) the diagonal has a hole and (11, 11) is blue, so the highlight shows; at
        // (14, 14) the pixel itself is blue, so the shadow covers the highlight cast by (13, 13).
        const Case cases[] = {
            {5, 6, shadow},        // the dark square
            {15, 0, canvasRow[1]}, // white is not engraved
            {12, 12, highlight},   // the highlight falls below and right of a dark pixel
            {0, 0, canvasRow[1]},  // transparent
            {14, 14, shadow},      // the blue diagonal
        };
        for (const Case& test : cases)
            EXPECT_EQ(canvas.At(3 + test.x, 5 + test.y), test.expected)
                << test.x << "," << test.y << " " << flags;
    }
}

// The icon refers to the list instead of copying its images, so its sizes are the list's instances
// and it has to hold a reference of its own.
TEST(ImageList, HandsOutItsImagesAsIcons)
{
    Lists lists(ILC_MASK | ILC_COLOR24);
    lists.own->AddInstance(32, 32, 8);
    const CRefPtr<CIcon> icon = lists.own->GetImageIcon(1);
    EXPECT_EQ(icon->GetSize().cx, 32);
    std::unique_ptr<CIconSizeIterator> sizes(icon->CreateSizeIterator());
    // Next has to be called before the first size can be read. Sizes come in the order the
    // instances were added, each with its own depth.
    ASSERT_TRUE(sizes->Next());
    EXPECT_EQ(sizes->GetSize().cx, 16);
    EXPECT_EQ(sizes->GetDepth(), 24);
    ASSERT_TRUE(sizes->Next());
    EXPECT_EQ(sizes->GetSize().cy, 32);
    EXPECT_EQ(sizes->GetDepth(), 8);
    EXPECT_FALSE(sizes->Next());

    Canvas expected;
    ImageList_DrawEx(lists.system, 1, expected.dc, 3, 5, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT);
    // The icon keeps the list alive.
    CTsImageList* list = lists.own;
    // The extra reference keeps the pointer valid while the struct gives up its own. The final
    // Release returns 1, which is the icon's reference, and from then on the list lives through
    // the icon alone.
    list->AddRef();
    lists.own->Release();
    lists.own = nullptr;
    EXPECT_EQ(list->Release(), 1);
    Canvas actual;
    // The last two coordinates are the right and bottom edges, not a size: 3 + 16 = 19 and 5 + 16
    // = 21, which asks for the 16x16 image.
    icon->Draw(&actual.dc, 3, 5, 19, 21, ILD_TRANSPARENT);
    EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "");
    Canvas onColour;
    Canvas expectedOnColour;
    ImageList_DrawEx(lists.system, 1, expectedOnColour.dc, 3, 5, 0, 0, RGB(0, 0, 255), CLR_DEFAULT,
                     ILD_NORMAL);
    icon->DrawEx(&onColour.dc, 3, 5, 19, 21, ILD_NORMAL, RGB(0, 0, 255));
    EXPECT_EQ(Differences(onColour.Pixels(), expectedOnColour.Pixels()), "");
}

TEST(ImageList, LoadsABitmapResourceAsTheSystemDoes)
{
    constexpr UINT kBitmap = 20010; // 4x2
    const HMODULE module = GetModuleHandleA(nullptr);
    // CLR_DEFAULT takes the colour of the top left pixel as the key, CLR_NONE applies no key, and
    // the last value names one outright.
    for (const COLORREF key : {CLR_DEFAULT, CLR_NONE, RGB(255, 255, 255)})
    {
        SCOPED_TRACE(key);
        // Cells 2 pixels wide cut the 4x2 bitmap into two images, which is why the loop below
        // draws indices 0 and 1.
        const HIMAGELIST system = ImageList_LoadImageA(module, MAKEINTRESOURCEA(kBitmap), 2, 0, key,
                                                       IMAGE_BITMAP, LR_CREATEDIBSECTION);
        ASSERT_NE(system, nullptr);
        auto* own = new CTsImageList;
        own->AddRef();
        ASSERT_TRUE(
            own->LoadImage(module, MAKEINTRESOURCEA(kBitmap), 2, 0, key, IMAGE_BITMAP, LR_CREATEDIBSECTION));
        EXPECT_EQ(own->GetImageCount(), ImageList_GetImageCount(system));
        for (int index = 0; index < 2; ++index)
        {
            Canvas expected;
            Canvas actual;
            ImageList_Draw(system, index, expected.dc, 3, 5, ILD_TRANSPARENT);
            own->Draw(index, actual.dc, 3, 5, ILD_TRANSPARENT);
            EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "") << index;
        }
        ImageList_Destroy(system);
        own->Release();
    }
    auto* missing = new CTsImageList;
    missing->AddRef();
    EXPECT_FALSE(missing->LoadImage(module, MAKEINTRESOURCEA(20497), 2, 0, CLR_NONE, IMAGE_BITMAP, 0));
    missing->Release();
}

TEST(ImageList, AddsCellsWithTheirMaskAndTellsWhereTheyAre)
{
    auto* list = new CTsImageList;
    list->AddRef();
    list->Create(16, 16, CTsImageList::kMask | 24, 0, 4);
    CTsImageList::instanceData* large = list->AddInstance(32, 32, 24);
    CBitmap narrow;
    CBitmap mask;
    // 8 pixels don't make up one 16 pixel cell, so adding this bitmap returns -1 and leaves the
    // list empty.
    CreateDIBSectionBitmap(narrow, 8, 16, 24);
    // The mask covers three cells to match the strip. Its bits are not set here, so the test
    // checks indices and positions and no pixels.
    mask.CreateBitmap(48, 16, 1, 1, nullptr);
    EXPECT_EQ(list->AddWithMask(narrow, mask), -1);
    const HBITMAP strip = MakeStrip(3);
    EXPECT_EQ(list->AddWithMask(strip, mask), 0);
    EXPECT_EQ(list->AddWithMask(strip, mask), 3);
    EXPECT_EQ(list->GetImageCount(), 6);
    DeleteObject(strip);

    CTsImageList::imageInfo info;
    // A requested size of 24 picks the 32x32 instance. With four cells to a row, image 5 is in
    // column 1 of row 1, so its cell starts at (32, 32) and ends at x 64.
    ASSERT_TRUE(list->GetImageInfo(5, 24, 24, 8, info));
    EXPECT_EQ(info.image, large->image);
    EXPECT_EQ(info.mask, large->mask);
    EXPECT_EQ(info.rect.left, 32);
    EXPECT_EQ(info.rect.top, 32);
    EXPECT_EQ(info.rect.right, 64);
    EXPECT_FALSE(list->GetImageInfo(6, 24, 24, 8, info));
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(list->GetInstanceSize(large, &cx, &cy));
    EXPECT_EQ(cx, 32);
    // Both output pointers are required; a null one makes the call fail.
    EXPECT_FALSE(list->GetInstanceSize(large, &cx, nullptr));
    list->Release();
}

TEST(ImageList, CopiesAnotherListsImageIntoACell)
{
    Lists source(ILC_MASK | ILC_COLOR24);
    Lists target(ILC_MASK | ILC_COLOR24);
    // Image 2 of the source replaces image 0 of the target. The copy goes into an existing cell
    // and doesn't append, so index 3 is refused in a list of three.
    ASSERT_TRUE(target.own->CopyDitherImage(0, 0, 0, source.own, 2, 0));
    EXPECT_FALSE(target.own->CopyDitherImage(3, 0, 0, source.own, 2, 0));
    Canvas expected;
    Canvas actual;
    source.own->Draw(2, expected.dc, 3, 5, ILD_TRANSPARENT);
    target.own->Draw(0, actual.dc, 3, 5, ILD_TRANSPARENT);
    EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "");
}

} // namespace
