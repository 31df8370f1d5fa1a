/*
 * Checks the cells of toolbars, menu bars and pop-up menus: what they take from their command, how
 * they measure, what they paint and what they send when executed. A cell comes from the prototype
 * of a registered command, then gets a renderer and, where the place matters, a fake owner that
 * says which kind of bar it is on. Painting is checked by reading single pixels back from an
 * off-screen bitmap. The fixed sizes hold for small toolbar buttons, which the fixture selects
 * before each test, while widths that contain text are compared with a measurement made in the
 * test itself.
 */
#include "platform/window/win32/DC.h"
#include "platform/window/win32/GdiObject.h"
#include "platform/window/win32/Wnd.h"
#include "resources/strings/commands.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/MenuBarCells.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/menus/MenuTrackInterface.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// An owner that answers only what cells ask of it.
class CFakeOwner : public CMenuTrackInterface
{
public:
    // The bar kind and the direction are fixed for the life of the owner, so a test that needs
    // another place makes another owner.
    explicit CFakeOwner(int kind, bool vertical = false) : m_kind(kind), m_vertical(vertical) {}
    AFX_TBBUTTONX* GetHotCell(int*) override { return nullptr; }
    void SetHotCell(AFX_TBBUTTONX*, int) override {}
    AFX_TBBUTTONX* CellFromPoint(int, int) override { return nullptr; }
    int GetDropIndex(int, int, CCellDragRecord*) override { return -1; }
    void SetInsertMark(int) override {}
    void GetPopupPosition(AFX_TBBUTTONX*, int, int, POINT*) override {}
    void CloseMenu() override {}
    void HideMenu() override {}
    void SetExpandedCell(AFX_TBBUTTONX*) override {}
    AFX_TBBUTTONX* GetExpandedCell() override { return nullptr; }
    AFX_TBBUTTONX* GetFirstCell() override { return nullptr; }
    bool ContainsWindow(HWND) override { return false; }
    int GetBarKind() override { return m_kind; }
    // The index does not matter: the answer is the button face, which is also the colour expected
    // at the corners of a button in its normal state.
    COLORREF GetColor(int) override { return GetSysColor(COLOR_BTNFACE); }
    void InvalidateCell(AFX_TBBUTTONX*) override {}
    bool IsVerticalBar() override { return m_vertical; }

private:
    int m_kind;
    bool m_vertical;
};

// A 32-bit picture to draw cells into, filled with a colour no renderer uses.
class CCanvas
{
public:
    // A pixel that still has this colour was not painted, which is how the tests prove that
    // drawing stayed within its bounds.
    static constexpr COLORREF kBackground = RGB(1, 2, 3);

    CCanvas(int width, int height)
    {
        // A new memory context holds only a bitmap of one monochrome pixel, so nothing useful can
        // be drawn until the picture below is selected.
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        // The negative height puts the top row first in memory. With 32 bits for a pixel, GetPixel
        // returns the exact colours that were drawn, whatever the depth of the screen.
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(RECT{0, 0, width, height}, kBackground);
    }
    // Members are destroyed in reverse order, the bitmap before the context, and GDI does not
    // delete a bitmap that is still selected. Putting the old one back first lets it go.
    ~CCanvas() { m_dc.SelectObject(m_old); }

    CDC& DC() { return m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

COLORREF Sys(int index)
{
    return GetSysColor(index);
}

// Registers the framework's commands before each test, since MakeCell looks its command up, and
// frees them afterwards. Cells that are locals of a test body are gone by then.
class Cells : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFrameworkCommands();
        // The button size is a global setting. The tests count on small buttons, and TearDown
        // switches large ones on again.
        SetLargeToolbarButtons(false);
    }
    void TearDown() override
    {
        SetLargeToolbarButtons(true);
        FreeCommandRegistry();
    }

    // A cell of the command with a renderer of the class, owned by the test.
    static std::unique_ptr<AFX_TBBUTTONX> MakeCell(UINT id, CButtonRender* renderer,
                                                   CMenuTrackInterface* owner)
    {
        // The lookup is not checked for null, so the id must be registered before this is called.
        std::unique_ptr<AFX_TBBUTTONX> cell(FindCommandInfo(id)->CreateButton());
        // Callers pass a renderer made with new and never delete it. Two cells must therefore not
        // be given the same one. A null renderer or owner is used by tests that need none.
        cell->SetRenderer(renderer);
        cell->SetOwner(owner);
        return cell;
    }
};

// Buttons and menu items show the menu text with its mnemonic; the prompt is the status bar's sentence.
TEST_F(Cells, TakeTheMenuTextOfTheirCommandNotThePrompt)
{
    std::unique_ptr<AFX_TBBUTTONX> cell(FindCommandInfo(ID_FILE_SAVE_AS)->CreateButton());
    EXPECT_EQ(cell->GetText(), "Save &As...");
    EXPECT_NE(cell->GetText(), FindCommandInfo(ID_FILE_SAVE_AS)->GetPromptText());
    EXPECT_EQ(cell->GetMnemonic(), 'A');
    // A text the application sets for a command is the one its cells show.
    CCommandInfo* made = RegisterCommand(40990, 5047, nullptr, RUNTIME_CLASS(CTextMenuCell),
                                         RUNTIME_CLASS(CSimpleToolbarButton),
                                         RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CTextMenuCell));
    // Set before the button is created, so the new cell takes this text.
    made->SetMenuText("&Zip archive");
    std::unique_ptr<AFX_TBBUTTONX> zip(made->CreateButton());
    EXPECT_EQ(zip->GetText(), "&Zip archive");
}

TEST_F(Cells, KnowTheirMnemonic)
{
    struct Case
    {
        const char* text;
        char mnemonic;
    };
    // The mnemonic is the character after the ampersand, in upper case: "&open" gives 'O'. Without
    // an ampersand, or with nothing after it, the answer is 0.
    const Case cases[] = {{"Save &As...", 'A'}, {"&open", 'O'}, {"No mnemonic", 0}, {"Trailing&", 0}};
    AFX_TBBUTTONX cell;
    for (const Case& c : cases)
    {
        cell.SetText(c.text);
        EXPECT_EQ(cell.GetMnemonic(), c.mnemonic) << c.text;
    }
}

TEST_F(Cells, ShowImageAndTextAsTheirStyleAndPlaceSay)
{
    // What a cell shows depends on its style, the kind of bar and its renderer together. The
    // text-in-menus style shows how: on a menu bar the cell shows text alone, while on a toolbar
    // or a pop-up menu this renderer shows the image alone.
    struct Case
    {
        int style;
        int barKind;
        bool image;
        bool text;
    };
    // The toolbar renderer shows its image and no text by default.
    const Case cases[] = {
        {AFX_TBBUTTONX::kStyleDefault, CMenuTrackInterface::kToolbar, true, false},
        {AFX_TBBUTTONX::kStyleTextOnly, CMenuTrackInterface::kToolbar, false, true},
        {AFX_TBBUTTONX::kStyleTextInMenus, CMenuTrackInterface::kToolbar, true, false},
        {AFX_TBBUTTONX::kStyleTextInMenus, CMenuTrackInterface::kPopupMenu, true, false},
        {AFX_TBBUTTONX::kStyleTextInMenus, CMenuTrackInterface::kMenuBar, false, true},
        {AFX_TBBUTTONX::kStyleImageAndText, CMenuTrackInterface::kMenuBar, true, true},
    };
    for (const Case& c : cases)
    {
        CFakeOwner owner(c.barKind);
        auto cell = MakeCell(ID_FILE_SAVE, new CSimpleToolbarButton, &owner);
        cell->SetDisplayStyle(c.style);
        EXPECT_EQ(cell->ShowsImage(), c.image) << c.style << " on " << c.barKind;
        EXPECT_EQ(cell->ShowsText(), c.text) << c.style << " on " << c.barKind;
    }
    // A command without a picture makes cells of text only.
    EXPECT_EQ(MakeCell(ID_FILE_SAVE_AS, nullptr, nullptr)->GetDisplayStyle(), AFX_TBBUTTONX::kStyleTextOnly);
    // Neither cell has a renderer here, so the style can only come from the command. Save has a
    // picture and keeps the default style.
    EXPECT_EQ(MakeCell(ID_FILE_SAVE, nullptr, nullptr)->GetDisplayStyle(), AFX_TBBUTTONX::kStyleDefault);
}

TEST_F(Cells, CloneKeepsTheStateAndSharesTheIcon)
{
    // Flags, text, mnemonic and accelerator text must be equal in the clone. The icon is the same
    // object in both cells, while the renderer is a second object of the same class, so that each
    // cell has its own.
    auto cell = MakeCell(ID_FILE_SAVE, new CSimpleToolbarButton, nullptr);
    cell->SetFlags(AFX_TBBUTTONX::kChecked | AFX_TBBUTTONX::kAlwaysEnabled);
    cell->SetAccelText("Ctrl+S");
    cell->SetText("&Keep");
    std::unique_ptr<AFX_TBBUTTONX> clone(cell->Clone());
    EXPECT_EQ(clone->GetFlags(), cell->GetFlags());
    EXPECT_EQ(clone->GetText(), "&Keep");
    EXPECT_EQ(clone->GetMnemonic(), 'K');
    EXPECT_EQ(clone->GetAccelText(), "Ctrl+S");
    EXPECT_EQ(clone->GetIcon().Get(), cell->GetIcon().Get());
    EXPECT_NE(clone->GetRenderer(), cell->GetRenderer());
    EXPECT_TRUE(clone->GetRenderer()->IsKindOf(RUNTIME_CLASS(CSimpleToolbarButton)));
    // Always enabled wins over the disabled bit.
    clone->SetFlags(clone->GetFlags() | AFX_TBBUTTONX::kDisabled);
    EXPECT_FALSE(clone->IsDisabled());
    // Reset gives back the command's text and image and the default style, and keeps other flags.
    clone->SetDisplayStyle(AFX_TBBUTTONX::kStyleImageAndText);
    clone->SetIcon(nullptr);
    // Before this call the clone has the text "&Keep", no icon and the image-and-text style. All
    // three go back to the command's values, while the checked flag and "Ctrl+S" are not the
    // command's and stay.
    clone->ResetFromCommand();
    EXPECT_EQ(clone->GetText(), "&Save");
    EXPECT_TRUE(clone->GetIcon());
    EXPECT_EQ(clone->GetDisplayStyle(), AFX_TBBUTTONX::kStyleDefault);
    EXPECT_TRUE(clone->IsChecked());
    EXPECT_EQ(clone->GetAccelText(), "Ctrl+S");
}

// What the target window received last. The window procedure writes both and the test reads them
// after each execution.
UINT g_lastMessage = 0;
WPARAM g_lastId = 0;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both messages end here. If SC_CLOSE went on to DefWindowProc, the window would be closed and
    // the cases after it would have no target.
    if (message == WM_COMMAND || message == WM_SYSCOMMAND)
    {
        g_lastMessage = message;
        g_lastId = wParam;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Cells, ExecuteSystemCommandsAsSystemCommands)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CellTarget";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("CellTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const CRuntimeClass* plain = RUNTIME_CLASS(CTextMenuCell);
    RegisterCommand(SC_CLOSE, -1, nullptr, plain, plain, plain, plain);
    struct Case
    {
        UINT id;
        UINT message;
    };
    // The id decides the message. SC_CLOSE is 0xF060, in the range of the system commands that
    // starts at 0xF000. 32771 is 0x8003: its top bit is set as well, but it lies below that range
    // and must stay an ordinary command.
    for (const Case& c :
         {Case{SC_CLOSE, WM_SYSCOMMAND}, Case{32771, WM_COMMAND}, Case{ID_FILE_SAVE, WM_COMMAND}})
    {
        // Registers just the ids that the framework does not have, because MakeCell needs an entry
        // for each.
        if (!FindCommandInfo(c.id))
            RegisterCommand(c.id, -1, nullptr, plain, plain, plain, plain);
        auto cell = MakeCell(c.id, new CTextMenuCell, nullptr);
        // Two cases in a row expect WM_COMMAND, so a value left from the first could hide that the
        // second sent nothing.
        g_lastMessage = 0;
        // The result is read at once without a message loop, so the cell has to send its message
        // rather than post it.
        cell->Execute(CWnd::FromHandle(window));
        EXPECT_EQ(g_lastMessage, c.message) << c.id;
        EXPECT_EQ(g_lastId, c.id);
    }
    DestroyWindow(window);
}

// A text's extent in the system's menu font, made here from the non-client metrics as the system describes it.
SIZE MenuFontExtent(CDC& dc, const char* text, UINT format)
{
    NONCLIENTMETRICSA metrics{};
    // The system checks this size and refuses the call when it is wrong.
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(metrics.lfMenuFont));
    // The previous font is put back below, before the local font is destroyed; a font must not be
    // deleted while a context holds it.
    const HGDIOBJ old = dc.SelectObject(&font);
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only grows the empty rectangle to the extent of the text. A
    // single ampersand is taken as the mnemonic mark and adds no width, so texts can be passed
    // with theirs.
    dc.DrawText(text, -1, rect, format | DT_CALCRECT);
    dc.SelectObject(old);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(Cells, MeasureAsTheirRenderersSay)
{
    CCanvas canvas(8, 8);
    CDC& dc = canvas.DC();
    // Cells measure in the menu font, not in whatever font the device context holds.
    dc.SelectStockObject(SYSTEM_FIXED_FONT);
    // Measures afresh on each call, so a change of style or button size shows in the next result.
    auto size = [&](AFX_TBBUTTONX& cell) {
        SIZE result{};
        cell.CalcSize(result, dc);
        return result;
    };
    CFakeOwner toolbar(CMenuTrackInterface::kToolbar);
    auto button = MakeCell(ID_FILE_SAVE, new CSimpleToolbarButton, &toolbar);
    // The small button is 23 x 22. Large buttons add 16 in both directions, which gives 39 x 38.
    EXPECT_EQ(size(*button).cx, 23);
    EXPECT_EQ(size(*button).cy, 22);
    SetLargeToolbarButtons(true);
    EXPECT_EQ(size(*button).cx, 39);
    EXPECT_EQ(size(*button).cy, 38);
    // The remaining sizes are those of small buttons again.
    SetLargeToolbarButtons(false);

    button->SetDisplayStyle(AFX_TBBUTTONX::kStyleImageAndText);
    const SIZE text =
        MenuFontExtent(dc, button->GetText(), DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // The text adds its own width and 3 more to the 23 of the image alone: a text 40 wide makes a
    // button 66 wide.
    EXPECT_EQ(size(*button).cx, text.cx + 26);
    // Only a lower bound, since a tall menu font may make the button higher.
    EXPECT_GE(size(*button).cy, 22);

    std::unique_ptr<AFX_TBBUTTONX> separator(AFX_TBBUTTONX::CreateSeparator());
    EXPECT_EQ(size(*separator).cx, 6);
    EXPECT_EQ(size(*separator).cy, 10);

    auto pulldown = MakeCell(ID_FILE_SAVE, new CPulldownToolbarButton, &toolbar);
    // 14 wider than the plain button and just as high.
    EXPECT_EQ(size(*pulldown).cx, 37);
    EXPECT_EQ(size(*pulldown).cy, 22);

    auto item = MakeCell(ID_FILE_SAVE_AS, new CTextMenuCell, nullptr);
    const SIZE itemText = MenuFontExtent(dc, "Save &As...", DT_SINGLELINE | DT_VCENTER);
    const SIZE sample = MenuFontExtent(dc, "Ctrl+N", DT_SINGLELINE | DT_VCENTER);
    // The item has no accelerator text, yet room for one as wide as "Ctrl+N" is included. With a
    // text 60 wide and a sample 35 wide, the item is 60 + 35 + 54 = 149 wide.
    EXPECT_EQ(size(*item).cx, itemText.cx + sample.cx + 54);
    // A row is at least 19 high and grows only with a taller font.
    EXPECT_EQ(size(*item).cy, std::max<LONG>(itemText.cy, 19));
    auto popup = MakeCell(ID_FILE_SAVE_AS, new CPopupMenuCell, nullptr);
    // This renderer reserves no room for an accelerator, so the same text of 60 gives 103.
    EXPECT_EQ(size(*popup).cx, itemText.cx + 43);

    // The name field is measured from its label alone.
    auto name = MakeCell(ID_CELL_NAME, new CCustomizeTitleEditMenuCell, nullptr);
    // Long on purpose: if the content counted, the width would be far more than that of the label.
    name->SetText("A long text that the field holds");
    const SIZE label = MenuFontExtent(dc, "&Name:", DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(size(*name).cx, label.cx + 8);

    // Titles of pop-up commands only take their text; neither offers style or image commands.
    for (CButtonRender* renderer :
         {static_cast<CButtonRender*>(new CMenuBarCell), static_cast<CButtonRender*>(new CToolbarMenuCell)})
    {
        auto title = MakeCell(ID_POPUP_CELL_CONTEXT, renderer, nullptr);
        EXPECT_EQ(title->GetTextMode(), 0);
    }
    EXPECT_EQ(button->GetTextMode(), 3);
}

TEST_F(Cells, DrawSeparatorsAsEtchedLines)
{
    CCanvas canvas(40, 40);
    std::unique_ptr<AFX_TBBUTTONX> separator(AFX_TBBUTTONX::CreateSeparator());
    // Wider than high: a horizontal line at top + (h - 2) / 2, its highlight one pixel lower.
    separator->SetRect(RECT{2, 4, 32, 10});
    // The rectangle is 6 high, so the shadow is in row 4 + (6 - 2) / 2 = 6 and the highlight in
    // row 7. Rows 5 and 8 must keep the background. The line runs from column 2 to 31, as the
    // right edge 32 is not part of the rectangle.
    separator->Draw(canvas.DC());
    EXPECT_EQ(canvas.At(2, 6), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(31, 7), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(10, 5), CCanvas::kBackground);
    EXPECT_EQ(canvas.At(10, 8), CCanvas::kBackground);
    // Higher than wide: a vertical line at left + (w - 2) / 2.
    separator->SetRect(RECT{10, 12, 16, 38});
    // The width is 6, so the shadow is in column 10 + (6 - 2) / 2 = 12 and the highlight in column
    // 13, from row 12 down to 37. Column 14 stays untouched.
    separator->Draw(canvas.DC());
    EXPECT_EQ(canvas.At(12, 12), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(13, 37), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(14, 20), CCanvas::kBackground);
}

TEST_F(Cells, DrawToolbarButtonFramesByState)
{
    CFakeOwner toolbar(CMenuTrackInterface::kToolbar);
    auto cell = MakeCell(ID_FILE_SAVE, new CSimpleToolbarButton, &toolbar);
    cell->SetRect(RECT{0, 0, 23, 22});
    // The top left and bottom right pixels tell the frames apart: light then dark is raised, dark
    // then light is sunken, and two face colours mean no visible frame. A checked button looks
    // sunken even in the normal state.
    struct Case
    {
        int state;
        UINT flags;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    const Case cases[] = {
        {AFX_TBBUTTONX::kStateNormal, 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
        {AFX_TBBUTTONX::kStateHot, 0, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)},
        {AFX_TBBUTTONX::kStatePressed, 0, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
        {AFX_TBBUTTONX::kStateNormal, AFX_TBBUTTONX::kChecked, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
    };
    for (const Case& c : cases)
    {
        // A new canvas for each case, so no pixel of the case before can satisfy a check.
        CCanvas canvas(23, 22);
        cell->SetFlags(c.flags);
        cell->SetState(c.state);
        cell->Draw(canvas.DC());
        EXPECT_EQ(canvas.At(0, 0), c.topLeft) << c.state << "/" << c.flags;
        // The last pixel inside a rectangle of 23 x 22.
        EXPECT_EQ(canvas.At(22, 21), c.bottomRight) << c.state << "/" << c.flags;
    }
    // Checked and not pressed: the inside is the halftone, two colours in a checkerboard.
    CCanvas checked(23, 22);
    cell->SetFlags(AFX_TBBUTTONX::kChecked);
    // The state is still normal from the last case above, so the check mark alone brings the
    // pattern.
    cell->Draw(checked.DC());
    // Neighbours in a row differ and diagonal neighbours are equal. That holds for a checkerboard
    // wherever its origin lies.
    EXPECT_NE(checked.At(1, 1), checked.At(2, 1));
    EXPECT_EQ(checked.At(1, 1), checked.At(2, 2));
}

TEST_F(Cells, RepaintOnlyTheFrameBetweenNormalAndHot)
{
    CFakeOwner toolbar(CMenuTrackInterface::kToolbar);
    auto cell = MakeCell(ID_FILE_SAVE, new CSimpleToolbarButton, &toolbar);
    cell->SetRect(RECT{0, 0, 23, 22});
    CCanvas canvas(23, 22);
    // False means that the cell has painted the change itself and the owner has nothing to do.
    // This is the first drawing on the canvas, so whatever the cell leaves alone is still
    // background.
    EXPECT_FALSE(cell->ChangeState(&canvas.DC(), AFX_TBBUTTONX::kStateHot));
    EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(22, 21), Sys(COLOR_BTNSHADOW));
    // Only the frame was drawn: the inside is as it was.
    EXPECT_EQ(canvas.At(1, 11), CCanvas::kBackground);
    // Going back does not restore what was under the frame: it is painted over in the face colour.
    EXPECT_FALSE(cell->ChangeState(&canvas.DC(), AFX_TBBUTTONX::kStateNormal));
    EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_BTNFACE));
    // Pressing asks the owner to repaint the whole cell.
    EXPECT_TRUE(cell->ChangeState(&canvas.DC(), AFX_TBBUTTONX::kStatePressed));
    // The new state is stored although the painting is left to the owner, whose later repaint must
    // find it.
    EXPECT_EQ(cell->GetState(), AFX_TBBUTTONX::kStatePressed);
}

TEST_F(Cells, DrawMenuItemsWithTheirHighlight)
{
    // With a picture the highlight leaves the image box; without one it fills the whole row.
    struct Case
    {
        UINT id;
        int firstHighlighted;
    };
    // Save has a picture, so its highlight is looked for from column 20 on; Save As has none and
    // is highlighted from column 0. Row 9 is the middle of the 19 rows.
    for (const Case& c : {Case{ID_FILE_SAVE, 20}, Case{ID_FILE_SAVE_AS, 0}})
    {
        auto cell = MakeCell(c.id, new CTextMenuCell, nullptr);
        cell->SetRect(RECT{0, 0, 150, 19});
        cell->SetState(AFX_TBBUTTONX::kStateHot);
        CCanvas canvas(150, 19);
        cell->Draw(canvas.DC());
        EXPECT_EQ(canvas.At(c.firstHighlighted, 9), Sys(COLOR_HIGHLIGHT)) << c.id;
        EXPECT_EQ(canvas.At(149, 9), Sys(COLOR_HIGHLIGHT)) << c.id;
        if (c.firstHighlighted > 0)
        {
            // The hot image box has a raised frame.
            EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_BTNHIGHLIGHT));
            // The image box is a square of 19 x 19 at the left end of the row, so this is its last
            // pixel.
            EXPECT_EQ(canvas.At(18, 18), Sys(COLOR_BTNSHADOW));
        }
    }
}

TEST_F(Cells, DrawTheSubmenuArrowInsideTheRightEdge)
{
    auto cell = MakeCell(ID_POPUP_CHANGE_IMAGE, new CPopupMenuCell, nullptr);
    cell->SetRect(RECT{0, 0, 120, 19});
    CCanvas canvas(120, 19);
    cell->Draw(canvas.DC());
    // The arrow's 4 x 7 box ends 5 pixels inside the right edge and is centred: its widest row is the middle.
    const int top = (19 - 7) / 2;
    // 120 - 5 = 115 is the first column after the arrow, so its 4 columns are 111 to 114. Its top
    // row is 6, which puts the middle row, where all four are filled, at 9.
    for (int x = 111; x < 115; ++x)
        EXPECT_EQ(canvas.At(x, top + 3), Sys(COLOR_WINDOWTEXT)) << x;
    // In the top row only column 111 belongs to the arrow, so it points to the right. The other
    // pixels show the menu's own face colour.
    EXPECT_EQ(canvas.At(111, top), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(canvas.At(112, top), Sys(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(115, top + 3), Sys(COLOR_BTNFACE));
}

// Points to a vector that is local to the gallery test, and is null while no gallery is shown.
std::vector<std::unique_ptr<AFX_TBBUTTONX>>* g_gallery = nullptr;

LRESULT CALLBACK GalleryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a gallery, painting is left to the system, which also marks the window as painted.
    if (message != WM_PAINT || !g_gallery)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    CDC dc;
    dc.Attach(BeginPaint(window, &paint));
    for (auto& cell : *g_gallery)
        cell->Draw(dc);
    // The context belongs to the BeginPaint and EndPaint pair, so the wrapper must let go of it
    // before EndPaint releases it.
    dc.Detach();
    EndPaint(window, &paint);
    return 0;
}

TEST_F(Cells, ShowAGalleryOfTheirLooks)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = GalleryProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    // A window class takes a system colour in place of a brush as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "CellGallery";
    RegisterClassA(&windowClass);
    CFakeOwner toolbar(CMenuTrackInterface::kToolbar);
    CFakeOwner menu(CMenuTrackInterface::kPopupMenu);
    std::vector<std::unique_ptr<AFX_TBBUTTONX>> cells;
    // Adds a finished cell to the list, so that cells.back() can be used right after a call to
    // change what the parameters do not cover.
    auto add = [&](UINT id, CButtonRender* renderer, CMenuTrackInterface* owner, RECT rect, int state,
                   UINT flags) {
        auto cell = MakeCell(id, renderer, owner);
        cell->SetRect(rect);
        cell->SetState(state);
        // Keeps the flags that the cell got from its command and adds the given ones.
        cell->SetFlags(cell->GetFlags() | flags);
        cells.push_back(std::move(cell));
    };
    add(ID_FILE_NEW, new CSimpleToolbarButton, &toolbar, RECT{4, 4, 27, 26}, 0, 0);
    add(ID_FILE_OPEN, new CSimpleToolbarButton, &toolbar, RECT{27, 4, 50, 26}, AFX_TBBUTTONX::kStateHot, 0);
    add(ID_FILE_SAVE, new CSimpleToolbarButton, &toolbar, RECT{50, 4, 73, 26}, AFX_TBBUTTONX::kStatePressed,
        0);
    add(ID_EDIT_CUT, new CSimpleToolbarButton, &toolbar, RECT{73, 4, 96, 26}, 0, AFX_TBBUTTONX::kChecked);
    add(ID_EDIT_COPY, new CSimpleToolbarButton, &toolbar, RECT{96, 4, 119, 26}, 0, AFX_TBBUTTONX::kDisabled);
    add(ID_FILE_PRINT, new CSimpleToolbarButton, &toolbar, RECT{125, 4, 200, 26}, 0, 0);
    cells.back()->SetDisplayStyle(AFX_TBBUTTONX::kStyleImageAndText);
    add(ID_FILE_SAVE, new CTextMenuCell, &menu, RECT{4, 40, 200, 59}, 0, 0);
    cells.back()->SetAccelText("Ctrl+S");
    add(ID_FILE_OPEN, new CTextMenuCell, &menu, RECT{4, 59, 200, 78}, AFX_TBBUTTONX::kStateHot, 0);
    add(ID_EDIT_PASTE, new CTextMenuCell, &menu, RECT{4, 78, 200, 97}, 0, AFX_TBBUTTONX::kDisabled);
    add(ID_POPUP_CHANGE_IMAGE, new CPopupMenuCell, &menu, RECT{4, 97, 200, 116}, 0, 0);
    add(ID_CELL_NAME, new CCustomizeTitleEditMenuCell, &menu, RECT{4, 118, 200, 137}, 0, 0);
    add(ID_POPUP_CELL_CONTEXT, new CMenuBarCell, &toolbar, RECT{4, 145, 70, 167}, AFX_TBBUTTONX::kStateHot,
        0);
    add(ID_POPUP_CELL_CONTEXT, new CToolbarMenuCell, &toolbar, RECT{80, 145, 160, 167}, 0, 0);
    // On a vertical bar the text reads downwards.
    CFakeOwner vertical(CMenuTrackInterface::kToolbar, true);
    for (const auto& [top, flags] : {std::pair{4, 0u}, std::pair{100, static_cast<UINT>(AFX_TBBUTTONX::kDisabled)}})
    {
        // Starts with an empty rectangle because the size depends on the menu font. The cell is
        // measured once its style is set, and then gets a rectangle of that size at column 280.
        add(ID_FILE_PRINT, new CSimpleToolbarButton, &vertical, RECT{0, 0, 0, 0}, 0, flags);
        cells.back()->SetDisplayStyle(AFX_TBBUTTONX::kStyleImageAndText);
        SIZE size{};
        CCanvas measure(8, 8);
        cells.back()->CalcSize(size, measure.DC());
        cells.back()->SetRect(RECT{280, top, 280 + size.cx, top + size.cy});
    }
    // Must be set before the window is created: it is visible from the start and may be asked to
    // paint at once.
    g_gallery = &cells;
    const HWND window = CreateWindowA("CellGallery", "Cells", WS_POPUP | WS_VISIBLE, 40, 40, 320, 200,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    SaveScreenshot(window, "CellGallery");
    DestroyWindow(window);
    // The cells die at the end of the test, so the pointer is cleared once the window that paints
    // from it is gone.
    g_gallery = nullptr;
}

} // namespace
