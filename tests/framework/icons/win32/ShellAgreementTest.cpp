#include "framework/icons/IconCache.h"
#include "framework/utilities/Environment.h"
#include "platform/os/win32/Win32.h"
#include "tests/framework/icons/RegisteredType.h"

#include <gtest/gtest.h>
#include <shellapi.h>

namespace
{

// What the shell says of a file of that name, without looking at the file.
SHFILEINFOA AskShell(const CString& name, UINT flags)
{
    SHFILEINFOA info{};
    SHGetFileInfoA(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | flags);
    return info;
}

TEST(ShellAgreement, ARegisteredTypeHasTheShellsTypeTextAndIcon)
{
    const CRegisteredType type("Quorlen sample document");
    type.Set("\\DefaultIcon", "", GetProgramPath() + FormatText(",-%i", IDI_FOLDER));
    const CString name = "report" + type.GetExtension();

    const SHFILEINFOA shell = AskShell(name, SHGFI_TYPENAME);
    const FileTypeInfo ours = CIconCache::GetFileInfo(name, 32);
    EXPECT_EQ(ours.typeText, shell.szTypeName);

    // The shell's icon of the type, as large as ours, has the same picture.
    const SHFILEINFOA icon = AskShell(name, SHGFI_ICON | SHGFI_LARGEICON);
    ASSERT_NE(icon.hIcon, nullptr);
    const std::optional<os::IconImage> shellImage = os::ReadIcon(icon.hIcon);
    DestroyIcon(icon.hIcon);
    ASSERT_TRUE(shellImage);
    ASSERT_FALSE(ours.icon->GetImages().empty());
    const os::IconImage& image = ours.icon->GetImages().front();
    EXPECT_EQ(image.width, shellImage->width);
    int differing = 0;
    for (int y = 0; y < image.height && y < shellImage->height; ++y)
        for (int x = 0; x < image.width && x < shellImage->width; ++x)
            differing += !(image.At(x, y) == shellImage->At(x, y));
    EXPECT_EQ(differing, 0);
}

} // namespace
