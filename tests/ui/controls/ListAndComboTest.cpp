/*
 * Checks three controls and the font iterator behind one of them by driving real windows and
 * reading back what they hold. The first test feeds the iterator by hand and needs no window. The
 * others share a fixture whose popup holder is the parent of a combo box that the test creates,
 * fills, inspects and destroys. Contents are compared with an independent source: a second font
 * iterator, a table of expected lists, or a pixel on the screen.
 */
#include "ui/controls/ColorComboBox.h"
#include "ui/controls/FontBox.h"
#include "ui/controls/FontsIterator.h"
#include "ui/controls/HistoryComboBox.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

TEST(FontsIterator, AFaceReportedTwiceIsListedOnceWithItsLargestType)
{
    CFontsIterator fonts(nullptr);
    // The count is taken before the test adds its own faces, so the check does not depend on how
    // many the iterator starts with.
    const int before = fonts.GetCount();
    fonts.AddFont("Quorlen Test Face", RASTER_FONTTYPE);
    fonts.AddFont("Quorlen Test Face", TRUETYPE_FONTTYPE);
    fonts.AddFont("Quorlen Test Face", DEVICE_FONTTYPE);
    fonts.AddFont("Quorlen Raster Face", RASTER_FONTTYPE);
    ASSERT_EQ(fonts.GetCount(), before + 2);
    std::vector<std::pair<std::string, bool>> added;
    // Next comes before the first read, so a new iterator stands ahead of its first entry. New
    // faces follow the earlier ones in the order they were added, hence the indexes before and
    // before + 1.
    while (fonts.Next())
        added.emplace_back(fonts.GetName().GetString(), fonts.IsTrueType());
    EXPECT_EQ(added[before], (std::pair<std::string, bool>{"Quorlen Test Face", true}));
    EXPECT_EQ(added[before + 1], (std::pair<std::string, bool>{"Quorlen Raster Face", false}));
    EXPECT_FALSE(fonts.Next());
}

class ListAndCombo : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* className = CWnd::RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW),
                                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_holder.CreateEx(0, className, "Lists", WS_POPUP | WS_VISIBLE, {60, 60, 400, 360}, nullptr, 0));
    }
    void TearDown() override { m_holder.DestroyWindow(); }

    CWnd m_holder;
};

TEST_F(ListAndCombo, TheFontBoxListsEveryFamilyOnceAndMarksTrueType)
{
    CFontBox box;
    ASSERT_TRUE(box.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, {10, 10, 250, 250}, &m_holder, 51));
    box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    box.FillFonts();
    const HDC dc = GetDC(box.m_hWnd);
    CFontsIterator fonts(dc);
    // The faces are walked after the DC has been released, so the iterator must have gathered them
    // while it was being constructed.
    ReleaseDC(box.m_hWnd, dc);
    ASSERT_GT(box.GetCount(), 0);
    EXPECT_EQ(box.GetCount(), fonts.GetCount());
    std::set<std::string> names;
    int trueType = 0;
    // Item and iterator advance together, so this also checks the order: the box must list the
    // families just as the iterator gives them.
    for (int item = 0; fonts.Next(); ++item)
    {
        EXPECT_EQ(box.GetLBText(item), fonts.GetName());
        EXPECT_EQ(box.GetItemData(item), fonts.IsTrueType() ? 1 : 0) << fonts.GetName();
        names.insert(fonts.GetName().GetString());
        trueType += fonts.IsTrueType();
    }
    // The set drops duplicates, so equal sizes mean that no family appears twice in the box.
    EXPECT_EQ(names.size(), static_cast<size_t>(box.GetCount()));
    EXPECT_GT(trueType, 0);
    EXPECT_GE(box.SendMessage(CB_GETITEMHEIGHT, 0), CFontBox::kMinimumItemHeight);
    box.SetCurSel(0);
    box.SendMessage(CB_SHOWDROPDOWN, TRUE);
    SaveScreenshot(m_holder.m_hWnd, "ListAndCombo.Fonts");
    box.SendMessage(CB_SHOWDROPDOWN, FALSE);
    box.DestroyWindow();
}

TEST_F(ListAndCombo, TheHistoryKeepsTheLatestFirst)
{
    CHistoryComboBox history(3);
    ASSERT_TRUE(history.Create(WS_VISIBLE | CBS_DROPDOWN, {10, 10, 250, 200}, &m_holder, 52));
    const auto entries = [&] {
        std::vector<std::string> list;
        for (int item = 0; item < history.GetCount(); ++item)
            list.emplace_back(history.GetLBText(item).GetString());
        return list;
    };
    struct Step
    {
        const char* typed;
        std::vector<std::string> after;
    };
    // The steps build on each other with a limit of three. Adding d.zip to the full list pushes
    // out a.zip, the oldest, and B.zip later pushes out c.zip.
    const Step steps[] = {
        {"a.zip", {"a.zip"}},
        {"b.zip", {"b.zip", "a.zip"}},
        {"c.zip", {"c.zip", "b.zip", "a.zip"}},
        {"d.zip", {"d.zip", "c.zip", "b.zip"}},
        // Already there in a full list: moved up, nothing else goes.
        {"b.zip", {"b.zip", "d.zip", "c.zip"}},
        // Another case is another entry.
        {"B.zip", {"B.zip", "b.zip", "d.zip"}},
    };
    for (const Step& step : steps)
    {
        // AddToHistory takes no argument: the entry comes from the text in the edit field, so that
        // has to be set first.
        history.SetWindowText(step.typed);
        history.AddToHistory();
        EXPECT_EQ(entries(), step.after) << step.typed;
    }
    EXPECT_EQ(CHistoryComboBox().GetMaxEntries(), 20);
    SaveScreenshot(m_holder.m_hWnd, "ListAndCombo.History");
    history.DestroyWindow();
}

TEST_F(ListAndCombo, TheColourBoxOffersAutoAndSixteenColours)
{
    C17ColorComboBox colours;
    ASSERT_TRUE(colours.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, {10, 10, 150, 300}, &m_holder, 53));
    colours.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    colours.FillColors();
    EXPECT_EQ(colours.GetCount(), 17);
    // The 17 items run from 0 to 16. Item 0 is the automatic entry and has no colour of its own,
    // and 17 is one past the end; both give CLR_INVALID.
    const struct
    {
        int item;
        COLORREF colour;
    } samples[] = {{1, RGB(0, 0, 0)},      {4, RGB(0, 128, 128)}, {8, RGB(192, 192, 192)},
                   {13, RGB(255, 0, 0)},   {16, RGB(255, 255, 255)}, {0, CLR_INVALID}, {17, CLR_INVALID}};
    for (const auto& sample : samples)
        EXPECT_EQ(C17ColorComboBox::GetColor(sample.item), sample.colour) << sample.item;

    // The closed box shows the chosen colour inside its frame.
    colours.SetCurSel(13);
    colours.Invalidate();
    // Invalidate only marks the window for painting; UpdateWindow paints it at once, so that the
    // pixel read below is the one for item 13, pure red.
    colours.UpdateWindow();
    RECT field = colours.GetClientRect();
    const HDC dc = GetDC(colours.m_hWnd);
    const COLORREF middle = GetPixel(dc, 12, (field.bottom - field.top) / 2);
    ReleaseDC(colours.m_hWnd, dc);
    EXPECT_EQ(middle, RGB(255, 0, 0));
    colours.SendMessage(CB_SHOWDROPDOWN, TRUE);
    SaveScreenshot(m_holder.m_hWnd, "ListAndCombo.Colours");
    colours.SendMessage(CB_SHOWDROPDOWN, FALSE);
    colours.DestroyWindow();
}

} // namespace
