/*
 * Checks that CDialogTemplateX reads and writes both binary dialog layouts, the standard and the
 * extended one. Compiled resources are parsed, written and compared byte for byte, while templates
 * built in code are written and parsed again. Other tests hand the written template to the system
 * and compare the resulting window with what the object reports. Written and CreateFrom are the
 * two ways out of the object that most of these checks share, and a test that creates a window
 * must also destroy it.
 */
#include "ui/dialogs/DialogTemplateX.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The templates of Templates.rc.
constexpr UINT kStandard = 29101;
constexpr UINT kNoFont = 29102;
constexpr UINT kExtended = 29103;
// Takes part in the byte comparison but not in the test that creates windows.
constexpr UINT kOwnClasses = 29104;
constexpr UINT kJapanese = 29105;

// Returns a copy of the raw dialog resource in this module, or an empty vector if there is none
// with that id.
std::vector<BYTE> ResourceBytes(UINT id)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    // Type 5 is RT_DIALOG. That macro follows the UNICODE setting, so the number is wrapped in the
    // W form to match FindResourceW.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
    if (!resource)
        return {};
    // The locked bytes belong to the loaded module and need no release.
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return {data, data + SizeofResource(module, resource)};
}

// Collects what WriteTemplate produces, so that templates can be compared as plain bytes.
std::vector<BYTE> Written(const CDialogTemplateX& dialogTemplate)
{
    CDataBuffer buffer;
    dialogTemplate.WriteTemplate(buffer);
    return {buffer.GetData(), buffer.GetData() + buffer.GetLength()};
}

// Returning TRUE for WM_INITDIALOG lets the system set the first focus; everything else gets the
// default handling.
INT_PTR CALLBACK QuietProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// Creates a modeless dialog from the written template, or returns null on failure. The heap copy
// has to live until the call returns, and the caller must destroy the window.
HWND CreateFrom(const CDialogTemplateX& dialogTemplate)
{
    const auto copy = dialogTemplate.CreateHeapCopy();
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(copy.get()),
                                      nullptr, &QuietProcedure, 0);
}

// Returns at most 255 characters, which the texts compared here must not exceed.
std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

TEST(DialogTemplateX, CompiledTemplatesComeBackByteForByte)
{
    for (const UINT id : {kStandard, kNoFont, kExtended, kOwnClasses, kJapanese})
    {
        SCOPED_TRACE(id);
        const std::vector<BYTE> original = ResourceBytes(id);
        ASSERT_FALSE(original.empty());
        CDialogTemplateX dialogTemplate;
        ASSERT_TRUE(dialogTemplate.LoadResource(id));
        // Equal bytes also mean that the layout chosen for writing is the one the resource was
        // compiled in, and that the padding between items matches.
        EXPECT_EQ(Written(dialogTemplate), original);
    }
}

TEST(DialogTemplateX, ReadsTheStandardLayout)
{
    CDialogTemplateX dialogTemplate;
    ASSERT_TRUE(dialogTemplate.LoadResource(kStandard));
    EXPECT_FALSE(dialogTemplate.NeedsExtended());
    EXPECT_TRUE(dialogTemplate.HasFont());
    // The template stores width and height, but the bounds are edges: a right edge of 230 is left
    // 10 plus width 220, and a bottom of 140 is top 20 plus height 120.
    const RECT bounds = dialogTemplate.GetBounds();
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right, 230);
    EXPECT_EQ(bounds.bottom, 140);
    EXPECT_EQ(dialogTemplate.GetCaption(), "Standard layout");
    std::wstring face;
    WORD size = 0;
    dialogTemplate.GetFont(face, size);
    EXPECT_EQ(face, L"MS Shell Dlg");
    EXPECT_EQ(size, 8);
    // The standard layout has no field for the weight, so the normal weight is reported.
    EXPECT_EQ(dialogTemplate.GetFontWeight(), FW_NORMAL);
    ASSERT_EQ(dialogTemplate.GetItemCount(), 7);

    const CDialogItem* label = dialogTemplate.GetItem(0);
    EXPECT_EQ(label->GetId(), 0xFFFF); // the system reads the standard layout's WORD unsigned
    EXPECT_TRUE(label->HasClassOrdinal());
    // 0x0082 is the ordinal of the static class.
    EXPECT_EQ(label->GetClassOrdinal(), 0x0082);
    EXPECT_EQ(label->GetTitle(), L"&Name:");
    const RECT labelBounds = label->GetBounds();
    EXPECT_EQ(labelBounds.right, 47);
    EXPECT_EQ(labelBounds.bottom, 17);

    const CDialogItem* icon = dialogTemplate.GetItem(3);
    // The title of this item is a resource number instead of text, so GetTitleOrdinal is the one
    // to ask.
    EXPECT_TRUE(icon->HasTitleOrdinal());
    EXPECT_EQ(icon->GetTitleOrdinal(), 32516);

    const CDialogItem* list = dialogTemplate.GetItem(4);
    EXPECT_FALSE(list->HasClassOrdinal());
    EXPECT_EQ(list->GetClassName(), L"SYSLISTVIEW32"); // as the resource compiler writes it
    // The standard layout has no help ids, and 0 stands for none.
    EXPECT_EQ(list->GetHelpId(), 0u);
}

TEST(DialogTemplateX, ReadsTheExtendedLayout)
{
    CDialogTemplateX dialogTemplate;
    ASSERT_TRUE(dialogTemplate.LoadResource(kExtended));
    EXPECT_TRUE(dialogTemplate.NeedsExtended());
    EXPECT_EQ(dialogTemplate.GetHelpId(), 4711u);
    EXPECT_EQ(dialogTemplate.GetExStyle(), static_cast<DWORD>(WS_EX_CONTEXTHELP));
    EXPECT_EQ(dialogTemplate.GetFontWeight(), 700);
    EXPECT_TRUE(dialogTemplate.IsFontItalic());
    EXPECT_EQ(dialogTemplate.GetCharSet(), SHIFTJIS_CHARSET);
    ASSERT_EQ(dialogTemplate.GetItemCount(), 5);
    // An id above 65535 survives only in the extended layout, where item ids are DWORDs.
    EXPECT_EQ(dialogTemplate.GetItem(0)->GetId(), 70000);
    EXPECT_EQ(dialogTemplate.GetItem(0)->GetHelpId(), 4712u);
    EXPECT_EQ(dialogTemplate.GetItem(0)->GetExStyle(), static_cast<DWORD>(WS_EX_TRANSPARENT));
    EXPECT_EQ(dialogTemplate.GetItem(4)->GetHelpId(), 4714u);
}

TEST(DialogTemplateX, ChoosesTheLayoutThatCarriesEverything)
{
    struct Case
    {
        const char* name;
        // Applied to the finished one-item template. The lambdas capture nothing, so they convert
        // to plain function pointers.
        void (*change)(CDialogTemplateX&);
        bool extended;
    };
    // The ids -1 and 65535 both become 0xFFFF in a 16-bit field, so the standard layout is enough
    // for them. 70000 needs 17 bits and forces the extended one, as does any help id, extended
    // style, weight or italic setting that the standard layout cannot hold.
    const Case cases[] = {
        {"16-bit ids only", [](CDialogTemplateX&) {}, false},
        {"static id -1", [](CDialogTemplateX& t) { t.GetItem(0)->SetId(-1); }, false},
        {"id 65535", [](CDialogTemplateX& t) { t.GetItem(0)->SetId(65535); }, false},
        {"id 70000", [](CDialogTemplateX& t) { t.GetItem(0)->SetId(70000); }, true},
        {"item help id", [](CDialogTemplateX& t) { t.GetItem(0)->SetHelpId(9); }, true},
        {"dialog help id", [](CDialogTemplateX& t) { t.SetHelpId(9); }, true},
        {"extended style", [](CDialogTemplateX& t) { t.SetExStyle(WS_EX_TOOLWINDOW); }, true},
        {"bold", [](CDialogTemplateX& t) { t.SetFontWeight(FW_BOLD); }, true},
        {"italic", [](CDialogTemplateX& t) { t.SetFontItalic(true); }, true},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        CDialogTemplateX dialogTemplate;
        dialogTemplate.SetStyle(DS_SETFONT | WS_POPUP);
        dialogTemplate.SetFont(L"MS Shell Dlg", 8);
        dialogTemplate.SetBounds(0, 0, 50, 20);
        CDialogItem* item = dialogTemplate.AddItem();
        item->SetId(1);
        item->SetClassOrdinal(0x0080);
        item->SetTitle(L"Go");
        testCase.change(dialogTemplate);
        EXPECT_EQ(dialogTemplate.NeedsExtended(), testCase.extended);
        const std::vector<BYTE> bytes = Written(dialogTemplate);
        ASSERT_GE(bytes.size(), 4u);
        // An extended template starts with a version word and then 0xFFFF. In the standard layout
        // these two bytes are the high word of the style, here 0x8000 from WS_POPUP.
        EXPECT_EQ(bytes[2] == 0xFF && bytes[3] == 0xFF, testCase.extended);

        CDialogTemplateX reread;
        ASSERT_TRUE(reread.ParseTemplate(bytes.data(), static_cast<int>(bytes.size())));
        ASSERT_EQ(reread.GetItemCount(), 1);
        const int id = dialogTemplate.GetItem(0)->GetId();
        // The standard layout drops the upper half of the id, so -1 is read back as 65535.
        EXPECT_EQ(reread.GetItem(0)->GetId(), testCase.extended ? id : static_cast<WORD>(id));
        EXPECT_EQ(reread.GetItem(0)->GetHelpId(), dialogTemplate.GetItem(0)->GetHelpId());
        EXPECT_EQ(reread.GetFontWeight(), dialogTemplate.GetFontWeight());
        EXPECT_EQ(reread.GetExStyle(), dialogTemplate.GetExStyle());
        // Writing the reread template must choose the same layout and give the same bytes again.
        EXPECT_EQ(Written(reread), bytes);
    }
}

TEST(DialogTemplateX, HeadersCarryWidthAndHeight)
{
    for (const bool extended : {false, true})
    {
        SCOPED_TRACE(extended);
        CDialogTemplateX dialogTemplate;
        dialogTemplate.SetStyle(WS_POPUP);
        // Edges again: 110 - 10 and 70 - 20 must be written as width 100 and height 50.
        dialogTemplate.SetBounds(10, 20, 110, 70);
        // A help id is enough to switch the writer to the extended layout.
        if (extended)
            dialogTemplate.SetHelpId(1);
        CDialogItem* item = dialogTemplate.AddItem();
        item->SetBounds(5, 6, 25, 16);
        const std::vector<BYTE> bytes = Written(dialogTemplate);
        // The standard header has style, extended style and item count before the box: 4 + 4 + 2 =
        // 10. The extended one has version, signature, help id, both styles and the count: 2 + 2 +
        // 4 + 4 + 4 + 2 = 18.
        const size_t header = extended ? 18 : 10; // x, y, cx, cy follow the item count here
        auto word = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
        EXPECT_EQ(word(header), 10);
        EXPECT_EQ(word(header + 2), 20);
        EXPECT_EQ(word(header + 4), 100);
        EXPECT_EQ(word(header + 6), 50);
        // No menu, no class, no caption, no font: the item follows at the next DWORD boundary.
        const size_t itemAt = ((extended ? 26u : 18u) + 6 + 3) & ~3u;
        // With the three empty words the headers end at 24 and 32, both already on a DWORD
        // boundary. An item begins with its two styles, 8 bytes, and in the extended layout with a
        // help id as well, 12. The item's width is 25 - 5 = 20 and its height 16 - 6 = 10.
        const size_t itemBox = itemAt + (extended ? 12 : 8);
        EXPECT_EQ(word(itemBox + 4), 20);
        EXPECT_EQ(word(itemBox + 6), 10);
    }
}

TEST(DialogTemplateX, MessageBoxFontSizeIsFollowedByTheFirstItem)
{
    for (const bool extended : {false, true})
    {
        SCOPED_TRACE(extended);
        CDialogTemplateX dialogTemplate;
        dialogTemplate.SetStyle(DS_SETFONT | WS_POPUP | WS_CAPTION);
        dialogTemplate.SetCaption(L"Message font");
        dialogTemplate.SetFont(L"MS Sans Serif", CDialogTemplateX::kMessageBoxFontSize);
        dialogTemplate.SetBounds(0, 0, 120, 40);
        if (extended)
            dialogTemplate.SetHelpId(5);
        CDialogItem* item = dialogTemplate.AddItem();
        item->SetStyle(WS_CHILD | WS_VISIBLE | SS_LEFT);
        item->SetId(77);
        item->SetClassOrdinal(0x0082);
        item->SetTitle(L"Still here");
        item->SetBounds(4, 4, 110, 14);

        const std::vector<BYTE> bytes = Written(dialogTemplate);
        CDialogTemplateX reread;
        // The parser has to find the first item right after the font data; a wrong offset there
        // would show up in the title and the id.
        ASSERT_TRUE(reread.ParseTemplate(bytes.data(), static_cast<int>(bytes.size())));
        std::wstring face;
        WORD size = 0;
        reread.GetFont(face, size);
        EXPECT_EQ(size, CDialogTemplateX::kMessageBoxFontSize);
        EXPECT_EQ(face, L"MS Sans Serif");
        ASSERT_EQ(reread.GetItemCount(), 1);
        EXPECT_EQ(reread.GetItem(0)->GetTitle(), L"Still here");
        EXPECT_EQ(reread.GetItem(0)->GetId(), 77);

        // Writer and parser could agree on the same wrong offset, so the system reads the template
        // too. It finds control 77 with its title only if the item starts where the system expects
        // it.
        const HWND dialog = CreateFrom(dialogTemplate);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(WindowText(GetDlgItem(dialog, 77)), L"Still here");
        ShowWindow(dialog, SW_SHOW);
        SaveScreenshot(dialog, std::string("DialogTemplateX.MessageBoxFont") + (extended ? "Extended" : ""));
        DestroyWindow(dialog);
    }
}

TEST(DialogTemplateX, ShortTemplatesFailToParse)
{
    const std::vector<BYTE> whole = ResourceBytes(kExtended);
    ASSERT_FALSE(whole.empty());
    // The last item has no creation data, so only its final size word may be cut without the parse noticing
    // nothing: every shorter prefix must be refused.
    for (size_t length = 0; length + 1 < whole.size(); ++length)
    {
        // The prefixes run from empty to two bytes short of the whole template.
        std::vector<BYTE> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        CDialogTemplateX dialogTemplate;
        EXPECT_FALSE(dialogTemplate.ParseTemplate(prefix.data(), static_cast<int>(prefix.size()))) << length;
        // A failed parse must leave no items behind, not even those read before the cut.
        EXPECT_EQ(dialogTemplate.GetItemCount(), 0);
    }
    CDialogTemplateX missing;
    EXPECT_FALSE(missing.LoadResource(999));
}

TEST(DialogTemplateX, WrittenTemplatesLoadAsTheSystemsDialogs)
{
    for (const UINT id : {kStandard, kNoFont, kExtended, kJapanese})
    {
        SCOPED_TRACE(id);
        CDialogTemplateX dialogTemplate;
        ASSERT_TRUE(dialogTemplate.LoadResource(id));
        // The added style shows the window as soon as it is created, which the screenshot below
        // relies on, and it does not affect the sizes compared.
        dialogTemplate.SetStyle(dialogTemplate.GetStyle() | WS_VISIBLE);
        const HWND dialog = CreateFrom(dialogTemplate);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(WindowText(dialog), dialogTemplate.GetWideCaption());
        for (int index = 0; index < dialogTemplate.GetItemCount(); ++index)
        {
            const CDialogItem* item = dialogTemplate.GetItem(index);
            // Items with id 0xFFFF cannot be told apart by GetDlgItem, and an item titled by an
            // ordinal has no text to compare.
            if (item->GetId() == 0xFFFF || item->HasTitleOrdinal())
                continue;
            const HWND control = GetDlgItem(dialog, item->GetId());
            ASSERT_NE(control, nullptr) << item->GetId();
            EXPECT_EQ(WindowText(control), item->GetTitle());
        }
        // The pixel size is what the system made of the same dialog units.
        const SIZE units = dialogTemplate.GetSizeInDialogUnits();
        RECT mapped{0, 0, units.cx, units.cy};
        // MapDialogRect converts with the font the dialog really uses, which makes it an
        // independent measure for GetSizeInPixels.
        MapDialogRect(dialog, &mapped);
        const SIZE pixels = dialogTemplate.GetSizeInPixels();
        EXPECT_EQ(pixels.cx, mapped.right);
        EXPECT_EQ(pixels.cy, mapped.bottom);
        RECT client{};
        GetClientRect(dialog, &client);
        // The template gives the size of the client area; caption and borders come on top of it.
        EXPECT_EQ(client.right, pixels.cx);
        EXPECT_EQ(client.bottom, pixels.cy);
        SaveScreenshot(dialog, "DialogTemplateX.Loaded" + std::to_string(id));
        DestroyWindow(dialog);
    }
}

TEST(DialogTemplateX, FontsAndCaptionsInTheAnsiCodePage)
{
    CDialogTemplateX dialogTemplate;
    // The narrow overloads of SetFont and GetFont are used here, the wide ones further down.
    dialogTemplate.SetFont("Tahoma", 9);
    std::string face;
    WORD size = 0;
    dialogTemplate.GetFont(face, size);
    EXPECT_EQ(face, "Tahoma");
    EXPECT_EQ(size, 9);
    dialogTemplate.SetCaption(std::wstring(1500, L'x'));
    // Of the 1500 characters set, the narrow caption returns 1000.
    EXPECT_EQ(dialogTemplate.GetCaption().size(), 1000u);

    dialogTemplate.SetSystemFont();
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    std::wstring wideFace;
    dialogTemplate.GetFont(wideFace, size);
    EXPECT_EQ(wideFace, gui.lfFaceName);
    const HDC screen = GetDC(nullptr);
    // The font height is in pixels and the template wants points: a height of -11 at 96 dots per
    // inch gives 11 * 72 / 96 = 8.25, rounded to 8. The sign of lfHeight only tells character
    // height from cell height, so it is dropped.
    EXPECT_EQ(size, MulDiv(gui.lfHeight < 0 ? -gui.lfHeight : gui.lfHeight, 72, GetDeviceCaps(screen, LOGPIXELSY)));
    ReleaseDC(nullptr, screen);
    // A size passed in replaces the one derived from the system font.
    dialogTemplate.SetSystemFont(12);
    dialogTemplate.GetFont(wideFace, size);
    EXPECT_EQ(size, 12);
}

TEST(DialogTemplateX, CopiesHoldTheWrittenTemplate)
{
    CDialogTemplateX dialogTemplate;
    ASSERT_TRUE(dialogTemplate.LoadResource(kExtended));
    const std::vector<BYTE> bytes = Written(dialogTemplate);
    const auto heap = dialogTemplate.CreateHeapCopy();
    EXPECT_EQ(std::vector<BYTE>(heap.get(), heap.get() + bytes.size()), bytes);
    // The caller owns this handle and has to free it, after undoing the lock.
    const HGLOBAL global = dialogTemplate.CreateGlobalCopy();
    ASSERT_NE(global, nullptr);
    // The system may round an allocation up, so the block can be larger than the template and only
    // the first bytes.size() bytes are compared.
    ASSERT_GE(GlobalSize(global), bytes.size());
    const auto* data = static_cast<const BYTE*>(GlobalLock(global));
    EXPECT_EQ(std::vector<BYTE>(data, data + bytes.size()), bytes);
    GlobalUnlock(global);
    GlobalFree(global);
}

} // namespace
