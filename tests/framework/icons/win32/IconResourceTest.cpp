#include "framework/icons/IconDib.h"
#include "platform/os/win32/Win32.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

namespace
{

// An .ico file of one image, as the icon tools read it.
std::string MakeIconFile(const CDataBuffer& buffer, int offset, int size)
{
    const int length = buffer.GetLength() - offset;
    std::string file;
    const auto put16 = [&](int value) {
        file += static_cast<char>(value & 0xFF);
        file += static_cast<char>(value >> 8 & 0xFF);
    };
    const auto put32 = [&](int value) {
        put16(value & 0xFFFF);
        put16(value >> 16 & 0xFFFF);
    };
    put16(0);
    put16(1); // icons
    put16(1); // one image
    file += static_cast<char>(size);
    file += static_cast<char>(size);
    file += static_cast<char>(16); // colours
    file += '\0';
    put16(1);
    put16(4);
    put32(length);
    put32(22);
    file.append(reinterpret_cast<const char*>(buffer.GetData() + offset), static_cast<size_t>(length));
    return file;
}

TEST(IconResource, LoadsInTheSystemAndTheIconToolsAsItWasDrawn)
{
    struct Case
    {
        int size;
        int startLength;
        int offset;
        int endLength;
    };
    for (const Case test : {Case{32, 5, 8, 752}, Case{16, 0, 0, 296}})
    {
        SCOPED_TRACE(test.size);
        const os::IconImage image = MakeTestImage(test.size);
        const os::IconHandle icon = os::MakeIcon(image);
        CDataBuffer buffer;
        buffer.SetLength(test.startLength);
        ASSERT_EQ(AppendIconDib(buffer, icon.get()), test.offset);
        EXPECT_EQ(buffer.GetLength(), test.endLength);

        // The system makes the same picture of it again.
        const os::IconHandle loaded(CreateIconFromResourceEx(
            const_cast<BYTE*>(buffer.GetData() + test.offset),
            static_cast<DWORD>(buffer.GetLength() - test.offset), TRUE, 0x00030000, test.size, test.size, 0));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(os::ReadIcon(loaded.get()), image);

        CTestDirectory directory;
        directory.Write("test.ico", MakeIconFile(buffer, test.offset, test.size));
        const std::string listing = directory.MustRun("icotool --list test.ico");
        EXPECT_NE(listing.find(
                      FormatText("--width=%d --height=%d --bit-depth=4", test.size, test.size).GetString()),
                  std::string::npos)
            << listing;
        directory.MustRun("icotool --extract --output=. test.ico && ls *.png");
    }
}

} // namespace
