#include "framework/icons/IconDib.h"
#include "framework/icons/PixelIcon.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

namespace
{

// An icon file with the icon's DIB as its one image.
std::string MakeIconFile(const os::IconImage& image)
{
    CDataBuffer dib;
    AppendIconDib(dib, os::MakeIcon(image).get());
    const BYTE size = image.width;
    const BYTE directory[] = {0, 0, 1, 0, 1, 0, size, size, 16, 0, 1, 0, 4, 0};
    CDataBuffer file(directory, sizeof directory);
    file.AppendU32LE(dib.GetLength());
    file.AppendU32LE(file.GetLength() + 4);
    file.AppendBuffer(dib);
    return std::string(file.GetSpan().begin(), file.GetSpan().end());
}

// ImageMagick's reading of the icon's DIB, as four bytes to a pixel.
std::string DecodeWithImageMagick(const os::IconImage& image)
{
    const CTestDirectory folder;
    folder.Write("a.ico", MakeIconFile(image));
    folder.MustRun("convert a.ico -depth 8 a.rgba");
    return folder.Read("a.rgba");
}

std::string ToRgba(const os::IconImage& image)
{
    std::string bytes;
    for (const auto& [color, transparent] : image.pixels)
        bytes += {char(color >> 16), char(color >> 8), char(color), transparent ? '\0' : '\xFF'};
    return bytes;
}

TEST(PixelIcon, KeepsTheLastAttachedImageWhenItsHandleIsGone)
{
    CPixelIcon icon;
    icon.AttachIcon(os::MakeIcon(MakeTestImage(32)).get());
    icon.AttachIcon(os::MakeIcon(MakeTestImage(16)).get());
    EXPECT_FALSE(icon.LoadFromResource(9999));
    EXPECT_EQ(icon.GetImages(), std::vector{MakeTestImage(16)});
}

TEST(IconDib, BeginsAtAMultipleOfEight)
{
    CDataBuffer buffer("12345", 5);
    EXPECT_EQ(AppendIconDib(buffer, os::MakeIcon(MakeTestImage(32)).get()), 8);
    EXPECT_EQ(buffer.GetLength(), 752);
    EXPECT_EQ(AppendIconDib(buffer, os::MakeIcon(MakeTestImage(16)).get()), 752);
    EXPECT_EQ(AppendIconDib(buffer, nullptr), -1);
    EXPECT_EQ(buffer.GetLength(), 752 + 296);
}

TEST(IconDib, OtherProgramsSeeTheImageInTheNearestStandardColors)
{
    // The rows of the second size need padding.
    for (const int size : {32, 19})
    {
        os::IconImage image = MakeTestImage(size);
        os::IconImage expected = image;
        image.pixels[1].color = 0xF0E820;
        expected.pixels[1].color = 0xFFFF00;
        EXPECT_EQ(DecodeWithImageMagick(image), ToRgba(expected)) << size;
    }
}

TEST(IconDib, IcoutilsListsItAsAnIconOfSixteenColours)
{
    for (const int size : {32, 16})
    {
        const CTestDirectory folder;
        folder.Write("a.ico", MakeIconFile(MakeTestImage(size)));
        EXPECT_EQ(folder.MustRun("icotool --list a.ico"),
                  FormatText("--icon --index=1 --width=%d --height=%d --bit-depth=4 --palette-size=16\n",
                             size, size)
                      .GetString());
    }
}

} // namespace
