/*
 * Drives the icon editor through real mouse and button messages and checks its working bitmaps,
 * what its views paint, and the icon that comes out. Each test builds a source icon, opens the
 * editor modally and does its drawing inside the callback, which must end the dialog. While it is
 * open, pixels are read from the editor's colour and mask bitmaps or from the screen; after
 * DoModal they are read from the source icon or from the edited copy, depending on whether the
 * original was to be kept. The last test carries the result on into an icon module and has the
 * system extract it again.
 */
#include "dialogs/icons/IconEditorDialog.h"
#include "platform/os/Icon.h"
#include "resources/windows/iconeditor_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/framework/executables/IconModule.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"
#include "ui/icons/TessaryIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using CEditor = CDriven<CIconEditorDialog>;

// A COLORREF keeps red in its lowest byte, so kRed is 0x0000FF. The os::IconPixel values in the
// last test are the other way round, with red as 0xFF0000.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOlive = RGB(128, 128, 0);

// Palette cells by colour.
constexpr int kWhiteCell = 0;
// These are positions in the palette, passed to PointOfCell to find where to click, and not colour
// values.
constexpr int kGreenCell = 2;
constexpr int kOliveCell = 5;
constexpr int kRedCell = 10;
constexpr int kBlackCell = 15;
constexpr int kEraseCell = 16;

// Both parts count in a comparison, so opaque black and transparent black are different pixels.
struct Pixel
{
    COLORREF color = 0;
    bool transparent = false;
    bool operator==(const Pixel&) const = default;
};

// Lets a failed check print a readable pixel. The hex digits follow COLORREF order: opaque red
// appears as 0000ff and a cleared pixel as "000000 clear".
std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
{
    char text[32];
    snprintf(text, sizeof text, "%06lx%s", static_cast<unsigned long>(pixel.color),
             pixel.transparent ? " clear" : "");
    return out << text;
}

// An erased pixel must also be black in the colour image. Icons are drawn by combining the mask
// with the screen and then the colour on top, and only black leaves the background unchanged
// there.
constexpr Pixel kClear = {kBlack, true};

// The test image in each size given: red, a blue top row, a green right column, the top left transparent.
CRefPtr<CTessaryIcon> MakeSource(const std::vector<int>& sizes)
{
    auto icon = MakeRef<CTessaryIcon>();
    for (const int size : sizes)
        icon->AddImageFromIcon(os::MakeIcon(MakeTestImage(size)).get());
    return icon;
}

// A lit mask pixel means transparent. A read outside a bitmap yields CLR_INVALID, which the
// masking turns into white, so it can never pass for kClear.
Pixel PixelOf(HDC colorDC, HDC maskDC, int x, int y)
{
    return {::GetPixel(colorDC, x, y) & 0xFFFFFF, (::GetPixel(maskDC, x, y) & 0xFFFFFF) != 0};
}

// Looks at the bitmaps being edited, before anything is stored in an icon.
Pixel WorkingPixel(CIconEditorDialog& editor, int x, int y)
{
    return PixelOf(editor.GetColorDC(), editor.GetMaskDC(), x, y);
}

// Reads a pixel of a stored icon, finding the entry by its width alone. The icon must be a
// CTessaryIcon, since the result of the cast is used unchecked. If no entry has that width, the
// test is marked failed and an opaque black pixel is returned.
Pixel IconPixel(CIcon* icon, int size, int x, int y)
{
    auto* tessary = dynamic_cast<CTessaryIcon*>(icon);
    for (const auto& entry : tessary->GetEntries())
    {
        if (entry->cx != size)
            continue;
        const HDC color = ::CreateCompatibleDC(nullptr);
        const HDC mask = ::CreateCompatibleDC(nullptr);
        // Colour and mask each need a memory context of their own, as a context holds one bitmap
        // at a time. The former bitmaps are selected back before the contexts are deleted, so that
        // the icon's own are free for the next reader.
        const HGDIOBJ oldColor = ::SelectObject(color, entry->color.GetSafeHandle());
        const HGDIOBJ oldMask = ::SelectObject(mask, entry->mask.GetSafeHandle());
        const Pixel pixel = PixelOf(color, mask, x, y);
        ::SelectObject(color, oldColor);
        ::SelectObject(mask, oldMask);
        ::DeleteDC(color);
        ::DeleteDC(mask);
        return pixel;
    }
    ADD_FAILURE() << "no entry of " << size;
    return {};
}

void ClickWindow(HWND window, POINT point)
{
    // The position is in the client coordinates of the window, packed into one value; the button
    // flag is set for the press and absent for the release.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void ChooseCell(CIconEditorDialog& editor, int cell)
{
    ClickWindow(editor.GetPalette().GetSafeHwnd(), CIconEditColorPalette::PointOfCell(cell));
}

void ClickPixel(CIconEditorDialog& editor, int x, int y)
{
    ClickWindow(editor.GetFatBits().GetSafeHwnd(), editor.GetFatBits().PointOfPixel(x, y));
}

// Changes the colour but not the tool, so the same helper draws with the pencil or fills with the
// paint bucket, whichever is active.
void Draw(CIconEditorDialog& editor, int cell, const std::vector<POINT>& pixels)
{
    ChooseCell(editor, cell);
    for (const POINT pixel : pixels)
        ClickPixel(editor, pixel.x, pixel.y);
}

// What the window shows of a picture pixel, read back from the screen.
COLORREF Shown(CIconEditorBitsView& view, POINT point)
{
    ::UpdateWindow(view.GetSafeHwnd());
    // The update just before this paints what is still pending; without it the screen could show
    // the picture from before the last click.
    const HDC dc = ::GetDC(view.GetSafeHwnd());
    const COLORREF color = ::GetPixel(dc, point.x, point.y) & 0xFFFFFF;
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    return color;
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

TEST(IconEditorDialog, ListsTheSizesAndShowsTheSmallOneMagnified)
{
    const auto source = MakeSource({32, 16, 48});
    // The callback needs the editor, but is itself an argument to the editor's constructor. It
    // therefore captures this pointer by reference, and the pointer must be set before DoModal,
    // during which the callback runs.
    CEditor* self = nullptr;
    CEditor editor(
        [&](HWND dialog) {
            // The list is ordered by its text and not by the order of the source, which was 32,
            // 16, 48. Later selections rely on this: index 0 is the large size and index 1 the
            // nonstandard one.
            EXPECT_EQ(
                ComboItems(dialog, IDC_EDITOR_SIZE),
                (std::vector<std::string>{"Large (32 x 32)", "Nonstandard (48 x 48)", "Small (16 x 16)"}));
            EXPECT_EQ(ItemText(dialog, IDC_EDITOR_SIZE), "Small (16 x 16)");
            EXPECT_EQ(self->GetCurrentSize().cx, 16);
            EXPECT_EQ(WorkingPixel(*self, 0, 0), kClear);
            EXPECT_EQ(WorkingPixel(*self, 5, 0), (Pixel{kBlue, false}));
            EXPECT_EQ(WorkingPixel(*self, 5, 5), (Pixel{kRed, false}));
            // The green column of the test image is its last, x = 15 for this size.
            EXPECT_EQ(WorkingPixel(*self, 15, 5), (Pixel{kDarkGreen, false}));
            // Outside the picture nothing is drawn.
            EXPECT_EQ(WorkingPixel(*self, 16, 5), kClear);

            // Each picture pixel is an 8 x 8 cell inside a 2-pixel frame; the grid has the same size.
            RECT grid;
            ::GetClientRect(self->GetFatBits().GetSafeHwnd(), &grid);
            EXPECT_EQ(grid.right, 8 * 16 + 5);
            EXPECT_EQ(Shown(self->GetFatBits(), self->GetFatBits().PointOfPixel(5, 5)), kRed);
            EXPECT_EQ(Shown(self->GetFatBits(), self->GetFatBits().PointOfPixel(15, 5)), kDarkGreen);
            EXPECT_EQ(Shown(self->GetPreview(), self->GetPreview().PointOfPixel(5, 0)), kBlue);
            // Transparent pixels show the preview's background.
            EXPECT_EQ(Shown(self->GetPreview(), self->GetPreview().PointOfPixel(0, 0)), RGB(200, 200, 200));
            SaveScreenshot(dialog, "IconEditorDialog.Small");

            // A size above the working bitmaps is edited in its top-left 32 x 32 pixels.
            SelectComboItem(dialog, IDC_EDITOR_SIZE, 1);
            EXPECT_EQ(self->GetCurrentSize().cx, 32);
            // Column 31 is still red here, because the green column of the 48-pixel image is at x
            // = 47, outside the part being edited.
            EXPECT_EQ(WorkingPixel(*self, 31, 5), (Pixel{kRed, false}));
            Click(dialog, IDC_EDITOR_CLEAR);
            SelectComboItem(dialog, IDC_EDITOR_SIZE, 0);
            // Clearing the 48-pixel size must not touch the others: the 32-pixel size is loaded
            // with its own green column at x = 31.
            EXPECT_EQ(WorkingPixel(*self, 31, 5), (Pixel{kDarkGreen, false}));
            SaveScreenshot(dialog, "IconEditorDialog.Large");
            Press(dialog, IDCANCEL);
        },
        source.Get(), nullptr);
    self = &editor;
    editor.SetKeepOriginal(true);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// Beyond the top-left 32 x 32 pixels a larger size is stored back as it was.
TEST(IconEditorDialog, ClearsOnlyTheEditedPartOfALargerSize)
{
    const auto source = MakeSource({48});
    CEditor* self = nullptr;
    CEditor editor(
        [&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_EDITOR_SIZE), "Nonstandard (48 x 48)");
            EXPECT_EQ(self->GetCurrentSize().cx, 32);
            Click(dialog, IDC_EDITOR_CLEAR);
            Press(dialog, IDOK);
        },
        source.Get(), nullptr);
    self = &editor;
    EXPECT_EQ(editor.DoModal(), IDOK);
    // The edited part runs from 0 to 31, so (31, 31) is its last pixel and is cleared, while (32,
    // 31), right beside it, keeps its red.
    EXPECT_EQ(IconPixel(source.Get(), 48, 31, 31), kClear);
    EXPECT_EQ(IconPixel(source.Get(), 48, 32, 31), (Pixel{kRed, false}));
    EXPECT_EQ(IconPixel(source.Get(), 48, 47, 40), (Pixel{kDarkGreen, false}));
}

// Each colour, and the erase cell, drawn with the pencil: the working images, both views and the icon saved.
TEST(IconEditorDialog, PencilDrawsThePaletteColourOrErases)
{
    // Black is the telling case: its colour equals that of an erased pixel, and only the mask
    // separates the two.
    const struct
    {
        int cell;
        Pixel expected;
        COLORREF shownInGrid;
    } cases[] = {{kWhiteCell, {kWhite, false}, kWhite},
                 {kOliveCell, {kOlive, false}, kOlive},
                 {kBlackCell, {kBlack, false}, kBlack}};
    for (const auto& sample : cases)
    {
        const auto source = MakeSource({16});
        CEditor* self = nullptr;
        CEditor editor(
            [&](HWND dialog) {
                // The palette starts on black.
                EXPECT_EQ(self->GetPalette().GetSelectedCell(), kBlackCell);
                // Two separate clicks, each of which must set its own pixel.
                Draw(*self, sample.cell, {{4, 4}, {6, 7}});
                EXPECT_EQ(self->GetPalette().GetSelectedCell(), sample.cell);
                EXPECT_EQ(WorkingPixel(*self, 4, 4), sample.expected);
                EXPECT_EQ(WorkingPixel(*self, 6, 7), sample.expected);
                EXPECT_EQ(Shown(self->GetFatBits(), self->GetFatBits().PointOfPixel(6, 7)),
                          sample.shownInGrid);
                EXPECT_EQ(Shown(self->GetPreview(), self->GetPreview().PointOfPixel(6, 7)),
                          sample.shownInGrid);

                Draw(*self, kEraseCell, {{5, 5}});
                EXPECT_EQ(WorkingPixel(*self, 5, 5), kClear);
                EXPECT_EQ(Shown(self->GetPreview(), self->GetPreview().PointOfPixel(5, 5)),
                          RGB(200, 200, 200));
                // The grid shows the pattern, not the black of the colour image.
                const POINT cell = self->GetFatBits().PointOfPixel(5, 5);
                // Two neighbouring points on the screen differ in a pattern, whereas a plain black
                // cell would give the same colour twice.
                EXPECT_NE(Shown(self->GetFatBits(), cell), Shown(self->GetFatBits(), {cell.x + 1, cell.y}));
                SaveScreenshot(dialog, "IconEditorDialog.Pencil");
                Press(dialog, IDOK);
            },
            source.Get(), nullptr);
        self = &editor;
        EXPECT_EQ(editor.DoModal(), IDOK);
        // OK without keeping the original writes into it.
        EXPECT_EQ(IconPixel(source.Get(), 16, 4, 4), sample.expected);
        EXPECT_EQ(IconPixel(source.Get(), 16, 5, 5), kClear);
        // The pixel below the erased one was never clicked and shows that the pencil changes no
        // neighbours.
        EXPECT_EQ(IconPixel(source.Get(), 16, 5, 6), (Pixel{kRed, false}));
    }
}

// Each way is open only while the line it would push out is transparent, so no opaque pixel is lost.
TEST(IconEditorDialog, MovesOnlyWhatStaysInsideThePicture)
{
    const auto source = MakeSource({16});
    CEditor* self = nullptr;
    CEditor editor(
        [&](HWND dialog) {
            const int ways[] = {IDC_EDITOR_MOVE_UP, IDC_EDITOR_MOVE_DOWN, IDC_EDITOR_MOVE_LEFT,
                                IDC_EDITOR_MOVE_RIGHT};
            // The test image is opaque on every border.
            for (const int way : ways)
                EXPECT_FALSE(Enabled(dialog, way)) << way;
            // With every pixel transparent, no border line holds anything that could be lost, so
            // all four ways open.
            Click(dialog, IDC_EDITOR_CLEAR);
            for (const int way : ways)
                EXPECT_TRUE(Enabled(dialog, way)) << way;
            EXPECT_EQ(WorkingPixel(*self, 5, 5), kClear);

            // An opaque pixel in the top row closes the way up and no other. Once it has moved
            // down to row 1, the top row is clear and the way up opens again.
            Draw(*self, kRedCell, {{5, 0}});
            EXPECT_FALSE(Enabled(dialog, IDC_EDITOR_MOVE_UP));
            EXPECT_TRUE(Enabled(dialog, IDC_EDITOR_MOVE_DOWN));
            Click(dialog, IDC_EDITOR_MOVE_DOWN);
            EXPECT_TRUE(Enabled(dialog, IDC_EDITOR_MOVE_UP));
            EXPECT_EQ(WorkingPixel(*self, 5, 0), kClear);
            EXPECT_EQ(WorkingPixel(*self, 5, 1), (Pixel{kRed, false}));

            // The moves build on one another: from (5, 1) right to (6, 1), left to (5, 1) and up
            // to (5, 0).
            const struct
            {
                int way;
                POINT after;
            } moves[] = {{IDC_EDITOR_MOVE_RIGHT, {6, 1}},
                         {IDC_EDITOR_MOVE_LEFT, {5, 1}},
                         {IDC_EDITOR_MOVE_UP, {5, 0}}};
            for (const auto& move : moves)
            {
                Click(dialog, move.way);
                EXPECT_EQ(WorkingPixel(*self, move.after.x, move.after.y), (Pixel{kRed, false})) << move.way;
            }
            // Only the one pixel is opaque.
            int opaque = 0;
            // Counts over the whole picture, since a move that copied the pixel without clearing
            // its old place would pass the checks above.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    opaque += WorkingPixel(*self, x, y).transparent ? 0 : 1;
            EXPECT_EQ(opaque, 1);
            EXPECT_FALSE(Enabled(dialog, IDC_EDITOR_MOVE_UP));

            // Against the right border.
            Click(dialog, IDC_EDITOR_CLEAR);
            // One step from the border: x = 14 can still move to 15, after which the way right is
            // closed.
            Draw(*self, kRedCell, {{14, 8}});
            Click(dialog, IDC_EDITOR_MOVE_RIGHT);
            EXPECT_EQ(WorkingPixel(*self, 15, 8), (Pixel{kRed, false}));
            EXPECT_FALSE(Enabled(dialog, IDC_EDITOR_MOVE_RIGHT));
            EXPECT_TRUE(Enabled(dialog, IDC_EDITOR_MOVE_LEFT));
            SaveScreenshot(dialog, "IconEditorDialog.Moved");
            Press(dialog, IDCANCEL);
        },
        source.Get(), nullptr);
    self = &editor;
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    // Cancel leaves the icon as it was.
    EXPECT_EQ(IconPixel(source.Get(), 16, 5, 5), (Pixel{kRed, false}));
}

TEST(IconEditorDialog, PaintBucketFillsTheConnectedRegionOnly)
{
    const auto source = MakeSource({16});
    CEditor* self = nullptr;
    CEditor editor(
        [&](HWND dialog) {
            Click(dialog, IDC_EDITOR_CLEAR);
            // A black bar along the top, touching transparent pixels all round, and a separate black pixel.
            Draw(*self, kBlackCell, {{0, 0}, {1, 0}, {2, 0}, {9, 9}});
            // From here on Draw fills regions; the bar and the single pixel above were still set
            // with the pencil.
            Click(dialog, ID_EDITOR_PAINT_BUCKET);

            // Red on black keeps out the transparent pixels, which are black beneath.
            Draw(*self, kRedCell, {{1, 0}});
            for (const int x : {0, 1, 2})
                EXPECT_EQ(WorkingPixel(*self, x, 0), (Pixel{kRed, false})) << x;
            EXPECT_EQ(WorkingPixel(*self, 3, 0), kClear);
            EXPECT_EQ(WorkingPixel(*self, 1, 1), kClear);
            // This pixel has the colour of the bar but does not touch it, so the fill must not
            // reach it.
            EXPECT_EQ(WorkingPixel(*self, 9, 9), (Pixel{kBlack, false}));

            // Green on the transparent area: all of it that is connected, and not beyond the picture.
            Draw(*self, kGreenCell, {{8, 8}});
            // The far corner is reached from (8, 8) by way of connected transparent pixels, as is
            // (3, 0) at the end of the bar.
            EXPECT_EQ(WorkingPixel(*self, 15, 15), (Pixel{kGreen, false}));
            EXPECT_EQ(WorkingPixel(*self, 3, 0), (Pixel{kGreen, false}));
            // The working bitmaps are larger than the 16-pixel picture and transparent out there
            // too, so a fill bounded by colour alone would run on past the border.
            EXPECT_EQ(WorkingPixel(*self, 16, 0), kClear);
            EXPECT_EQ(WorkingPixel(*self, 0, 16), kClear);
            EXPECT_EQ(WorkingPixel(*self, 9, 9), (Pixel{kBlack, false}));
            EXPECT_EQ(WorkingPixel(*self, 1, 0), (Pixel{kRed, false}));

            // Erasing takes the region of the colour clicked.
            Draw(*self, kEraseCell, {{0, 0}});
            // The click was on (0, 0), and the other end of the red bar is erased with it, while
            // the green next to it stays.
            EXPECT_EQ(WorkingPixel(*self, 2, 0), kClear);
            EXPECT_EQ(WorkingPixel(*self, 3, 0), (Pixel{kGreen, false}));
            // And erasing what is transparent changes nothing.
            Draw(*self, kEraseCell, {{1, 0}});
            // The erased bar is transparent already; a fill that ignored this could leak into the
            // green beside it.
            EXPECT_EQ(WorkingPixel(*self, 3, 0), (Pixel{kGreen, false}));
            // Black on a black pixel inside green stays that one pixel.
            Draw(*self, kBlackCell, {{9, 9}});
            // Colour and target are the same here, a case in which a fill must still stop at the
            // region's edge.
            EXPECT_EQ(WorkingPixel(*self, 9, 10), (Pixel{kGreen, false}));
            SaveScreenshot(dialog, "IconEditorDialog.Filled");
            Press(dialog, IDOK);
        },
        source.Get(), nullptr);
    self = &editor;
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(IconPixel(source.Get(), 16, 1, 0), kClear);
    EXPECT_EQ(IconPixel(source.Get(), 16, 15, 15), (Pixel{kGreen, false}));
}

// Choosing another size stores the one edited; with the original kept, OK and Cancel leave it alone and
// the edited copy carries every size's changes.
TEST(IconEditorDialog, KeepsEachSizesChangesInTheEditedCopy)
{
    // Run once for each ending, as the source must come out unchanged from both.
    for (const int ending : {IDOK, IDCANCEL})
    {
        const auto source = MakeSource({16, 32});
        CEditor* self = nullptr;
        CEditor editor(
            [&](HWND dialog) {
                // The editor opens on the 16-pixel size, so this pixel belongs to that one.
                Draw(*self, kWhiteCell, {{3, 3}});
                // Leaving a size stores it. With two sizes, index 0 is the 32-pixel one, whose
                // pixel (3, 3) must still be red, since the white one was drawn in the other size.
                SelectComboItem(dialog, IDC_EDITOR_SIZE, 0);
                ASSERT_EQ(self->GetCurrentSize().cx, 32);
                EXPECT_EQ(WorkingPixel(*self, 3, 3), (Pixel{kRed, false}));
                Draw(*self, kOliveCell, {{20, 20}});
                SelectComboItem(dialog, IDC_EDITOR_SIZE, 1);
                // Read after a round trip through the other size, so the white comes from the
                // stored copy; loading from the source again would show red.
                EXPECT_EQ(WorkingPixel(*self, 3, 3), (Pixel{kWhite, false}));
                SelectComboItem(dialog, IDC_EDITOR_SIZE, 0);
                EXPECT_EQ(WorkingPixel(*self, 20, 20), (Pixel{kOlive, false}));
                Press(dialog, ending);
            },
            source.Get(), nullptr);
        self = &editor;
        editor.SetKeepOriginal(true);
        EXPECT_EQ(editor.DoModal(), ending);
        EXPECT_EQ(IconPixel(source.Get(), 16, 3, 3), (Pixel{kRed, false})) << ending;
        EXPECT_EQ(IconPixel(source.Get(), 32, 20, 20), (Pixel{kRed, false})) << ending;
        // The edited copy is examined only after OK; after Cancel the unchanged source is all that
        // is checked.
        if (ending == IDOK)
        {
            const CRefPtr<CIcon> edited = editor.GetEditedIcon();
            EXPECT_EQ(IconPixel(edited.Get(), 16, 3, 3), (Pixel{kWhite, false}));
            EXPECT_EQ(IconPixel(edited.Get(), 32, 20, 20), (Pixel{kOlive, false}));
            // The corner was never drawn on, so its transparency must have survived being loaded
            // and stored several times.
            EXPECT_EQ(IconPixel(edited.Get(), 32, 0, 0), kClear);
        }
    }
}

TEST(JapaneseIconEditorDialog, TheSizesSpeakJapanese)
{
    const auto source = MakeSource({16, 32});
    CEditor editor(
        [](HWND dialog) {
            EXPECT_EQ(ComboItems(dialog, IDC_EDITOR_SIZE).size(), 2u);
            // The wording must differ from the English text while the measurements stay readable
            // in it; Find returns -1 when the text is missing.
            EXPECT_NE(ItemText(dialog, IDC_EDITOR_SIZE), "Small (16 x 16)");
            EXPECT_NE(ItemText(dialog, IDC_EDITOR_SIZE).Find("16 x 16"), -1);
            SaveScreenshot(dialog, "JapaneseIconEditorDialog");
            Press(dialog, IDCANCEL);
        },
        source.Get(), nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// What the editor gives back is an icon the self-extractor's module can carry and the system can show.
TEST(IconEditorDialog, TheEditedIconGoesIntoAnIconModule)
{
    const auto source = MakeSource({32});
    CEditor* self = nullptr;
    CEditor editor(
        [&](HWND) {
            // One opaque white pixel and one erased pixel, so that both the colour and the mask
            // can be followed to the end.
            Draw(*self, kWhiteCell, {{7, 7}});
            Draw(*self, kEraseCell, {{8, 8}});
            Press(self->GetSafeHwnd(), IDOK);
        },
        source.Get(), nullptr);
    self = &editor;
    editor.SetKeepOriginal(true);
    ASSERT_EQ(editor.DoModal(), IDOK);
    const CRefPtr<CIcon> edited = editor.GetEditedIcon();
    const os::IconHandle handle(dynamic_cast<CTessaryIcon*>(edited.Get())->CreateHIcon());
    ASSERT_TRUE(handle);

    const CTestDirectory folder;
    CDataBuffer module;
    CNEObjectFile::WriteIconResource(handle.get(), *module.OpenStream(kModeWrite));
    // Extraction works on a file, so the module built in memory is written to the test folder
    // first.
    folder.Write("icon.dll", std::string(module.GetSpan().begin(), module.GetSpan().end()));
    const auto shown = os::ReadIcon(os::ExtractFileIcon(folder.Path("icon.dll"), 0, false).get());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->width, 32);
    // Written here with red in the highest byte, unlike the COLORREF constants above; white reads
    // the same in both orders.
    EXPECT_EQ(shown->At(7, 7), (os::IconPixel{0xFFFFFF, false}));
    // For transparent pixels only the flag is compared, and the colour beneath is left open.
    EXPECT_TRUE(shown->At(8, 8).transparent);
    EXPECT_TRUE(shown->At(0, 0).transparent);
    EXPECT_EQ(shown->At(5, 5), (os::IconPixel{0xFF0000, false}));
    // The green column at x = 31 shows that the full width arrived, with the colour bytes in the
    // right order.
    EXPECT_EQ(shown->At(31, 5), (os::IconPixel{0x008000, false}));
}

} // namespace
