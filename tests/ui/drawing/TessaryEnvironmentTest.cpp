/*
 * Checks the environment object that holds the system's colours, brushes, fonts and the Explorer's
 * file extension setting. Most tests build an environment of their own, because values are read or
 * made on first use and then kept, and a fresh object shows that first use. The extension test
 * writes to the current user's real registry, guarded by CShellStateValue. The Japanese test needs
 * a process that runs under code page 932.
 */
#include "ui/drawing/TessaryEnvironment.h"
#include "framework/registry/Registry.h"
#include "platform/window/win32/DC.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/MenuFontInfo.h"
#include "ui/drawing/UIUtilities.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

constexpr const char* kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

// Sets the Explorer's "ShellState" for one test, and puts back what was there.
class CShellStateValue
{
public:
    CShellStateValue()
    {
        CDataBuffer saved;
        if (CRegistry::ReadKeyBinary(HKEY_CURRENT_USER, kExplorer, "ShellState", saved) == ERROR_SUCCESS)
            m_saved = saved;
    }
    ~CShellStateValue()
    {
        if (m_saved)
            CRegistry::WriteKeyBinary(HKEY_CURRENT_USER, kExplorer, "ShellState", *m_saved);
        else
            Remove();
    }
    void Set(const std::vector<BYTE>& bytes)
    {
        CRegistry::WriteKeyBinary(HKEY_CURRENT_USER, kExplorer, "ShellState",
                                  CDataBuffer(bytes.data(), static_cast<int>(bytes.size())));
    }
    // The result of the deletion is ignored, so a value that is already missing does no harm.
    void Remove()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kExplorer, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
        {
            RegDeleteValueA(key, "ShellState");
            RegCloseKey(key);
        }
    }

private:
    // Empty when the value could not be read at the start; the destructor then removes the value
    // instead of writing one back.
    std::optional<CDataBuffer> m_saved;
};

TEST(Environment, ReadsTheExplorersExtensionSettingOnce)
{
    // Outside the loop, so the user's own value is saved before the first case and put back after
    // the last, also when the test ends early.
    CShellStateValue value;
    struct Case
    {
        std::optional<std::vector<BYTE>> bytes;
        bool showExtensions;
    };
    // The setting is bit 0x02 of the fifth byte. A missing value or one of only four bytes counts
    // as not set, and 0xFD has every bit but that one, so the other bits must not matter.
    const Case cases[] = {
        {std::nullopt, false},
        {std::vector<BYTE>{0x24, 0, 0, 0}, false},
        {std::vector<BYTE>{0x24, 0, 0, 0, 0x02}, true},
        {std::vector<BYTE>{0x24, 0, 0, 0, 0xFD, 0xFF}, false},
    };
    for (const Case& test : cases)
    {
        if (test.bytes)
            value.Set(*test.bytes);
        else
            value.Remove();
        // A new object for each case, since an environment keeps the answer it has once read.
        CTessaryEnvironment environment;
        EXPECT_EQ(environment.IsShowExtensionsSet(), test.showExtensions)
            << (test.bytes ? test.bytes->size() : 0);
        // Read once for the run: a change afterwards is not seen.
        value.Set({0x24, 0, 0, 0, static_cast<BYTE>(test.showExtensions ? 0 : 2)});
        EXPECT_EQ(environment.IsShowExtensionsSet(), test.showExtensions);
    }
}

TEST(Environment, TakesItsColoursFromTheSystem)
{
    // Exactly the middle grey gets the lighter shade; one step more in blue already gives the
    // darker one.
    EXPECT_EQ(CTessaryEnvironment::ShadeFor(RGB(128, 128, 128)), RGB(192, 192, 192));
    EXPECT_EQ(CTessaryEnvironment::ShadeFor(RGB(255, 255, 255)), RGB(128, 128, 128));
    EXPECT_EQ(CTessaryEnvironment::ShadeFor(RGB(128, 128, 129)), RGB(128, 128, 128));
    // Each channel comes out as 128 plus half its value in whole numbers: 0 gives 128, 100 gives
    // 178 and 255 gives 128 + 127 = 255.
    EXPECT_EQ(HalfToWhite(RGB(0, 100, 255)), RGB(128, 178, 255));
    EXPECT_EQ(HalfToWhite(RGB(0, 0, 0)), RGB(128, 128, 128));
    EXPECT_EQ(HalfToWhite(RGB(0, 0, 128)), RGB(128, 128, 192));
    // RGBQUAD starts with blue, so the second entry has blue 200 and green 100.
    RGBQUAD table[2] = {{0, 0, 0, 0}, {200, 100, 0, 0}};
    // Takes 25 percent of the given colour and 75 of the entry, rounding down: black becomes 6375
    // / 100 = 63, and blue 200 becomes 21375 / 100 = 213.
    BlendColorTable(table, RGB(255, 255, 255), 25, 2);
    EXPECT_EQ(table[0].rgbRed, 63);
    EXPECT_EQ(table[0].rgbBlue, 63);
    EXPECT_EQ(table[1].rgbBlue, (25 * 255 + 75 * 200) / 100);

    CTessaryEnvironment& environment = CTessaryEnvironment::Get();
    EXPECT_EQ(&environment, &CTessaryEnvironment::Get());
    EXPECT_EQ(environment.GetHighlightColor(), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(environment.GetWindowTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    LOGBRUSH light{};
    GetObjectA(environment.GetLightHighlightBrush().m_hObject, sizeof light, &light);
    EXPECT_EQ(light.lbColor, HalfToWhite(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST(Environment, MakesTheHalftoneCheckerboardOnFirstUseAndAfterAColourChange)
{
    CTessaryEnvironment environment;
    CBitmap& bitmap = environment.GetHalftoneBitmap();
    ASSERT_NE(bitmap.m_hObject, nullptr);
    {
        // The block ends the DC's hold on the bitmap before the brush and the colour change are
        // tried; GDI does not delete a bitmap that is selected into a DC.
        CMemoryDC dc;
        dc.SelectObject(&bitmap);
        // The bitmap may hold fewer colours than the system colour asks for, so the pixels are
        // compared with the nearest colour this DC can show.
        const COLORREF face = GetNearestColor(dc, GetSysColor(COLOR_BTNFACE));
        const COLORREF light = GetNearestColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(dc.GetPixel(x, y), (x + y) % 2 ? light : face) << x << "," << y;
    }
    ASSERT_NE(environment.GetHalftoneBrush().m_hObject, nullptr);
    const HGDIOBJ brush = environment.GetHalftoneBrush().m_hObject;
    EXPECT_EQ(environment.GetHalftoneBrush().m_hObject, brush);
    environment.OnSysColorChange();
    // Only the existence of the brush is checked, because a newly made one may get the old handle
    // value.
    EXPECT_NE(environment.GetHalftoneBrush().m_hObject, nullptr);
}

TEST(Environment, MakesTheMenuFontsOnFirstUse)
{
    CTessaryEnvironment environment;
    // The first drawing that asks for the menu font makes all five.
    EXPECT_NE(environment.GetMenuFont().m_hObject, nullptr);
    for (const CFont* font :
         {&environment.m_defaultGuiFont, &environment.m_menuFont, &environment.m_menuUnderlineFont,
          &environment.m_verticalMenuFont, &environment.m_menuFontCopy})
        EXPECT_NE(font->m_hObject, nullptr);
    EXPECT_TRUE(environment.m_menuUnderlineFontInfo.lfUnderline);
    // Escapement counts tenths of a degree anticlockwise: 2700 is 270 degrees, text that runs
    // downwards.
    EXPECT_EQ(environment.m_verticalMenuFontInfo.lfEscapement, 2700);
    EXPECT_STREQ(environment.m_menuFontCopyInfo.lfFaceName, environment.m_menuFontInfo.lfFaceName);
    // The default font's height is kept in points.
    EXPECT_GT(environment.m_defaultGuiFontInfo.lfHeight, 0);
    NONCLIENTMETRICSA metrics{};
    // The size must be set before the call, which uses it to tell which form of the structure it
    // is given.
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    EXPECT_STREQ(environment.m_menuFontInfo.lfFaceName, metrics.lfMenuFont.lfFaceName);
    EXPECT_EQ(environment.m_menuFontInfo.lfHeight, metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(&environment.GetMenuFont(true), &environment.m_verticalMenuFont);
    // Made once: a second use keeps the same fonts.
    const HGDIOBJ menu = environment.m_menuFont.m_hObject;
    EXPECT_EQ(environment.GetMenuFont().m_hObject, menu);
}

// Under code page 932 every menu font draws in the code page's character set, so that a menu's Japanese text is
// not drawn as Western letters; the frame menus' own font too.
TEST(JapaneseEnvironment, MenuFontsDrawInTheCodePagesCharacterSet)
{
    // The other expectations hold only under this code page, so the test stops at once under
    // another.
    ASSERT_EQ(GetACP(), 932u);
    CTessaryEnvironment environment;
    environment.GetMenuFont();
    const HDC screen = GetDC(nullptr);
    for (const CFont* font : {&environment.m_menuFont, &environment.m_menuUnderlineFont,
                              &environment.m_verticalMenuFont, &environment.m_menuFontCopy})
    {
        const HGDIOBJ old = SelectObject(screen, font->m_hObject);
        // Asks for the character set of the font GDI really selected, which can differ from the
        // one requested in the LOGFONT.
        EXPECT_EQ(GetTextCharset(screen), SHIFTJIS_CHARSET);
        // The old font goes back before the environment is destroyed, so that none of its fonts is
        // still selected when it is deleted.
        SelectObject(screen, old);
    }
    CFont frameMenus;
    // This font is built from GetMenuFontInfo and not taken from the environment, so its character
    // set has to be checked separately.
    ASSERT_TRUE(frameMenus.CreateFontIndirect(GetMenuFontInfo()));
    const HGDIOBJ old = SelectObject(screen, frameMenus.m_hObject);
    EXPECT_EQ(GetTextCharset(screen), SHIFTJIS_CHARSET);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

} // namespace
