/*
 * Registers a file type whose default icon lies in the program, and compares the shell's icon for
 * it, drawn by the system, with the cached icon drawn by the program, pixel for pixel at both
 * sizes.
 */
#include "framework/icons/IconCache.h"
#include "framework/utilities/Environment.h"
#include "tests/framework/icons/RegisteredType.h"
#include "tests/ui/drawing/Canvas.h"
#include "ui/icons/TessaryIcon.h"

#include <gtest/gtest.h>
#include <shellapi.h>

namespace
{

// A file type's icon from the cache, drawn as the list views draw it, looks as the shell's icon of the type.
TEST(FileTypeIcon, DrawsAsTheShellsIconOfTheType)
{
    struct Case
    {
        CString location;
        int size;
    };
    // In a DefaultIcon value a negative number is a resource id and a positive one a zero-based
    // index, so \",2\" is the third icon.
    const Case cases[] = {{GetProgramPath() + FormatText(",-%i", IDI_FOLDER), 32},
                          {GetProgramPath() + FormatText(",-%i", IDI_FOLDER), 16},
                          {GetProgramPath() + ",2", 32},
                          {GetProgramPath() + ",2", 16}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.location.View());
        SCOPED_TRACE(test.size);
        const CRegisteredType type("Drawn type");
        type.Set("\\DefaultIcon", "", test.location);
        const CString name = "drawn" + type.GetExtension();

        SHFILEINFOA shell{};
        // With SHGFI_USEFILEATTRIBUTES the shell goes by the name alone, so the file need not
        // exist.
        SHGetFileInfoA(name, FILE_ATTRIBUTE_NORMAL, &shell, sizeof shell,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_ICON |
                           (test.size == 16 ? SHGFI_SMALLICON : SHGFI_LARGEICON));
        ASSERT_NE(shell.hIcon, nullptr);
        Canvas expected;
        DrawIconEx(expected.dc, 2, 3, shell.hIcon, test.size, test.size, 0, nullptr, DI_NORMAL);
        // The icon from SHGFI_ICON belongs to the caller and has to be destroyed.
        DestroyIcon(shell.hIcon);

        const FileTypeInfo info = CIconCache::GetFileInfo(name, test.size);
        const CRefPtr<CTessaryIcon> icon = MakeRef<CTessaryIcon>();
        icon->AddImagesFromPixels(*info.icon);
        Canvas actual;
        // Same corner, 2,3, and same size as the expected drawing, since whole canvases are
        // compared.
        icon->DrawInRect(&actual.dc, {2, 3, 2 + test.size, 3 + test.size}, false);
        EXPECT_EQ(Differences(actual.Pixels(), expected.Pixels()), "");
    }
}

} // namespace
