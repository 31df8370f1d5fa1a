/*
 * Checks an icon that holds entries of several sizes and depths, or a single attached system icon.
 * Small images of known colours go in, are drawn onto a canvas in each way the class offers, and
 * are compared with the system's own drawing or with single pixels. Other tests cover which entry
 * is picked for a size, scaling, the drawing styles, and loading from icon groups and bitmaps. The
 * last one checks that drawing into a metafile does not spoil later draws.
 */
#include "ui/icons/TessaryIcon.h"
#include "resources/icon_ids.h"
#include "tests/support/TestIcons.h"
#include "tests/ui/drawing/Canvas.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/drawing/TsImageList.h"
#include "ui/drawing/UIUtilities.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

constexpr UINT kPngMemberGroup = 20002;
constexpr UINT kKeyedBitmap = 20010;

// Colours that an 8-bit halftone copy keeps exactly, so that an icon's entries draw what the system draws.
os::IconImage MakeHalftoneImage(int size)
{
    os::IconImage image = {size, size, {}};
    for (int y = 0; y < size; ++y)
    {
        // Blue top row, green right column and red elsewhere: the green edge tells where an image
        // ends, and so which size was drawn.
        for (int x = 0; x < size; ++x)
            image.pixels.push_back({y == 0 ? 0x0000FFu : x == size - 1 ? 0x00FF00u : 0xFF0000u});
    }
    image.pixels[0] = {.transparent = true};
    // Pixel size + 1 is the point 1,1. Together with 0,0 it gives two transparent points one step
    // apart on the diagonal, which the engraved style needs below.
    image.pixels[static_cast<size_t>(size + 1)] = {.transparent = true};
    return image;
}

CRefPtr<CTessaryIcon> MakeIconWithSizes(std::initializer_list<SIZE> sizes)
{
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    // Only cx is used, so the image is square whatever cy says.
    for (const SIZE size : sizes)
        icon->AddImageFromIcon(os::MakeIcon(MakeHalftoneImage(size.cx)).get());
    return icon;
}

std::vector<BYTE> DrawnBySystem(HICON icon, int x, int y)
{
    Canvas canvas;
    // With a width and height of 0 and no DI_DEFAULTSIZE the icon is drawn in its own size, so
    // nothing is scaled.
    DrawIconEx(canvas.dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
    return canvas.Pixels();
}

TEST(TessaryIcon, DrawsWhatTheSystemDrawsForTheSameIcon)
{
    const os::IconHandle system = os::MakeIcon(MakeHalftoneImage(32));
    // One expected drawing serves all the cases, so each has to draw at 3,5 and in 32x32, which is
    // the rectangle 3,5 to 35,37.
    const std::vector<BYTE> expected = DrawnBySystem(system.get(), 3, 5);

    struct Case
    {
        const char* name;
        bool attached;
        // A plain function pointer: the lambdas in the table capture nothing and so convert to it.
        void (*draw)(CTessaryIcon& icon, CDC& dc);
    };
    const Case cases[] = {
        {"Draw of an entry", false, [](CTessaryIcon& icon, CDC& dc) { icon.Draw(&dc, 3, 5, 35, 37, 0); }},
        {"Draw of an attached image", true,
         [](CTessaryIcon& icon, CDC& dc) { icon.Draw(&dc, 3, 5, 35, 37, 0); }},
        {"transparent style", false,
         [](CTessaryIcon& icon, CDC& dc) { icon.Draw(&dc, 3, 5, 35, 37, CIcon::kTransparent); }},
        {"DrawInRect of an entry", false,
         [](CTessaryIcon& icon, CDC& dc) {
             icon.DrawInRect(&dc, {3, 5, 35, 37}, false);
         }},
        {"DrawInRect of an attached image", true,
         [](CTessaryIcon& icon, CDC& dc) {
             icon.DrawInRect(&dc, {3, 5, 35, 37}, false);
         }},
        {"DrawAttachedInRect", true,
         [](CTessaryIcon& icon, CDC& dc) {
             icon.DrawAttachedInRect(&dc, {3, 5, 35, 37}, false);
         }},
        {"the system's icon made from an entry", false,
         [](CTessaryIcon& icon, CDC& dc) {
             // CreateHIcon makes a new icon that the caller has to destroy.
             const HICON made = icon.CreateHIcon();
             DrawIconEx(dc, 3, 5, made, 0, 0, 0, nullptr, DI_NORMAL);
             DestroyIcon(made);
         }},
        {"the system's icon made from an attached image", true,
         [](CTessaryIcon& icon, CDC& dc) {
             const HICON made = icon.CreateHIcon();
             DrawIconEx(dc, 3, 5, made, 0, 0, 0, nullptr, DI_NORMAL);
             DestroyIcon(made);
         }},
        {"a clone", false, [](CTessaryIcon& icon, CDC& dc) { icon.Clone()->Draw(&dc, 3, 5, 35, 37, 0); }},
        {"a clone of an attached image", true,
         [](CTessaryIcon& icon, CDC& dc) { icon.Clone()->Draw(&dc, 3, 5, 35, 37, 0); }},
        {"a copy of every size", false,
         [](CTessaryIcon& icon, CDC& dc) {
             const CRefPtr<CTessaryIcon> copy = MakeRef<CTessaryIcon>();
             copy->CopyFrom(&icon, true);
             copy->Draw(&dc, 3, 5, 35, 37, 0);
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
        // An attached icon is used as it is, while AddImageFromIcon makes an entry from it. The
        // system's icon stays with its handle and is used again by the next case.
        if (test.attached)
            icon->AttachIcon(system.get());
        else
            icon->AddImageFromIcon(system.get());
        Canvas actual;
        test.draw(*icon, actual.dc);
        EXPECT_EQ(Differences(actual.Pixels(), expected), "");
    }
}

TEST(TessaryIcon, ChoosesTheEntryThatFitsBest)
{
    // Selection looks at size and depth alone, so the entries are added without images.
    struct Case
    {
        std::vector<std::array<int, 3>> entries; // cx, cy, bits
        std::array<int, 3> asked;
        int chosen;
    };
    // The lowest cost wins. For 26 the 16 falls short by 10 each way and costs 20 + 20, while the
    // 32 costs 6 + 6. For 24 bits both depths fall short, and 8 is nearer than 4.
    const Case cases[] = {
        // Too small counts double: 8 + 8 against 12 + 12.
        {{{16, 16, 8}, {32, 32, 8}}, {20, 20, 8}, 0},
        {{{16, 16, 8}, {32, 32, 8}}, {26, 26, 8}, 1},
        // The first on a tie.
        {{{16, 16, 8}, {16, 16, 8}}, {16, 16, 8}, 0},
        {{{32, 32, 4}, {32, 32, 8}}, {32, 32, 24}, 1},
        // A depth of 0 asks for 4 bits.
        {{{32, 32, 8}, {32, 32, 4}}, {32, 32, 0}, 1},
        // Fewer bits than asked count double: 2 x 2 x 4 against 2 x 12.
        {{{32, 32, 4}, {32, 32, 20}}, {32, 32, 8}, 0},
    };
    for (const Case& test : cases)
    {
        const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
        for (const auto& [cx, cy, bits] : test.entries)
            icon->AddSize(cx, cy, bits);
        const auto& [cx, cy, bits] = test.asked;
        // Entries are compared by address, since the two in the tie case have equal numbers.
        EXPECT_EQ(icon->SelectEntry(cx, cy, bits), icon->GetEntries()[static_cast<size_t>(test.chosen)].get())
            << cx << "x" << cy << " " << bits;
    }
    EXPECT_EQ(MakeRef<CTessaryIcon>()->SelectEntry(16, 16, 8), nullptr);

    // A draw at 20x20 takes the 16x16 entry as it is.
    const CRefPtr<CTessaryIcon> icon = MakeIconWithSizes({{16, 16}, {32, 32}});
    // Asked for 20x20, the 16 costs 8 + 8 and the 32 costs 12 + 12.
    Canvas canvas;
    icon->Draw(&canvas.dc, 0, 0, 20, 20, 0);
    // The 16x16 image's green right column; the 32x32 one is red there.
    EXPECT_EQ(canvas.At(15, 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(14, 1), RGB(255, 0, 0));
    // Unlike DrawInRect, Draw adds no scaled entry.
    EXPECT_EQ(icon->GetEntries().size(), 2u);
}

TEST(TessaryIcon, ListsItsSizes)
{
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    // An icon without entries has the size 0, and its iterator ends at once.
    EXPECT_EQ(icon->GetSize().cx, 0);
    std::unique_ptr<CIconSizeIterator> sizes(icon->CreateSizeIterator());
    EXPECT_FALSE(sizes->Next());

    icon->AddSize(32, 32, 4);
    icon->AddSize(48, 16, 8);
    icon->AddSize(16, 64, 24);
    // The largest area, the first of equals.
    EXPECT_EQ(icon->GetSize().cx, 32);
    // The areas are 1024, 768 and 1024, so 32x32 wins over the later 16x64.
    EXPECT_EQ(icon->GetSize().cy, 32);

    sizes.reset(icon->CreateSizeIterator());
    std::vector<std::array<int, 3>> listed;
    // Next has to be called before the first size is read; the sizes come in the order they were
    // added.
    while (sizes->Next())
        listed.push_back({static_cast<int>(sizes->GetSize().cx), static_cast<int>(sizes->GetSize().cy),
                          sizes->GetDepth()});
    EXPECT_EQ(listed, (std::vector<std::array<int, 3>>{{32, 32, 4}, {48, 16, 8}, {16, 64, 24}}));
    // Past the end it keeps answering false.
    EXPECT_FALSE(sizes->Next());
}

TEST(TessaryIcon, ScalesEachSizeOnceWhenDrawnIntoARectangle)
{
    const CRefPtr<CTessaryIcon> icon = MakeIconWithSizes({{32, 32}});
    for (int draw = 0; draw < 2; ++draw)
    {
        Canvas canvas;
        // The rectangle is 16x16 and the icon has just 32x32. The first draw adds a scaled entry;
        // the second finds it, so the count stays at 2.
        icon->DrawInRect(&canvas.dc, {4, 4, 20, 20}, false);
        ASSERT_EQ(icon->GetEntries().size(), 2u);
        const CTessaryIcon::iconEntry& scaled = *icon->GetEntries()[1];
        EXPECT_EQ(scaled.cx, 16);
        EXPECT_EQ(scaled.cy, 16);
        EXPECT_EQ(scaled.bitsPerPixel, 8);
        EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
        // The rectangle covers 4 to 19, so 3 and 20 lie just outside and keep the canvas's colour.
        EXPECT_EQ(canvas.At(3, 10), RGB(250, 240, 20));
        EXPECT_EQ(canvas.At(20, 10), RGB(250, 240, 20));
    }
}

TEST(TessaryIcon, DrawsItsStyles)
{
    const CRefPtr<CTessaryIcon> icon = MakeIconWithSizes({{16, 16}});
    const COLORREF highlight = CTessaryEnvironment::Get().GetHighlightColor();
    const auto draw = [&](UINT style) {
        auto canvas = std::make_unique<Canvas>();
        icon->Draw(&canvas->dc, 0, 0, 16, 16, style);
        return canvas;
    };

    const auto mask = draw(CIcon::kDrawMask);
    // The mask is white where the icon is transparent and black where it is opaque.
    EXPECT_EQ(mask->At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask->At(5, 5), RGB(0, 0, 0));

    const auto image = draw(CIcon::kDrawImage);
    // The image alone is drawn without its mask, so transparent points come out black and not as
    // the canvas.
    EXPECT_EQ(image->At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(image->At(5, 5), RGB(255, 0, 0));

    // An 8-bit entry on a 24-bit destination blends through its colour table.
    for (const UINT style : {CIcon::kBlend25, CIcon::kBlend50})
    {
        // RGBQUAD starts with blue, so this is red, the icon's main colour. Blended as a table of
        // one colour, it gives the value to expect.
        RGBQUAD red = {0, 0, 255, 0};
        BlendColorTable(&red, highlight, style == CIcon::kBlend50 ? 50 : 25, 1);
        const auto blended = draw(style);
        EXPECT_EQ(blended->At(5, 5), RGB(red.rgbRed, red.rgbGreen, red.rgbBlue)) << style;
        EXPECT_EQ(blended->At(0, 0), RGB(250, 240, 20));
    }

    // Engraved: dark opaque pixels take the shadow, and the highlight one pixel further.
    const CRefPtr<CTessaryIcon> dark = MakeRef<CTessaryIcon>();
    os::IconImage black = MakeHalftoneImage(16);
    for (os::IconPixel& pixel : black.pixels)
        pixel.color = pixel.transparent ? 0 : 0x000000;
    // One light pixel at 5,5 amid the dark ones.
    black.pixels[5 * 16 + 5].color = 0xFFFFFF;
    dark->AddImageFromIcon(os::MakeIcon(black).get());
    Canvas engraved;
    dark->Draw(&engraved.dc, 0, 0, 16, 16, CIcon::kDisabled);
    EXPECT_EQ(engraved.At(8, 8), GetSysColor(COLOR_BTNSHADOW));
    // The image ends at 15; the point 16,16 is reached only by the highlight of 15,15, moved one
    // to the right and down.
    EXPECT_EQ(engraved.At(16, 16), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(engraved.At(0, 0), RGB(250, 240, 20));
    // A light pixel is not engraved, but its dark neighbour's highlight falls on it.
    EXPECT_EQ(engraved.At(5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Transparent itself, and so is its upper left neighbour 0,0, so neither shadow nor highlight
    // falls here.
    EXPECT_EQ(engraved.At(1, 1), RGB(10, 200, 90));
}

TEST(TessaryIcon, MarksASelectedAttachedImageWithEveryOtherPixel)
{
    const os::IconHandle system = os::MakeIcon(MakeHalftoneImage(16));
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    icon->AttachIcon(system.get());
    const COLORREF highlight = CTessaryEnvironment::Get().GetHighlightColor();
    // The second round shows that marking the image does not change the attached icon.
    for (int draw = 0; draw < 2; ++draw)
    {
        Canvas canvas;
        icon->DrawInRect(&canvas.dc, {0, 0, 16, 16}, true);
        EXPECT_EQ(canvas.At(4, 4), highlight);
        EXPECT_EQ(canvas.At(5, 4), RGB(255, 0, 0));
        // By its place 0,0 would be marked like 4,4, but it is transparent and must stay as the
        // canvas.
        EXPECT_EQ(canvas.At(0, 0), RGB(250, 240, 20));
    }
}

TEST(TessaryIcon, LoadsTheMembersOfAnIconGroup)
{
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    EXPECT_FALSE(icon->LoadFromResource(kPngMemberGroup));
    EXPECT_FALSE(icon->LoadFromResource(20499));
    // A load that answers false must leave no entries behind; the same icon is then used for the
    // load that works.
    EXPECT_TRUE(icon->GetEntries().empty());

    ASSERT_TRUE(icon->LoadFromResource(IDI_FOLDER));
    // Loaded without LR_SHARED, so it has to be destroyed below.
    const HICON system = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_FOLDER), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(system, nullptr);
    Canvas actual;
    icon->Draw(&actual.dc, 3, 5, 35, 37, 0);
    EXPECT_EQ(Differences(actual.Pixels(), DrawnBySystem(system, 3, 5)), "");
    DestroyIcon(system);
    for (const auto& entry : icon->GetEntries())
        EXPECT_EQ(entry->bitsPerPixel, 8);
}

TEST(TessaryIcon, MakesAnEntryFromABitmapAndItsKeyColour)
{
    // A bitmap that cannot be loaded answers false.
    EXPECT_FALSE(MakeRef<CTessaryIcon>()->AddImageFromBitmap(20498, CTsImageList::kDefault));
    // The canvas's own colours at the transparent points, in the top row and in the bottom row.
    const COLORREF on = RGB(250, 240, 20);
    const COLORREF under = RGB(10, 200, 90);
    const COLORREF magenta = RGB(255, 0, 255);
    struct Case
    {
        COLORREF key;
        std::vector<COLORREF> drawn; // the top row, then the bottom row
    };
    // The bitmap is magenta, red, magenta, blue over green, magenta, white, black. The default key
    // takes magenta from the corner and clears three points. A white key clears only the third
    // point below, and magenta is then drawn as a colour.
    const Case cases[] = {
        // The top-left pixel's colour.
        {CTsImageList::kDefault,
         {on, RGB(255, 0, 0), on, RGB(0, 0, 255), RGB(0, 255, 0), under, RGB(255, 255, 255), RGB(0, 0, 0)}},
        {RGB(255, 255, 255),
         {magenta, RGB(255, 0, 0), magenta, RGB(0, 0, 255), RGB(0, 255, 0), magenta, under, RGB(0, 0, 0)}},
    };
    for (const Case& test : cases)
    {
        const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
        ASSERT_TRUE(icon->AddImageFromBitmap(kKeyedBitmap, test.key));
        ASSERT_EQ(icon->GetEntries().size(), 1u);
        EXPECT_EQ(icon->GetEntries()[0]->cx, 4);
        EXPECT_EQ(icon->GetEntries()[0]->cy, 2);
        Canvas canvas;
        icon->Draw(&canvas.dc, 0, 0, 4, 2, 0);
        std::vector<COLORREF> drawn;
        for (int y = 0; y < 2; ++y)
        {
            // Read row by row, in the order the expected colours are listed.
            for (int x = 0; x < 4; ++x)
                drawn.push_back(canvas.At(x, y));
        }
        EXPECT_EQ(drawn, test.drawn) << test.key;
    }
}

// The icons' memory DCs come from the shared pool, whatever the first destination was.
TEST(TessaryIcon, DrawsOnTheScreenAfterDrawingIntoAMetafile)
{
    const os::IconHandle system = os::MakeIcon(MakeHalftoneImage(32));
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    icon->AddImageFromIcon(system.get());
    {
        CDC metafile;
        metafile.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
        icon->Draw(&metafile, 0, 0, 32, 32, 0);
        // The metafile's DC is detached before it is closed, so the wrapper no longer holds a
        // handle that has ended.
        DeleteEnhMetaFile(CloseEnhMetaFile(metafile.Detach()));
    }
    // Taken after the metafile draw, so the DCs made until then are counted and the draws below
    // have to reuse them.
    const int made = CMemoryDC::GetCreatedCount();
    for (int draw = 0; draw < 3; ++draw)
    {
        Canvas actual;
        icon->Draw(&actual.dc, 3, 5, 35, 37, 0);
        EXPECT_EQ(Differences(actual.Pixels(), DrawnBySystem(system.get(), 3, 5)), "");
    }
    // Three draws, each with its canvas, take no DC beyond what the pool had made.
    EXPECT_EQ(CMemoryDC::GetCreatedCount(), made);
}

} // namespace
