/*
 * Checks that the option map owns its icons: a replaced icon is destroyed at once and the last one
 * with the map, while storing the same handle again must not destroy it.
 */
#include "framework/options/DocumentOptionMap.h"
#include "platform/os/win32/Win32.h"

#include <gtest/gtest.h>

namespace
{

bool IconExists(HICON icon)
{
    // CopyIcon fails for a destroyed handle, so a successful copy shows that the icon is alive.
    const HICON copy = CopyIcon(icon);
    return copy && DestroyIcon(copy);
}

TEST(DocumentOptionMap, AnIconLivesAsLongAsItsOption)
{
    const HICON first = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
    const HICON second = CopyIcon(first);
    {
        CDocumentOptionMap options;
        options.SetIcon("icon", first);
        options.SetIcon("icon", second);
        options.SetIcon("icon", options.GetIcon("icon"));
        EXPECT_FALSE(IconExists(first));
        EXPECT_TRUE(IconExists(second));
    }
    EXPECT_FALSE(IconExists(second));
}

} // namespace
