/*
 * Checks bitmap files in both directions with ImageMagick as an independent judge. One test draws
 * a small pattern, writes it at five depths and has `convert` turn each file into raw RGB bytes;
 * the other has `convert` make the files, reads them with ReadBitmap and compares pixels. Expected
 * supplies the pattern for both, and MemoryStream carries file bytes to and from the IStream that
 * the image list takes. The `convert` program must be available to run.
 */
#include "tests/support/TestDirectory.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/TsImageList.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace
{

// Five pixels do not fill whole four-byte units at 1, 4, 8 or 24 bits, so row padding is
// exercised: 15 bytes of 24-bit colour are padded to 16.
constexpr int kWidth = 5;
constexpr int kHeight = 3;
constexpr COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255),
                                RGB(0, 0, 0)};

// Colours run along diagonals: (3, 2) gives 5 % 5 = 0, red. In black and white only pure white
// stays white.
COLORREF Expected(int x, int y, bool blackAndWhite)
{
    const COLORREF color = kColors[(x + y) % 5];
    return blackAndWhite ? (color == RGB(255, 255, 255) ? color : RGB(0, 0, 0)) : color;
}

// A stream in memory, with the bytes written to it.
struct MemoryStream
{
    IStream* stream = nullptr;

    explicit MemoryStream(const std::string& bytes = {})
    {
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        ULONG written = 0;
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
    }
    ~MemoryStream() { stream->Release(); }
    std::string Bytes() const
    {
        HGLOBAL memory = nullptr;
        GetHGlobalFromStream(stream, &memory);
        // The length is the stream's current position, since the memory block may be larger than
        // what was written. Call this right after writing, before anything seeks.
        ULARGE_INTEGER size{};
        stream->Seek({}, STREAM_SEEK_CUR, &size);
        const auto* data = static_cast<const char*>(GlobalLock(memory));
        std::string bytes(data, static_cast<size_t>(size.QuadPart));
        GlobalUnlock(memory);
        return bytes;
    }
};

// The caller owns the reference taken here and gives it up with Release.
CTsImageList* MakeList(UINT colorKind)
{
    auto* list = new CTsImageList;
    list->AddRef();
    list->Create(16, 16, CTsImageList::kMask | colorKind, 0, 4);
    return list;
}

TEST(ImageListBitmapFile, WritesWhatImageMagickReads)
{
    CBitmap bitmap;
    ASSERT_TRUE(CreateDIBSectionBitmap(bitmap, kWidth, kHeight, 24));
    {
        // A bitmap can be selected into only one DC at a time, so this one ends with its block,
        // before the bitmap is written.
        CMemoryDC dc;
        dc.SelectObject(&bitmap);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                dc.SetPixel(x, y, Expected(x, y, false));
    }
    for (const int bits : {1, 4, 8, 24, 32})
    {
        SCOPED_TRACE(bits);
        MemoryStream file;
        ASSERT_TRUE(CTsImageList::WriteBitmap(file.stream, bitmap, bits));
        const CTestDirectory folder;
        folder.Write("a.bmp", file.Bytes());
        // The .rgb output has no header or row padding, so pixel (2, 1) starts at byte (1 * 5 + 2)
        // * 3 = 21 of 45.
        folder.MustRun("convert a.bmp -depth 8 a.rgb");
        const std::string pixels = folder.Read("a.rgb");
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 3));
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const auto* rgb = reinterpret_cast<const BYTE*>(pixels.data() + (y * kWidth + x) * 3);
                EXPECT_EQ(RGB(rgb[0], rgb[1], rgb[2]), Expected(x, y, bits == 1)) << x << "," << y;
            }
        }
    }
}

TEST(ImageListBitmapFile, ReadsWhatImageMagickWrites)
{
    struct Case
    {
        const char* type;
        UINT colorKind;
        bool blackAndWhite;
    };
    const Case cases[] = {{"TrueColor", 24, false},
                          {"Palette", 8, false},
                          {"TrueColor", CTsImageList::kScreenColors, false},
                          {"Bilevel", 24, true}};
    const CTestDirectory folder;
    std::string draw;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const COLORREF color = Expected(x, y, false);
            draw += FormatText(" -fill '#%02X%02X%02X' -draw 'point %d,%d'", GetRValue(color),
                               GetGValue(color), GetBValue(color), x, y)
                        .GetString();
        }
    }
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        folder.MustRun(FormatText("convert -size %dx%d xc:black%s -type %s BMP3:a.bmp", kWidth, kHeight,
                                  draw.c_str(), test.type)
                           .GetString());
        CTsImageList* list = MakeList(test.colorKind);
        MemoryStream file(folder.Read("a.bmp"));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(list->ReadBitmap(file.stream)));
        EXPECT_EQ(bitmap.GetBitmap().bmBitsPixel == 1, test.blackAndWhite);
        // ImageMagick's own reading of its file: a bilevel image puts light colours on white.
        folder.MustRun("convert a.bmp -depth 8 a.rgb");
        const std::string pixels = folder.Read("a.rgb");
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 3));
        CMemoryDC dc;
        dc.SelectObject(&bitmap);
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const auto* rgb = reinterpret_cast<const BYTE*>(pixels.data() + (y * kWidth + x) * 3);
                EXPECT_EQ(dc.GetPixel(x, y), RGB(rgb[0], rgb[1], rgb[2])) << x << "," << y;
                // With Bilevel a light colour such as green may turn white where Expected makes it
                // black, so that case is compared with ImageMagick's reading alone.
                if (!test.blackAndWhite)
                {
                    EXPECT_EQ(dc.GetPixel(x, y), Expected(x, y, false)) << x << "," << y;
                }
            }
        }
        list->Release();
    }

    // Damaged files give nothing.
    CTsImageList* list = MakeList(24);
    // The file left by the last case, the bilevel one. It is tried with its last byte cut off,
    // with a wrong signature and as an empty stream.
    const std::string whole = folder.Read("a.bmp");
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 1), "XY" + whole.substr(2), std::string()})
    {
        MemoryStream file(damaged);
        EXPECT_EQ(list->ReadBitmap(file.stream), nullptr);
    }
    list->Release();
}

} // namespace
