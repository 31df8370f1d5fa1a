#include "framework/icons/IconDib.h"
#include "platform/os/Icon.h"
#include "platform/os/win32/Win32.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

namespace
{

TEST(IconDib, TheSystemMakesTheSameIconOfIt)
{
    // The second size's rows need padding.
    for (const int size : {32, 16, 19})
    {
        CDataBuffer buffer("123", 3);
        const int offset = AppendIconDib(buffer, os::MakeIcon(MakeTestImage(size)).get());
        ASSERT_GE(offset, 0);
        auto* dib = const_cast<BYTE*>(buffer.GetSpan().data() + offset);
        const os::IconHandle icon(CreateIconFromResourceEx(dib,
                                                           static_cast<DWORD>(buffer.GetLength() - offset),
                                                           TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << size;
        EXPECT_EQ(os::ReadIcon(icon.get()), MakeTestImage(size)) << size;
    }
}

} // namespace
