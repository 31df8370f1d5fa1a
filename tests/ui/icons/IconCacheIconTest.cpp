#include "ui/icons/IconCacheIcon.h"

#include "tests/support/TestIcons.h"
#include "tests/ui/drawing/Canvas.h"
#include "ui/icons/TessaryIcon.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

CRefPtr<CTessaryIcon> MakeTwoSizeIcon()
{
    const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
    for (const int size : {16, 32})
    {
        os::IconImage image = {size, size, {}};
        // Every third pixel has another colour. Neither 16 nor 32 divides by 3, so the pattern
        // shifts from row to row and a misplaced drawing shows.
        for (int index = 0; index < size * size; ++index)
            image.pixels.push_back({index % 3 ? 0x0000FFu : 0xFF0000u});
        // One transparent corner makes the mask matter.
        image.pixels[0] = {.transparent = true};
        icon->AddImageFromIcon(os::MakeIcon(image).get());
    }
    return icon;
}

TEST(IconCacheIcon, AnswersAndDrawsAsTheIconItStandsFor)
{
    const CRefPtr<CTessaryIcon> icon = MakeTwoSizeIcon();
    CIconCacheIcons& icons = CIconCacheIcons::Get();
    const CRefPtr<CIcon> wrapper =
        icons.LookupIndexIcon({"C:\\forwarding.dll", 2}, [&] { return CRefPtr<CIcon>(icon.Get()); });

    EXPECT_EQ(wrapper->GetSize().cx, 32);
    std::unique_ptr<CIconSizeIterator> sizes(wrapper->CreateSizeIterator());
    ASSERT_TRUE(sizes);
    std::vector<LONG> widths;
    while (sizes->Next())
        widths.push_back(sizes->GetSize().cx);
    EXPECT_EQ(widths, (std::vector<LONG>{16, 32}));

    for (const UINT style : {0u, CIcon::kDrawMask, CIcon::kDrawImage, CIcon::kDisabled, CIcon::kBlend50})
    {
        SCOPED_TRACE(style);
        Canvas direct;
        icon->Draw(&direct.dc, 2, 3, 18, 19, style);
        Canvas forwarded;
        wrapper->Draw(&forwarded.dc, 2, 3, 18, 19, style);
        EXPECT_EQ(Differences(forwarded.Pixels(), direct.Pixels()), "");
    }

    const CRefPtr<CIcon> copy = wrapper->Clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), icon.Get());
    EXPECT_EQ(copy->GetSize().cx, 32);
    wrapper->AddSize(48, 48, 8);
    EXPECT_EQ(icon->GetSize().cx, 48);
}

TEST(IconCacheIcon, OneStandInForEachKeyInEachMapKeptAfterItsLastRelease)
{
    CIconCacheIcons& icons = CIconCacheIcons::Get();
    int made = 0;
    const auto make = [&made] {
        ++made;
        return CRefPtr<CIcon>(MakeTwoSizeIcon().Get());
    };
    CIconCacheIcon* first = icons.LookupIndexIcon({"shell32.dll", 4}, make);
    EXPECT_FALSE(first->IsInResourceMap());
    {
        // Held and let go: the map still has it, and the next lookup gets it again without making another.
        const CRefPtr<CIcon> held = first;
    }
    // The same pointer comes back and made stays at 1.
    EXPECT_EQ(icons.LookupIndexIcon({"shell32.dll", 4}, make), first);
    EXPECT_EQ(first->GetSize().cx, 32);
    EXPECT_EQ(made, 1);

    struct Case
    {
        CIconCache::indexKey key;
        bool resources;
    } const others[] = {
        {{"shell32.dll", 5}, false},
        {{"SHELL32.DLL", 4}, false}, // keys are compared exactly
        {{"shell32.dll", 4}, true},  // the other map
    };
    for (const Case& other : others)
    {
        CIconCacheIcon* found =
            other.resources ? icons.LookupResourceIcon(other.key, make) : icons.LookupIndexIcon(other.key, make);
        EXPECT_NE(found, first) << other.key.name.GetString() << other.key.number;
        EXPECT_EQ(found->IsInResourceMap(), other.resources);
    }
    // One for the first key and one for each of the three others.
    EXPECT_EQ(made, 4);

    // The hash is the name's length with the number mixed in.
    EXPECT_EQ((CIconCache::indexKey{"abcd", 6}.Hash()), 2u);
    // Names of equal length with the same number share a hash, so just the comparison of the keys
    // keeps these two apart.
    EXPECT_EQ((CIconCache::indexKey{"shell32.dll", 4}.Hash()), (CIconCache::indexKey{"SHELL32.DLL", 4}.Hash()));
}

} // namespace
