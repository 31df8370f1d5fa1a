/*
 * Checks how a menu manager attached to a frame window turns the items of an ordinary Win32 popup
 * into owner-drawn ones while the menu is open, and back into text items afterwards. The fixture
 * builds the popup, the frame and its accelerator table, then installs the manager on the frame.
 * Most tests play the system's part: they send the frame the messages of a menu loop and read the
 * outcome from the real menu handle or from pixels in a bitmap. Opening has to come first, because
 * measuring and drawing need the records that the conversion stores as item data. The last test
 * runs a real menu loop instead.
 */
#include "platform/window/win32/FrameWnd.h"
#include "resources/strings/commands.h"
#include "tests/window/Screenshot.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/menus/CoolMenuManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr UINT kScreenshot = WM_APP + 11;

class CMenuFrame : public CFrameWnd
{
protected:
    LRESULT OnScreenshot(WPARAM, LPARAM)
    {
        // "#32768" is the window class of the system's own popup menus, so this finds the menu on
        // screen without a handle from the test.
        if (HWND menu = FindWindowA("#32768", nullptr))
            SaveScreenshot(menu, "CoolMenu");
        // Without this the modal loop would wait for input and TrackPopupMenu would not return to
        // the test.
        EndMenu();
        return 0;
    }
    void OnNothing() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
ON_MESSAGE(kScreenshot, OnScreenshot)
ON_COMMAND(ID_FILE_SAVE, OnNothing)
ON_COMMAND(ID_FILE_OPEN, OnNothing)
ON_COMMAND(ID_FILE_SAVE_AS, OnNothing)
END_MESSAGE_MAP()

class CoolMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFrameworkCommands();
        // The tests address items by position: Save 0, Open 1, separator 2, Save As 3, Print 4,
        // Close 5, Copy 6. Inserting an item shifts the positions they expect.
        m_popup = CreatePopupMenu();
        AppendMenuA(m_popup, MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S");
        AppendMenuA(m_popup, MF_STRING, ID_FILE_OPEN, "&Open");
        AppendMenuA(m_popup, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(m_popup, MF_STRING | MF_CHECKED, ID_FILE_SAVE_AS, "S&ave As...");
        // The text names a key that the accelerator table below lacks, which is the case of a key
        // that must disappear.
        AppendMenuA(m_popup, MF_STRING, ID_FILE_PRINT, "&Print\tCtrl+P");
        AppendMenuA(m_popup, MF_STRING, ID_FILE_CLOSE, "&Close");
        AppendMenuA(m_popup, MF_STRING | MF_GRAYED, ID_EDIT_COPY, "&Copy");
        const HMENU bar = CreateMenu();
        // The popup now belongs to the bar, and the bar to the window it is given to, so TearDown
        // destroys neither menu itself.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_popup), "&File");
        m_frame = new CMenuFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Cool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 420, 320},
                                    nullptr, bar));
        // Order matters for Copy: Ctrl+C stands before Ctrl+Insert, and the test expects the first
        // one to be shown.
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY}};
        m_frame->m_hAccelTable = CreateAcceleratorTableA(keys, 4);
        m_manager.Install(m_frame);
        m_manager.SetImageSize(16, 16);
    }
    void TearDown() override
    {
        m_manager.Install(nullptr);
        // The handle is read through m_frame, so this comes before the window is destroyed.
        DestroyAcceleratorTable(m_frame->m_hAccelTable);
        m_frame->DestroyWindow();
        FreeCommandRegistry();
    }

    // Item data is taken as a record just when the item is owner-drawn. Null therefore means a
    // plain item; a failed query gives null too, as info starts zeroed.
    CCoolMenuManager::CItemRecord* Record(int position)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        GetMenuItemInfoA(m_popup, static_cast<UINT>(position), TRUE, &info);
        return (info.fType & MFT_OWNERDRAW)
                   ? reinterpret_cast<CCoolMenuManager::CItemRecord*>(info.dwItemData)
                   : nullptr;
    }
    CString ItemText(int position)
    {
        char text[256] = {};
        GetMenuStringA(m_popup, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        return CString(text);
    }
    // Sends what the system sends before it shows a popup, so the items are converted without a
    // menu on screen.
    void Open() { m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_popup), 0); }

    HMENU m_popup = nullptr;
    CMenuFrame* m_frame = nullptr;
    CCoolMenuManager m_manager;
};

TEST_F(CoolMenu, ConvertsItemsWithTheirKeysAndTurnsThemBack)
{
    Open();
    struct Case
    {
        int position;
        const char* text;
    };
    // A command's key replaces what follows the tab; a command without key loses it. Copy has two keys and
    // shows its first, as the own menus do.
    const Case cases[] = {{0, "&Save\tCtrl+S"}, {1, "&Open\tCtrl+O"}, {4, "&Print"}, {6, "&Copy\tCtrl+C"}};
    for (const Case& c : cases)
    {
        CCoolMenuManager::CItemRecord* record = Record(c.position);
        ASSERT_NE(record, nullptr) << c.position;
        EXPECT_EQ(record->text, c.text) << c.position;
    }
    ASSERT_NE(Record(2), nullptr);

    MEASUREITEMSTRUCT separator{};
    separator.CtlType = ODT_MENU;
    separator.itemData = reinterpret_cast<ULONG_PTR>(Record(2));
    EXPECT_EQ(m_frame->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&separator)), 1);
    // A separator takes half a menu row: with SM_CYMENU at 20 it would be 10 high.
    EXPECT_EQ(separator.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU) / 2));
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemData = reinterpret_cast<ULONG_PTR>(Record(0));
    m_frame->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_GE(item.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)));

    // The menu loop's end turns every item back, with the key texts.
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    for (int position = 0; position < GetMenuItemCount(m_popup); ++position)
        EXPECT_EQ(Record(position), nullptr) << position;
    EXPECT_EQ(ItemText(0), "&Save\tCtrl+S");
    // Turning back doesn't restore the original text: the Ctrl+P dropped on opening stays dropped.
    EXPECT_EQ(ItemText(4), "&Print");
    EXPECT_EQ(ItemText(3), "S&ave As...");
}

TEST_F(CoolMenu, AnswersMnemonicsOfItsItems)
{
    Open();
    // "&Save" and "&Close"/"&Copy" ... S is Save's only: it runs at once.
    EXPECT_EQ(m_frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('s', MF_POPUP), reinterpret_cast<LPARAM>(m_popup)),
              MAKELRESULT(0, MNC_EXECUTE));
    // C is Close's and Copy's: the first after the highlighted item is selected.
    EXPECT_EQ(m_frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('c', MF_POPUP), reinterpret_cast<LPARAM>(m_popup)),
              MAKELRESULT(5, MNC_SELECT));
    // Highlights Close at position 5 by hand, as no menu loop runs here. The search for C then
    // starts behind it and reaches Copy at 6, although Copy is greyed.
    MENUITEMINFOA hilite{};
    hilite.cbSize = sizeof hilite;
    hilite.fMask = MIIM_STATE;
    hilite.fState = MFS_HILITE;
    SetMenuItemInfoA(m_popup, 5, TRUE, &hilite);
    EXPECT_EQ(m_frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('c', MF_POPUP), reinterpret_cast<LPARAM>(m_popup)),
              MAKELRESULT(6, MNC_SELECT));
    EXPECT_EQ(m_frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('z', MF_POPUP), reinterpret_cast<LPARAM>(m_popup)),
              0);
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

TEST_F(CoolMenu, DrawsPicturesAndCheckMarksInTheBox)
{
    Open();
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down. Its 210 pixels leave a margin on both sides
    // of the row, which runs from 4 to 204, so drawing outside the row can be seen.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 210, -24, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    auto draw = [&](int position, UINT state) {
        RECT all{0, 0, 210, 24};
        // Black marks the pixels that a draw leaves untouched, and clears what the previous draw
        // left.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemID = GetMenuItemID(m_popup, position);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = reinterpret_cast<HWND>(m_popup);
        item.hDC = dc;
        item.rcItem = RECT{4, 0, 204, 24};
        item.itemData = reinterpret_cast<ULONG_PTR>(Record(position));
        return m_frame->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    };
    // Save has a picture: its 20-pixel box (2 to 22 high) is in the menu colour; selected, a raised edge
    // goes round it and the rest of the row is highlighted.
    ASSERT_EQ(draw(0, ODS_SELECTED), 1);
    EXPECT_EQ(GetPixel(dc, 5, 12), GetSysColor(COLOR_MENU));
    EXPECT_EQ(GetPixel(dc, 4, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, 150, 12), GetSysColor(COLOR_HIGHLIGHT));
    // Left of the row nothing may be painted for a selected item, so the pixel is still black.
    EXPECT_EQ(GetPixel(dc, 2, 12), RGB(0, 0, 0));
    // Save As has none and is checked: the system's mark on a light box, sunken one pixel further out.
    ASSERT_EQ(draw(3, ODS_CHECKED), 1);
    // The box spans 4 to 24 across, so the sunken edge lies at 3 on the left and 24 on the right.
    EXPECT_EQ(GetPixel(dc, 3, 12), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, 24, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, 5, 3), GetSysColor(COLOR_3DLIGHT));
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

TEST_F(CoolMenu, ShowsTheOwnerDrawnMenu)
{
    // Posted, not sent: the message waits until the loop inside TrackPopupMenu dispatches it, when
    // the menu exists. Sent, it would run before there is a menu to capture or end.
    m_frame->PostMessage(kScreenshot);
    TrackPopupMenu(m_popup, TPM_LEFTALIGN, 80, 80, 0, m_frame->m_hWnd, nullptr);
    PumpMessages(50);
    // After the loop every item is the system's again.
    EXPECT_EQ(Record(0), nullptr);
}

} // namespace
