#include "framework/icons/IconCache.h"
#include "framework/icons/IconDib.h"
#include "framework/utilities/Environment.h"
#include "platform/os/win32/Win32.h"
#include "tests/framework/icons/RegisteredType.h"

#include <gtest/gtest.h>

namespace
{

struct IconCount
{
    UINT id;
    int before;
};

BOOL CALLBACK CountIconBefore(HMODULE, LPCSTR, LPSTR name, LONG_PTR state)
{
    auto* count = reinterpret_cast<IconCount*>(state);
    if (IS_INTRESOURCE(name) && reinterpret_cast<UINT_PTR>(name) < count->id)
        ++count->before;
    return TRUE;
}

// The place of an icon among the program's icons, which the shell counts in the order of their ids.
int IconIndex(UINT id)
{
    IconCount count = {id, 0};
    EnumResourceNamesA(nullptr, RT_GROUP_ICON, CountIconBefore, reinterpret_cast<LONG_PTR>(&count));
    return count.before;
}

TEST(SystemIcons, TheProgramHasEachOfItsIconsInBothSizes)
{
    for (const UINT id : {IDI_PROGRAM_FILE, IDI_FOLDER, IDI_OPEN_FOLDER, IDI_UNKNOWN_FILE, IDI_ARCHIVE})
    {
        std::vector<int> sizes;
        for (const os::IconImage& image : CIconCache::GetProgramIcon(id)->GetImages())
        {
            sizes.push_back(image.width);
            EXPECT_TRUE(image.At(0, 0).transparent) << id;
            EXPECT_FALSE(image.At(image.width / 2, image.height / 2).transparent) << id;
        }
        EXPECT_EQ(sizes, (std::vector{32, 16})) << id;
    }
}

TEST(SystemIcons, ARegisteredTypeHasTheIconThatItsClassNames)
{
    const std::vector<os::IconImage> folder = CIconCache::GetProgramIcon(IDI_FOLDER)->GetImages();
    const std::vector<os::IconImage> openFolder = CIconCache::GetProgramIcon(IDI_OPEN_FOLDER)->GetImages();
    const std::vector<os::IconImage> generic = CIconCache::GetProgramIcon(IDI_UNKNOWN_FILE)->GetImages();
    // A group named by its id gives all its sizes; an icon named by its place gives the size asked for.
    const struct
    {
        CString location;
        int size;
        std::vector<os::IconImage> images;
    } cases[] = {{GetProgramPath() + FormatText(",-%i", IDI_FOLDER), 32, folder},
                 {GetProgramPath() + FormatText(",-%i", IDI_FOLDER), 16, folder},
                 {GetProgramPath() + FormatText(",%i", IconIndex(IDI_OPEN_FOLDER)), 32, {openFolder.at(0)}},
                 {GetProgramPath() + FormatText(",%i", IconIndex(IDI_OPEN_FOLDER)), 16, {openFolder.at(1)}},
                 {GetProgramPath() + ",999", 32, generic},
                 {"C:\\missing.dll,0", 32, generic}};
    for (const auto& [location, size, images] : cases)
    {
        const CRegisteredType type("Type");
        type.Set("\\DefaultIcon", "", location);
        EXPECT_TRUE(CIconCache::GetFileInfo("a" + type.GetExtension(), size).icon->GetImages() == images)
            << location.View();
    }
}

TEST(SystemIcons, AnAlphaChannelBecomesTheMask)
{
    const BYTE mask[4] = {};
    const std::uint32_t colors[] = {0xFF112233, 0x10FFFFFF, 0xC0445566, 0x00FFFFFF};
    const os::IconHandle icon(CreateIcon(nullptr, 2, 2, 1, 32, mask, reinterpret_cast<const BYTE*>(colors)));
    const os::IconImage expected = {2, 2, {{0x112233, false}, {0, true}, {0x445566, false}, {0, true}}};
    EXPECT_EQ(os::ReadIcon(icon.get()), expected);
}

TEST(SystemIcons, AMonochromeIconHasNoDib)
{
    BYTE bits[16 * 2 * 2] = {};
    ICONINFO info = {TRUE, 0, 0, CreateBitmap(16, 2 * 16, 1, 1, bits), nullptr};
    const os::IconHandle icon(CreateIconIndirect(&info));
    DeleteObject(info.hbmMask);
    ASSERT_TRUE(icon);
    CDataBuffer buffer;
    EXPECT_EQ(AppendIconDib(buffer, icon.get()), -1);
    EXPECT_EQ(buffer.GetLength(), 0);
}

} // namespace
